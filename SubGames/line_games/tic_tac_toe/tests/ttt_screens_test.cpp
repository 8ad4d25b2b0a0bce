// The tic-tac-toe scene on its own, without the hub: a series between two people played by
// taps, and a series resumed from the restart record.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SubGames/line_games/tic_tac_toe/core/preload_config_utility.h"
#include "SubGames/line_games/tic_tac_toe/ttt_game_manager.h"
#include "SubGames/line_games/tic_tac_toe/ttt_scene.h"
#include "SubGames/line_games/tic_tac_toe/ttt_ui_manager.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"

namespace {

using namespace TicTacToe;

// Root of the play screen; the cell and Next button paths below are built on it, so a renamed
// object in the scene breaks those taps.
constexpr const char* kPlay = "TicTacToeCanvas/Screen/GamePlayUi";

// Boots a harness with just this scene. The hook runs ahead of the scene load, so whatever it
// stores is in place when the scene is built. An empty hook is skipped, because calling an empty
// std::function throws.
engine::testing::Harness::Options SceneOnly(std::function<void()> before = nullptr) {
  engine::testing::Harness::Options o;
  o.boot = [before] {
    if (before) before();
    engine::SceneManager::Register(kTicTacToeScenePath, BuildTicTacToeScene);
    engine::SceneManager::LoadSceneAsync(kTicTacToeScenePath);
  };
  return o;
}

TTTGameManager& Engine() { return *engine::SceneManager::FindObjectOfType<TTTGameManager>(); }

// Plays the cells, given as row and column, for whichever seat has the turn. It waits for the gate
// before each tap because OnClientMove drops a move while the gate is shut, and Play reopens it
// about 0.5 s after a piece. A failed ASSERT leaves this helper, not the calling test.
void TapCells(engine::testing::Harness& h, const std::vector<std::array<int, 2>>& cells) {
  for (const auto& c : cells) {
    ASSERT_TRUE(h.RunUntil([] { return Engine()._canTakeClientMove; }, 5, "a turn"));
    ASSERT_TRUE(h.Tap(std::string(kPlay) + "/Board/Input/InElm_" + std::to_string(c[0]) + "_" + std::to_string(c[1])));
  }
}

TEST(TicTacToeScreens, ATwoPlayerSeriesOfAWinALossAndADrawEndsInASeriesDraw) {
  engine::testing::Harness h(SceneOnly());
  // The scene loads asynchronously, so a few frames must pass before the menu can be tapped.
  h.RunFrames(5);
  ASSERT_TRUE(h.Tap("TicTacToeCanvas/Screen/MainMenu/TwoPlayers"));
  auto& ui = *TTTUIManager::instance;
  EXPECT_EQ(ui.p01IDText->text(), "Player 1");
  EXPECT_EQ(ui.p01Symble->color().ToHex(), engine::Color::Hex("#5a8aee").ToHex()) << "seat 0 starts as the cross";
  EXPECT_EQ(ui.p02Symble->color().ToHex(), engine::Color::Hex("#f58120").ToHex());
  const std::string next = std::string(kPlay) + "/NextButton";
  // Round 1: seat 0 takes the top row.
  TapCells(h, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}});
  // The referee runs 0.5 s after the last tap and a win delays the round end by another 1.5 s, so
  // a limit under 2 s would fail.
  ASSERT_TRUE(h.RunUntil([&] { return h.Find(next) != nullptr; }, 4, "Next"));
  EXPECT_EQ(ui.ResultText(), " win") << "the line-up is empty without the hub";
  EXPECT_EQ(ui.crossStrkColor.ToHex(), engine::Color::Hex("#FF4A88").ToHex());
  EXPECT_EQ(ui.markAnimPieces.size(), 3u) << "the winning pieces stay on screen";
  h.RunFor(0.8f);
  ASSERT_TRUE(h.Tap(next));
  EXPECT_EQ(ui.p01Symble->color().ToHex(), engine::Color::Hex("#f58120").ToHex()) << "seat 0 is the circle now";
  // Round 2, opened by seat 1, which takes the top row.
  TapCells(h, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}});
  // Seat 0 moved last in round 1 and a win leaves the turn index at 0. The first Play of this
  // round flips it to 1, so the same five taps now score for seat 1.
  ASSERT_TRUE(h.RunUntil([&] { return h.Find(next) != nullptr; }, 4, "Next"));
  h.RunFor(0.8f);
  ASSERT_TRUE(h.Tap(next));
  // Round 3, opened by seat 0: a full board without a line.
  TapCells(h, {{0, 0}, {1, 1}, {0, 2}, {0, 1}, {2, 1}, {1, 0}, {1, 2}, {2, 2}, {2, 0}});
  // A draw ends sooner than a win: 0.5 s to the referee and 0.5 s to the round end.
  ASSERT_TRUE(h.RunUntil([&] { return ui.ResultText() == "Draw!"; }, 2, "the drawn round"));
  EXPECT_EQ(ui.markAnimPieces.size(), 2u) << "one piece of each symbol stays";
  h.RunFor(0.4f);
  std::filesystem::create_directories(QUOR_SCREENS_DIR);
  EXPECT_TRUE(h.Screenshot(std::filesystem::path(QUOR_SCREENS_DIR) / "tic_tac_toe_draw.png"));
  // One win for each seat and nothing for the draw, which is what makes the series itself a draw.
  EXPECT_EQ(Engine().playerScores, (Scores{1, 1}));
  ASSERT_TRUE(h.RunUntil([&] { return ui.ResultText() == "Series Draw!"; }, 3, "the series result"));
  EXPECT_FALSE(h.Find(next)) << "no Next after the last round";
}

TEST(TicTacToeScreens, ARestartRecordResumesTheSeriesOnceWithoutTheMenu) {
  engine::testing::Harness h(SceneOnly([] {
    // The record must exist before the scene starts, hence the boot hook and not a call in the
    // test body.
    PreloadConfigUtility::InjectPreloadConfig({true, GAMEPLAY_MODE::PVCOM_MODE, BOARD_MODE::BOARD_3X3, SYMBOLS::CIRCLE});
  }));
  h.RunFrames(5);
  EXPECT_FALSE(h.Find("TicTacToeCanvas/Screen/MainMenu/VsComputer"));
  EXPECT_TRUE(h.Find(kPlay));
  EXPECT_EQ(Engine()._gamePlayMode, GAMEPLAY_MODE::PVCOM_MODE);
  // Round 0 means a series is under way without a tap on the menu.
  EXPECT_EQ(Engine()._currentRound, 0);
  EXPECT_EQ(Engine()._player01Symble, SYMBOLS::CIRCLE);
  EXPECT_EQ(TTTUIManager::instance->p01IDText->text(), "You");
  GameConfig left;
  EXPECT_FALSE(PreloadConfigUtility::IsPreloadConfigExist(left)) << "the record was used up";

  // The screens' own record carries the symbol of the round after the last one played.
  TTTUIManager::instance->ReloadGame();
  GameConfig written;
  ASSERT_TRUE(PreloadConfigUtility::IsPreloadConfigExist(written));
  // This series began with the circle for seat 0, so the next round's symbol is the cross.
  EXPECT_EQ(written.player1Symble, SYMBOLS::CROSS);
  EXPECT_EQ(written.gameplayMode, GAMEPLAY_MODE::PVCOM_MODE);
}

}  // namespace
