#include "hub/matchmaking/screen_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/math/mathf.h"
#include "engine/render/draw_list.h"
#include "engine/render/picture.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_node.h"

namespace QuorKit::UI::Art {

using namespace engine;

namespace {

// Signed distances in a unit square (0..1, y down); negative inside.
float Circle(Vector2 p, Vector2 c, float r) { return Vector2::Distance(p, c) - r; }


float Box(Vector2 p, Vector2 c, Vector2 half, float radius) {
  const Vector2 q(std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius);
  const Vector2 outside(std::max(q.x, 0.0f), std::max(q.y, 0.0f));
  return outside.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A convex polygon in either winding; the largest edge distance is close to the true distance
// near the edges, which is all the anti-aliasing needs.
float Convex(Vector2 p, std::initializer_list<Vector2> pts) {
  std::vector<Vector2> v(pts);
  float area = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    const Vector2 a = v[i], b = v[(i + 1) % v.size()];
    area += a.x * b.y - b.x * a.y;
  }
  const float side = area > 0 ? 1.0f : -1.0f;
  float d = -1e9f;
  for (size_t i = 0; i < v.size(); ++i) {
    const Vector2 a = v[i], b = v[(i + 1) % v.size()];
    Vector2 n = Vector2(b.y - a.y, a.x - b.x) * side;
    n = n / std::max(n.magnitude(), 1e-6f);
    d = std::max(d, Vector2::Dot(p - a, n));
  }
  return d;
}

float Star(Vector2 p, Vector2 c, float outer, float inner) {
  const Vector2 q = p - c;
  const float angle = std::atan2(q.x, -q.y);
  const float sector = 2 * Mathf::PI / 5;
  // Folded into one sector with a tip at its middle, the first tip pointing up.
  float a = std::fmod(angle + sector * 10.5f, sector) - sector / 2;
  const Vector2 local(std::fabs(std::sin(a)) * q.magnitude(), std::cos(a) * q.magnitude());
  // The edge from the tip (0, outer) to the inner corner at half a sector.
  const Vector2 tip(0, outer), corner(std::sin(sector / 2) * inner, std::cos(sector / 2) * inner);
  const Vector2 e = corner - tip;
  Vector2 n(-e.y, e.x);  // away from the centre
  n = n / n.magnitude();
  return Vector2::Dot(local - tip, n);
}

Color Over(Color under, Color over, float coverage) {
  const float a = over.a * coverage;
  const float out = a + under.a * (1 - a);
  if (out <= 0) return Color::clear();
  auto mix = [&](float o, float u) { return (o * a + u * under.a * (1 - a)) / out; };
  return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), out};
}

// Coverage of a shape from its signed distance, about one pixel of soft edge.
float Cover(float d, float pixel) { return Mathf::Clamp01(0.5f - d / pixel); }

// The palette of the pictures, parsed once rather than inside each pixel's shader.
struct ArtPalette {
  Color goldEdge = Color::Hex("#B7791F");
  Color gold = Color::Hex("#F5C542");
  Color goldLight = Color::Hex("#FFE38A");
  Color ruby = Color::Hex("#D64545");
  Color navy = Color::Hex("#1C2C5B");
  Color goldStar = Color::Hex("#D69A22");
  Color slate = Color::Hex("#56607A");
  Color mist = Color::Hex("#B8C4E6");
};

const ArtPalette& Colours() {
  static const ArtPalette palette;
  return palette;
}

using Shader = std::function<Color(Vector2 p, float pixel)>;

std::shared_ptr<const Image> PaintImage(int size, const Shader& shade) {
  auto image = std::make_shared<Image>();
  image->width = image->height = size;
  image->rgba.resize(static_cast<size_t>(size) * size * 4);
  const float pixel = 1.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Color c = shade({(x + 0.5f) * pixel, (y + 0.5f) * pixel}, pixel);
      uint8_t* px = &image->rgba[(static_cast<size_t>(y) * size + x) * 4];
      px[0] = c.R8();
      px[1] = c.G8();
      px[2] = c.B8();
      px[3] = c.A8();
    }
  return image;
}

// Painted the first time something draws it, at its own size whatever size it is drawn at, and
// kept: screens built at start-up but not shown cost nothing until they are.
Picture Paint(int size, Shader shade) {
  auto painted = std::make_shared<std::shared_ptr<const Image>>();
  return Sprite::FromRasteriser(Vector2(static_cast<float>(size), static_cast<float>(size)),
                                [size, shade = std::move(shade), painted](int, int) {
                                  if (!*painted) *painted = PaintImage(size, shade);
                                  return *painted;
                                });
}


}  // namespace

Picture Tick() {
  static Picture p = engine::LoadPicture("UI/tick.svg");
  return p;
}

Picture Cross() {
  static Picture p = engine::LoadPicture("UI/close.svg");
  return p;
}

Picture Crown() {
  static Picture p = engine::LoadPicture("UI/crown.svg");
  return p;
}

Picture Padlock() {
  static Picture p = Paint(128, [k = Colours()](Vector2 q, float px) {
    const float body = Box(q, {0.5f, 0.66f}, {0.3f, 0.22f}, 0.06f);
    float shackle = std::fabs(Circle(q, {0.5f, 0.42f}, 0.19f)) - 0.055f;
    if (q.y > 0.45f) shackle = std::max(shackle, std::fabs(q.x - 0.5f) - 0.19f + 0.055f);
    shackle = std::max(shackle, q.y - 0.5f);
    const float hole = std::min(Circle(q, {0.5f, 0.62f}, 0.055f), Box(q, {0.5f, 0.72f}, {0.02f, 0.07f}, 0.01f));
    Color c = Over(Color::clear(), Color::white(), Cover(std::min(body, shackle), px));
    return Over(c, k.navy, Cover(hole, px));
  });
  return p;
}

Picture Glow() {
  static Picture p = Paint(256, [](Vector2 q, float) {
    const Vector2 d = q - Vector2(0.5f, 0.5f);
    const float r = d.magnitude() * 2;
    if (r >= 1) return Color::clear();
    const float rays = 0.5f + 0.5f * std::cos(std::atan2(d.y, d.x) * 12);
    const float fall = (1 - r) * (1 - r);
    const float a = Mathf::Clamp01(fall * (0.35f + 0.65f * rays * rays) + (r < 0.35f ? (0.35f - r) * 1.5f : 0));
    return Color(1, 0.92f, 0.55f, a);
  });
  return p;
}

Picture Coin() {
  static Picture p = engine::LoadPicture("UI/coin.svg");
  return p;
}

Picture Avatar() {
  static Picture p = Paint(128, [k = Colours()](Vector2 q, float px) {
    Color c = Over(Color::clear(), k.slate, Cover(Circle(q, {0.5f, 0.5f}, 0.47f), px));
    const float head = Circle(q, {0.5f, 0.4f}, 0.15f);
    float body = Circle(q, {0.5f, 0.9f}, 0.3f);
    body = std::max(body, Circle(q, {0.5f, 0.5f}, 0.47f));
    return Over(c, k.mist, Cover(std::min(head, body), px));
  });
  return p;
}

Picture Arena(int stage) {
  static const std::array<const char*, 5> kFills = {"#C77B3A", "#9FB3C8", "#F5B82E", "#2FBF8F", "#E0457B"};
  static std::array<Picture, 5> pictures;
  const int i = std::clamp(stage, 0, 4);
  if (!pictures[i]) {
    const Color fill = Color::Hex(kFills[i]);
    const int stars = i + 1;
    pictures[i] = Paint(160, [fill, stars, k = Colours()](Vector2 q, float px) {
      const float shield = Convex(q, {{0.5f, 0.04f}, {0.92f, 0.2f}, {0.86f, 0.66f}, {0.5f, 0.96f}, {0.14f, 0.66f}, {0.08f, 0.2f}});
      Color c = Over(Color::clear(), Color::white(), Cover(shield, px));
      c = Over(c, fill, Cover(shield + 0.035f, px));
      c = Over(c, Color(1, 1, 1, 0.18f), Cover(std::max(shield + 0.035f, q.x - 0.5f), px));
      c = Over(c, Color::white(), Cover(Star(q, {0.5f, 0.46f}, 0.24f, 0.1f), px));
      // One small star per stage under the big one.
      for (int s = 0; s < stars; ++s) {
        const float x = 0.5f + (static_cast<float>(s) - (stars - 1) * 0.5f) * 0.11f;
        c = Over(c, k.goldLight, Cover(Star(q, {x, 0.76f}, 0.05f, 0.022f), px));
      }
      return c;
    });
  }
  return pictures[i];
}

Picture Searching() {
  static Picture p = Paint(128, [](Vector2 q, float px) {
    const Vector2 d = q - Vector2(0.5f, 0.5f);
    const float ring = std::fabs(d.magnitude() - 0.42f) - 0.04f;
    const float angle = std::atan2(d.y, d.x) / (2 * Mathf::PI) + 0.5f;  // 0..1 around
    return Color(1, 1, 1, Cover(ring, px) * (0.15f + 0.85f * angle));
  });
  return p;
}

bool ScreenIsLandscape() { return Screen::width() > Screen::height(); }

void OrientationPlacement::Apply(bool force) {
  const int now = ScreenIsLandscape() ? 1 : 0;
  if (!force && now == applied_) return;
  applied_ = now;
  auto* rt = AsRect(&transform());
  if (!rt) return;
  rt->SetAnchoredPosition(now ? landscapePosition : portraitPosition);
  const Vector2 size = now ? landscapeSize : portraitSize;
  if (size.x > 0 && size.y > 0) rt->SetSizeDelta(size);
  const float s = now ? landscapeScale : portraitScale;
  rt->SetLocalScale(Vector3(s, s, 1));
}

}  // namespace QuorKit::UI::Art
