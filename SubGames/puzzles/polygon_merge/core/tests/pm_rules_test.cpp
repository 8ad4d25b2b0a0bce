#include "SubGames/puzzles/polygon_merge/core/pm_rules.h"

#include <gtest/gtest.h>

namespace PolygonMarge {
namespace {

// A strip of five cells in a row, each touching the next.
BoardShape Strip() { return {{{1}, {0, 2}, {1, 3}, {2, 4}, {3}}}; }

TEST(PolygonMergeRules, TwoAlikeWaitAThirdMergesOnThePlayedCell) {
  const BoardShape b = Strip();
  std::vector<int> n = {2, 2, 0, 0, 0};
  SupplyRange r;
  auto out = PlaceCard(b, n, 3, 2, r);
  EXPECT_EQ(out.merges, 0);
  n = {2, 2, 0, 0, 0};
  out = PlaceCard(b, n, 2, 2, r);
  EXPECT_EQ(out.merges, 1);
  EXPECT_EQ(n, (std::vector<int>{0, 0, 3, 0, 0}));
  EXPECT_EQ(out.score, 3 * 3);
}

TEST(PolygonMergeRules, AWholeGroupMergesAndCascades) {
  const BoardShape b = Strip();
  std::vector<int> n = {2, 2, 0, 2, 0};  // four 2s once the gap is filled
  SupplyRange r;
  auto out = PlaceCard(b, n, 2, 2, r);
  EXPECT_EQ(out.score, 4 * 3);
  // The 2 made in the middle meets two 2s and merges again on the same cell.
  const BoardShape star = {{{1, 2, 3, 4}, {0}, {0}, {0}, {0}}};
  n = {0, 1, 1, 2, 2};
  out = PlaceCard(star, n, 0, 1, r);
  EXPECT_EQ(out.merges, 2);
  EXPECT_EQ(out.score, 3 * 2 + 3 * 3);
  EXPECT_EQ(n, (std::vector<int>{3, 0, 0, 0, 0}));
}

TEST(PolygonMergeRules, MergingTheRangeValueWidensTheSupply) {
  const BoardShape b = Strip();
  std::vector<int> n = {3, 3, 0, 0, 0};
  SupplyRange r;
  ASSERT_EQ(r.MaxNumber, 3);
  PlaceCard(b, n, 2, 3, r);
  EXPECT_EQ(r.MaxNumber, 4);
  EXPECT_EQ(r.CurrentIncreamentRange, 4);
}

TEST(PolygonMergeRules, AFullBoardEndsOnlyAfterAPlacementThatMergedNothing) {
  const BoardShape b = Strip();
  SupplyRange r;
  std::vector<int> n = {1, 2, 1, 2, 0};
  EXPECT_TRUE(PlaceCard(b, n, 4, 1, r).gameOver);
  n = {1, 2, 3, 3, 0};
  const auto out = PlaceCard(b, n, 4, 3, r);
  EXPECT_FALSE(out.gameOver) << "the last cell filled, but it merged";
  EXPECT_EQ(MatchGroup(b, n, 0), std::vector<int>{0});
  EXPECT_TRUE(MatchGroup(b, std::vector<int>{0, 0, 0, 0, 0}, 1).empty());
}

}  // namespace
}  // namespace PolygonMarge
