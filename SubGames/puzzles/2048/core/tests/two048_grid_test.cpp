/*
 * Checks the grid rules without a screen: swipes, the end test, drag angles, the ticker and the
 * value conversions. Grids hold exponents, so a 1 stands for a shown 2, and GridPoints g{} starts
 * with its cells empty. The swipe tests change a grid in place through SwipeGrid, then compare the
 * grid and the returned outcome with what is expected. Each test builds its own state, so their
 * order does not matter.
 */
#include "SubGames/puzzles/2048/core/two048_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Two048 {
namespace {

// A row as values (0 empty) to exponents and back.
std::array<int, 4> Exponents(std::array<int, 4> values) {
  // Zero is handled apart because log2(0) is minus infinity, which has no int value. The cast
  // drops fractions, so the inputs have to be powers of two: 8 gives 3.
  for (int& v : values) v = v == 0 ? 0 : static_cast<int>(std::log2(v));
  return values;
}

struct RowCase {
  std::array<int, 4> before, after;
  std::vector<int> mergedValues;  // the value shown by each recorded merge, in order
};

TEST(Two048Swipe, LeftOnOneRowSlidesAndCascadesAsAuthored) {
  // In 4, 2, 2, 0 the first cell is settled before the second forms its own 4, so the two 4s stay
  // apart until another swipe.
  const RowCase cases[] = {
      {{2, 2, 2, 2}, {4, 4, 0, 0}, {4, 4}},
      {{2, 2, 4, 0}, {8, 0, 0, 0}, {8, 8}},
      {{2, 0, 2, 4}, {8, 0, 0, 0}, {8, 8}},
      {{2, 2, 4, 8}, {16, 0, 0, 0}, {16, 16, 16}},
      {{4, 2, 2, 0}, {4, 4, 0, 0}, {4}},
      {{2, 2, 2, 4}, {4, 2, 4, 0}, {4}},
      {{0, 0, 0, 2}, {2, 0, 0, 0}, {}},
  };
  for (const auto& c : cases) {
    GridPoints g{};
    g[1] = Exponents(c.before);
    const SwipeOutcome out = SwipeGrid(g, Direction::LEFT);
    EXPECT_EQ(g[1], Exponents(c.after)) << c.before[0] << c.before[1] << c.before[2] << c.before[3];
    std::vector<int> merged;
    // Merges are read once the whole swipe is done, so a cell that merged several times gives its
    // final value each time: 2, 2, 4, 8 lists 16 three times, not 4, 8, 16.
    for (const GridCell m : out.merges) merged.push_back(GetGridValueByPoint(g[m.row][m.column]));
    EXPECT_EQ(merged, c.mergedValues);
    EXPECT_TRUE(out.changed);
    for (int r : {0, 2, 3}) EXPECT_EQ(g[r], (std::array<int, 4>{})) << "other rows untouched";
  }
}

TEST(Two048Swipe, EveryDirectionMovesTowardsItsEdge) {
  // One column/row holding 2, ., 2, 4 read from the top-left corner, swiped each way.
  struct DirCase {
    Direction d;
    std::vector<std::pair<GridCell, int>> expect;  // cell, exponent
  };
  // Towards the left or top, 1 and 1 make 2, which joins the last 2 to make 3. Towards the right
  // or bottom the line is read from its other end as 2, 1, 0, 1: the 2 cannot take a 1, so the two
  // 1s join in the next cell.
  const DirCase cases[] = {
      {Direction::LEFT, {{{0, 0}, 3}}},
      {Direction::RIGHT, {{{0, 2}, 2}, {{0, 3}, 2}}},
      {Direction::UP, {{{0, 0}, 3}}},
      {Direction::DOWN, {{{2, 0}, 2}, {{3, 0}, 2}}},
  };
  for (const auto& c : cases) {
    GridPoints g{};
    const bool vertical = c.d == Direction::UP || c.d == Direction::DOWN;
    const int line[4] = {1, 0, 1, 2};
    for (int i = 0; i < 4; ++i) (vertical ? g[i][0] : g[0][i]) = line[i];
    SwipeGrid(g, c.d);
    GridPoints want{};
    for (const auto& [cell, e] : c.expect) want[cell.row][cell.column] = e;
    EXPECT_EQ(g, want) << static_cast<int>(c.d);
  }
}

TEST(Two048Swipe, NothingToMoveReportsUnchanged) {
  GridPoints g{};
  // Row 0 is full without equal neighbours and row 3 is already packed to the left, so neither a
  // slide nor a merge is possible.
  g[0] = {1, 2, 3, 4};
  g[3] = {4, 3, 0, 0};
  const GridPoints before = g;
  const SwipeOutcome out = SwipeGrid(g, Direction::LEFT);
  EXPECT_FALSE(out.changed);
  EXPECT_TRUE(out.moves.empty());
  EXPECT_EQ(g, before);
}

TEST(Two048GameOver, OnlyAFullGridWithoutEqualNeighboursIsOver) {
  GridPoints full{};
  // The rows alternate between 1, 2, 1, 2 and 4, 3, 4, 3, so cells differ both along a row and
  // down a column.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) full[r][c] = 1 + (r + c) % 2 + 2 * (r % 2);  // no equal neighbours
  std::vector<std::string> lines;
  auto log = [&](const char* l) { lines.push_back(l); };
  EXPECT_TRUE(IsGameOver(full, log));
  EXPECT_TRUE(lines.empty());

  GridPoints hole = full;
  hole[2][1] = 0;
  EXPECT_FALSE(IsGameOver(hole, log));

  // The corner copies the 4 on its left while a 2 stands above it, so only the row inspection can
  // find a pair.
  GridPoints rowPair = full;
  rowPair[3][3] = rowPair[3][2];
  EXPECT_FALSE(IsGameOver(rowPair, log));
  // Here the corner copies the 2 above it while a 4 stands on its left, so the row inspection
  // passes and the column one finds the pair.
  GridPoints columnPair = full;
  columnPair[3][3] = columnPair[2][3];
  EXPECT_FALSE(IsGameOver(columnPair, log));
  EXPECT_EQ(lines, (std::vector<std::string>{"found same value on row inspection", "found same value on column inspection"}));
}

TEST(Two048Swipe, DirectionByAngleWithItsBoundaries) {
  auto at = [](float degrees, float length = 1) {
    const double r = degrees * 3.14159265358979 / 180.0;
    return SwipeDirection({static_cast<float>(std::cos(r) * length), static_cast<float>(std::sin(r) * length)});
  };
  // Each sector includes its lower bound and excludes its upper one, so a boundary is tried both
  // exactly and 0.1 degrees below.
  const std::pair<float, Direction> cases[] = {
      {0, Direction::RIGHT},   {39.9f, Direction::RIGHT}, {40, Direction::UP},     {90, Direction::UP},
      {139.9f, Direction::UP}, {140, Direction::LEFT},    {229.9f, Direction::LEFT}, {230, Direction::DOWN},
      {319.9f, Direction::DOWN}, {320, Direction::RIGHT}, {359.9f, Direction::RIGHT}};
  for (const auto& [degrees, want] : cases) {
    ASSERT_TRUE(at(degrees).has_value()) << degrees;
    EXPECT_EQ(*at(degrees), want) << degrees;
  }
  EXPECT_FALSE(at(90, 0.31f).has_value()) << "squared length 0.096 is below the threshold";
  EXPECT_TRUE(at(90, 0.32f).has_value());
}

TEST(Two048Ticker, RunsItsActionOnceAfterTheFrequencyAndResets) {
  Ticker t;
  int runs = 0;
  t.SetFrequency(0.7f);
  t.QueAction([&] { ++runs; });
  t.UpdateTick(1);
  EXPECT_EQ(t.currentPassedTime, 0) << "a stopped ticker counts nothing";
  t.Start();
  t.UpdateTick(0.7f);
  EXPECT_FALSE(t.HasEnoughTimePassed()) << "only more than the frequency is enough";
  t.UpdateTick(0.01f);
  ASSERT_TRUE(t.HasEnoughTimePassed());
  t.Execute(false);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(t.isRunning);
  EXPECT_EQ(t.currentPassedTime, 0);
  // Execute does not check the elapsed time itself, so this call does reach the action slot and
  // finds it empty.
  t.Execute(false);
  EXPECT_EQ(runs, 1) << "the action is dropped unless kept";
}

TEST(Two048Values, ExponentsShowPowersOfTwo) {
  EXPECT_EQ(GetGridValueByPoint(0), 0);
  EXPECT_EQ(GetGridValueByPoint(1), 2);
  EXPECT_EQ(GetGridValueByPoint(11), 2048);
  EXPECT_EQ(GetMapedInex(2, 3), 11);
}

}  // namespace
}  // namespace Two048
