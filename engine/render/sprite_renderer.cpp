#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace engine {

float PixelsPerUnit(const Camera& camera, Vector3 world) {
  const float h = camera.pixelRect().height;
  if (camera.orthographic) return camera.orthographicSize > 0 ? h / (2 * camera.orthographicSize) : 0;
  const float z = Vector3::Dot(world - camera.transform().position(), camera.transform().forward());
  const float half = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad) * z;
  return half > 1e-6f ? h / (2 * half) : 0;
}

Vector2 SpriteRenderer::size() const {
  return sprite ? sprite->size() / sprite->pixelsPerUnit() : Vector2();
}

void SpriteRenderer::Draw(DrawContext& ctx) {
  if (!sprite) return;
  const Vector2 px = sprite->size();
  if (px.x <= 0 || px.y <= 0) return;
  const Vector2 world = size();
  const Transform& t = transform();
  const Vector3 s = t.lossyScale();
  const float scale = PixelsPerUnit(ctx.camera, t.position()) * world.y * std::fabs(s.y) / px.y;
  thread_local Geometry geo;
  geo.Clear();
  sprite->Tessellate(Rect(0, 0, px.x, px.y), scale, color, geo);
  thread_local std::vector<WorldVertex> verts;
  verts.clear();
  const Vector2 pivot = sprite->pivot();
  const auto top = properties_.GetColor(kGradientTopColor), bottom = properties_.GetColor(kGradientBottomColor);
  for (const DrawVertex& v : geo.vertices) {
    float u = v.position.x / px.x, w = 1 - v.position.y / px.y;  // box is y down, the world y up
    const Color tint = top && bottom ? Color::Lerp(*bottom, *top, Mathf::Clamp01(w)) : Color::white();
    if (flipX) u = 1 - u;
    if (flipY) w = 1 - w;
    const Vector3 local((u - pivot.x) * world.x, (w - pivot.y) * world.y, 0);
    verts.push_back({t.TransformPoint(local), v.color * tint, v.uv});
  }
  ctx.AddWorldTriangles(verts, geo.indices, sprite->ImageForBox(px, scale));
}

}  // namespace engine
