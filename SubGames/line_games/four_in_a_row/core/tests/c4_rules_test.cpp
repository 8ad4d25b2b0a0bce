// The board, its window evaluation and the computer's search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SubGames/line_games/four_in_a_row/core/c4_board.h"
#include "SubGames/line_games/four_in_a_row/core/c4_utility.h"
#include "engine/core/random.h"

namespace {

using namespace Connect4;

constexpr int kScore = 100000;

// A 6 x 7 board from rows of text, top row first: '.' empty, '0' and '1' the seats. The seat to
// drop is the one with fewer pieces (seat 0 on a tie).
C4Board Board(const std::vector<std::string>& rows) {
  C4Board b = C4Board::Empty(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()), kScore);
  int count[2] = {0, 0};
  for (int r = 0; r < b.rows; ++r)
    for (int c = 0; c < b.columns; ++c)
      if (rows[r][c] != '.') ++count[b.at(r, c) = rows[r][c] - '0'];
  b.player = count[1] < count[0] ? 1 : 0;
  return b;
}

const std::vector<std::string> kEmptyRows(6, ".......");

TEST(FourInARowBoard, EvaluationCountsEachSeatsPiecesOverTheWindows) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int seat0, seat1;
  };
  std::vector<Case> cases = {
      {"empty", kEmptyRows, 0, 0},
      {"bottom-left", {".......", ".......", ".......", ".......", ".......", "0......"}, 3, 0},
      {"middle bottom", {".......", ".......", ".......", ".......", ".......", "...0..."}, 7, 0},
      // Both seats in the same windows: each still counts its own.
      {"shared windows", {".......", ".......", ".......", ".......", ".......", "01....."}, 3, 4},
  };
  for (const Case& c : cases) {
    const C4Board b = Board(c.rows);
    EXPECT_EQ(b.Score(0), c.seat0) << c.what;
    EXPECT_EQ(b.Score(1), c.seat1) << c.what;
  }
}

TEST(FourInARowBoard, FourInEveryDirectionWinsWithItsCells) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<C4Cell> cells;
  };
  const std::vector<Case> cases = {
      {"vertical", {".......", ".......", "..1....", "..1....", "..1....", "..1...."}, {{2, 2}, {3, 2}, {4, 2}, {5, 2}}},
      {"horizontal", {".......", ".......", ".......", ".......", ".......", "...1111"}, {{5, 3}, {5, 4}, {5, 5}, {5, 6}}},
      {"falling", {".......", ".......", "1......", ".1.....", "..1....", "...1..."}, {{2, 0}, {3, 1}, {4, 2}, {5, 3}}},
      {"rising", {"......1", ".....1.", "....1..", "...1...", ".......", "......."}, {{3, 3}, {2, 4}, {1, 5}, {0, 6}}},
      // Five in a row: the first window in the evaluation's order.
      {"five", {".......", ".......", ".......", ".......", ".......", ".11111."}, {{5, 1}, {5, 2}, {5, 3}, {5, 4}}},
  };
  for (const Case& c : cases) {
    const C4Board b = Board(c.rows);
    std::vector<C4Cell> winning;
    EXPECT_EQ(b.Score(1, &winning), kScore) << c.what;
    EXPECT_EQ(winning, c.cells) << c.what;
    EXPECT_EQ(b.Score(0, &winning), -kScore) << c.what;
    EXPECT_EQ(winning, c.cells) << c.what;
  }
}

TEST(FourInARowBoard, DropsFallToTheLowestCellAndRefusedColumnsChangeNothing) {
  C4Board b = C4Board::Empty(6, 7, kScore);
  ASSERT_TRUE(b.Place(3));
  EXPECT_EQ(b.at(5, 3), 0);
  EXPECT_EQ(b.player, 1);
  ASSERT_TRUE(b.Place(3));
  EXPECT_EQ(b.at(4, 3), 1);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(b.Place(3));
  const C4Board full = b;
  EXPECT_FALSE(b.Place(3)) << "a full column";
  EXPECT_FALSE(b.Place(-1));
  EXPECT_FALSE(b.Place(7));
  EXPECT_EQ(b.field, full.field);
  EXPECT_EQ(b.player, full.player) << "the same seat drops again";
  EXPECT_FALSE(b.IsFull());
  EXPECT_TRUE(b.IsFinished(0, 5));
  EXPECT_FALSE(b.IsFinished(2, 5));
}

TEST(FourInARowBoard, AFullBoardWithoutFourIsFinishedAndTheLastCellCanStillWin) {
  C4Board tie = Board({"1010101", "1010101", "0101010", "0101010", "1010101", "1010101"});
  EXPECT_TRUE(tie.IsFull());
  EXPECT_NE(std::abs(tie.Score(0)), kScore);
  EXPECT_TRUE(tie.IsFinished(4, tie.Score(0)));
  // The same board with its last cell open: the drop that fills it makes four.
  C4Board last = Board({".010101", "1010101", "1101010", "1101010", "0010101", "1010101"});
  last.player = 1;
  ASSERT_TRUE(last.Place(0));
  EXPECT_TRUE(last.IsFull());
  EXPECT_EQ(last.Score(1), kScore);
}

TEST(FourInARowSearch, GeneratesEveryPositionToDepthFourWithoutPruning) {
  engine::Random::Seed(5);
  int iterations = 0;
  const auto r = C4Utility::MaximizePlay(C4Board::Empty(6, 7, kScore), 4, 7, iterations, 0);
  EXPECT_EQ(iterations, 7 + 49 + 343 + 2401);
  EXPECT_GE(r[0], 0);
  EXPECT_LT(r[0], 7);
  // A nearly full column drops out of the tree below it.
  C4Board b = Board({".......", "0......", "1......", "0......", "1......", "0......"});
  iterations = 0;
  C4Utility::MaximizePlay(b, 1, 7, iterations, b.player);
  EXPECT_EQ(iterations, 7);
  b.Place(0);
  iterations = 0;
  C4Utility::MaximizePlay(b, 1, 7, iterations, b.player);
  EXPECT_EQ(iterations, 6);
}

TEST(FourInARowSearch, TakesItsWinAndTheOnlyColumnThatDoesNotLose) {
  engine::Random::Seed(9);
  // The computer (seat 1) completes its row.
  C4Board win = Board({".......", ".......", ".......", "0......", "000....", "111...."});
  int it = 0;
  auto r = C4Utility::MaximizePlay(win, 4, 7, it, 1);
  EXPECT_EQ(r[1], kScore);
  C4Board after = win;
  after.Place(r[0]);
  EXPECT_EQ(after.Score(1), kScore) << "column " << r[0];
  // Seat 0 threatens (5, 0) only: every other column is worth -score.
  const C4Board block = Board({".......", ".......", ".......", ".......", ".1.....", ".0001.."});
  for (int i = 0; i < 5; ++i) {
    it = 0;
    r = C4Utility::MaximizePlay(block, 4, 7, it, 1);
    EXPECT_EQ(r[0], 0);
    EXPECT_GT(r[1], -kScore);
  }
  for (int c = 1; c < 7; ++c) {
    C4Board other = block;
    other.Place(c);
    it = 0;
    EXPECT_EQ(C4Utility::MinimizePlay(other, 3, 7, it, 1)[1], -kScore) << c;
  }
}

TEST(FourInARowSearch, EqualColumnsFavourLaterOnes) {
  // Seat 0 has two open ends on the bottom row: every column loses, so all are equal.
  const C4Board lost = Board({".......", ".......", ".......", ".......", ".1.1...", ".000..."});
  engine::Random::Seed(21);
  std::vector<int> chosen(7, 0);
  const int trials = 3000;
  for (int i = 0; i < trials; ++i) {
    int it = 0;
    const auto r = C4Utility::MaximizePlay(lost, 2, 7, it, 1);
    ASSERT_EQ(r[1], -kScore);
    ++chosen[static_cast<size_t>(r[0])];
  }
  EXPECT_NEAR(chosen[6] / double(trials), 0.5, 0.04);
  EXPECT_NEAR(chosen[5] / double(trials), 0.25, 0.04);
  EXPECT_NEAR(chosen[0] / double(trials), 1.0 / 64, 0.01);
}

}  // namespace
