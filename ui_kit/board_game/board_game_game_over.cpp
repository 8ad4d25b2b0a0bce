/*
 * Shows one of three result screens, hides the others, and routes their buttons. Awake registers
 * the show calls by name so they can be delayed, and Start attaches the button handlers and hides
 * everything. Each show call bundles the parts of all three screens into small records and passes
 * them to Show, which resets, switches and animates them. Parts that are not set are skipped.
 */
#include "ui_kit/board_game/board_game_game_over.h"

#include "engine/core/game_object.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "hub/game_management/game_manager.h"

namespace QuorUI {

using engine::Tween;

void BoardGameGameOver::Awake() {
  Instance = this;
  // These strings are the keys that the delayed overloads pass to Invoke and CancelInvoke, so a
  // renamed key has to change in both places. The lambda calls the overload without a time, which
  // shows the screen at once.
  RegisterInvokable("ShowWinMenu", [this] { ShowWinMenu(); });
  RegisterInvokable("ShowLoseMenu", [this] { ShowLoseMenu(); });
  RegisterInvokable("ShowDrawMenu", [this] { ShowDrawMenu(); });
}

void BoardGameGameOver::Start() {
  for (engine::Button* b : {m_WinPlayAgainButton.get(), m_LosePlayAgainButton.get(), m_DrawPlayAgainButton.get()})
    Wire(b, &BoardGameGameOver::PlayAgain);
  for (engine::Button* b : {m_WinMenuButton.get(), m_LoseMenuButton.get(), m_DrawMenuButton.get()})
    Wire(b, &BoardGameGameOver::GoBackMenu);
  HideAllMenu();
}

void BoardGameGameOver::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void BoardGameGameOver::Wire(engine::Button* button, void (BoardGameGameOver::*handler)()) {
  if (!button) return;
  engine::Ref<BoardGameGameOver> self(this);
  // The listener holds a Ref and tests it on each click, so a button that outlives this component
  // does not call into it.
  button->onClick.AddListener([self, handler] {
    if (self) (self.get()->*handler)();
  });
}

BoardGameGameOver::Screen BoardGameGameOver::WinScreen() const {
  return {m_WinMenu.get(), m_WinBackground.get(), m_WinPanel.get(), m_WinEmojiAnimator.get(), kWinEmojiState};
}
BoardGameGameOver::Screen BoardGameGameOver::LoseScreen() const {
  return {m_LoseMenu.get(), m_LoseBackground.get(), m_LosePanel.get(), m_LoseEmojiAnimator.get(), kLoseEmojiState};
}
BoardGameGameOver::Screen BoardGameGameOver::DrawScreen() const {
  return {m_DrawMenu.get(), m_DrawBackground.get(), m_DrawPanel.get(), m_DrawEmojiAnimator.get(), kDrawEmojiState};
}

void BoardGameGameOver::ShowWinMenu() { Show(WinScreen(), LoseScreen(), DrawScreen()); }
void BoardGameGameOver::ShowLoseMenu() { Show(LoseScreen(), WinScreen(), DrawScreen()); }
void BoardGameGameOver::ShowDrawMenu() { Show(DrawScreen(), WinScreen(), LoseScreen()); }

void BoardGameGameOver::ShowWinMenu(float time) {
  CancelInvoke("ShowWinMenu");
  Invoke("ShowWinMenu", time);
}
void BoardGameGameOver::ShowLoseMenu(float time) {
  CancelInvoke("ShowLoseMenu");
  Invoke("ShowLoseMenu", time);
}
void BoardGameGameOver::ShowDrawMenu(float time) {
  CancelInvoke("ShowDrawMenu");
  Invoke("ShowDrawMenu", time);
}

void BoardGameGameOver::Show(const Screen& shown, const Screen& other1, const Screen& other2) {
  if (shown.background) {
    // A fade still running from an earlier showing would keep writing alpha, so it is stopped
    // before the reset to 0.
    Tween::KillTarget(*shown.background);
    shown.background->alpha = 0;
    engine::tween::Fade(*shown.background, 1, m_fadeTime);
  }
  if (shown.panel) {
    Tween::KillTarget(*shown.panel);
    // Scale and alpha are zeroed before the menu is activated below; otherwise the screen could
    // appear at full size before its animation begins.
    shown.panel->SetLocalScale(engine::Vector3::zero());
  }
  for (const Screen* other : {&other1, &other2})
    if (other->menu) other->menu->SetActive(false);
  if (shown.menu) shown.menu->SetActive(true);
  if (shown.emoji) shown.emoji->Play(shown.emojiState);
  // OutBack overshoots the final scale of 1 a little before settling, which gives the pop.
  if (shown.panel) engine::tween::Scale(*shown.panel, 1, m_scaleTime).SetEase(engine::Ease::OutBack);
}

void BoardGameGameOver::HideAllMenu() {
  for (engine::GameObject* menu : {m_WinMenu.get(), m_LoseMenu.get(), m_DrawMenu.get()})
    if (menu) menu->SetActive(false);
  for (engine::RectTransform* panel : {m_WinPanel.get(), m_LosePanel.get()}) {
    if (!panel) continue;
    Tween::KillTarget(*panel);
    panel->SetLocalScale(engine::Vector3::zero());
  }
}

void BoardGameGameOver::PlayAgain() {
  // The screens hide last, so a handler that showed a result screen directly from here would have
  // it hidden again.
  OnPlayAgainClicked();
  if (m_PlayAgainButtonEvent) m_PlayAgainButtonEvent();
  HideAllMenu();
}

void BoardGameGameOver::GoBackMenu() {
  HideAllMenu();
  if (auto* gm = QuorKit::GameManagementSystem::GameManager::Instance) gm->CloseGame();
}

}  // namespace QuorUI
