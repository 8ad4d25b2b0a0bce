#pragma once

#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

// Moves its content inside its viewport by dragging, gliding on after release and slowing
// down, and by the mouse wheel. A drag or a wheel across the directions it scrolls is passed to
// the scroll view around it (a view that scrolls only sideways, with none around it, takes the
// wheel's up and down as left and right). The viewport (itself unless set) clips the content.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back, roughly
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 60;     // content units a wheel notch moves
  UIEvent<Vector2> onValueChanged;

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) {
    velocity_ = v;
    atRest_ = false;
  }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  // 0..1 on each axis: x 0 shows the left edge of the content, y 0 the bottom edge.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x);
  void SetVerticalNormalizedPosition(float y);

  // The content's bounds in the viewport's local space, and the viewport's rectangle.
  Rect contentBounds() const;
  Rect viewRect() const;

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 private:
  RectTransform* View() const;
  Vector2 OffsetToFit(Vector2 delta) const;
  void MoveContent(Vector2 anchored);
  bool LocalPoint(Vector2 screen, Vector2& local) const;

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 previous_;
  bool hasPrevious_ = false;
  Vector2 lastNormalized_ = {-1, -1};
  // Resting (no drag, no glide, over the view) as of these change counts.
  bool atRest_ = false;
  uint64_t restAt_[2] = {};
  const RectTransform* restContent_ = nullptr;
};

}  // namespace engine
