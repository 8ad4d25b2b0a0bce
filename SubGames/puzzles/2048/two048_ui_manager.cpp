/*
 * Connects the buttons to the hub and turns the grid's events into score, best score and the
 * game-over panel. Start loads the stored best before it paints the texts and subscribes. After
 * that each OnScore adds points and saves a new best at once, so leaving in the middle of a game
 * doesn't lose it.
 */
#include "SubGames/puzzles/2048/two048_ui_manager.h"

#include "engine/platform/preferences.h"
#include "hub/analytics/system_analytics_handler.h"
#include "hub/game_management/game_manager.h"
#include "hub/settings/settings_popup.h"
#include "ui_kit/dialogs/confirmation_panel.h"

namespace Two048 {

using QuorKit::Analytics::AnalyticsEventsExtras;
using QuorKit::Analytics::SystemAnalyticsHandler;
using QuorKit::GameManagementSystem::GameManager;

namespace {
// Does nothing when no GameManager exists, as does Restart.
void CloseGame() {
  if (auto* gm = GameManager::Instance) gm->CloseGame();
}
void Restart() {
  if (auto* gm = GameManager::Instance) gm->RestartCurrentGameLevel();
}
void Wire(const engine::Ref<engine::Button>& button, std::function<void()> action) {
  if (!button) return;
  // Clearing first keeps one action per button however often it is wired, but also drops listeners
  // added earlier.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}
}  // namespace

void Two048UIManager::Start() {
  Wire(m_BackBtn, [] {
    // The back button leaves only after a yes; the lobby button on the game-over panel closes the
    // game directly.
    if (auto* dialog = ConfirmationPanel::instance)
      dialog->ShowConfirmationPanel(ConfirmationPanel::DEFAULT_QUIT_MESSAGE, [] { CloseGame(); }, [] {}, "YES", "NO",
                                    "CONFIRM");
  });
  Wire(m_RestartBtn, [] { Restart(); });
  Wire(m_GameOverRestartBtn, [] { Restart(); });
  Wire(m_GameOverHomeButton, [] { CloseGame(); });
  Wire(m_SettingsButton, [] {
    if (auto* popup = SettingsPopup::Instance) popup->Show(SettingsGroupID::GAME_NO_RULE);
  });
  mHighScore = engine::Preferences::GetInt(HIGH_SCORE_KEY, 0);
  RefreshTexts();
  if (m_GridView) {
    mScoreHandler = m_GridView->OnScore.Subscribe([this](int e) { OnScoreUpdate(e); });
    mOverHandler = m_GridView->OnGameOver.Subscribe([this] { OnGameOverUI(); });
  }
  SystemAnalyticsHandler::OnGameStarted(AnalyticsEventsExtras::GameModes::GMODE_1P, -1);
}

void Two048UIManager::OnDestroy() {
  // Without a grid there are no subscriptions to undo.
  if (!m_GridView) return;
  m_GridView->OnScore.Unsubscribe(mScoreHandler);
  m_GridView->OnGameOver.Unsubscribe(mOverHandler);
}

void Two048UIManager::OnScoreUpdate(int exponent) {
  // The event carries an exponent: 4 adds 16 points.
  mCurrentScore += GetGridValueByPoint(exponent);
  // Equalling the best writes nothing; only a higher score is stored.
  if (mCurrentScore > mHighScore) {
    mHighScore = mCurrentScore;
    SaveScoreToPref();
  }
  RefreshTexts();
}

void Two048UIManager::SaveScoreToPref() { engine::Preferences::SetInt(HIGH_SCORE_KEY, mHighScore); }

void Two048UIManager::OnGameOverUI() {
  SystemAnalyticsHandler::OnGameComplete(1, AnalyticsEventsExtras::GameModes::GMODE_1P, -1);
  if (m_GameOverPanel) m_GameOverPanel->SetActive(true);
}

void Two048UIManager::RefreshTexts() {
  if (m_CurrentScoreText) m_CurrentScoreText->SetText("Score \n" + std::to_string(mCurrentScore));
  if (m_HighScoreText) m_HighScoreText->SetText("Highscore \n " + std::to_string(mHighScore));
}

}  // namespace Two048
