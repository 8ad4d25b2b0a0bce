/*
 * Draws lines and trails as flat ribbons on the screen. Both Draw methods turn their points into
 * StripPoints with a blended width and colour, and AddStrip projects these, works out the joints
 * and hands the triangles to the draw list. A trail's points are gathered and aged in LateUpdate;
 * its Draw only reads them.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void AddStrip(const DrawContext& ctx, const std::vector<StripPoint>& pts, bool loop) {
  const size_t n = pts.size();
  if (n < 2) return;
  std::vector<Vector2> screen(n);
  std::vector<float> half(n);
  std::vector<bool> visible(n);
  for (size_t i = 0; i < n; ++i) {
    Vector3 s = ctx.Project(pts[i].position);
    screen[i] = {s.x, s.y};
    visible[i] = s.z >= ctx.camera.nearClipPlane && s.z <= ctx.camera.farClipPlane;
    half[i] = 0.5f * pts[i].width * PixelsPerUnit(ctx.camera, pts[i].position);
  }
  std::vector<DrawVertex> verts;
  std::vector<uint32_t> idx;
  for (size_t i = 0; i < n; ++i) {
    const bool hasPrev = i > 0 || loop, hasNext = i + 1 < n || loop;
    const Vector2 prev = screen[(i + n - 1) % n], cur = screen[i], next = screen[(i + 1) % n];
    Vector2 d0 = hasPrev ? (cur - prev).normalized() : Vector2();
    Vector2 d1 = hasNext ? (next - cur).normalized() : Vector2();
    // An open end, or a point repeated in place, has no direction on one side and borrows the
    // other's. If both are zero the offset is zero too, and the two vertices coincide.
    if (d0 == Vector2()) d0 = d1;
    if (d1 == Vector2()) d1 = d0;
    const Vector2 n0(-d0.y, d0.x), n1(-d1.y, d1.x);
    Vector2 miter = (n0 + n1).normalized();
    // The two normals cancel when the line doubles straight back, so the outgoing one is used.
    if (miter == Vector2()) miter = n1;
    // Sharp turns would throw the mitre far out; it is capped at twice the width.
    const float cosHalf = std::max(Vector2::Dot(miter, n1), 0.5f);
    // Dividing by the cosine of half the turn keeps the edges at their full distance: at a right
    // angle a half width of 10 pixels becomes about 14.1.
    const Vector2 off = miter * (half[i] / cosHalf);
    verts.push_back({cur + off, pts[i].color, {}});
    verts.push_back({cur - off, pts[i].color, {}});
  }
  const size_t segs = loop ? n : n - 1;
  for (size_t i = 0; i < segs; ++i) {
    const size_t j = (i + 1) % n;
    // A segment with either end outside the clip range is dropped whole. Its vertices stay, so
    // point i still owns vertices 2i and 2i + 1.
    if (!visible[i] || !visible[j]) continue;
    const uint32_t a = static_cast<uint32_t>(2 * i), b = static_cast<uint32_t>(2 * j);
    idx.insert(idx.end(), {a, b, b + 1, a, b + 1, a + 1});
  }
  ctx.list.AddTriangles(verts, idx);
}

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index >= 0 && index < positionCount()) positions[index] = p;
}

void LineRenderer::Draw(DrawContext& ctx) {
  const size_t n = positions.size();
  if (n < 2) return;
  std::vector<StripPoint> pts;
  pts.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    // The blend goes by index, not distance: five points give 0, 0.25, 0.5, 0.75 and 1.
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    const Vector3 p = useWorldSpace ? positions[i] : transform().TransformPoint(positions[i]);
    pts.push_back({p, startWidth + (endWidth - startWidth) * t, Color::Lerp(startColor, endColor, t)});
  }
  AddStrip(ctx, pts, loop);
}

void TrailRenderer::LateUpdate() {
  const float now = Time::time;
  // Old points go even when not emitting, so a stopped trail still runs out.
  std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
  if (!emitting) return;
  const Vector3 here = transform().position();
  if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
}

void TrailRenderer::Draw(DrawContext& ctx) {
  if (points_.size() < 2 || time <= 0) return;
  const float now = Time::time;
  std::vector<StripPoint> pts;
  pts.reserve(points_.size());
  // Newest point is the trail's start.
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
    // With a life of 0.5, a point 0.1 old gets t = 0.2; the default widths then give 0.16.
    const float t = std::clamp((now - it->born) / time, 0.0f, 1.0f);
    pts.push_back({it->position, startWidth + (endWidth - startWidth) * t, Color::Lerp(startColor, endColor, t)});
  }
  AddStrip(ctx, pts, false);
}

}  // namespace engine
