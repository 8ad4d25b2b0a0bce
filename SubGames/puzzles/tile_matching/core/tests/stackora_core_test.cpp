/*
 * Checks the level arithmetic, the tray rules and the generator without any engine objects. Fixed
 * draws replace randomness where exact sizes are expected, and seeded generators serve the tests
 * over many levels. The last test joins the parts: it generates levels, counts their types and has
 * the solver clear them.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "SubGames/puzzles/tile_matching/core/level_generator.h"
#include "SubGames/puzzles/tile_matching/core/stackora_level.h"
#include "SubGames/puzzles/tile_matching/core/tests/solver.h"
#include "SubGames/puzzles/tile_matching/core/tray.h"

namespace Stackora {
namespace {

using namespace Generator;

TEST(StackoraLevel, IdsNumberEveryCellOfTheLevel) {
  const Level level = EmptyLevel(3, 5, 4);
  EXPECT_EQ(IndexToTileId(0, 0, 0, level), 0);
  EXPECT_EQ(IndexToTileId(2, 1, 3, level), 3 + 4 * (1 + 2 * 5));
  // The round trip is pure arithmetic and also holds for ids without a stored cell: 59 is layer 2,
  // row 4, column 3, though that layer has 3 rows of 2. Ids 19 and 20 sit on either side of the
  // border between layers 0 and 1.
  for (int id : {0, 7, 19, 20, 43, 59}) EXPECT_EQ(IndexToTileId(TileIdToIndex(id, level).layer, TileIdToIndex(id, level).row,
                                                                TileIdToIndex(id, level).column, level), id);
}

TEST(StackoraLevel, ATileCoversAlternatelyFourCellsAndOne) {
  // The vectors are compared in order, so this also pins the nearest layer coming first.
  const std::vector<TileIndex> want = {{2, 1, 1}, {2, 2, 1}, {2, 1, 2}, {2, 2, 2}, {1, 2, 2}, {0, 2, 2}, {0, 3, 2}, {0, 2, 3}, {0, 3, 3}};
  EXPECT_EQ(CoveredCells({3, 1, 1}), want);
  EXPECT_TRUE(CoveredCells({0, 4, 4}).empty());
}

TEST(StackoraLevel, CoverCountsFreeATileOnceNothingLiesOverIt) {
  Level level = EmptyLevel(2, 3, 3);
  level.Layers[0].Row[0].Col = {1, 1, 0};
  level.Layers[0].Row[1].Col = {1, 1, 0};
  level.Layers[1].Row[0].Col = {2, 0};  // over the four at the top left
  Level copy, cover;
  CopyLevel(level, copy, cover);
  for (auto [r, c] : std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}) EXPECT_EQ(cover.At(0, r, c), 1);
  EXPECT_EQ(cover.At(1, 0, 0), 0);
  std::vector<std::pair<TileIndex, int>> freed;
  // The tile leaves the board before its cover is taken back, the same order the solver uses.
  copy.Layers[1].Row[0].Col[0] = 0;
  UpdateConnectivity(IndexToTileId(1, 0, 0, copy), -1, copy, cover, [&](TileIndex t, int n) { freed.push_back({t, n}); });
  EXPECT_EQ(freed.size(), 4u);
  for (const auto& [t, n] : freed) EXPECT_EQ(n, 0);
}

TEST(StackoraLevel, ARowSavedWithoutCellsHoldsNothingAndCoversNothing) {
  Level level = EmptyLevel(2, 2, 2);
  level.Layers[0].Row[0].Col = {1, 1};
  level.Layers[1].Row[0].Col.clear();  // saved empty
  Level copy, cover;
  CopyLevel(level, copy, cover);
  EXPECT_EQ(cover.At(0, 0, 0), 0);
  EXPECT_TRUE(copy.Layers[1].Row[0].Col.empty());
  // Layer 1 of a level 2 columns wide is 2 - 1 = 1 cell wide, which is the width the filled row
  // gets.
  CopyLevel(level, copy, cover, true);
  EXPECT_EQ(copy.Layers[1].Row[0].Col.size(), 1u) << "the editor gets the row's cells back";
}

TEST(StackoraTray, TilesOfATypeStayTogether) {
  EXPECT_EQ(GetChildIndex({}, 1), 0);
  EXPECT_EQ(GetChildIndex({1}, 1), 1);
  EXPECT_EQ(GetChildIndex({1, 1, 2}, 1), 2) << "after the second A, before B";
  EXPECT_EQ(GetChildIndex({1, 1, 2}, 3), 3);
  EXPECT_EQ(GetChildIndex({1, 2, 2}, 2), 3);
  EXPECT_TRUE(IsTripleEndingAt({1, 1, 1, 2}, 2));
  // Place 3 holds a 2 and place 1 a 1, so the pair of 2s is no triple; in the next line place 1
  // has no second neighbour to its left.
  EXPECT_FALSE(IsTripleEndingAt({1, 1, 2, 2}, 3));
  EXPECT_FALSE(IsTripleEndingAt({1, 1}, 1));
}

TEST(StackoraGenerator, DistributionMatchesTheSinglePrecisionFigures) {
  // 99 * 5 / 199 + 1 is about 3.49, and truncation leaves 3.
  EXPECT_EQ(Distribute(1, 200, 1, 6, 100), 3);
  EXPECT_EQ(Distribute(1, 200, 1, 10, 100), 5);
  EXPECT_EQ(Distribute(1, 200, 6, 250, 100), 127);
  EXPECT_EQ(Distribute(1, 200, 10, 300, 100), 154);
  EXPECT_EQ(Distribute(1, 200, 6, 250, 200), 249) << "single-precision rounding";
  EXPECT_EQ(Distribute(1, 200, 6, 250, -5), 6);
  EXPECT_EQ(Distribute(1, 200, 6, 250, 900), Distribute(1, 200, 6, 250, 200));
}

TEST(StackoraGenerator, GridCapacityAndSizes) {
  EXPECT_EQ(GridOfLayersCanHold(2, 1, 1), 5);
  EXPECT_EQ(GridOfLayersCanHold(3, 2, 2), 29);
  EXPECT_EQ(GridOfLayersCanHold(0, 4, 4), 0);
  EXPECT_EQ(MinNumberOfMaxTileForSquareGrid(1, 6), 3);
  EXPECT_EQ(MinNumberOfMaxTileForSquareGrid(3, 60), 6);
  // Ignores the bounds and returns a fixed row, so each size below can be worked out by hand.
  auto draw = [](int value) { return [value](int, int) { return value; }; };
  EXPECT_EQ(GridSize(3, 60, draw(6)).MaxRow, 7);
  EXPECT_EQ(GridSize(3, 60, draw(6)).MaxColumn, 6);
  // A row of 4 leaves 2 rows in the top layer; 6 columns there hold 12 + 21 + 32 = 65 tiles, while
  // 5 hold only 56. That makes column 8, and the spare row and column give 5 x 9.
  EXPECT_EQ(GridSize(3, 60, draw(4)).MaxRow, 5);
  EXPECT_EQ(GridSize(3, 60, draw(4)).MaxColumn, 9);
  const Level level = EmptyLevel(3, 7, 6);
  EXPECT_EQ(level.Layers[1].Row.size(), 6u);
  EXPECT_EQ(level.Layers[2].Row[0].Col.size(), 4u);
}

TEST(StackoraGenerator, TypeCountsAreMultiplesOfThree) {
  EXPECT_EQ(TypeCounts(3, 60, 20), std::vector<int>(10, 6));
  // Ten layers give groups of 20 / 3 * 3 = 18; 16 of them take 288 of the 300 tiles and the last
  // 12 form a group of their own.
  std::vector<int> want(16, 18);
  want.push_back(12);
  EXPECT_EQ(TypeCounts(10, 300, 20), want);
  EXPECT_EQ(TypeCounts(10, 300, 10), std::vector<int>(10, 30));
  // One layer would give a group size of 0, which is raised to 3.
  EXPECT_EQ(TypeCounts(1, 6, 20), (std::vector<int>{3, 3}));
}

RangeInclusive Seeded(uint32_t seed) {
  // The shared pointer lets copies of the returned function advance one generator; separate copies
  // of the engine would repeat the same numbers.
  auto rng = std::make_shared<std::mt19937>(seed);
  return [rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, std::max(lo, hi))(*rng); };
}

// Index 1 allows one layer and draws 6 to 10 tiles. Both 6 and 9 fit a 3 x 3 square, so the row is
// drawn from 1 to 5 and MaxRow ends between 2 and 6.
TEST(StackoraGenerator, TheFirstIndexMakesOneLayerOfSixOrNineTiles) {
  for (uint32_t seed = 0; seed < 40; ++seed) {
    Level level;
    LevelGenerator(level, 1, 20, Seeded(seed));
    EXPECT_EQ(level.Layers.size(), 1u);
    EXPECT_TRUE(level.TileCount() == 6 || level.TileCount() == 9) << level.TileCount();
    EXPECT_GE(level.MaxRow, 2);
    EXPECT_LE(level.MaxRow, 6);
  }
}

TEST(StackoraGenerator, GeneratedLevelsHoldTriplesAndCanBeCleared) {
  int checked = 0;
  // Runs past index 200 to include levels where the growth has stopped.
  for (int index = 1; index <= 240; index += 1) {
    Level level;
    LevelGenerator(level, index, 20, Seeded(static_cast<uint32_t>(index) * 7919u));
    std::map<int, int> perType;
    for (const auto& layer : level.Layers)
      for (const auto& row : layer.Row)
        for (int v : row.Col)
          if (v > 0) ++perType[v];
    for (const auto& [type, n] : perType) EXPECT_EQ(n % 3, 0) << "index " << index << " type " << type;
    EXPECT_LE(perType.size(), 20u);
    // Solve also returns false when its node budget runs out, so a failure here does not prove
    // that the level cannot be cleared.
    EXPECT_TRUE(testing::Solver(level).Solve()) << "index " << index << " with " << level.TileCount() << " tiles";
    ++checked;
  }
  EXPECT_EQ(checked, 240);
}

}  // namespace
}  // namespace Stackora
