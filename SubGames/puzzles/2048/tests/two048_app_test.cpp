// 2048 through the whole app, as a player: the lobby tile, swipes with the arrow keys until no
// move is left, the game-over panel, a new game, and back to the lobby.

#include <gtest/gtest.h>

#include "SubGames/puzzles/2048/grid_view.h"
#include "SubGames/puzzles/2048/two048_ui_manager.h"
#include "app/tests/game_app_fixture.h"
#include "engine/platform/preferences.h"
#include "engine/ui/event_system.h"
#include "hub/analytics/system_analytics_handler.h"

namespace {

using game_app_test::GameApp;
using Two048::GridView;
using Two048::Two048UIManager;
using game_app_test::StateChangeCommand;

GridView* Grid() { return engine::SceneManager::FindObjectOfType<GridView>(); }

TEST(Two048App, PlayedFromTheLobbyTileToGameOverAndBack) {
  GameApp app;
  ASSERT_TRUE(app.OpenFromLobby("2048", "2048_lobby_tile"));
  ASSERT_NE(Grid(), nullptr);
  app.Shot("2048_board");

  // Rotating swipes fill the grid in a few hundred moves; the best score follows the score.
  const engine::Key keys[] = {engine::Key::Up, engine::Key::Left, engine::Key::Down, engine::Key::Right};
  int moves = 0;
  bool shotMidGame = false;
  while (!Grid()->mIsGameOver && moves < 2000) {
    app.h().PressKey(keys[moves++ % 4]);
    app.h().RunFor(0.8f);
    if (!shotMidGame && moves == 60) {
      app.Shot("2048_mid_game");
      shotMidGame = true;
    }
  }
  ASSERT_TRUE(Grid()->mIsGameOver) << "after " << moves << " moves";
  auto* ui = engine::SceneManager::FindObjectOfType<Two048UIManager>();
  ASSERT_NE(ui, nullptr);
  EXPECT_GT(ui->mCurrentScore, 0);
  EXPECT_EQ(engine::Preferences::GetInt(Two048UIManager::HIGH_SCORE_KEY), ui->mCurrentScore);
  // The game's end brings its interstitial advert; behind it waits the game-over panel.
  app.DismissAdvert();
  ASSERT_TRUE(app.h().Find("Two048OverCanvas/GameOverPanel"));
  app.Shot("2048_game_over");
  // Its shade dims the banner advert too: the first thing at the banner's middle is the shade.
  engine::Vector2 banner;
  ASSERT_TRUE(app.h().ScreenPointOf("AdBannerCanvas/Banner", banner));
  const auto hits = engine::EventSystem::RaycastAll(banner);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front()->transform().parent()->gameObject().name(), "Two048OverCanvas");
  EXPECT_EQ(hits.front()->gameObject().name(), "GameOverPanel");
  const int best = ui->mCurrentScore;

  // A new game keeps the best score.
  ASSERT_TRUE(app.h().Tap("Two048OverCanvas/GameOverPanel/Window/Restart"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  app.h().RunFor(1);
  ASSERT_NE(Grid(), nullptr);
  EXPECT_FALSE(Grid()->mIsGameOver);
  ui = engine::SceneManager::FindObjectOfType<Two048UIManager>();
  EXPECT_EQ(ui->mCurrentScore, 0);
  EXPECT_EQ(ui->m_HighScoreText->text(), "Highscore \n " + std::to_string(best));

  // Back asks first; yes goes to the lobby.
  ASSERT_TRUE(app.h().Tap("Two048Canvas/Screen/Header/Back"));
  app.h().RunFor(0.6f);
  app.Shot("2048_exit_question");
  ASSERT_TRUE(app.h().Tap("DialogCanvas/ConfirmationPanel/Content/Window/Yes"));
  EXPECT_TRUE(app.h().RunUntil([&] { return app.InLobby(); }, 10, "the lobby"));
}

}  // namespace
