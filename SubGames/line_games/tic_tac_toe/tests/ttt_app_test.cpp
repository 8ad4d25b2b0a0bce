// Tic-tac-toe through the whole app, as a player: the lobby tile, a series of three rounds
// against the computer by taps on the cells, the series result and the end panel, a new series
// from the panel, and back to the lobby through the exit question.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SubGames/line_games/tic_tac_toe/core/ttt_utility.h"
#include "SubGames/line_games/tic_tac_toe/ttt_game_manager.h"
#include "SubGames/line_games/tic_tac_toe/ttt_ui_manager.h"
#include "app/tests/game_app_fixture.h"
#include "hub/analytics/system_analytics_handler.h"
#include "hub/game_end/game_end_panel.h"

namespace {

using namespace TicTacToe;
using game_app_test::GameApp;
using game_app_test::StateChangeCommand;
using QuorKit::UI::GameEndPanel;

constexpr const char* kPlay = "TicTacToeCanvas/Screen/GamePlayUi";
constexpr const char* kPanelButtons = "GameEndCanvas/GameEndPanel/CoinBased/Buttons";

TTTGameManager& Engine() { return *engine::SceneManager::FindObjectOfType<TTTGameManager>(); }

std::string Cell(int r, int c) {
  return std::string(kPlay) + "/Board/Input/InElm_" + std::to_string(r) + "_" + std::to_string(c);
}

// A person's choice: a winning cell, else a block, else the centre, a corner, any cell.
std::array<int, 2> Choose(const Grid& board) {
  for (int seat : {0, 1})
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        if (board.at(r, c) != kEmpty) continue;
        Grid trial = board;
        trial.at(r, c) = seat;
        if (TTTUtility::NewEval(trial, seat, 3, 3, 3) == 10) return {r, c};
      }
  for (const auto& cell : {std::array<int, 2>{1, 1}, {0, 0}, {0, 2}, {2, 0}, {2, 2}, {0, 1}, {1, 0}, {1, 2}, {2, 1}})
    if (board.at(cell[0], cell[1]) == kEmpty) return cell;
  return {-1, -1};
}

class SeriesPlayer {
 public:
  explicit SeriesPlayer(GameApp& app) : app_(app) {
    Engine().OnRoundEndObservers.Subscribe([this](int, int, int winner, Scores s, GAMEPLAY_MODE, SYMBOLS, SYMBOLS, BOARD_MODE) {
      winners.push_back(winner);
      scores = s;
      lastRoundEnd = engine::Time::time;
    });
  }

  // Taps cells until the round ends, closing an advert when one covers the board.
  bool PlayRound(size_t round, bool shootBoard) {
    for (int step = 0; step < 400 && winners.size() <= round; ++step) {
      if (app_.h().Find(GameApp::kAdvert)) {
        app_.h().RunFor(0.3f);
        app_.h().Tap(std::string(GameApp::kAdvert) + "/Close");
      } else if (Engine()._canTakeClientMove) {
        const auto cell = Choose(Engine()._board);
        if (!app_.h().Tap(Cell(cell[0], cell[1]))) return false;
        if (shootBoard && ++taps == 2) app_.Shot("tic_tac_toe_board");
      }
      app_.h().RunFor(0.1f);
    }
    return winners.size() > round;
  }

  std::vector<int> winners;
  Scores scores{};
  double lastRoundEnd = 0;
  int taps = 0;

 private:
  GameApp& app_;
};

TEST(TicTacToeApp, ASeriesAgainstTheComputerFromTheLobbyTileToTheEndPanelAndBack) {
  GameApp app;
  QuorKit::Analytics::SystemAnalyticsHandler::GamesStarted.clear();
  QuorKit::Analytics::SystemAnalyticsHandler::GamesCompleted.clear();
  ASSERT_TRUE(app.OpenFromLobby("tic_tac_toe"));
  app.Shot("tic_tac_toe_menu");
  ASSERT_TRUE(app.h().Tap("TicTacToeCanvas/Screen/MainMenu/VsComputer"));
  auto* ui = TTTUIManager::instance;
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(Engine()._gamePlayMode, GAMEPLAY_MODE::PVCOM_MODE);
  EXPECT_EQ(ui->roundStatusText->text(), "Match 1/3");
  EXPECT_EQ(ui->seriesText->text(), "3 Match Series.");

  SeriesPlayer player(app);
  const SYMBOLS expected[3] = {SYMBOLS::CROSS, SYMBOLS::CIRCLE, SYMBOLS::CROSS};
  for (size_t round = 0; round < 3; ++round) {
    if (round > 0) {
      ASSERT_TRUE(app.h().RunUntil([&] { return app.h().Find(std::string(kPlay) + "/NextButton") != nullptr; }, 3, "Next"));
      app.h().RunFor(0.8f);
      if (round == 1) app.Shot("tic_tac_toe_round_end");

      ASSERT_TRUE(app.h().Tap(std::string(kPlay) + "/NextButton"));
      EXPECT_EQ(ui->roundStatusText->text(), "Match " + std::to_string(round + 1) + "/3");
    }
    EXPECT_EQ(Engine()._player01Symble, expected[round]) << "round " << round + 1;
    ASSERT_TRUE(player.PlayRound(round, round == 0)) << "round " << round + 1;
  }
  EXPECT_EQ(QuorKit::Analytics::SystemAnalyticsHandler::GamesStarted.size(), 3u) << "each round is one game";
  EXPECT_EQ(QuorKit::Analytics::SystemAnalyticsHandler::GamesCompleted.size(), 3u);

  // The series result, then the hub's panel 2.7 s after the last round end; the series' one
  // interstitial advert comes with the last round end and is closed as soon as it can be.
  auto* panel = GameEndPanel::Instance;
  ASSERT_NE(panel, nullptr);
  double panelAt = -1, advertSince = -1;
  bool resultShot = false;
  for (int i = 0; i < 2000 && (panelAt < 0 || !resultShot); ++i) {
    const bool advert = app.h().Find(GameApp::kAdvert) != nullptr;
    if (advert && advertSince < 0) advertSince = engine::Time::time;
    if (advert && engine::Time::time - advertSince > 0.3) {
      app.h().Tap(std::string(GameApp::kAdvert) + "/Close");
      advertSince = -1;
    }
    if (!advert && !resultShot && engine::Time::time - player.lastRoundEnd > 2.0) {
      app.Shot("tic_tac_toe_series_result");
      resultShot = true;
    }
    if (panelAt < 0 && panel->IsShown()) panelAt = engine::Time::time;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    app.h().RunFrames(1);
  }
  ASSERT_GT(panelAt, 0) << "the end panel";
  EXPECT_NEAR(panelAt - player.lastRoundEnd, 2.7, 0.1);
  const bool draw = player.scores[0] == player.scores[1];
  EXPECT_EQ(ui->ResultText(), draw ? "Series Draw!" : player.scores[0] > player.scores[1] ? "Series Win!" : "Series Lose!");
  EXPECT_EQ(panel->m_VardictText->text(), draw ? "Draw" : "VS");
  app.Shot("tic_tac_toe_end_panel");

  // Play again: a new series in the same scene, the symbols alternating on.
  ASSERT_TRUE(app.h().Tap(std::string(kPanelButtons) + "/PlayAgain"));
  app.h().RunFor(1);
  EXPECT_EQ(TTTUIManager::instance, ui) << "no reload";
  EXPECT_EQ(Engine()._currentRound, 0);
  EXPECT_EQ(Engine().playerScores, (Scores{0, 0}));
  EXPECT_EQ(Engine()._player01Symble, SYMBOLS::CIRCLE);

  // Back asks first; yes reloads to the menu, whose back leaves at once.
  ASSERT_TRUE(app.h().Tap("TicTacToeCanvas/Screen/BoardGameHeader/BackButton"));
  app.h().RunFor(0.6f);
  app.Shot("tic_tac_toe_exit_question");
  ASSERT_TRUE(app.h().Tap("DialogCanvas/ConfirmationPanel/Content/Window/Yes"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  app.h().RunFor(1);
  ASSERT_TRUE(app.h().Find("TicTacToeCanvas/Screen/MainMenu/VsComputer")) << "the menu again";
  ASSERT_TRUE(app.h().Tap("TicTacToeCanvas/Screen/BoardGameHeader/BackButton"));
  EXPECT_TRUE(app.h().RunUntil([&] { return app.InLobby(); }, 10, "the lobby"));
}

}  // namespace
