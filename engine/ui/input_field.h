#pragma once

#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

// One line of typed text. Pressing it focuses it (and turns on text input); typed text arrives
// through Input; Return or pressing elsewhere ends the edit.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;  // shown while the text is empty
  int characterLimit = 0;    // in characters; 0 means none
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string t);
  void SetTextWithoutNotify(std::string t);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void Start() override {
    Selectable::Start();
    Refresh();
  }
  void Update() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData&) override {}
  void OnSelect() override;
  void OnDeselect() override;

 private:
  void Set(std::string t, bool notify);
  void Refresh();
  std::string text_;
  bool focused_ = false;
  float focusTime_ = 0;
};

}  // namespace engine
