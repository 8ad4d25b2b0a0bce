/*
 * Keeps timed points behind a moving object and draws each as a square facing the camera.
 * LateUpdate drops expired points and appends new ones, so the list runs from oldest to newest,
 * and Draw works out size and fade from each point's age.
 */
#include "SubGames/pen_fight/finger_trail.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

namespace PenFight {

using engine::Vector3;

void FingerTrail::LateUpdate() {
  const float now = engine::Time::time;
  std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
  // A point each time the object has moved on far enough; a trail at rest fades away.
  const Vector3 at = transform().position();
  // The first point after enabling is laid without a distance test, since last_ still belongs to
  // an earlier trail or to none.
  if (!placed_ || Vector3::Distance(last_, at) >= minVertexDistance) {
    points_.push_back({at, now});
    last_ = at;
    placed_ = true;
  }
}

void FingerTrail::Draw(engine::DrawContext& ctx) {
  if (!picture || points_.empty() || time <= 0) return;
  const auto& cam = ctx.camera.transform();
  const Vector3 right = cam.right(), up = cam.up();
  const float now = engine::Time::time;
  const float pixels = engine::PixelsPerUnit(ctx.camera, points_.back().position) * startWidth;
  const auto image = picture->DrawnImageFor({pixels, pixels});
  // Kept between calls so their memory is reused; both must be cleared before each fill.
  thread_local std::vector<engine::WorldVertex> verts;
  thread_local std::vector<uint32_t> idx;
  verts.clear();
  idx.clear();
  for (const Point& p : points_) {
    const float age = std::clamp((now - p.born) / time, 0.0f, 1.0f);
    // With the default widths, a point at half its life is 0.45 - 0.35 * 0.5 = 0.275 wide, and its
    // alpha is halved.
    const float half = (startWidth + (endWidth - startWidth) * age) * 0.5f;
    const engine::Color c = color.WithAlpha(color.a * (1 - age));
    const uint32_t base = static_cast<uint32_t>(verts.size());
    verts.push_back({p.position - right * half + up * half, c, {0, 0}});
    verts.push_back({p.position + right * half + up * half, c, {1, 0}});
    verts.push_back({p.position + right * half - up * half, c, {1, 1}});
    verts.push_back({p.position - right * half - up * half, c, {0, 1}});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  ctx.AddWorldTriangles(verts, idx, image);
}

}  // namespace PenFight
