#pragma once

#include <functional>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"

namespace QuorUI {

// The win, lose and draw screens of a two-player board game, each with a play-again and a menu
// button. One shows at a time: its background fades in and its panel pops in.
class BoardGameGameOver : public engine::Component {
 public:
  // The latest one created.
  static inline BoardGameGameOver* Instance = nullptr;

  float m_scaleTime = 0.3f;
  // Each background is a group, so its authored shade keeps its own alpha while it fades.
  float m_fadeTime = 0.3f;
  engine::Ref<engine::GameObject> m_WinMenu;
  engine::Ref<engine::GameObject> m_LoseMenu;
  engine::Ref<engine::GameObject> m_DrawMenu;
  engine::Ref<engine::CanvasGroup> m_WinBackground;
  engine::Ref<engine::CanvasGroup> m_LoseBackground;
  engine::Ref<engine::CanvasGroup> m_DrawBackground;
  engine::Ref<engine::RectTransform> m_WinPanel;
  engine::Ref<engine::RectTransform> m_LosePanel;
  engine::Ref<engine::RectTransform> m_DrawPanel;
  engine::Ref<engine::Animator> m_WinEmojiAnimator;
  engine::Ref<engine::Animator> m_LoseEmojiAnimator;
  engine::Ref<engine::Animator> m_DrawEmojiAnimator;
  engine::Ref<engine::Button> m_WinPlayAgainButton;
  engine::Ref<engine::Button> m_LosePlayAgainButton;
  engine::Ref<engine::Button> m_DrawPlayAgainButton;
  engine::Ref<engine::Button> m_WinMenuButton;
  engine::Ref<engine::Button> m_LoseMenuButton;
  engine::Ref<engine::Button> m_DrawMenuButton;
  std::function<void()> m_PlayAgainButtonEvent;
  std::function<void()> m_MenuButtonEvent;
  // Games add their handlers when they start and remove them when they are destroyed.
  engine::Delegate<> OnPlayAgainClicked;
  engine::Delegate<> OnMenuClicked;

  // The emoji states of the three screens.
  static constexpr const char* kWinEmojiState = "4";
  static constexpr const char* kLoseEmojiState = "0";
  static constexpr const char* kDrawEmojiState = "2";

  void ShowWinMenu();
  void ShowLoseMenu();
  void ShowDrawMenu();
  // After `time` seconds; a newer delayed call of the same screen replaces a pending one.
  void ShowWinMenu(float time);
  void ShowLoseMenu(float time);
  void ShowDrawMenu(float time);
  void HideAllMenu();
  // Play again: the games' handlers, the authored event, then the screens hide.
  void PlayAgain();
  // Menu: the screens hide and the game closes; the menu handlers are not raised.
  void GoBackMenu();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  struct Screen {
    engine::GameObject* menu;
    engine::CanvasGroup* background;
    engine::RectTransform* panel;
    engine::Animator* emoji;
    const char* emojiState;
  };
  Screen WinScreen() const;
  Screen LoseScreen() const;
  Screen DrawScreen() const;
  void Show(const Screen& shown, const Screen& other1, const Screen& other2);
  void Wire(engine::Button* button, void (BoardGameGameOver::*handler)());
};

}  // namespace QuorUI
