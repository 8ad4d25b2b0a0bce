/*
 * Shows the thinking label for a short delay, then hides it and runs the callback it was given.
 */
#include "SubGames/line_games/four_in_a_row/c4_thinking_text.h"

#include "engine/core/engine.h"

namespace Connect4 {

void C4ThinkingText::Awake() { RegisterInvokable("ExecuteTempAction", [this] { ExecuteTempAction(); }); }

void C4ThinkingText::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void C4ThinkingText::Init() {
  instance = this;
  gameObject().SetActive(false);
}

void C4ThinkingText::Think(std::function<void()> callback) {
  gameObject().SetActive(true);
  Done(std::move(callback));
}

// Called directly, it waits the same 0.4 without showing the label. There is one slot, so a new
// callback replaces one still waiting.
void C4ThinkingText::Done(std::function<void()> callback) {
  tempAct = std::move(callback);
  Invoke("ExecuteTempAction", 0.4f);
}

void C4ThinkingText::ExecuteTempAction() {
  gameObject().SetActive(false);
  // The slot is emptied before the call, so a callback that calls Think again keeps its new
  // action.
  auto act = std::move(tempAct);
  tempAct = [] {};
  if (act) act();
}

}  // namespace Connect4
