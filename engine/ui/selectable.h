#pragma once

#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {

// A widget's public event: listeners added, removed (by the id AddListener gave) and replaced
// (RemoveAllListeners, then AddListener) in code.
template <typename... Args>
class UIEvent {
 public:
  HandlerId AddListener(std::function<void(Args...)> f) { return d_.Add(std::move(f)); }
  void RemoveListener(HandlerId id) { d_.Remove(id); }
  void RemoveAllListeners() { d_.Clear(); }
  void Invoke(Args... args) const { d_.Invoke(args...); }
  size_t listenerCount() const { return d_.size(); }

 private:
  Delegate<Args...> d_;
};

struct ColorBlock {
  Color normal = Color::white();
  Color highlighted = Color(0.96f, 0.96f, 0.96f, 1);
  Color pressed = Color(0.78f, 0.78f, 0.78f, 1);
  Color disabled = Color(0.78f, 0.78f, 0.78f, 0.5f);
};

// Something a pointer presses and the focus lands on. Tints its target graphic by state: when
// it starts, is enabled, pressed, hovered, made (non-)interactable, or a canvas group above it
// changes.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  Ref<Graphic> targetGraphic;  // the graphic on the same object unless set
  ColorBlock colors;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Interactable itself and not stopped by a canvas group above it.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  bool isHovered() const { return hovered_; }
  void Select();

  // Tints the target graphic for the state it is in now.
  void ApplyTint();

  void Awake() override;
  void Start() override { ApplyTint(); }
  void OnEnable() override { ApplyTint(); }
  void OnDisable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect() override {}
  void OnDeselect() override {}

 protected:
  bool interactable_ = true;
  bool pressed_ = false;
  bool hovered_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;
  void OnPointerClick(PointerEventData& e) override;
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  ~Toggle() override;
  // Shown while on (a check mark).
  Ref<Graphic> graphic;
  UIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* g);

  void Start() override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

// At most one of its toggles is on; with allowSwitchOff off, exactly one once any is.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  void NotifyToggleOn(Toggle& t);
  bool AnyTogglesOn() const;
  Toggle* ActiveToggle() const;
  void SetAllTogglesOff();
  const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

 private:
  friend class Toggle;
  std::vector<Ref<Toggle>> toggles_;
};

// A value between minValue and maxValue (0..1 by default), set by pressing or dragging along the
// slider. The fill rectangle's and the handle's anchors follow the value.
class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UIEvent<float> onValueChanged;
  // The pointer left the slider after pressing it.
  UIEvent<float> onPointerUp;

  float value() const { return value_; }
  // Fires onValueChanged when the (clamped) value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void Start() override {
    Selectable::Start();
    UpdateVisuals();
  }
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  void Set(float v, bool notify);
  void UpdateFromPointer(Vector2 screen);
  void UpdateVisuals();
  float value_ = 0;
};

}  // namespace engine
