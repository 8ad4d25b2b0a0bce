/*
 * Declares a search view that does no matching itself: text goes out through OnSearchInput, and
 * the matches come back through ShowResult.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/input_field.h"
#include "lobby/game_menu.h"
#include "lobby/lobby_model.h"

namespace QuorLobbyV2 {

// The search window: a bar that opens sideways, an input, and result tiles that grow in.
class SearchMenu : public GameMenu {
 public:
  engine::Ref<engine::InputField> m_SearchInputField;
  engine::Ref<engine::Button> m_BackButton, m_backgroundButton;
  engine::Ref<engine::CanvasGroup> m_GameResultCanvasGroup;
  engine::Ref<engine::CanvasGroup> m_ResultNotFound;
  engine::Ref<engine::RectTransform> m_HeaderBar;
  engine::Ref<engine::GameObject> m_SearchWindow;
  engine::Event<std::string> OnSearchInput;

  void Awake() override;
  void Start() override;

  void Show();
  void BackButtonClicked();
  void ShowResult(const std::vector<GamePtr>& games);
  void HideAllButton();

  // Stays true while the bar is closing, because the window is deactivated when that animation
  // ends.
  bool shown() const { return m_SearchWindow && m_SearchWindow->activeSelf(); }

 private:
  static void Grow(GameButton& tile);
  static void Shrink(GameButton& tile);
  // Open width of the bar, taken from the scene in Awake.
  float barWidth_ = 0;
};

}  // namespace QuorLobbyV2
