#pragma once

#include <memory>
#include <span>

#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_diff.h"

namespace engine {

// A vertex in world space, before a camera projects it.
struct WorldVertex {
  Vector3 position;
  Color color = Color::white();
  Vector2 uv;
};

// What a renderer draws into: the frame's list and the camera it is seen through.
struct DrawContext {
  DrawList& list;
  const Camera& camera;

  // Screen pixels in x and y, distance in front of the camera in z.
  Vector3 Project(Vector3 world) const { return camera.WorldToScreenPoint(world); }
  // Projects and adds triangles; a triangle with a corner nearer than the near plane (or beyond
  // the far one) is dropped.
  void AddWorldTriangles(std::span<const WorldVertex> vertices, std::span<const uint32_t> indices,
                         const std::shared_ptr<const Image>& image = nullptr) const;
  // The same triangles projected into `projected` and `kept` instead of the list.
  void ProjectTriangles(std::span<const WorldVertex> vertices, std::span<const uint32_t> indices,
                        std::vector<DrawVertex>& projected, std::vector<uint32_t>& kept) const;
};

// What a camera's projection is made of as it stands now, the transforms' change count
// included: triangles kept from a drawing through it stay right while this holds (and what the
// renderer drew them from).
struct CameraView {
  const Camera* camera = nullptr;
  uint64_t moves = ~0ull;
  bool orthographic = false;
  float lengths[5] = {};  // size, field of view, near and far planes, aspect
  Rect viewport;
  static CameraView Of(const Camera& camera);
  bool operator==(const CameraView&) const = default;
};

// Triangles a renderer drew through one camera, on screen, kept to be drawn again.
struct KeptDrawing {
  CameraView view;
  std::vector<DrawVertex> vertices;
  std::vector<uint32_t> indices;
};

// The drawing kept for `camera` among a few cameras' (the oldest let go for a new one).
template <class Kept>
Kept& KeptFor(std::vector<Kept>& kept, const Camera& camera) {
  constexpr size_t kCameras = 4;
  for (Kept& k : kept)
    if (k.view.camera == &camera) return k;
  if (kept.size() >= kCameras) kept.erase(kept.begin());
  return kept.emplace_back();
}

// Anything a camera draws (sprites, lines, meshes, particles, 3D text). Renderers are drawn by
// sorting layer, then sorting order, then farthest first; each camera draws the renderers on
// the layers of its culling mask.
class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  int sortingLayer = 0;
  int sortingOrder = 0;

  virtual void Draw(DrawContext& context) = 0;
  // The world point whose distance orders this renderer among equals; the object's position.
  virtual Vector3 sortingCenter() const;

  static const std::vector<Renderer*>& registered();
};

// Something drawn in screen pixels over what the cameras drew (a UI canvas). With a camera it
// is drawn right after that camera; without, after every camera. Lower sort orders first.
class ScreenOverlay {
 public:
  ScreenOverlay();
  virtual ~ScreenOverlay();
  ScreenOverlay(const ScreenOverlay&) = delete;
  ScreenOverlay& operator=(const ScreenOverlay&) = delete;

  virtual bool overlayVisible() const = 0;
  virtual int overlaySortOrder() const = 0;
  virtual const Camera* overlayCamera() const { return nullptr; }
  // Adds its triangles to `out`.
  virtual void DrawOverlay(DrawList& out) = 0;
  // Its triangles kept from one frame to the next, brought up to date. With `change`, adds what
  // changed on screen since the last call that took it. By default drawn afresh each time and
  // compared with the last.
  virtual const DrawList& Retained(FrameChange* change);

 private:
  FrameHistory history_;
  DrawList scratch_;
  FrameChange pending_ = FrameChange::Nothing();
};

// The frame kept from one draw to the next, as layers: each enabled camera in depth order (its
// renderers, then the overlays on it), then the overlays on no camera. Only what changed is made
// again: each camera's renderers are drawn afresh and compared with the last, and each overlay
// keeps its own triangles.
class Frame {
 public:
  // Brings every layer up to date and returns what changed on screen since the last Update
  // (all of it the first time, when the layers come and go, or after Forget).
  FrameChange Update();
  void Forget() { sequence_.clear(); }

  // Whether the frame starts from a cleared target, and its colour (the first camera's).
  bool clear() const { return clear_; }
  Color clearColor() const { return clearColor_; }
  const std::vector<const DrawList*>& layers() const { return layers_; }
  // The layers as one list, as BuildFrame makes it.
  void Flatten(DrawList& out) const;

 private:
  struct CameraLayer {
    const Camera* camera = nullptr;
    DrawList list;
    DrawList scratch;
    std::vector<uint64_t> versions;
  };
  std::vector<std::unique_ptr<CameraLayer>> cameras_;
  std::vector<const void*> sequence_;  // what each layer is, in order, as last updated
  std::vector<const DrawList*> layers_;
  bool clear_ = true;
  Color clearColor_ = Color::black();
};

// Fills `out` with this frame: every enabled camera in depth order (its clear, then its
// renderers, then the overlays on it), then the overlays on no camera. The backend calls it at
// draw time. The first camera's clear flags decide DrawList::clear; with no camera the frame
// is cleared to black.
void BuildFrame(DrawList& out);

}  // namespace engine
