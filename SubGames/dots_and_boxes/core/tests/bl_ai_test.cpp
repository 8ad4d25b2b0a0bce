#include <gtest/gtest.h>

#include "SubGames/dots_and_boxes/core/tests/bl_test_util.h"

namespace {

using namespace bl_test;

// A random source that always answers the same fraction of its range.
BLAI::Range Fixed(int pick) {
  return [pick](int min, int max) { return pick < 0 ? max - 1 : std::min(min + pick, max - 1); };
}

// Each side once, though two boxes may hold it.
int DrawnSides(const BLMatch& m) {
  int n = 0;
  for (const BoxState& b : m.grid.boxes) {
    n += b.isDirectionBooked(D::Up) + b.isDirectionBooked(D::Left);
    if (b.Location.Column() == m.grid.Column() - 1) n += b.isDirectionBooked(D::Right);
    if (b.Location.Row() == m.grid.Row() - 1) n += b.isDirectionBooked(D::Down);
  }
  return n;
}

TEST(BoxLineComputer, BoxListsFollowEveryDrawnSide) {
  BLMatch m(2, 2);
  EXPECT_EQ(m.ai.List(BLPhase::NoBooked), (std::vector<int>{0, 1, 2, 3}));
  Draw(m, 0, 0, D::Right);  // boxes 0 and 1: box 1 is booked first
  EXPECT_EQ(m.ai.List(BLPhase::OneBooked), (std::vector<int>{1, 0}));
  EXPECT_EQ(m.ai.List(BLPhase::NoBooked), (std::vector<int>{2, 3}));
  DrawAll(m, {{0, 0, D::Up}, {0, 0, D::Left}});
  EXPECT_EQ(m.ai.List(BLPhase::ThreeBooked), (std::vector<int>{0}));
  EXPECT_EQ(m.grid.boxes[0].Phase, BLPhase::ThreeBooked);
  Draw(m, 0, 0, D::Down);
  EXPECT_EQ(m.ai.List(BLPhase::AllBooked), (std::vector<int>{0}));
  EXPECT_EQ(m.grid.boxes[2].Phase, BLPhase::OneBooked);
  // A phase report out of range changes nothing.
  m.ai.AssignToBoxGroup(7, 3);
  EXPECT_EQ(m.ai.List(BLPhase::NoBooked), (std::vector<int>{3}));
}

TEST(BoxLineComputer, ASideIsSafeUnlessItGivesAThirdSide) {
  BLMatch m(1, 3);
  DrawAll(m, {{0, 1, D::Up}, {0, 1, D::Down}});  // the middle box has two sides
  EXPECT_FALSE(m.ai.isDirSafe(Box(m, 0, 0), D::Right));
  EXPECT_TRUE(m.ai.isDirSafe(Box(m, 0, 0), D::Left));  // the grid's edge
  EXPECT_TRUE(m.ai.isDirSafe(Box(m, 0, 0), D::Up));
  EXPECT_FALSE(m.ai.isDirSafe(Box(m, 0, 1), D::Up));  // drawn
}

TEST(BoxLineComputer, AThreeSidedBoxOnTheEdgeIsTakenWithOneLine) {
  BLMatch m(3, 3, Seeded(1));
  DrawAll(m, {{0, 0, D::Right}, {0, 0, D::Down}, {0, 0, D::Up}});
  ASSERT_EQ(m.ai.MakeDecision(true), BLAI::Plan::Capture);
  ASSERT_EQ(m.ai.MatchingBoxGroups.size(), 1u);
  EXPECT_EQ(m.ai.CaptureLines(), (std::vector<std::pair<int, Direction>>{{0, D::Left}}));
}

TEST(BoxLineComputer, TwoThreeSidedBoxesSharingTheirFreeSideAreOneGroup) {
  BLMatch m(1, 4, Seeded(2));
  DrawAll(m, {{0, 1, D::Up}, {0, 1, D::Down}, {0, 1, D::Left}, {0, 2, D::Up}, {0, 2, D::Down}, {0, 2, D::Right}});
  ASSERT_EQ(m.ai.List(BLPhase::ThreeBooked).size(), 2u);
  ASSERT_EQ(m.ai.MakeDecision(true), BLAI::Plan::Capture);
  ASSERT_EQ(m.ai.MatchingBoxGroups.size(), 1u);
  EXPECT_EQ(m.ai.MatchingBoxGroups[0].second.MatchingBoxes.size(), 2u);
  const auto lines = m.ai.CaptureLines();
  ASSERT_EQ(lines.size(), 1u);
  const BLMoveResult r = m.DrawLine(lines[0].first, lines[0].second);
  EXPECT_EQ(r.completedBoxes.size(), 2u);
}

TEST(BoxLineComputer, TakesAWholeChainThenMakesOneClosingMove) {
  // (0, 0) has three sides; (0, 1) and (0, 2) two each; (0, 3) one. Row 1 is open.
  BLMatch m(2, 4, Seeded(3));
  DrawAll(m, {{0, 0, D::Up}, {0, 0, D::Left}, {0, 0, D::Down}, {0, 1, D::Up}, {0, 1, D::Down}, {0, 2, D::Up},
              {0, 2, D::Down}, {0, 3, D::Up}});
  m.players.CurrentTurn = BLPlayerType::Enemy;
  ASSERT_EQ(m.ai.MakeDecision(true), BLAI::Plan::Capture);
  EXPECT_EQ(m.ai.CaptureLines(), (std::vector<std::pair<int, Direction>>{{0, D::Right}, {1, D::Right}, {2, D::Right}}));
  const int before = DrawnSides(m);
  PlayComputerTurn(m);
  EXPECT_EQ(DrawnSides(m), before + 4);
  EXPECT_EQ(m.players.EnemyScore, 3);
  EXPECT_EQ(m.players.CurrentTurn, BLPlayerType::Player);
  // The closing move handed nothing over.
  EXPECT_TRUE(m.ai.List(BLPhase::ThreeBooked).empty());
}

TEST(BoxLineComputer, WithNoSafeSideGivesUpTheFirstShortestChain) {
  // 1 x 5: a chain of three (boxes 0 to 2), then two one-box chains (3 and 4), found in that order.
  BLMatch m(1, 5, Seeded(4));
  DrawAll(m, {{0, 0, D::Up}, {0, 0, D::Down}, {0, 1, D::Up}, {0, 1, D::Down}, {0, 2, D::Down}, {0, 2, D::Right},
              {0, 3, D::Right}, {0, 4, D::Right}});
  ASSERT_TRUE(m.ai.List(BLPhase::NoBooked).empty());
  ASSERT_TRUE(m.ai.List(BLPhase::OneBooked).empty());
  ASSERT_EQ(m.ai.MakeDecision(true), BLAI::Plan::Move);
  ASSERT_EQ(m.ai.MatchingBoxGroups2.size(), 3u);
  EXPECT_EQ(m.ai.MatchingBoxGroups2[0].first, "0");
  EXPECT_EQ(m.ai.MatchingBoxGroups2[0].second.MatchingBoxes, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(m.ai.MatchingBoxGroups2[0].second.StartingDirection, (std::vector<Direction>{D::Left}));
  EXPECT_EQ(m.ai.MatchingBoxGroups2[1].second.StartingDirection, (std::vector<Direction>{D::Up, D::Down}));
  EXPECT_EQ(m.ai.TurnData.Box, 3);
  EXPECT_EQ(m.ai.TurnData.direction, D::Up);
}

TEST(BoxLineComputer, AChainGrowsBothWaysFromItsFirstTwoSidedBox) {
  // The middle box turns two-sided first, so the chain is found from it: box 0 goes in front.
  BLMatch m(1, 3, Seeded(5));
  DrawAll(m, {{0, 1, D::Up}, {0, 1, D::Down}, {0, 0, D::Up}, {0, 0, D::Down}, {0, 2, D::Up}, {0, 2, D::Down}});
  ASSERT_EQ(m.ai.MakeDecision(true), BLAI::Plan::Move);
  ASSERT_EQ(m.ai.MatchingBoxGroups2.size(), 1u);
  EXPECT_EQ(m.ai.MatchingBoxGroups2[0].second.MatchingBoxes, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(m.ai.MatchingBoxGroups2[0].second.StartingDirection, (std::vector<Direction>{D::Left}));
  EXPECT_EQ(m.ai.TurnData.Box, 0);
  EXPECT_EQ(m.ai.TurnData.direction, D::Left);
}

TEST(BoxLineComputer, NeverOpensAnEmptyBoxIntoTwoSidedNeighboursWhileASafeSideExists) {
  // The middle of a 3 x 3 grid is empty and its four neighbours have two sides each; the only
  // safe side left is the right edge of (0, 2), a one-sided box. Every random start finds it.
  for (int pick : {0, 1, 2, 3, -1}) {
    SCOPED_TRACE(pick);
    BLMatch m(3, 3, Fixed(pick));
    DrawAll(m, {{0, 1, D::Up}, {0, 1, D::Left}, {1, 0, D::Left}, {1, 0, D::Up}, {1, 2, D::Right}, {1, 2, D::Down},
                {2, 1, D::Down}, {2, 1, D::Right}, {0, 2, D::Up}, {2, 0, D::Left}, {2, 0, D::Down}});
    ASSERT_EQ(m.ai.List(BLPhase::NoBooked), (std::vector<int>{Box(m, 1, 1)}));
    ASSERT_EQ(m.ai.List(BLPhase::OneBooked), (std::vector<int>{Box(m, 0, 2)}));
    ASSERT_EQ(m.ai.MakeDecision(true), BLAI::Plan::Move);
    EXPECT_EQ(m.ai.TurnData.Box, Box(m, 0, 2));
    EXPECT_EQ(m.ai.TurnData.direction, D::Right);
  }
}

TEST(BoxLineComputer, NothingIsLeftOnAFullBoard) {
  BLMatch m(1, 1);
  DrawAll(m, {{0, 0, D::Up}, {0, 0, D::Right}, {0, 0, D::Down}, {0, 0, D::Left}});
  EXPECT_EQ(m.ai.MakeDecision(true), BLAI::Plan::Nothing);
  EXPECT_FALSE(m.ai.TurnData.IsSet());
}

}  // namespace
