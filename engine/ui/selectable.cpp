/*
 * Turns pointer events and calls from code into widget state, a tint and listener calls. The base
 * class keeps the pressed and hovered flags, and its handlers call ApplyTint after a change to
 * pick one colour from those flags and IsInteractable. Toggle and Slider take both pointer input
 * and setter calls through a private Set, which stores the value, redraws and then notifies. A
 * toggle and its group refer to each other through Ref, so SetGroup and the destructor keep the
 * group's list in step.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::GroupsAllowInteraction(gameObject());
}

void Selectable::Select() { EventSystem::SetSelected(&gameObject()); }

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  const bool on = IsInteractable();
  // Disabled outranks pressed, and pressed outranks hovered: a button held under the pointer has
  // both flags set and shows the pressed colour.
  g->SetStateTint(!on ? colors.disabled : pressed_ ? colors.pressed : hovered_ ? colors.highlighted : colors.normal);
}

void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  ApplyTint();
}

void Selectable::OnDisable() {
  // The flags are dropped so that a widget disabled in mid-press does not look pressed when
  // OnEnable tints it again.
  pressed_ = hovered_ = false;
  ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  // There is no IsInteractable check here: a widget made non-interactable while held must still
  // lose its pressed flag.
  pressed_ = false;
  ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
  ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

// ---- Toggle ----

Toggle::~Toggle() {
  if (ToggleGroup* g = group_.get()) std::erase_if(g->toggles_, [this](const Ref<Toggle>& t) { return t.get() == this || !t; });
}

void Toggle::SetGroup(ToggleGroup* g) {
  // Leaving the old group first also covers joining the same group again, which would otherwise
  // list this toggle twice.
  if (ToggleGroup* old = group_.get()) std::erase_if(old->toggles_, [this](const Ref<Toggle>& t) { return t.get() == this || !t; });
  group_ = g;
  if (g) {
    g->toggles_.push_back(this);
    if (isOn_) g->NotifyToggleOn(*this);
  }
}

void Toggle::Start() {
  Selectable::Start();
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group_.get();
  // The last toggle on in a group that does not allow all off stays on.
  if (!on && g && !g->allowSwitchOff && g->ActiveToggle() == this) return;
  isOn_ = on;
  ShowGraphic();
  // The group's other toggles go off and report it before this one's listeners run, even when
  // notify is false.
  if (on && g) g->NotifyToggleOn(*this);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  SetIsOn(!isOn_);
}

void ToggleGroup::NotifyToggleOn(Toggle& on) {
  // The loop below dereferences its entries, so empty ones go first. It walks a copy because a
  // listener may call SetGroup and change toggles_.
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  const auto snapshot = toggles_;
  for (const Ref<Toggle>& t : snapshot)
    if (t.get() != &on && t->isOn_) {
      t->isOn_ = false;
      t->ShowGraphic();
      t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
  for (const Ref<Toggle>& t : toggles_)
    if (t && t->isOn_) return t.get();
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
  const bool keep = allowSwitchOff;
  // Without this, Set would refuse to switch off the last toggle that is on.
  allowSwitchOff = true;
  const auto snapshot = toggles_;
  for (const Ref<Toggle>& t : snapshot)
    if (t) t->SetIsOn(false);
  allowSwitchOff = keep;
}

// ---- Slider ----

float Slider::normalizedValue() const {
  return maxValue == minValue ? 0 : Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(t))); }

void Slider::Set(float v, bool notify) {
  // The two ends may be given in either order, while the clamp needs the lower one first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  if (v == value_) {
    // Redrawn even so, since minValue or maxValue may have changed: a value of 1 fills all of 0..1
    // but half of 0..2.
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  if (RectTransform* fill = fillRect.get()) {
    Vector2 mn(0, 0), mx(1, 1);
    float& lo = horizontal ? mn.x : mn.y;
    float& hi = horizontal ? mx.x : mx.y;
    // At t = 0.25 a right-to-left fill spans 0.75..1 and a left-to-right one 0..0.25.
    if (reversed) lo = 1 - t;
    else hi = t;
    fill->SetAnchors(mn, mx);
  }
  if (RectTransform* handle = handleRect.get()) {
    const float at = reversed ? 1 - t : t;
    Vector2 mn(0, 0), mx(1, 1);
    (horizontal ? mn.x : mn.y) = at;
    (horizontal ? mx.x : mx.y) = at;
    handle->SetAnchors(mn, mx);
  }
}

void Slider::UpdateFromPointer(Vector2 screen) {
  // The track is the fill's parent when there is one, else the slider itself.
  RectTransform* track = nullptr;
  if (RectTransform* fill = fillRect.get()) track = dynamic_cast<RectTransform*>(fill->parent());
  else if (RectTransform* handle = handleRect.get()) track = dynamic_cast<RectTransform*>(handle->parent());
  if (!track) track = dynamic_cast<RectTransform*>(&transform());
  Vector2 local;
  if (!track || !track->ScreenPointToLocalPoint(screen, local)) return;
  const Rect r = track->rect();
  const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  float t = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0) : (r.height > 0 ? (local.y - r.y) / r.height : 0);
  t = Mathf::Clamp01(t);
  // The pointer is measured from the left or the bottom, so reversed directions flip it: a quarter
  // along from the left is 0.75 right to left.
  SetNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  UpdateFromPointer(e.position);
}

void Slider::OnPointerUp(PointerEventData& e) {
  // Read before the base class clears it, so a release without an accepted press fires nothing.
  const bool was = pressed_;
  Selectable::OnPointerUp(e);
  if (was) onPointerUp.Invoke(value_);
}

void Slider::OnBeginDrag(PointerEventData& e) {
  // A slider across the drag hands it to whatever is around it (a scroll view).
  const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  const Vector2 d = e.position - e.pressPosition;
  // Moving 10 across and 30 up passes a horizontal slider's drag on, while an exact diagonal stays
  // with the slider.
  if (!IsInteractable() || (horizontal ? std::fabs(d.y) > std::fabs(d.x) : std::fabs(d.x) > std::fabs(d.y))) {
    e.PassToParent();
  }
}

void Slider::OnDrag(PointerEventData& e) {
  if (!IsInteractable()) return;
  UpdateFromPointer(e.position);
}

}  // namespace engine
