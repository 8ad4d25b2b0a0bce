/*
 * Turns the live renderers and overlays into draw lists, camera by camera. Constructors and
 * destructors keep two process-wide registries, from which DrawCamera picks and sorts renderers
 * and OverlaysOn picks and sorts overlays. BuildFrame writes the whole frame into one list, while
 * Frame::Update keeps a list per layer and reports what differs from the last time; Flatten joins
 * those layers. Flatten reads pointers gathered by Update, so Update comes first and the overlays
 * must outlive their use.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

namespace {
std::vector<Renderer*>& Renderers() {
  // Built on first use, so a renderer constructed during static initialisation finds it ready, and
  // it outlives that renderer.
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

// The camera's clear (the frame's, for the first camera) and its renderers.
void DrawCamera(DrawList& out, const Camera& cam, bool first, bool& clear, Color& clearColor) {
  if (first) {
    clear = cam.clearFlags == CameraClearFlags::SolidColor;
    clearColor = cam.backgroundColor;
  } else if (cam.clearFlags == CameraClearFlags::SolidColor) {
    // Clearing the target here would wipe what earlier cameras drew, so a later camera fills just
    // its own viewport.
    out.AddQuad(cam.pixelRect(), cam.backgroundColor);
  }
  std::vector<Ranked> ranked;
  const Vector3 eye = cam.transform().position();
  const Vector3 forward = cam.transform().forward();
  for (Renderer* r : Renderers()) {
    if (!r->isActiveAndEnabled()) continue;
    // The mask keeps the shift within 0 to 31: layer 33 tests bit 1.
    if (!(cam.cullingMask & (1 << (r->gameObject().layer & 31)))) continue;
    // Depth along the view direction, not straight-line distance, so a step sideways does not
    // change the order.
    ranked.push_back({r, Vector3::Dot(r->sortingCenter() - eye, forward)});
  }
  // Full ties keep registration order. Layer 0 at distance 2 is drawn before layer 1 at distance
  // 50, since distance counts last.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    if (a.renderer->sortingLayer != b.renderer->sortingLayer) return a.renderer->sortingLayer < b.renderer->sortingLayer;
    if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
    return a.distance > b.distance;
  });
  const bool clip = cam.rect != Rect(0, 0, 1, 1);
  if (clip) out.PushClip(cam.pixelRect());
  DrawContext ctx{out, cam};
  // These are raw pointers, so a Draw must not destroy a renderer still waiting in this list.
  for (const Ranked& r : ranked) r.renderer->Draw(ctx);
  if (clip) out.PopClip();
}

// The overlays drawn on `cam` (none: over every camera), in drawing order.
void OverlaysOn(const Camera* cam, std::vector<ScreenOverlay*>& out) {
  out.clear();
  for (ScreenOverlay* o : Overlays())
    if (o->overlayCamera() == cam && o->overlayVisible()) out.push_back(o);
  std::stable_sort(out.begin(), out.end(),
                   [](ScreenOverlay* a, ScreenOverlay* b) { return a->overlaySortOrder() < b->overlaySortOrder(); });
}

void DrawOverlays(DrawList& out, const Camera* cam) {
  // Reused to save allocations; a DrawOverlay that led back here on the same thread would change
  // the list under the loop.
  thread_local std::vector<ScreenOverlay*> list;
  OverlaysOn(cam, list);
  for (ScreenOverlay* o : list) o->DrawOverlay(out);
}
}  // namespace

CameraView CameraView::Of(const Camera& camera) {
  CameraView v;
  v.camera = &camera;
  // This count is not tied to one camera, so movement elsewhere can also make two views unequal.
  v.moves = Transform::changeCount();
  v.orthographic = camera.orthographic;
  const float lengths[5] = {camera.orthographicSize, camera.fieldOfView, camera.nearClipPlane, camera.farClipPlane,
                            camera.aspect()};
  std::copy(lengths, lengths + 5, v.lengths);
  v.viewport = camera.pixelRect();
  return v;
}

void DrawContext::AddWorldTriangles(std::span<const WorldVertex> vertices, std::span<const uint32_t> indices,
                                    const std::shared_ptr<const Image>& image) const {
  thread_local std::vector<DrawVertex> projected;
  thread_local std::vector<uint32_t> kept;
  ProjectTriangles(vertices, indices, projected, kept);
  list.AddTriangles(projected, kept, image);
}

// Projects the vertices once, then keeps the indices of triangles wholly within the depth range.
// Vertices of dropped triangles stay in `projected`, so the kept indices need no renumbering. With
// 4 vertices, indices 0 1 2 2 3 9 keep just 0 1 2, because 9 is out of range.
void DrawContext::ProjectTriangles(std::span<const WorldVertex> vertices, std::span<const uint32_t> indices,
                                   std::vector<DrawVertex>& projected, std::vector<uint32_t>& kept) const {
  thread_local std::vector<float> depth;
  projected.clear();
  depth.clear();
  kept.clear();
  for (const WorldVertex& v : vertices) {
    Vector3 s = camera.WorldToScreenPoint(v.position);
    projected.push_back({{s.x, s.y}, v.color, v.uv});
    depth.push_back(s.z);
  }
  const float nearZ = camera.nearClipPlane, farZ = camera.farClipPlane;
  // One or two indices left over at the end are ignored.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    bool inside = true;
    for (size_t k = 0; k < 3; ++k) {
      const uint32_t idx = indices[i + k];
      if (idx >= depth.size() || depth[idx] < nearZ || depth[idx] > farZ) inside = false;
    }
    if (!inside) continue;
    kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
  }
}

Renderer::Renderer() { Renderers().push_back(this); }
Renderer::~Renderer() { std::erase(Renderers(), this); }
Vector3 Renderer::sortingCenter() const { return transform().position(); }
const std::vector<Renderer*>& Renderer::registered() { return Renderers(); }

ScreenOverlay::ScreenOverlay() { Overlays().push_back(this); }
ScreenOverlay::~ScreenOverlay() { std::erase(Overlays(), this); }

const DrawList& ScreenOverlay::Retained(FrameChange* change) {
  scratch_.Clear();
  DrawOverlay(scratch_);
  // Changes gather here across calls that pass no `change`, so the next caller that does pass one
  // gets them all.
  pending_.Add(history_.Advance(scratch_));
  if (change) {
    change->Add(pending_);
    pending_ = FrameChange::Nothing();
  }
  return history_.last();
}

void BuildFrame(DrawList& out) {
  out.Clear();
  out.clear = true;
  out.clearColor = Color::black();
  bool first = true;
  for (Camera* cam : Camera::allCameras()) {
    DrawCamera(out, *cam, first, out.clear, out.clearColor);
    DrawOverlays(out, cam);
    first = false;
  }
  DrawOverlays(out, nullptr);
}

FrameChange Frame::Update() {
  FrameChange change = FrameChange::Nothing();
  thread_local std::vector<ScreenOverlay*> overlays;
  thread_local std::vector<const void*> sequence;
  sequence.clear();
  layers_.clear();
  // Saved before the first camera overwrites them, for the comparison at the end.
  const bool wasClear = clear_;
  const Color wasColor = clearColor_;
  clear_ = true;
  clearColor_ = Color::black();
  // Each camera's layer, kept by camera; those of cameras gone are dropped.
  const std::vector<Camera*> all = Camera::allCameras();
  std::erase_if(cameras_, [&all](const auto& layer) { return std::find(all.begin(), all.end(), layer->camera) == all.end(); });
  bool first = true;
  const auto addOverlays = [&](const Camera* cam) {
    OverlaysOn(cam, overlays);
    for (ScreenOverlay* o : overlays) {
      layers_.push_back(&o->Retained(&change));
      sequence.push_back(o);
    }
  };
  for (Camera* cam : all) {
    auto it = std::find_if(cameras_.begin(), cameras_.end(), [cam](const auto& l) { return l->camera == cam; });
    if (it == cameras_.end()) {
      // Held by pointer so a layer's address survives growth of `cameras_`; `layers_` and
      // `sequence` point into it.
      cameras_.push_back(std::make_unique<CameraLayer>());
      cameras_.back()->camera = cam;
      it = cameras_.end() - 1;
    }
    CameraLayer& layer = **it;
    layer.scratch.Clear();
    DrawCamera(layer.scratch, *cam, first, clear_, clearColor_);
    // The camera's clear goes to `clear_`, compared separately below, so the list's own flag is
    // made equal and shows no difference.
    layer.scratch.clear = layer.list.clear;
    // Compare before the swap: `list` and `versions` still describe the last drawing. The versions
    // are then taken anew from the new list.
    change.Add(CompareFrames(layer.list, layer.versions, layer.scratch));
    std::swap(layer.list, layer.scratch);
    layer.versions = ImageVersions(layer.list);
    layers_.push_back(&layer.list);
    sequence.push_back(&layer);
    addOverlays(cam);
    first = false;
  }
  addOverlays(nullptr);
  // Layer-by-layer comparison cannot see a change of order: two overlapping overlays that trade
  // places may each be unchanged, yet the screen differs.
  if (sequence != sequence_ || clear_ != wasClear || !(clearColor_ == wasColor)) change.AddWhole();
  std::swap(sequence_, sequence);
  return change;
}

void Frame::Flatten(DrawList& out) const {
  out.Clear();
  out.clear = clear_;
  out.clearColor = clearColor_;
  for (const DrawList* layer : layers_) out.Append(*layer);
}

}  // namespace engine
