/*
 * Scores live here and not in the grid, which only reports merges through events.
 */
#pragma once
// The 2048 screen: its buttons, the score and best score, and the game-over panel.

#include <string>

#include "SubGames/puzzles/2048/grid_view.h"
#include "engine/core/component.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Two048 {

class Two048UIManager : public engine::Component {
 public:
  // The best score is stored under this key, so renaming it would make players start again from 0.
  static constexpr const char* HIGH_SCORE_KEY = "g_2048_high_score";

  engine::Ref<engine::Button> m_BackBtn;
  engine::Ref<engine::Button> m_RestartBtn;
  engine::Ref<engine::Button> m_GameOverRestartBtn;
  engine::Ref<engine::Button> m_GameOverHomeButton;
  engine::Ref<engine::Button> m_SettingsButton;
  // May be null; the screen then works without score updates or a game-over panel.
  engine::Ref<GridView> m_GridView;
  engine::Ref<engine::Text> m_CurrentScoreText;
  engine::Ref<engine::Text> m_HighScoreText;
  engine::Ref<engine::GameObject> m_GameOverPanel;
  int mCurrentScore = 0;
  // Loaded in Start, and never below mCurrentScore after a score update.
  int mHighScore = 0;

  void Start() override;
  void OnDestroy() override;

  void OnScoreUpdate(int exponent);
  void OnGameOverUI();
  void SaveScoreToPref();

 private:
  void RefreshTexts();
  // Set in Start and needed in OnDestroy to unsubscribe.
  engine::HandlerId mScoreHandler = 0;
  engine::HandlerId mOverHandler = 0;
};

}  // namespace Two048
