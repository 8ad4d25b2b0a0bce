#include "engine/render/shape_image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/mathf.h"

namespace engine {

namespace {

// How far a point lies outside the shape's edge, in pixels (negative inside).
class Distance {
 public:
  Distance(const ShapeStyle& s, float w, float h, float lengthScale) : kind_(s.kind), hw_(w * 0.5f), hh_(h * 0.5f) {
    switch (kind_) {
      case ShapeKind::Rectangle:
      case ShapeKind::RoundedRectangle:
        radius_ = kind_ == ShapeKind::Rectangle ? 0 : std::clamp(s.cornerRadius * lengthScale, 0.0f, std::min(hw_, hh_));
        break;
      case ShapeKind::Circle:
      case ShapeKind::Ring:
        band_ = std::clamp(s.thickness, 0.0f, 1.0f) * std::min(hw_, hh_);
        break;
      case ShapeKind::Polygon:
        Edges(s, w, h);
        break;
    }
  }

  float operator()(float x, float y) const {
    const float px = x - hw_, py = y - hh_;
    switch (kind_) {
      case ShapeKind::Rectangle:
      case ShapeKind::RoundedRectangle: {
        const float qx = std::fabs(px) - (hw_ - radius_), qy = std::fabs(py) - (hh_ - radius_);
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius_;
      }
      case ShapeKind::Circle:
        return Ellipse(px, py);
      case ShapeKind::Ring: {
        const float d = Ellipse(px, py);
        return std::max(d, -d - band_);
      }
      case ShapeKind::Polygon: {
        float d = -1e9f;
        for (const Line& l : lines_) d = std::max(d, l.nx * x + l.ny * y - l.c);
        return d;
      }
    }
    return 1;
  }

  // Convex shapes are covered over one run of each row; a ring is not.
  bool convex() const { return kind_ != ShapeKind::Ring; }

 private:
  // The ellipse filling the box; exact for a circle, first order for any other (good to a
  // fraction of a pixel across its edge, where it matters).
  float Ellipse(float px, float py) const {
    if (hw_ == hh_) return std::sqrt(px * px + py * py) - hw_;
    const float a = std::max(hw_, 1e-3f), b = std::max(hh_, 1e-3f);
    const float ux = px / a, uy = py / b;
    const float k0 = std::sqrt(ux * ux + uy * uy);
    const float vx = px / (a * a), vy = py / (b * b);
    const float k1 = std::sqrt(vx * vx + vy * vy);
    return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(a, b);
  }

  // A convex polygon as the lines of its edges, normals pointing out.
  struct Line {
    float nx, ny, c;
  };
  void Edges(const ShapeStyle& s, float w, float h) {
    std::vector<Vector2> pts;
    if (s.points.size() >= 3) {
      for (Vector2 p : s.points) pts.push_back({p.x * w, p.y * h});
    } else {
      const int n = std::clamp(s.sides, 3, 256);
      for (int i = 0; i < n; ++i) {
        const float a = (-90.0f + s.rotation) * Mathf::Deg2Rad + 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back({hw_ + std::cos(a) * hw_, hh_ + std::sin(a) * hh_});
      }
    }
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
      const Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
      area += a.x * b.y - b.x * a.y;
    }
    const float side = area > 0 ? 1.0f : -1.0f;
    for (size_t i = 0; i < pts.size(); ++i) {
      const Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
      const Vector2 e = b - a;
      const float length = std::sqrt(e.x * e.x + e.y * e.y);
      if (length <= 0) continue;
      // y down with a positive area is clockwise on screen: the outside is to the left of each edge.
      const float nx = e.y / length * side, ny = -e.x / length * side;
      lines_.push_back({nx, ny, nx * a.x + ny * a.y});
    }
  }

  ShapeKind kind_;
  float hw_, hh_;
  float radius_ = 0;
  float band_ = 0;
  std::vector<Line> lines_;
};

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// The pixel's colour from how much of it the shape and the fill inside its outline cover.
void Put(uint8_t* px, const Color& fill, const Color& outline, float shape, float inside) {
  const float band = std::max(shape - inside, 0.0f);
  const float fa = std::clamp(fill.a, 0.0f, 1.0f) * inside, oa = std::clamp(outline.a, 0.0f, 1.0f) * band;
  const float a = fa + oa;
  if (a <= 0) {
    px[0] = px[1] = px[2] = px[3] = 0;
    return;
  }
  const auto channel = [&](float f, float o) {
    return static_cast<uint8_t>(std::lround(std::clamp((f * fa + o * oa) / a, 0.0f, 1.0f) * 255));
  };
  px[0] = channel(fill.r, outline.r);
  px[1] = channel(fill.g, outline.g);
  px[2] = channel(fill.b, outline.b);
  px[3] = static_cast<uint8_t>(std::lround(std::min(a, 1.0f) * 255));
}

}  // namespace

std::shared_ptr<Image> PaintShape(const ShapeStyle& s, int width, int height, float lengthScale) {
  auto img = std::make_shared<Image>();
  img->width = width;
  img->height = height;
  img->rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  if (width <= 0 || height <= 0) return img;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const Distance distance(s, w, h, lengthScale);
  const bool ring = s.kind == ShapeKind::Ring;
  const float ow = ring ? 0 : std::clamp(s.outlineWidth * lengthScale, 0.0f, std::min(w, h) * 0.5f);
  const bool outlined = ow > 0 && s.outline.a > 0;
  const Color outline = outlined ? s.outline : Color::clear();
  const float inset = outlined ? ow : 0;
  // Coverage of a pixel whose centre lies `d` outside an edge.
  const auto cover = [](float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); };
  const auto paint = [&](int x, int y) {
    const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    Put(&img->rgba[(static_cast<size_t>(y) * width + x) * 4], s.fill, outline, cover(d), cover(d + inset));
    return d;
  };
  // Deep enough inside that the fill covers the whole pixel.
  const float deep = -inset - 0.5f;
  uint8_t solid[4];
  Put(solid, s.fill, outline, 1, 1);
  for (int y = 0; y < height; ++y) {
    if (!distance.convex()) {
      for (int x = 0; x < width; ++x) paint(x, y);
      continue;
    }
    // Along a row the distance to a convex shape falls and then rises: the edges are worked
    // out pixel by pixel from both ends, the run between them is the fill.
    int left = 0, right = width - 1;
    while (left <= right && paint(left, y) > deep) ++left;
    while (right > left && paint(right, y) > deep) --right;
    for (int x = left + 1; x < right; ++x) std::copy(solid, solid + 4, &img->rgba[(static_cast<size_t>(y) * width + x) * 4]);
  }
  return img;
}

}  // namespace engine
