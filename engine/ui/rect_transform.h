#pragma once

#include <memory>

#include "engine/core/transform.h"
#include "engine/math/rect.h"
#include "engine/render/geometry.h"

namespace engine {

struct UiNode;

// A UI object's rectangle. UI world space is screen pixels with y UP from the bottom-left of
// the screen; screen points (Input, DrawList) are y down from the top-left. The rectangle's
// edges follow the anchors (fractions of the parent's rectangle) plus sizeDelta; the pivot
// (fractions of its own rectangle) sits at the anchor reference point plus anchoredPosition.
// Create UI objects with GameObject::Create<RectTransform>(name, parent).
class RectTransform : public Transform {
 public:
  RectTransform();
  ~RectTransform() override;

  // The parent when it is a RectTransform.
  RectTransform* parentRect() const { return parentRect_; }
  // This object's UI components and RectTransform children, looked up once per change.
  const UiNode& node() const;
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  // Edges relative to the anchors: offsetMin is the lower-left, offsetMax the upper-right.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Fills the parent: anchors 0..1, no offsets.
  void Stretch();
  // Sets one axis's size (0 = x, 1 = y) whatever the anchors are.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The rectangle in local space, relative to the pivot (y up).
  Rect rect() const;
  // rect() when `parent`, whose rect is `parentRect`, is the rectangle this one hangs from; saves
  // walking up to the root for each of a parent's children.
  Rect RectUnder(const RectTransform& parent, const Rect& parentRect) const {
    return &parent == parentRect_ ? RectFrom(parentRect) : rect();
  }
  // Bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(Vector3 out[4]) const;
  void GetWorldCorners(Vector3 out[4]) const;
  // Bounds of the rectangle on screen (pixels, y down), and its centre.
  Rect screenRect() const;
  Vector2 screenCenter() const;

  // A screen point to a point of the rectangle's local space (relative to the pivot, y up);
  // false when the screen point's ray misses the rectangle's plane.
  bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
  Vector2 LocalPointToScreenPoint(Vector2 local) const;
  bool ContainsScreenPoint(Vector2 screen) const;

  // Screen <-> UI world (y flipped).
  static Vector3 ScreenToWorld(Vector2 screen);
  static Vector2 WorldToScreen(Vector3 world);

  // Recomputes the local position from anchoredPosition against the parent's rectangle, then
  // the children's.
  void SyncWithParent();

  // Tells this object's canvas that the object changed (`what`, a mix of UiChange) and, with
  // `layout`, that its layout has to run again. Widgets call it when a field changes.
  void MarkChanged(uint8_t what, bool layout);
  // Counts every change of any rectangle's anchors, pivot or size.
  static uint64_t rectChangeCount() { return rectChanges_; }

 protected:
  void OnTransformChanged() override;
  void OnParentChanged() override;
  void OnHierarchyChanged(HierarchyChange change) override;

 private:
  Rect RectFrom(const Rect& parentRect) const;
  // The node with its components looked up, its children as they were last looked up.
  UiNode& NodeComponents() const;
  Rect ParentRect() const;
  Vector2 AnchorReference() const;
  void SizeChanged();

  Vector2 anchorMin_ = {0.5f, 0.5f};
  Vector2 anchorMax_ = {0.5f, 0.5f};
  Vector2 pivot_ = {0.5f, 0.5f};
  Vector2 sizeDelta_ = {100, 100};
  Vector2 anchoredPosition_;
  bool syncing_ = false;
  RectTransform* parentRect_ = nullptr;
  mutable std::unique_ptr<UiNode> node_;
  // The change counts at this object's last move (position, rotation, scale, parent) and its
  // last change of anchors, pivot or size.
  uint64_t movedAt_ = 0, resizedAt_ = 0;
  // The world corners as last worked out, and the change counts they hold at.
  mutable Vector3 corners_[4];
  mutable uint64_t cornersAt_[2] = {~0ull, ~0ull};
  static inline uint64_t rectChanges_ = 0;
};

}  // namespace engine
