#include "engine/render/shape_image.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Edge {
  float a = 0, b = 0, c = 0;  // a*x + b*y + c, positive inside
  bool topLeft = false;
  float At(float x, float y) const { return a * x + b * y + c; }
  bool Covers(float x, float y) const {
    const float v = At(x, y);
    return v > 0 || (v == 0 && topLeft);
  }
};

// The edge from p to q of a triangle wound so that its inside is on the left (y down).
Edge MakeEdge(Vector2 p, Vector2 q) {
  Edge e;
  e.a = p.y - q.y;
  e.b = q.x - p.x;
  e.c = p.x * q.y - p.y * q.x;
  // Top edges run left to right along a row; left edges run upwards (y down).
  e.topLeft = (e.a == 0 && e.b > 0) || e.a > 0;
  return e;
}

void Over(uint8_t* px, Color c) {
  const float a = std::clamp(c.a, 0.0f, 1.0f);
  if (a <= 0) return;
  const float da = px[3] / 255.0f;
  const float out = a + da * (1 - a);
  const auto mix = [&](float s, uint8_t d) {
    const float v = (std::clamp(s, 0.0f, 1.0f) * a + d / 255.0f * da * (1 - a)) / out;
    return static_cast<uint8_t>(std::lround(v * 255));
  };
  px[0] = mix(c.r, px[0]);
  px[1] = mix(c.g, px[1]);
  px[2] = mix(c.b, px[2]);
  px[3] = static_cast<uint8_t>(std::lround(out * 255));
}

void PaintTriangle(Image& img, const DrawVertex& v0, DrawVertex v1, DrawVertex v2, float scale) {
  Vector2 p0 = v0.position * scale, p1 = v1.position * scale, p2 = v2.position * scale;
  float area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
  if (area == 0) return;
  if (area < 0) {
    std::swap(p1, p2);
    std::swap(v1, v2);
    area = -area;
  }
  const Edge e0 = MakeEdge(p1, p2), e1 = MakeEdge(p2, p0), e2 = MakeEdge(p0, p1);
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
  const int x1 = std::min(img.width - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
  const int y1 = std::min(img.height - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
  const bool flat = v0.color == v1.color && v0.color == v2.color;
  for (int y = y0; y <= y1; ++y) {
    const float cy = static_cast<float>(y) + 0.5f;
    for (int x = x0; x <= x1; ++x) {
      const float cx = static_cast<float>(x) + 0.5f;
      if (!e0.Covers(cx, cy) || !e1.Covers(cx, cy) || !e2.Covers(cx, cy)) continue;
      Color c = v0.color;
      if (!flat) {
        const float w0 = e0.At(cx, cy) / area, w1 = e1.At(cx, cy) / area, w2 = 1 - w0 - w1;
        c = Color(v0.color.r * w0 + v1.color.r * w1 + v2.color.r * w2, v0.color.g * w0 + v1.color.g * w1 + v2.color.g * w2,
                  v0.color.b * w0 + v1.color.b * w1 + v2.color.b * w2, v0.color.a * w0 + v1.color.a * w1 + v2.color.a * w2);
      }
      Over(&img.rgba[(static_cast<size_t>(y) * img.width + x) * 4], c);
    }
  }
}

}  // namespace

std::shared_ptr<Image> PaintTriangles(const Geometry& g, float scale, int width, int height) {
  auto img = std::make_shared<Image>();
  img->width = width;
  img->height = height;
  img->rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  const auto& v = g.vertices;
  for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    const uint32_t a = g.indices[i], b = g.indices[i + 1], c = g.indices[i + 2];
    if (a >= v.size() || b >= v.size() || c >= v.size()) continue;
    PaintTriangle(*img, v[a], v[b], v[c], scale);
  }
  return img;
}

}  // namespace engine
