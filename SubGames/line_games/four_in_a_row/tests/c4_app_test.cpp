// Four in a row through the whole app, as a logged-in player: the lobby tile, the computer game
// with the red piece for a coin stake, the game played by taps on the columns to its end panel,
// play again (straight back to the stake and the red piece), and back to the lobby.
#include <gtest/gtest.h>

#include <string>

#include "SubGames/line_games/four_in_a_row/c4_game_manager.h"
#include "SubGames/line_games/four_in_a_row/core/c4_utility.h"
#include "app/tests/game_app_fixture.h"
#include "engine/platform/preferences.h"
#include "hub/analytics/system_analytics_handler.h"
#include "hub/coins/coin_database.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/matchmaking/match_making_system.h"

namespace {

using namespace Connect4;
using game_app_test::GameApp;
using game_app_test::StateChangeCommand;
using QuorKit::Analytics::SystemAnalyticsHandler;
using QuorKit::UI::GameEndPanel;
using QuorKit::UI::MatchMakingSystem;

constexpr const char* kScreen = "FourInARowCanvas/Screen";
constexpr const char* kPicker = "ModePickerCanvas/ModePicker";
constexpr const char* kPanelButtons = "GameEndCanvas/GameEndPanel/CoinBased/Buttons";

C4Game& Game() { return *C4GameManager::instance->game; }

// Picks the first stake and waits for the matchmaking to hand the game over.
bool StakeAndMatch(GameApp& app, int& fee) {
  if (!app.h().RunUntil([&] { return app.h().Find(kPicker) != nullptr; }, 5, "the stake carousel")) return false;
  const int before = CoinSystemHandler::CurrentCoin();
  app.h().RunFor(0.5f);
  if (!app.h().Tap(std::string(kPicker) + "/Row/Container/Panel0")) return false;
  EXPECT_FALSE(C4GameManager::instance->gameInitialize) << "nothing starts before the fee is paid";
  if (!app.h().RunUntil([&] { return C4GameManager::instance->gameInitialize && !MatchMakingSystem::Instance->IsShown(); },
                        20, "the matchmaking"))
    return false;
  fee = engine::Preferences::GetInt("EntryFee");
  EXPECT_GT(fee, 0);
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), before - fee) << "the fee is taken once";
  return true;
}

// The person's drops: the column a shallow search likes, whenever seat 0 may drop.
bool PlayToTheEnd(GameApp& app, bool shoot) {
  int drops = 0;
  for (int step = 0; step < 600 && !Game().gameFinish; ++step) {
    if (Game().round == 0 && !Game().IsDecided()) {
      int iterations = 0;
      const auto r = C4Utility::MaximizePlay(Game().board, 2, 7, iterations, 0);
      if (!app.h().Tap(std::string(kScreen) + "/Strips/Column" + std::to_string(r[0]))) return false;
      if (shoot && ++drops == 4) {
        app.h().RunFor(0.2f);
        app.Shot("four_in_a_row_board");
      }
    }
    app.h().RunFor(0.7f);
  }
  return Game().gameFinish;
}

TEST(FourInARowApp, ACoinGameWithTheRedPieceFromTheLobbyToTheEndPanelAndBack) {
  GameApp app(true);
  CoinSystemHandler::SetCurrentCoin(2000);
  SystemAnalyticsHandler::GamesStarted.clear();
  SystemAnalyticsHandler::GamesCompleted.clear();
  ASSERT_TRUE(app.OpenFromLobby("four_in_a_row"));
  app.Shot("four_in_a_row_menu");
  ASSERT_TRUE(app.h().Tap(std::string(kScreen) + "/Menu/VsComputer"));
  app.Shot("four_in_a_row_piece_choice");
  ASSERT_TRUE(app.h().Tap(std::string(kScreen) + "/Menu/ChoosePanel/Red"));
  EXPECT_TRUE(app.h().Find(std::string(kScreen) + "/Menu/VsComputer")) << "the menu waits behind the carousel";
  int fee = 0;
  ASSERT_TRUE(StakeAndMatch(app, fee));
  EXPECT_TRUE(Game().pvcom);
  EXPECT_EQ(Game().players[1]->type, PlayerType::BOT);
  EXPECT_EQ(C4GameManager::instance->playerSymSprt, C4GameManager::instance->menu->opponentSymSprt) << "red";
  EXPECT_EQ(SystemAnalyticsHandler::GamesStarted.size(), 1u);

  ASSERT_TRUE(PlayToTheEnd(app, true));
  const int status = Game().status;
  auto* panel = GameEndPanel::Instance;
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(app.h().RunUntil([&] { return panel->IsShown(); }, 3, "the end panel"));
  const int prize = engine::Preferences::GetInt("WinAmount");
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 2000 - fee + (status == 1 ? prize : 0));
  EXPECT_EQ(panel->m_VardictText->text(), status == 3 ? "Draw" : "VS");
  EXPECT_EQ(SystemAnalyticsHandler::GamesCompleted.size(), status == 3 ? 0u : 1u) << "a tie reports no end";
  // The panel's seats and buttons settle, and the coin toast of a win goes, before a player taps.
  app.h().RunFor(2);
  if (app.h().Find(GameApp::kAdvert)) app.DismissAdvert();
  app.h().RunUntil([&] { return app.h().ControlsUnderNotices().empty(); }, 8, "the coin toast to go");
  app.Shot("four_in_a_row_end_panel");

  // Play again: the reloaded scene goes straight to the stake and the red piece.
  ASSERT_TRUE(app.h().Tap(std::string(kPanelButtons) + "/PlayAgain"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  ASSERT_TRUE(StakeAndMatch(app, fee));
  EXPECT_TRUE(Game().pvcom);
  EXPECT_EQ(C4GameManager::instance->playerSymSprt, C4GameManager::instance->menu->opponentSymSprt) << "red again";
  EXPECT_FALSE(app.h().Find(std::string(kScreen) + "/Menu/Art"));

  // Back asks first; yes reloads to the menu, whose back leaves at once.
  // The matchmaking screen fades out over the first moments of the game.
  app.h().RunFor(2);
  ASSERT_TRUE(app.h().Tap(std::string(kScreen) + "/BoardGameHeader/BackButton"));
  app.h().RunFor(0.6f);
  app.Shot("four_in_a_row_exit_question");
  ASSERT_TRUE(app.h().Tap("DialogCanvas/ConfirmationPanel/Content/Window/Yes"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  app.h().RunFor(1);
  ASSERT_TRUE(app.h().Find(std::string(kScreen) + "/Menu/VsComputer")) << "the menu again";
  ASSERT_TRUE(app.h().Tap(std::string(kScreen) + "/BoardGameHeader/BackButton"));
  EXPECT_TRUE(app.h().RunUntil([&] { return app.InLobby(); }, 10, "the lobby"));
}

TEST(FourInARowApp, ASecondPersonWinningOnOneDeviceRanksSeatOneFirstWithoutAPayout) {
  GameApp app;
  CoinSystemHandler::SetCurrentCoin(1000);
  SystemAnalyticsHandler::GamesCompleted.clear();
  ASSERT_TRUE(app.OpenFromLobby("four_in_a_row"));
  ASSERT_TRUE(app.h().Tap(std::string(kScreen) + "/Menu/TwoPlayers"));
  ASSERT_TRUE(app.h().Tap(std::string(kScreen) + "/Menu/ChoosePanel/Yellow"));
  ASSERT_TRUE(C4GameManager::instance->gameInitialize) << "no stake between two people";
  EXPECT_EQ(MatchMakingSystem::PlayerCount, 2);
  app.h().RunFor(1);
  // Seat 0 spreads along the bottom with gaps; seat 1 stacks four in column 6.
  for (int column : {0, 6, 2, 6, 4, 6, 0, 6}) {
    ASSERT_TRUE(app.h().Tap(std::string(kScreen) + "/Strips/Column" + std::to_string(column)));
    app.h().RunFor(0.6f);
  }
  ASSERT_EQ(Game().status, 2);
  auto* panel = GameEndPanel::Instance;
  ASSERT_TRUE(app.h().RunUntil([&] { return panel->IsShown(); }, 3, "the end panel"));
  app.h().RunFor(1);
  ASSERT_GE(panel->m_PlayerRankText.size(), 2u);
  EXPECT_EQ(panel->m_PlayerRankText[1]->text(), "1st");
  EXPECT_EQ(panel->m_PlayerRankText[0]->text(), "2nd");
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 1000) << "no stake, no prize";
  EXPECT_EQ(SystemAnalyticsHandler::GamesCompleted.size(), 1u);
  EXPECT_TRUE(app.h().Find(std::string(kScreen) + "/BoardGameGameOver/LoseMenu")) << "seat 0 is the device's player";
}

}  // namespace
