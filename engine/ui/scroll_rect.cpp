/*
 * Scrolls a content rectangle within a view by writing its anchored position, driven by drags, the
 * wheel and a per-frame glide. OnBeginDrag records where pointer and content were, OnDrag places
 * the content from those two, and LateUpdate measures velocity_ during the drag and spends it
 * afterwards. OffsetToFit, built on contentBounds and viewRect, is the shared measure of how far
 * the content is from covering the view. LateUpdate also reports changes of the normalized
 * position and skips its work while the view rests.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_node.h"

namespace engine {

namespace {
// Turns a pull past the edge into a smaller visible one that never reaches viewSize. A pull of 100
// in a view of 200 gives (1 - 1 / 1.275) * 200, about 43, with the sign kept.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretch);
}
}  // namespace

// Null when no viewport is set and this object has no RectTransform, so callers test the result.
RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return dynamic_cast<RectTransform*>(&transform());
}

// At Start, so a viewport set after AddComponent is the one masked.
void ScrollRect::Start() {
  RectTransform* v = View();
  if (v && !v->gameObject().GetComponent<RectMask>()) v->gameObject().AddComponent<RectMask>();
}

void ScrollRect::OnDisable() {
  // A drag left open here would keep LateUpdate from gliding or springing back once enabled again.
  dragging_ = false;
  velocity_ = {};
}

Rect ScrollRect::viewRect() const {
  RectTransform* v = View();
  return v ? v->rect() : Rect();
}

Rect ScrollRect::contentBounds() const {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return {};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  const auto add = [&](Vector2 l) {
    x0 = std::min(x0, l.x), y0 = std::min(y0, l.y), x1 = std::max(x1, l.x), y1 = std::max(y1, l.y);
  };
  // The content sits under its view: one walk up between them, in the plane they share.
  Affine2 toView;
  if (AffineTo(*c, *v, toView)) {
    const Rect r = c->rect();
    for (Vector2 corner : {Vector2(r.xMin(), r.yMin()), Vector2(r.xMax(), r.yMin()), Vector2(r.xMax(), r.yMax()),
                           Vector2(r.xMin(), r.yMax())})
      add(toView.Apply(corner));
    return Rect::MinMax(x0, y0, x1, y1);
  }
  // Taken when the content is not below the view: the corners go through world space instead.
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  for (const Vector3& w : corners) {
    const Vector3 l = v->InverseTransformPoint(w);
    add({l.x, l.y});
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

// How far the content must move (after moving by `delta`) to stay over the viewport. Content
// smaller than the viewport keeps to its top-left.
Vector2 ScrollRect::OffsetToFit(Vector2 delta) const {
  if (movementType == MovementType::Unrestricted) return {};
  const Rect b = contentBounds(), view = viewRect();
  Vector2 off;
  if (horizontal) {
    // With a view from 0 to 100 and content from -150 to 50, the right edge falls short and the
    // offset is 50.
    const float mn = b.xMin() + delta.x, mx = b.xMax() + delta.x;
    if (b.width <= view.width) off.x = view.xMin() - mn;
    else if (mn > view.xMin()) off.x = view.xMin() - mn;
    else if (mx < view.xMax()) off.x = view.xMax() - mx;
  }
  if (vertical) {
    const float mn = b.yMin() + delta.y, mx = b.yMax() + delta.y;
    // y runs up, so yMax is the top edge that small content is held to.
    if (b.height <= view.height) off.y = view.yMax() - mx;
    else if (mx < view.yMax()) off.y = view.yMax() - mx;
    else if (mn > view.yMin()) off.y = view.yMin() - mn;
  }
  return off;
}

void ScrollRect::MoveContent(Vector2 anchored) {
  RectTransform* c = content.get();
  if (!c) return;
  // A direction that does not scroll keeps the content's own coordinate, whatever the target says.
  Vector2 p = c->anchoredPosition();
  if (horizontal) p.x = anchored.x;
  if (vertical) p.y = anchored.y;
  c->SetAnchoredPosition(p);
}

Vector2 ScrollRect::normalizedPosition() const {
  const Rect b = contentBounds(), view = viewRect();
  Vector2 n;
  // Content 300 wide starting 50 left of a view 100 wide reads 50 / 200 = 0.25. Content that fits
  // reads 0.
  n.x = b.width > view.width ? Mathf::Clamp01((view.xMin() - b.xMin()) / (b.width - view.width)) : 0;
  n.y = b.height > view.height ? Mathf::Clamp01((view.yMin() - b.yMin()) / (b.height - view.height)) : 0;
  // Unclamped readings would jump while an elastic view is pulled past its edge.
  return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  const Rect b = contentBounds(), view = viewRect();
  Vector2 delta;
  // The inverse of the reading: 0.25 of a spare 200 puts the content's left edge 50 left of the
  // view's. An axis on which the content fits is not moved.
  if (b.width > view.width) delta.x = (view.xMin() - Mathf::Clamp01(p.x) * (b.width - view.width)) - b.xMin();
  if (b.height > view.height) delta.y = (view.yMin() - Mathf::Clamp01(p.y) * (b.height - view.height)) - b.yMin();
  const Vector2 at = c->anchoredPosition();
  c->SetAnchoredPosition({at.x + delta.x, at.y + delta.y});
  // Otherwise a glide in progress would carry the content away from the position just set.
  velocity_ = {};
}

// The other axis is fed its current reading to hold it; as that is clamped, content pulled past an
// edge there goes back to the edge.
void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

bool ScrollRect::LocalPoint(Vector2 screen, Vector2& local) const {
  RectTransform* v = View();
  return v && v->ScreenPointToLocalPoint(screen, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  const Vector2 d = e.position - e.pressPosition;
  // Judged from the press point; a tie counts as vertical.
  const bool mostlyHorizontal = std::fabs(d.x) > std::fabs(d.y);
  if (!isActiveAndEnabled() || !content || (mostlyHorizontal && !horizontal) || (!mostlyHorizontal && !vertical)) {
    // dragging_ stays false, so OnDrag here ignores the gesture.
    e.PassToParent();
    return;
  }
  if (!LocalPoint(e.position, pointerStart_)) return;
  contentStart_ = content->anchoredPosition();
  velocity_ = {};
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content.get();
  if (!dragging_ || !c) return;
  Vector2 local;
  if (!LocalPoint(e.position, local)) return;
  // Worked out from the start of the drag, not step by step, so errors do not add up and the
  // content meets the pointer again after being held at an edge.
  Vector2 target = contentStart_ + (local - pointerStart_);
  // Bounds are measured where the content is now, hence the difference from its present position.
  const Vector2 offset = OffsetToFit(target - c->anchoredPosition());
  const Rect view = viewRect();
  if (movementType == MovementType::Clamped) {
    target = target + offset;
  } else if (movementType == MovementType::Elastic) {
    // Adding the offset gives the edge, and the rubber part lets some of the pull show. A target
    // 100 past the edge of a view 200 wide ends about 43 past it.
    if (offset.x != 0) target.x = target.x + offset.x - RubberDelta(offset.x, view.width);
    if (offset.y != 0) target.y = target.y + offset.y - RubberDelta(offset.y, view.height);
  }
  MoveContent(target);
}

// velocity_ is kept, and LateUpdate glides on with it.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  RectTransform* c = content.get();
  const Vector2 wheel = e.scrollDelta;
  const bool upDown = std::fabs(wheel.y) >= std::fabs(wheel.x);
  Transform* up = transform().parent();
  // The search starts at the parent, so this view does not find itself.
  const bool outerTakesWheel = up && FindHandler<IScrollHandler>(&up->gameObject());
  // Turned away from the user, the wheel shows what lies above (or to the left).
  Vector2 move;
  if (upDown && vertical)
    move.y = -wheel.y;
  else if (!upDown && horizontal)
    move.x = -wheel.x;
  else if (upDown && horizontal && !outerTakesWheel)
    move.x = wheel.y;
  if (!c || move == Vector2()) {
    e.PassToParent();
    return;
  }
  // The wheel event is used up without effect, as the next OnDrag would place the content from its
  // own start anyway.
  if (dragging_) return;
  velocity_ = {};
  const Vector2 target = c->anchoredPosition() + move * scrollSensitivity;
  // The wheel stops at the content's edges rather than stretching past them.
  MoveContent(target + OffsetToFit(target - c->anchoredPosition()));
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  // At rest, with nothing moved or resized since, the view stays at rest.
  const uint64_t moved[2] = {Transform::changeCount(), RectTransform::rectChangeCount()};
  // The counts cover transforms and rectangles anywhere, so an unrelated move also costs a full
  // pass, but no change to this content is missed.
  if (atRest_ && !dragging_ && c == restContent_ && moved[0] == restAt_[0] && moved[1] == restAt_[1]) return;
  const float dt = Time::unscaledDeltaTime;
  Vector2 pos = c->anchoredPosition();
  if (!dragging_ && dt > 0) {
    const Vector2 offset = OffsetToFit({});
    for (int axis = 0; axis < 2; ++axis) {
      float& p = axis == 0 ? pos.x : pos.y;
      float& v = axis == 0 ? velocity_.x : velocity_.y;
      const float off = axis == 0 ? offset.x : offset.y;
      if (movementType == MovementType::Elastic && off != 0) {
        // The exponential makes the pull back independent of frame rate: with dt 0.025 and
        // elasticity 0.1, k is 1 - exp(-1), about 0.63 of the way.
        const float k = 1 - std::exp(-dt * 4 / std::max(elasticity, 1e-3f));
        // The last half unit is taken at once; the share alone would only creep towards the edge
        // and delay rest.
        p += std::fabs(off) < 0.5f ? off : off * k;
        v = 0;
      } else if (inertia) {
        // The power of dt gives the same slowing at any frame rate. Speeds below 1 are cut to
        // exactly zero, which the rest test needs.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
    }
    MoveContent(pos);
    if (movementType == MovementType::Clamped) {
      // Measured again after the move: a glide that ran over the edge is put back and loses its
      // speed on that axis.
      const Vector2 off = OffsetToFit({});
      if (off.x != 0) velocity_.x = 0;
      if (off.y != 0) velocity_.y = 0;
      MoveContent(c->anchoredPosition() + off);
    }
  }
  const Vector2 now = c->anchoredPosition();
  // Smooths the drag speed: 10 units in 0.02 s is 500 per second, and a blend of 0.2 takes a
  // velocity of 0 to 100. hasPrevious_ keeps the first pass from measuring against an unset
  // position.
  if (dragging_ && inertia && hasPrevious_ && dt > 0) {
    const Vector2 v = (now - previous_) / dt;
    velocity_ = Vector2::Lerp(velocity_, v, dt * 10);
  }
  previous_ = now;
  hasPrevious_ = true;
  const Vector2 n = normalizedPosition();
  // lastNormalized_ starts at -1, outside the range of readings, so the first full pass reports.
  if (!(n == lastNormalized_)) {
    lastNormalized_ = n;
    onValueChanged.Invoke(n);
  }
  // Zero velocity is not enough, since an elastic view springing back has none; the offset must be
  // zero too.
  atRest_ = !dragging_ && velocity_ == Vector2() && OffsetToFit({}) == Vector2();
  restContent_ = c;
  // Read last, so this pass's own moves do not look like new ones next frame.
  restAt_[0] = Transform::changeCount();
  restAt_[1] = RectTransform::rectChangeCount();
}

}  // namespace engine
