// The tic-tac-toe engine in a scene of its own, with no screens: the series, the referee, the
// turn order, the computer's timing and the start of a new series in the middle of a round.
#include <gtest/gtest.h>

#include <vector>

#include "SubGames/line_games/tic_tac_toe/ttt_game_manager.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"
#include "ui_kit/board_game/board_game_prefabs.h"
#include "ui_kit/widgets/ui_builder.h"

namespace {

using namespace TicTacToe;

constexpr const char* kScene = "Tests/TicTacToeEngine";

// What the engine announced, in order.
struct Heard {
  std::vector<int> turns;  // seat to move, per turn change
  std::vector<std::array<int, 3>> pieces;  // row, column, symbol
  std::vector<int> roundStarts;
  std::vector<std::pair<int, Scores>> roundEnds;  // winner, scores
  std::vector<Marks> marks;
  std::vector<int64_t> turnFrames, pieceFrames;
  int gameEnds = 0;
};

class TicTacToeEngine : public ::testing::Test {
 protected:
  TicTacToeEngine() : h_(Options()) { h_.RunFrames(3); }

  static engine::testing::Harness::Options Options() {
    engine::testing::Harness::Options o;
    o.boot = [] {
      engine::SceneManager::Register(kScene, [](engine::Scene&) {
        auto& canvas = Ui::RootCanvas("Canvas", 0);
        QuorUI::BuildBoardGameHeader(canvas.transform());
        engine::GameObject::Create("Engine").AddComponent<TTTGameManager>();
      });
      engine::SceneManager::LoadSceneAsync(kScene);
    };
    return o;
  }

  TTTGameManager& gm() { return *engine::SceneManager::FindObjectOfType<TTTGameManager>(); }

  // Chooses as the screens do (mode, symbol, board) and listens to every event.
  void StartSeries(GAMEPLAY_MODE mode, SYMBOLS symbol = SYMBOLS::CROSS) {
    auto& g = gm();
    g.OnTurnChangeObservers.Subscribe([this](int seat, GAMEPLAY_MODE) {
      heard.turns.push_back(seat);
      heard.turnFrames.push_back(engine::Time::frameCount);
    });
    g.OnGamePiecePlaceObservers.Subscribe([this](int r, int c, SYMBOLS s, GAMEPLAY_MODE) {
      heard.pieces.push_back({r, c, static_cast<int>(s)});
      heard.pieceFrames.push_back(engine::Time::frameCount);
    });
    g.OnRoundStartObservers.Subscribe([this](int round, int, Scores, int, GAMEPLAY_MODE, BOARD_MODE) {
      heard.roundStarts.push_back(round);
    });
    g.OnRoundEndObservers.Subscribe([this](int, int, int winner, Scores s, GAMEPLAY_MODE, SYMBOLS, SYMBOLS, BOARD_MODE) {
      heard.roundEnds.push_back({winner, s});
    });
    g.OnMarkWinObserver.Subscribe([this](Marks m, int, int) { heard.marks.push_back(m); });
    g.OnGameEndObservers.Subscribe([this] { ++heard.gameEnds; });
    g.OnChooseGamePlayMode(mode);
    g.OnChoosePlayerSymble(symbol);
    g.OnChooseBoardMode(BOARD_MODE::BOARD_3X3);
  }

  // A person's tap once the engine waits for one.
  void Tap(int r, int c) {
    ASSERT_TRUE(h_.RunUntil([&] { return gm()._canTakeClientMove; }, 5, "the engine to wait for a tap"));
    gm().OnClientMove(r, c);
  }
  void TapAll(const std::vector<std::array<int, 2>>& cells) {
    for (const auto& c : cells) Tap(c[0], c[1]);
  }
  bool RoundEnded(size_t n) {
    return h_.RunUntil([&] { return heard.roundEnds.size() >= n; }, 5, "the round end");
  }

  engine::testing::Harness h_;
  Heard heard;
};

TEST_F(TicTacToeEngine, SeatZeroOpensAndEachLaterRoundIsOpenedByTheSeatThatDidNotMoveLast) {
  StartSeries(GAMEPLAY_MODE::PVP_MODE);
  // Round 1: seat 0 wins with the last move.
  TapAll({{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}});
  ASSERT_TRUE(RoundEnded(1));
  EXPECT_EQ(heard.turns.front(), 0);
  EXPECT_EQ(heard.roundEnds[0].first, 0);
  EXPECT_EQ(heard.roundEnds[0].second, (Scores{1, 0}));
  // Round 2 opens with seat 1, which then fills the board without a line: a draw.
  heard.turns.clear();
  gm().OnChooseGameplayButton(GAMEPLAY_BUTTONS::NEXT);
  TapAll({{0, 0}, {1, 1}, {0, 2}, {0, 1}, {2, 1}, {1, 0}, {1, 2}, {2, 2}, {2, 0}});
  ASSERT_TRUE(RoundEnded(2));
  EXPECT_EQ(heard.turns.front(), 1);
  EXPECT_EQ(heard.roundEnds[1].first, -1);
  EXPECT_EQ(heard.roundEnds[1].second, (Scores{1, 0})) << "a draw scores nothing";
  // Seat 1 filled the board, so seat 0 opens round 3.
  heard.turns.clear();
  gm().OnChooseGameplayButton(GAMEPLAY_BUTTONS::NEXT);
  ASSERT_TRUE(h_.RunUntil([&] { return !heard.turns.empty(); }, 2));
  EXPECT_EQ(heard.turns.front(), 0);
  EXPECT_EQ(heard.roundStarts, (std::vector<int>{0, 1, 2}));
}

TEST_F(TicTacToeEngine, AMoveCompletingARowAndAColumnScoresOnceWithTheColumnMarkedAndWinsOnTheLastCell) {
  StartSeries(GAMEPLAY_MODE::PVP_MODE);
  TapAll({{0, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 0}, {2, 2}, {2, 1}, {0, 2}});
  ASSERT_TRUE(RoundEnded(1));
  EXPECT_EQ(heard.roundEnds[0].first, 0) << "the last free cell made a line";
  EXPECT_EQ(heard.roundEnds[0].second, (Scores{1, 0}));
  ASSERT_EQ(heard.marks.size(), 1u);
  ASSERT_EQ(heard.marks[0].size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(heard.marks[0][i].row, i);
    EXPECT_EQ(heard.marks[0][i].column, 2);
  }
}

TEST_F(TicTacToeEngine, TapsOnTakenCellsAndWhileTheEngineWaitsAreIgnored) {
  StartSeries(GAMEPLAY_MODE::PVP_MODE);
  gm().OnClientMove(1, 1);  // before the round's first referee step
  EXPECT_TRUE(heard.pieces.empty());
  Tap(1, 1);
  gm().OnClientMove(0, 0);  // the referee has not handed the turn on yet
  EXPECT_EQ(heard.pieces.size(), 1u);
  Tap(1, 1);  // taken: the gate opens again for the same seat
  EXPECT_TRUE(gm()._canTakeClientMove);
  gm().OnClientMove(0, 0);
  ASSERT_EQ(heard.pieces.size(), 2u);
  EXPECT_EQ(heard.pieces[1], (std::array<int, 3>{0, 0, static_cast<int>(SYMBOLS::CIRCLE)}));
}

TEST_F(TicTacToeEngine, TheComputerOpensWithARandomCellAndSearchesOverEighteenFramesPerPiece) {
  StartSeries(GAMEPLAY_MODE::PVCOM_MODE);
  Tap(0, 0);
  ASSERT_TRUE(h_.RunUntil([&] { return heard.pieces.size() == 2; }, 5, "the computer's first move"));
  EXPECT_EQ(heard.pieces[1][2], static_cast<int>(SYMBOLS::CIRCLE));
  EXPECT_EQ(heard.pieceFrames[1] - heard.turnFrames[1], 2) << "an unsearched move takes two frames";
  // The computer's second move of the round is searched.
  const std::array<int, 2> second = heard.pieces[1][0] == 0 ? std::array<int, 2>{2, 0} : std::array<int, 2>{0, 1};
  Tap(second[0], second[1]);
  ASSERT_TRUE(h_.RunUntil([&] { return heard.pieces.size() == 4; }, 5, "the computer's searched move"));
  EXPECT_EQ(heard.pieceFrames[3] - heard.turnFrames[3], 18 * 3 + 2);
}

TEST_F(TicTacToeEngine, ANewSeriesMidRoundDropsTheOldSeriesMoveAndRoundEnd) {
  StartSeries(GAMEPLAY_MODE::PVCOM_MODE);
  Tap(0, 0);
  ASSERT_TRUE(h_.RunUntil([&] { return heard.pieces.size() == 2; }, 5));
  Tap(heard.pieces[1][0] == 2 && heard.pieces[1][1] == 2 ? 1 : 2, 2);
  // The computer is thinking: a new series starts.
  ASSERT_TRUE(h_.RunUntil([&] { return gm().IsDeciding(); }, 2, "the computer to think"));
  heard = {};
  gm().OnChooseGameplayButton(GAMEPLAY_BUTTONS::PLAY_AGAIN);
  h_.RunFor(3);
  EXPECT_TRUE(heard.pieces.empty()) << "no move of the old decision reaches the new series";
  EXPECT_EQ(heard.turns, (std::vector<int>{0})) << "the new round opens once, with seat 0";
  EXPECT_TRUE(gm()._canTakeClientMove);
  for (int v : gm()._board.cells) EXPECT_EQ(v, kEmpty);

  // A line is found and its round end is pending: the new series drops it too.
  heard = {};
  gm().OnChooseGamePlayMode(GAMEPLAY_MODE::PVP_MODE);
  gm().OnChooseGameplayButton(GAMEPLAY_BUTTONS::PLAY_AGAIN);
  TapAll({{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}});
  ASSERT_TRUE(h_.RunUntil([&] { return !heard.marks.empty(); }, 2, "the line"));
  gm().OnChooseGameplayButton(GAMEPLAY_BUTTONS::PLAY_AGAIN);
  h_.RunFor(3);
  EXPECT_TRUE(heard.roundEnds.empty());
  EXPECT_EQ(gm().playerScores, (Scores{0, 0}));
  EXPECT_EQ(gm()._currentRound, 0);
}

TEST_F(TicTacToeEngine, ANextAfterTheLastRoundEndsTheSeriesAndStartsNothing) {
  StartSeries(GAMEPLAY_MODE::PVP_MODE);
  for (int round = 0; round < 3; ++round) {
    if (round > 0) gm().OnChooseGameplayButton(GAMEPLAY_BUTTONS::NEXT);
    // Whoever opens makes the top row; the other seat plays the middle row.
    TapAll({{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}});
    ASSERT_TRUE(RoundEnded(static_cast<size_t>(round + 1)));
  }
  EXPECT_EQ(heard.roundEnds.back().second, (Scores{2, 1}));
  gm().OnChooseGameplayButton(GAMEPLAY_BUTTONS::NEXT);
  EXPECT_EQ(heard.gameEnds, 1);
  h_.RunFor(1);
  EXPECT_EQ(heard.roundStarts.size(), 3u);
  EXPECT_FALSE(gm()._canTakeClientMove);
}

TEST_F(TicTacToeEngine, TheChosenSymbolColoursTheHeaderIndicatorsAndAnUnknownBoardKeepsTheSize) {
  auto* header = QuorUI::BoardGameHeader::Instance;
  ASSERT_NE(header, nullptr);
  gm().OnChoosePlayerSymble(SYMBOLS::CROSS);
  EXPECT_EQ(header->PlayerProfile->m_IndicatorImage->color().ToHex(), engine::Color::Hex("#9c5368").ToHex());
  EXPECT_EQ(header->OpponentProfile->m_IndicatorImage->color().ToHex(), engine::Color::Hex("#465767").ToHex());
  gm().OnChoosePlayerSymble(SYMBOLS::CIRCLE);
  EXPECT_EQ(header->PlayerProfile->m_IndicatorImage->color().ToHex(), engine::Color::Hex("#465767").ToHex());
  EXPECT_EQ(gm()._player01Symble, SYMBOLS::CIRCLE);

  gm().OnChooseGamePlayMode(GAMEPLAY_MODE::PVP_MODE);
  gm().OnChooseBoardMode(BOARD_MODE::MOODLESS_OR_SOMETHIN);
  EXPECT_EQ(gm()._currentRound, 0) << "the series starts anyway";
  EXPECT_EQ(gm()._board.rows, 3);
  EXPECT_EQ(gm()._decisionDepth, 4) << "only the 3 x 3 choice sets its depth";
  gm().OnChooseBoardMode(BOARD_MODE::BOARD_3X3);
  EXPECT_EQ(gm()._decisionDepth, 5);
}

}  // namespace
