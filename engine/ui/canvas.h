#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/watched.h"

namespace engine {

// The UI toolkit's per-frame work (pointer events, then layout) as a UI-phase system of the
// current runtime. The first Canvas to awake installs it; calling it again does nothing.
namespace UI {
void Install();
}

// The root of a UI tree, drawn in screen pixels. A root canvas scales its tree from the
// reference resolution to the screen: the scale blends (in log space) between matching the
// width (matchWidthOrHeight 0) and the height (1). In landscape the reference turns to match.
// A canvas inside another draws on its own with its own sort order.
class Canvas : public Component, public ScreenOverlay {
 public:
  Canvas();
  ~Canvas() override;

  Vector2 referenceResolution = {720, 1280};
  float matchWidthOrHeight = 0.5f;
  Watched<int> sortingOrder{this, 0};
  // Drawn right after this camera instead of over every camera.
  Ref<Camera> worldCamera;

  float scaleFactor() const { return scaleFactor_; }
  bool isRootCanvas() const;
  RectTransform* rectTransform() const;

  // Scale, and layout groups when something they depend on changed; the UI system runs it every
  // frame. The hit-test list follows on demand.
  void Layout();
  // Something in this canvas's tree changed (RectTransform::MarkChanged); with `layout`, the
  // layout runs again.
  void Touch(bool layout);
  // Counts every change of any canvas's tree: what was found under a pointer holds while it stands.
  static uint64_t changeCount() { return changes_; }

  // A raycast target as laid out, top-most last.
  struct Hit {
    Ref<Graphic> graphic;
    Affine2 screenToBox;
    Vector2 boxSize;
    bool clipped = false;
    Rect clip;
  };
  // Found on the first ask after each layout: frames without a pointer to route find none.
  const std::vector<Hit>& hits();

  void Awake() override;

  // ScreenOverlay
  bool overlayVisible() const override;
  int overlaySortOrder() const override { return sortingOrder; }
  const Camera* overlayCamera() const override { return worldCamera.get(); }
  void DrawOverlay(DrawList& out) override;

  // Canvases in creation order.
  static const std::vector<Canvas*>& all();

 private:
  struct WalkState {
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
  };
  void UpdateScale();
  void Walk(RectTransform& rt, const Rect& r, const Affine2& parentWorld, WalkState st, DrawList* out);
  void DrawGraphic(Graphic& g, const UiNode& node, const GraphicContext& ctx, float alpha, DrawList& out);
  WalkState InheritedState() const;
  Affine2 ParentWorld() const;

  float scaleFactor_ = 1;
  std::vector<Hit> hits_;
  bool hitsStale_ = false;  // nothing to hit before the first layout
  bool layoutDirty_ = true;
  bool changed_ = true;  // since the hit-test list was made
  static inline uint64_t changes_ = 0;
};

// Fades, disables and lets touches through a whole subtree. Nested groups multiply their
// alpha and AND their flags, unless a group ignores its parents.
class CanvasGroup : public Component {
 public:
  Watched<float> alpha{this, 1};
  Watched<bool> interactable{this, true, &InteractionChanged};
  Watched<bool> blocksRaycasts{this, true};
  Watched<bool> ignoreParentGroups{this, false, &InteractionChanged};

  void SetAlpha(float a) { alpha = a; }
  void SetInteractable(bool on) { interactable = on; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts = on; }

  // Whether the groups above `go` (itself included) leave its widgets interactable.
  static bool GroupsAllowInteraction(const GameObject& go);
  // The selectables below `go` (itself included) tint themselves for what the groups now allow.
  static void RetintBelow(GameObject& go);

  void OnEnable() override { RetintBelow(gameObject()); }
  void OnDisable() override { RetintBelow(gameObject()); }

 private:
  static void InteractionChanged(Component& group);
};

// Clips its subtree to its rectangle on screen (a scroll view's viewport).
class RectMask : public Component {};

// Keeps its rectangle on the screen's safe area by setting its anchors.
class SafeAreaFitter : public Component {
 public:
  void Start() override { Apply(); }
  void Update() override { Apply(); }
  void Apply();
};

}  // namespace engine
