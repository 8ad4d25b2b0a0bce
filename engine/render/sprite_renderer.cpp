/*
 * Turns a sprite into world-space triangles, projects them through the camera and adds them to the
 * draw list. The projected triangles are kept per camera, so a draw whose compared inputs match
 * the last one skips tessellation and projection. The pixel scale is kept with them because the
 * image is still requested on that short path.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace engine {

float PixelsPerUnit(const Camera& camera, Vector3 world) {
  const float h = camera.pixelRect().height;
  // A view 1080 pixels high with orthographicSize 5 gives 1080 / 10 = 108 pixels a unit.
  if (camera.orthographic) return camera.orthographicSize > 0 ? h / (2 * camera.orthographicSize) : 0;
  // Depth along the view direction, not straight-line distance; a point level with or behind the
  // camera ends up returning 0.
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
  const auto top = properties_.GetColor(kGradientTopColor), bottom = properties_.GetColor(kGradientBottomColor);
  const CameraView view = CameraView::Of(ctx.camera);
  Drawn& d = KeptFor(drawn_, ctx.camera);
  if (d.view == view && d.sprite == sprite && d.color == color && d.top == top && d.bottom == bottom &&
      d.flipX == flipX && d.flipY == flipY) {
    // The picture is asked for each time: the one made for this size may have come since.
    ctx.list.AddTriangles(d.vertices, d.indices, sprite->ImageForBox(px, d.scale));
    return;
  }
  d.view = view;
  d.sprite = sprite;
  d.color = color;
  d.top = top;
  d.bottom = bottom;
  d.flipX = flipX;
  d.flipY = flipY;
  const Vector3 s = t.lossyScale();
  // Screen pixels per sprite pixel: at 108 pixels a world unit, 100 sprite pixels per unit and a y
  // scale of 2, this is 2.16. A mirrored object's negative scale must not make it negative.
  const float scale = PixelsPerUnit(ctx.camera, t.position()) * world.y * std::fabs(s.y) / px.y;
  d.scale = scale;
  thread_local Geometry geo;
  geo.Clear();
  sprite->Tessellate(Rect(0, 0, px.x, px.y), scale, color, geo);
  thread_local std::vector<WorldVertex> verts;
  verts.clear();
  const Vector2 pivot = sprite->pivot();
  for (const DrawVertex& v : geo.vertices) {
    float u = v.position.x / px.x, w = 1 - v.position.y / px.y;  // box is y down, the world y up
    // Worked out before the flips, so the gradient turns over with the picture.
    const Color tint = top && bottom ? Color::Lerp(*bottom, *top, Mathf::Clamp01(w)) : Color::white();
    if (flipX) u = 1 - u;
    if (flipY) w = 1 - w;
    const Vector3 local((u - pivot.x) * world.x, (w - pivot.y) * world.y, 0);
    verts.push_back({t.TransformPoint(local), v.color * tint, v.uv});
  }
  ctx.ProjectTriangles(verts, geo.indices, d.vertices, d.indices);
  ctx.list.AddTriangles(d.vertices, d.indices, sprite->ImageForBox(px, scale));
}

}  // namespace engine
