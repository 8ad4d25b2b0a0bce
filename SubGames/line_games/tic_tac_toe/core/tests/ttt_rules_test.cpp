// The board functions, the search and the computer's unsearched opening moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SubGames/line_games/tic_tac_toe/core/ttt_player.h"
#include "SubGames/line_games/tic_tac_toe/core/ttt_utility.h"
#include "engine/core/random.h"

namespace {

using namespace TicTacToe;
using Cell = TTTUtility::Cell;

// A board from rows of text: '.' empty, '0' and '1' the seats.
Grid Board(const std::vector<std::string>& rows) {
  // The width comes from the first row, so there must be at least one row and all of them need
  // that length.
  Grid g(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.columns; ++c) g.at(r, c) = rows[r][c] == '.' ? kEmpty : rows[r][c] - '0';
  return g;
}

// Seat 0 threatens (0, 2). Taking it leads to a draw, value 0, while any other reply lets seat 0
// complete the top row, value -10.
TEST(TicTacToeSearch, BlocksTheOnlyThreatWithEveryOtherCandidateLosing) {
  Grid g = Board({"00.", ".1.", "..."});
  const Grid before = g;
  TTTSearch search(g, 1, 5, 3);
  while (!search.Done()) search.Step();
  EXPECT_EQ(search.row(), 0);
  EXPECT_EQ(search.column(), 2);
  EXPECT_EQ(search.bestValue(), 0);
  EXPECT_EQ(g.cells, before.cells) << "trial pieces are all taken back";
  // Every other candidate leaves seat 0 its row.
  for (const Cell& c : TTTUtility::GetValidNeighbours(g, 3, 3)) {
    if (c == Cell{0, 2}) continue;
    g.at(c.first, c.second) = 1;
    // The same call that Step makes for a decision depth of 5: one level is used up by the piece
    // just placed, and the other seat moves next, hence 4 and false.
    EXPECT_EQ(TTTUtility::MiniMaxABPruning(g, 3, 3, 4, -9999, 9999, false, 1, 3), -10)
        << c.first << "," << c.second;
    g.at(c.first, c.second) = kEmpty;
  }
}

TEST(TicTacToeSearch, PrefersTheFirstCandidateMetAmongEqualWins) {
  // Completing row 1 at (1, 2) and blocking at (0, 2) both win within the horizon; (0, 2) is the
  // first empty neighbour of (0, 1), met before (1, 2).
  Grid g = Board({"00.", "11.", "..0"});
  EXPECT_EQ(TTTSearch::Run(g, 1, 5, 3), (Cell{0, 2}));
  // After this block seat 1 threatens both (1, 2) and (2, 0). Seat 0 can stop only one of them, so
  // the value is 10 although no line is complete yet.
  g.at(0, 2) = 1;
  EXPECT_EQ(TTTUtility::MiniMaxABPruning(g, 3, 3, 4, -9999, 9999, false, 1, 3), 10);
}

TEST(TicTacToeBoard, EvaluationSeesRunsInEveryDirectionFromEitherSide) {
  struct Case {
    std::vector<std::string> board;
    int forSeat0;
  };
  // Each score is from seat 0's view, and the loop expects the negated score for seat 1. The last
  // two boards have no line: one holds only pairs, the other is full.
  const Case cases[] = {
      {{"...", "...", "..."}, 0},  {{"000", "...", "..."}, 10}, {{"1..", "1..", "1.."}, -10},
      {{"0..", ".0.", "..0"}, 10}, {{"..1", ".1.", "1.."}, -10}, {{"00.", "11.", "..."}, 0},
      {{"010", "101", "101"}, 0},
  };
  for (const Case& c : cases) {
    const Grid g = Board(c.board);
    EXPECT_EQ(TTTUtility::NewEval(g, 0, 3, 3, 3), c.forSeat0) << c.board[0] << "/" << c.board[1] << "/" << c.board[2];
    EXPECT_EQ(TTTUtility::NewEval(g, 1, 3, 3, 3), -c.forSeat0);
  }
  // A longer board with lines of four: a run of three is nothing yet.
  const Grid wide = Board({"0000.", "111..", "....."});
  EXPECT_EQ(TTTUtility::NewEval(wide, 1, 3, 5, 4), -10);
  // With the fourth piece of the top row gone, both seats have runs of three, which score 0 when
  // four are needed.
  EXPECT_EQ(TTTUtility::NewEval(Board({"000..", "111..", "....."}), 1, 3, 5, 4), 0);
}

TEST(TicTacToeBoard, LineChecksReportTheFirstLineInScanOrderWithItsCells) {
  Marks marks;
  const Grid row = Board({"...", "111", "..."});
  // Seat 0 asks but seat 1 owns the row: the result is negative and the marks are filled all the
  // same.
  EXPECT_EQ(TTTUtility::HorizontalCheck(row, 3, 3, 0, 3, marks), -10);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].row, 1);
  EXPECT_EQ(marks[2].column, 2);
  EXPECT_EQ(TTTUtility::VerticalCheck(row, 3, 3, 0, 3, marks), 0);

  const Grid anti = Board({"..0", ".0.", "0.."});
  // The marks still hold the row found above, since a check without a line does not clear them.
  // They are emptied here so that the next check can show it adds nothing.
  marks.clear();
  EXPECT_EQ(TTTUtility::LeftDiagonals(anti, 3, 3, 0, 3, marks), 0);
  EXPECT_TRUE(marks.empty()) << "no line leaves the marks alone";
  EXPECT_EQ(TTTUtility::RightDiagonals(anti, 3, 3, 0, 3, marks), 10);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].row, 0);
  EXPECT_EQ(marks[0].column, 2);  // walked from its top-right cell
  EXPECT_EQ(marks[2].column, 0);
  const Grid diag = Board({"1..", ".1.", "..1"});
  EXPECT_EQ(TTTUtility::LeftDiagonals(diag, 3, 3, 1, 3, marks), 10);

  // Two rows on a larger board: the upper one.
  const Grid two = Board({"....", "000.", ".000"});
  // Both lower rows hold a line of seat 0. Rows are scanned from the top, so the one starting at
  // (1, 0) is reported.
  EXPECT_EQ(TTTUtility::HorizontalCheck(two, 3, 4, 0, 3, marks), 10);
  EXPECT_EQ(marks[0].row, 1);
}

TEST(TicTacToeBoard, CandidatesAreTheEmptyNeighboursOnceEachInOrder) {
  const Grid g = Board({"0..", "...", "..1"});
  // The piece at (0, 0) gives the first three cells in offset order. The piece at (2, 2) then adds
  // (1, 2) and (2, 1), while (1, 1) is skipped as already listed.
  const std::vector<Cell> expected = {{0, 1}, {1, 1}, {1, 0}, {1, 2}, {2, 1}};
  EXPECT_EQ(TTTUtility::GetValidNeighbours(g, 3, 3), expected);
  EXPECT_TRUE(TTTUtility::GetValidNeighbours(Board({"...", "...", "..."}), 3, 3).empty());
  EXPECT_TRUE(TTTUtility::IsBoardEmpty(Board({"...", "...", "..."}), 3, 3));
  EXPECT_FALSE(TTTUtility::IsBoardHasRoom(Board({"010", "101", "101"}), 3, 3));
}

TEST(TicTacToeComputer, FirstMoveOfARoundIsARandomEmptyCellThenSearched) {
  engine::Random::Seed(7);
  std::vector<int> seen(9, 0);
  for (int i = 0; i < 300; ++i) {
    // Two pieces are on the board, so the random move here comes from the seat's first-move flag
    // and not from the empty-board case.
    Grid g = Board({"0..", ".0.", "..."});
    TTTPlayer p;
    p.Init(PLAYER_TYPE::BOT, SYMBOLS::CROSS, 1, 5, 3);
    const auto cell = TTTPlayer::DecideNow(p, g, 3, 3);
    ASSERT_EQ(g.at(cell[0], cell[1]), kEmpty);
    EXPECT_FALSE(p.firstAIDecision);
    ++seen[static_cast<size_t>(cell[0] * 3 + cell[1])];
    // The seat's next move is the search's.
    g.at(cell[0], cell[1]) = 1;
    // Seat 0 answers on (2, 2), or on (0, 2) if the computer took (2, 2). The first completes a
    // diagonal, which does not matter: both calls below only have to decide the same position
    // alike.
    g.at(cell[0] == 2 && cell[1] == 2 ? 0 : 2, 2) = 0;
    Grid copy = g;
    const auto [r, c] = TTTSearch::Run(copy, 1, 5, 3);
    EXPECT_EQ(TTTPlayer::DecideNow(p, g, 3, 3), (std::array<int, 2>{r, c}));
  }
  // 300 draws over seven empty cells give about 43 each, so more than 10 is a loose bound that
  // still shows a cell which is never drawn.
  for (int cell : {1, 2, 3, 5, 6, 7, 8}) EXPECT_GT(seen[static_cast<size_t>(cell)], 10) << cell;
}

TEST(TicTacToeComputer, OpeningOnTheEmptyBoardTakesAnyCellAndSearchesItsNextMove) {
  engine::Random::Seed(3);
  std::vector<int> seen(9, 0);
  for (int i = 0; i < 200; ++i) {
    Grid g(3, 3);
    TTTPlayer p;
    p.Init(PLAYER_TYPE::BOT, SYMBOLS::CIRCLE, 1, 5, 3);
    const auto cell = TTTPlayer::DecideNow(p, g, 3, 3);
    ++seen[static_cast<size_t>(cell[0] * 3 + cell[1])];
    EXPECT_FALSE(p.firstAIDecision) << "the next move is searched";
  }
  // 200 draws over nine cells average about 22 each.
  for (int n : seen) EXPECT_GT(n, 5);
}

// Seeded games of the computer against itself from random openings: every move is an empty
// cell, and a mover without a win of its own blocks a single threat unless the block loses too.
TEST(TicTacToeComputer, SelfPlayNeverLeavesASingleThreatOpenWhileBlockingHolds) {
  engine::Random::Seed(11);
  int blocks = 0;
  for (int game = 0; game < 60; ++game) {
    Grid g(3, 3);
    TTTPlayer seats[2];
    for (int s = 0; s < 2; ++s) seats[s].Init(PLAYER_TYPE::BOT, SYMBOLS::CROSS, s, 5, 3);
    int mover = game % 2;
    // Scoring for seat 0 is enough to stop on a win of either seat, as seat 1's line gives -10.
    for (int ply = 0; ply < 9 && TTTUtility::NewEval(g, 0, 3, 3, 3) == 0; ++ply, mover = 1 - mover) {
      std::vector<Cell> threats, wins;
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
          if (g.at(r, c) != kEmpty) continue;
          // Each empty cell is tried for both seats: a cell that completes a line for the mover is
          // a win, one that completes it for the other seat is a threat. One cell can be in both
          // lists.
          for (int s = 0; s < 2; ++s) {
            g.at(r, c) = s;
            if (TTTUtility::NewEval(g, s, 3, 3, 3) == 10) (s == mover ? wins : threats).emplace_back(r, c);
            g.at(r, c) = kEmpty;
          }
        }
      // Read before DecideNow, which clears the flag on a seat's first move.
      const bool searched = !seats[mover].firstAIDecision;
      const auto cell = TTTPlayer::DecideNow(seats[mover], g, 3, 3);
      ASSERT_EQ(g.at(cell[0], cell[1]), kEmpty);
      // Random first moves owe no block, a mover with a win may take it instead, and two threats
      // cannot both be blocked.
      if (searched && wins.empty() && threats.size() == 1) {
        const Cell block = threats[0];
        if (Cell{cell[0], cell[1]} == block) {
          ++blocks;
        } else {
          // The search may pass over the block only if blocking loses as well. Placing it and
          // scoring the reply at the search's own depth must then give -10.
          g.at(block.first, block.second) = mover;
          EXPECT_EQ(TTTUtility::MiniMaxABPruning(g, 3, 3, 4, -9999, 9999, false, mover, 3), -10)
              << "game " << game << " ply " << ply << ": the block would have held";
          g.at(block.first, block.second) = kEmpty;
        }
      }
      g.at(cell[0], cell[1]) = mover;
    }
  }
  // Without this count the test would pass even if no game ever reached a threat.
  EXPECT_GT(blocks, 10) << "the games reach positions with a single threat";
}

}  // namespace
