#pragma once

#include <memory>
#include <unordered_map>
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
//
// Its drawing is kept from one frame to the next: a widget's triangles are made again only when
// it or something above it changed, written over the old ones in place when their number holds,
// and the whole list is put together again only when widgets come, go or change how many
// triangles they have. Widgets outside the screen or their mask are left out.
class Canvas : public Component, public ScreenOverlay {
 public:
  Canvas();
  ~Canvas() override;

  Vector2 referenceResolution = {720, 1280};
  float matchWidthOrHeight = 0.5f;
  Watched<int> sortingOrder{this, 0, &OrderChanged};
  // Drawn right after this camera instead of over every camera.
  Ref<Camera> worldCamera;

  float scaleFactor() const { return scaleFactor_; }
  bool isRootCanvas() const;
  RectTransform* rectTransform() const;

  // Scale, and layout groups when something they depend on changed; the UI system runs it every
  // frame. The hit-test list follows on demand.
  void Layout();
  // Something in this canvas's tree changed (RectTransform::MarkChanged); with `layout`, the
  // layout runs again; with `reorder`, widgets may have come, gone or moved among the others.
  void Touch(bool layout, bool reorder);
  // For the frame loop: 0 while a layout pass that moved things waits to run again or a widget
  // is drawn with a stand-in picture (drawn again each frame until its size settles), else
  // Runtime::kForever.
  static double SecondsToNextFrame();
  // Counts every change of any canvas's hit list or of the canvases' order: what was found under
  // a pointer holds while it stands still and this count holds.
  static uint64_t hitChangeCount() { return hitChanges_; }

  // A raycast target as laid out, top-most last.
  struct Hit {
    Ref<Graphic> graphic;
    Affine2 screenToBox;
    Vector2 boxSize;
    bool clipped = false;
    Rect clip;
  };
  // Found on the first ask after each change: frames without a pointer to route find none.
  const std::vector<Hit>& hits();

  void Awake() override;
  void OnEnable() override { ++hitChanges_; }
  void OnDisable() override { ++hitChanges_; }

  // ScreenOverlay
  bool overlayVisible() const override;
  int overlaySortOrder() const override { return sortingOrder; }
  const Camera* overlayCamera() const override { return worldCamera.get(); }
  void DrawOverlay(DrawList& out) override;
  const DrawList& Retained(FrameChange* change) override;
  // Drops what is kept, so the next drawing makes everything afresh (and reports all of it).
  void ForgetDrawing();

  // Canvases in creation order.
  static const std::vector<Canvas*>& all();

 private:
  friend class Graphic;
  struct WalkState {
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
    // Into a node: its group fades it and may stop touches.
    void Enter(const UiNode& node);
    // Below a node: its mask clips, within any clip above.
    void ClipBelow(const UiNode& node, const Affine2& boxToScreen, Vector2 size);
  };
  struct ItemRun;
  struct Item;
  struct Pass;
  static void OrderChanged(Component& canvas);
  void UpdateScale();
  // The hit list kept like the drawing: what changed looked over again, entries rewritten in
  // place, the list made anew when targets came or went.
  void UpdateHits();
  void VisitHits(RectTransform& rt, const Rect& r, const Affine2& parentWorld, WalkState st, bool forced,
                 bool everything, bool& rebuild);
  WalkState InheritedState() const;
  Affine2 ParentWorld() const;
  // Drawing kept: one pass over what changed (or over everything), then the list put together
  // again when a widget came, went or changed its number of triangles.
  void Redraw();
  void Visit(RectTransform& rt, const Rect& r, const Affine2& parentWorld, WalkState st, bool forced, bool reordered,
             Pass& pass);
  void DrawItem(Item& item, Graphic& g, const UiNode& node, const GraphicContext& ctx, const WalkState& st,
                bool reordered, Pass& pass);
  void Assemble();
  // Whether two widgets' runs hold the same triangles.
  static bool SameRuns(const std::vector<ItemRun>& a, const std::vector<ItemRun>& b);
  void Forget(Graphic& g);
  Item& ItemFor(Graphic& g);
  void Damage(const Rect& r);

  float scaleFactor_ = 1;
  float scaledFor_[5] = {};  // the screen, reference and match the scale was worked out for
  std::vector<Hit> hits_;
  bool rehit_ = true;  // the next look goes over everything
  bool layoutDirty_ = true;
  static inline uint64_t hitChanges_ = 0;

  DrawList list_;
  std::vector<Item*> order_;  // the widgets in list_, in drawing order
  std::unordered_map<const Graphic*, std::unique_ptr<Item>> items_;
  std::vector<uint64_t> versions_;  // of each run's image when list_ was drawn
  bool reorder_ = true;             // the next pass goes over everything
  FrameChange pending_;  // what changed on screen since it was last taken: all of it at first
  uint64_t pass_ = 0;
  // Widgets drawn with a stand-in picture, drawn again once their size has settled.
  std::vector<const Graphic*> standIns_;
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
