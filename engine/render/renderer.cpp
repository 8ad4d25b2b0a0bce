#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

namespace {
std::vector<Renderer*>& Renderers() {
  static std::vector<Renderer*> list;
  return list;
}
std::vector<ScreenOverlay*>& Overlays() {
  static std::vector<ScreenOverlay*> list;
  return list;
}

struct Ranked {
  Renderer* renderer;
  float distance;
};

void DrawCamera(DrawList& out, const Camera& cam, bool first) {
  if (first) {
    out.clear = cam.clearFlags == CameraClearFlags::SolidColor;
    out.clearColor = cam.backgroundColor;
  } else if (cam.clearFlags == CameraClearFlags::SolidColor) {
    out.AddQuad(cam.pixelRect(), cam.backgroundColor);
  }
  std::vector<Ranked> ranked;
  const Vector3 eye = cam.transform().position();
  const Vector3 forward = cam.transform().forward();
  for (Renderer* r : Renderers()) {
    if (!r->isActiveAndEnabled()) continue;
    if (!(cam.cullingMask & (1 << (r->gameObject().layer & 31)))) continue;
    ranked.push_back({r, Vector3::Dot(r->sortingCenter() - eye, forward)});
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    if (a.renderer->sortingLayer != b.renderer->sortingLayer) return a.renderer->sortingLayer < b.renderer->sortingLayer;
    if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
    return a.distance > b.distance;
  });
  const bool clip = cam.rect != Rect(0, 0, 1, 1);
  if (clip) out.PushClip(cam.pixelRect());
  DrawContext ctx{out, cam};
  for (const Ranked& r : ranked) r.renderer->Draw(ctx);
  if (clip) out.PopClip();
}

void DrawOverlays(DrawList& out, const Camera* cam) {
  std::vector<ScreenOverlay*> list;
  for (ScreenOverlay* o : Overlays())
    if (o->overlayCamera() == cam && o->overlayVisible()) list.push_back(o);
  std::stable_sort(list.begin(), list.end(),
                   [](ScreenOverlay* a, ScreenOverlay* b) { return a->overlaySortOrder() < b->overlaySortOrder(); });
  for (ScreenOverlay* o : list) o->DrawOverlay(out);
}
}  // namespace

void DrawContext::AddWorldTriangles(std::span<const WorldVertex> vertices, std::span<const uint32_t> indices,
                                    const std::shared_ptr<const Image>& image) const {
  thread_local std::vector<DrawVertex> projected;
  thread_local std::vector<float> depth;
  thread_local std::vector<uint32_t> kept;
  projected.clear();
  depth.clear();
  kept.clear();
  for (const WorldVertex& v : vertices) {
    Vector3 s = camera.WorldToScreenPoint(v.position);
    projected.push_back({{s.x, s.y}, v.color, v.uv});
    depth.push_back(s.z);
  }
  const float nearZ = camera.nearClipPlane, farZ = camera.farClipPlane;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    bool inside = true;
    for (size_t k = 0; k < 3; ++k) {
      const uint32_t idx = indices[i + k];
      if (idx >= depth.size() || depth[idx] < nearZ || depth[idx] > farZ) inside = false;
    }
    if (!inside) continue;
    kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
  }
  list.AddTriangles(projected, kept, image);
}

Renderer::Renderer() { Renderers().push_back(this); }
Renderer::~Renderer() { std::erase(Renderers(), this); }
Vector3 Renderer::sortingCenter() const { return transform().position(); }
const std::vector<Renderer*>& Renderer::registered() { return Renderers(); }

ScreenOverlay::ScreenOverlay() { Overlays().push_back(this); }
ScreenOverlay::~ScreenOverlay() { std::erase(Overlays(), this); }

void BuildFrame(DrawList& out) {
  out.Clear();
  out.clear = true;
  out.clearColor = Color::black();
  bool first = true;
  for (Camera* cam : Camera::allCameras()) {
    DrawCamera(out, *cam, first);
    DrawOverlays(out, cam);
    first = false;
  }
  DrawOverlays(out, nullptr);
}

}  // namespace engine
