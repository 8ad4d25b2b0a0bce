/*
 * Edits one line of UTF-8 text while focused and shows it through a Text component. Selection
 * drives the focus: OnSelect opens text input, Update applies each frame's keys through Set, and
 * losing the selection leads to DeactivateInputField, which reports the final text.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace engine {

namespace {

size_t CountCodepoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

void PopCodepoint(std::string& s) {
  while (!s.empty()) {
    const unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    // Continuation bytes look like 10xxxxxx, so removal stops after the lead byte and a multi-byte
    // character goes whole.
    if ((c & 0xC0) != 0x80) break;
  }
}

// Typed text minus control characters, cut to whole UTF-8 characters within `room`.
std::string Accept(std::string_view typed, size_t room) {
  std::string out;
  size_t count = 0;
  for (size_t i = 0; i < typed.size();) {
    const unsigned char c = static_cast<unsigned char>(typed[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A character cut off at the end of the input is dropped whole.
    if (i + len > typed.size()) break;
    if (c < 0x20 || c == 0x7F) {
      i += 1;
      continue;
    }
    if (count == room) break;
    out.append(typed.substr(i, len));
    ++count;
    i += len;
  }
  return out;
}

}  // namespace

void InputField::Set(std::string t, bool notify) {
  if (characterLimit > 0 && CountCodepoints(t) > static_cast<size_t>(characterLimit))
    t = Accept(t, static_cast<size_t>(characterLimit));
  if (t == text_) return;
  text_ = std::move(t);
  Refresh();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string t) { Set(std::move(t), true); }
void InputField::SetTextWithoutNotify(std::string t) { Set(std::move(t), false); }

void InputField::Refresh() {
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty() && !focused_);
  Text* tc = textComponent.get();
  if (!tc) return;
  // A caret blinks at the end while focused.
  const bool caret = focused_ && std::fmod(Time::unscaledTime - focusTime_, 1.0f) < 0.5f;
  tc->SetText(caret ? text_ + "|" : text_);
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  // An already selected field gets no OnSelect from SetSelected, so it is called directly to
  // resume editing.
  if (EventSystem::currentSelected() != &gameObject()) Select();
  else OnSelect();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared first, so Refresh draws no caret and a repeated call returns before sending onEndEdit
  // again.
  focused_ = false;
  Input::StopTextInput();
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::OnSelect() {
  if (!IsInteractable() || focused_) return;
  focused_ = true;
  focusTime_ = Time::unscaledTime;
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  Input::StartTextInput(rt ? rt->screenRect() : Rect());
  Refresh();
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (focused_) DeactivateInputField();
  if (EventSystem::currentSelected() == &gameObject()) EventSystem::SetSelected(nullptr);
}

void InputField::Update() {
  if (!focused_) return;
  std::string t = text_;
  if (Input::GetKeyDown(Key::Backspace)) PopCodepoint(t);
  const std::string& typed = Input::inputString();
  if (!typed.empty()) {
    const size_t have = CountCodepoints(t);
    // With a limit of 10 and 8 characters left after backspace, two more fit.
    const size_t room = characterLimit > 0 ? (have < static_cast<size_t>(characterLimit) ? characterLimit - have : 0) : SIZE_MAX;
    t += Accept(typed, room);
  }
  Set(std::move(t), true);
  // Comes after Set, so onEndEdit reports this frame's typing as well.
  if (Input::GetKeyDown(Key::Return)) {
    EventSystem::SetSelected(nullptr);  // ends the edit
    return;
  }
  Refresh();
}

}  // namespace engine
