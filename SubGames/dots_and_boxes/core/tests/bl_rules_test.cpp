/*
 * Exercises the dots-and-boxes rules without a screen, from the linked grid through drawing and
 * scoring to the reading of touches. The rule tests build a BLMatch, draw sides through the shared
 * helpers and then check that boxes, dots, phase lists, scores and turn all tell the same story,
 * since one drawn side changes every one of them. The touch tests put a fixed layout over the same
 * 5 x 4 grid and turn points into a box and a direction. Box indices run row by row, and -1 stands
 * for a place off the grid.
 */
#include <gtest/gtest.h>

#include <set>

#include "SubGames/dots_and_boxes/core/bl_layout.h"
#include "SubGames/dots_and_boxes/core/tests/bl_test_util.h"

namespace {

using namespace bl_test;

TEST(BoxLineGrid, GridCodesGiveTheirRowsColumnsAndBoxes) {
  struct Case {
    int code, rows, columns, boxes;
    BLGridType type;
  };
  // The tens digit of a code gives the rows and the units digit the columns, so 54 is 5 x 4 with
  // 20 boxes. 55 still splits into a playable 5 x 5 grid but has no grid type, which keeps the two
  // lookups independent.
  for (const Case c : {Case{54, 5, 4, 20, BLGridType::Small}, Case{65, 6, 5, 30, BLGridType::Medium},
                       Case{76, 7, 6, 42, BLGridType::Large}, Case{55, 5, 5, 25, BLGridType::None}}) {
    SCOPED_TRACE(c.code);
    BLMatch m(RowsOf(c.code), ColumnsOf(c.code));
    EXPECT_EQ(m.grid.Row(), c.rows);
    EXPECT_EQ(m.grid.Column(), c.columns);
    EXPECT_EQ(m.grid.BoxCount(), c.boxes);
    EXPECT_EQ(GridTypeOf(c.code), c.type);
    // Every corner has exactly one dot, shared by the boxes around it.
    EXPECT_EQ(static_cast<int>(m.grid.dots.size()), (c.rows + 1) * (c.columns + 1));
    // A set drops repeated corners, so equal sizes show that no two dots sit on the same corner.
    // With the count checked above, 30 dots for 5 x 4, that leaves no corner without a dot.
    std::set<std::pair<int, int>> corners;
    for (const DotState& d : m.grid.dots) corners.insert({d.cornerRow, d.cornerColumn});
    EXPECT_EQ(corners.size(), m.grid.dots.size());
    EXPECT_EQ(static_cast<int>(m.ai.List(BLPhase::NoBooked).size()), c.boxes);
  }
}

TEST(BoxLineGrid, BoxesAndDotsAreLinkedBothWays) {
  BLMatch m(5, 4);
  const Grid& g = m.grid;
  EXPECT_EQ(g.GetBox({-1, 0}), -1);
  EXPECT_EQ(g.GetBox({0, 4}), -1);
  for (int b = 0; b < g.BoxCount(); ++b) {
    const BoxState& box = g.boxes[b];
    // Indices are row-major: (2, 1) on four columns is 2 * 4 + 1 = 9.
    EXPECT_EQ(box.Location.Row() * 4 + box.Location.Column(), b);
    for (int d = 0; d < 4; ++d) {
      const auto dir = static_cast<Direction>(d);
      const int across = g.GetBoxOnDir(b, dir);
      // The expected neighbour is worked out from the location alone. Off the grid GetBox gives
      // -1, so border boxes are compared too, and only real neighbours go on to the check of the
      // way back.
      EXPECT_EQ(across, [&] {
        switch (dir) {
          case D::Up: return g.GetBox(box.Location.Up());
          case D::Right: return g.GetBox(box.Location.Right());
          case D::Down: return g.GetBox(box.Location.Down());
          default: return g.GetBox(box.Location.Left());
        }
      }());
      if (across >= 0) {
        EXPECT_EQ(g.GetDirectionOfNearbyBox(across, b), GetInverseDirection(dir));
      }
    }
    // The box sits under the mirrored corner of each of its dots.
    const Corner mirrored[] = {Corner::DownLeft, Corner::UpLeft, Corner::UpRight, Corner::DownRight};
    // The entries of mirrored follow the index order of Corner, because c indexes both arrays;
    // reordering one without the other breaks the pairing.
    for (int c = 0; c < 4; ++c) EXPECT_EQ(g.dots[box.Dots[c]].NearbyBoxes[Index(mirrored[c])], b);
    EXPECT_EQ(g.dots[box.Dots[Index(Corner::UpLeft)]].NearbyDots[Index(D::Right)], box.Dots[Index(Corner::UpRight)]);
    EXPECT_EQ(g.dots[box.Dots[Index(Corner::UpRight)]].NearbyDots[Index(D::Down)], box.Dots[Index(Corner::DownRight)]);
  }
  // On four columns, boxes 0 and 5 are (0, 0) and (1, 1). They touch only at a corner, so no
  // direction leads from one to the other.
  EXPECT_EQ(g.GetDirectionOfNearbyBox(0, 5), D::None);
  EXPECT_EQ(GetInverseDirection(D::None), D::None);
}

TEST(BoxLineRules, AnInteriorSideIsDrawnInBothBoxesAndOnlyOnce) {
  BLMatch m(5, 4);
  const int left = Box(m, 2, 1), right = Box(m, 2, 2);
  const BLMoveResult r = Draw(m, 2, 1, D::Right);
  ASSERT_TRUE(r.drawn);
  // The two dots come in a fixed order, upper end first for a vertical side. The checks below rely
  // on it: the first dot is booked downwards and the second upwards.
  EXPECT_EQ(r.dots, (std::array<int, 2>{m.grid.boxes[left].Dots[Index(Corner::UpRight)],
                                         m.grid.boxes[left].Dots[Index(Corner::DownRight)]}));
  EXPECT_TRUE(m.grid.boxes[left].isDirectionBooked(D::Right));
  EXPECT_TRUE(m.grid.boxes[right].isDirectionBooked(D::Left));
  EXPECT_TRUE(m.grid.dots[r.dots[0]].isDirectionBooked(D::Down));
  EXPECT_TRUE(m.grid.dots[r.dots[1]].isDirectionBooked(D::Up));
  EXPECT_EQ(m.grid.boxes[left].Phase, BLPhase::OneBooked);
  EXPECT_EQ(m.grid.boxes[right].Phase, BLPhase::OneBooked);
  EXPECT_TRUE(r.turnPassed);
  EXPECT_EQ(m.players.CurrentTurn, BLPlayerType::Enemy);

  // The same side from either box is refused and the turn stays.
  for (const auto& [row, column, dir] : {Side{2, 1, D::Right}, Side{2, 2, D::Left}, Side{2, 2, D::None}}) {
    const BLMoveResult again = Draw(m, row, column, dir);
    EXPECT_FALSE(again.drawn);
    EXPECT_EQ(m.players.CurrentTurn, BLPlayerType::Enemy);
  }
  // The refused attempts must not move a box to another phase list, so exactly the two boxes
  // beside the side are still listed here.
  EXPECT_EQ(m.ai.List(BLPhase::OneBooked).size(), 2u);
}

TEST(BoxLineRules, ASideClosingTwoBoxesScoresTwoAndKeepsTheTurn) {
  BLMatch m(5, 4);
  // These six sides leave both boxes with three drawn and only the shared side open. None of them
  // closes a box, so the turn passes six times and returns to whoever began.
  DrawAll(m, {{2, 1, D::Up}, {2, 1, D::Left}, {2, 1, D::Down}, {2, 2, D::Up}, {2, 2, D::Right}, {2, 2, D::Down}});
  const BLPlayerType mover = m.players.CurrentTurn;
  const BLMoveResult r = Draw(m, 2, 1, D::Right);
  // The box across is completed first.
  EXPECT_EQ(r.completedBoxes, (std::vector<int>{Box(m, 2, 2), Box(m, 2, 1)}));
  // There is one score entry for each completed box, holding the running total, so the entries
  // read 1 and then 2.
  ASSERT_EQ(r.scores.size(), 2u);
  EXPECT_EQ(r.scores[1].score, 2);
  EXPECT_FALSE(r.turnPassed);
  EXPECT_EQ(m.players.CurrentTurn, mover);
  EXPECT_EQ(m.players.LastTurn, mover);
  EXPECT_EQ(mover == BLPlayerType::Player ? m.players.PlayerScore : m.players.EnemyScore, 2);
  EXPECT_EQ(m.grid.boxes[Box(m, 2, 1)].owner, mover);
  EXPECT_EQ(m.grid.boxes[Box(m, 2, 2)].Phase, BLPhase::AllBooked);
  EXPECT_EQ(m.ai.List(BLPhase::AllBooked).size(), 2u);
}

TEST(BoxLineRules, TheLastBoxEndsTheGameWithoutHandingTheTurnOver) {
  // One box each on a 1 x 2 grid: a draw.
  BLMatch m(1, 2);
  // Four sides that close nothing bring the turn back to the starter. Box (0, 0) then has three
  // sides and (0, 1) has two, its left one being the shared side.
  DrawAll(m, {{0, 0, D::Right}, {0, 0, D::Up}, {0, 1, D::Up}, {0, 0, D::Left}});
  ASSERT_EQ(m.players.CurrentTurn, BLPlayerType::Player);
  EXPECT_EQ(Draw(m, 0, 0, D::Down).completedBoxes.size(), 1u);
  EXPECT_EQ(m.players.CurrentTurn, BLPlayerType::Player);
  // This third side of (0, 1) closes nothing and hands the turn to the enemy, who takes the last
  // box for 1 all. The seven sides of the grid are then used up.
  EXPECT_TRUE(Draw(m, 0, 1, D::Right).turnPassed);
  const BLMoveResult last = Draw(m, 0, 1, D::Down);
  EXPECT_TRUE(last.gameOver);
  EXPECT_EQ(last.winner, BLPlayerType::None);
  EXPECT_FALSE(last.turnPassed);
  EXPECT_EQ(m.players.CurrentTurn, BLPlayerType::Enemy);
  EXPECT_TRUE(m.IsOver());
}

TEST(BoxLineRules, ScoresDecideTheWinnerOnceEveryBoxIsOwned) {
  struct Case {
    int player, enemy;
    BLPlayerType mover;
    bool over;
    BLPlayerType winner;
  };
  // The scores are those before the update, which adds one for the mover and ends the game when
  // the sum reaches 20. So 9 and 10 with the player moving becomes 10 all, a draw, while 9 and 9
  // only reaches 19 and names no winner.
  for (const Case c : {Case{9, 10, BLPlayerType::Player, true, BLPlayerType::None},
                       Case{10, 9, BLPlayerType::Player, true, BLPlayerType::Player},
                       Case{9, 10, BLPlayerType::Enemy, true, BLPlayerType::Enemy},
                       Case{9, 9, BLPlayerType::Enemy, false, BLPlayerType::None}}) {
    BLPlayers p;
    p.PlayerScore = c.player;
    p.EnemyScore = c.enemy;
    p.CurrentTurn = c.mover;
    const BLScoreUpdate u = p.UpdateScore(20);
    EXPECT_EQ(u.isPlayerScore, c.mover == BLPlayerType::Player);
    EXPECT_EQ(u.score, c.mover == BLPlayerType::Player ? c.player + 1 : c.enemy + 1);
    EXPECT_EQ(u.gameOver, c.over);
    EXPECT_EQ(u.winner, c.winner);
  }
}

TEST(BoxLineRules, FirstMoverHasEvenOdds) {
  for (int r = 0; r < 6; ++r) {
    BLPlayers p;
    p.RandomizePlayerTurn(r);
    // Of the six possible rolls, 0 to 2 give the player the first move and 3 to 5 the enemy. No
    // turn has been played yet, so LastTurn stays None.
    EXPECT_EQ(p.CurrentTurn, r > 2 ? BLPlayerType::Enemy : BLPlayerType::Player) << r;
    EXPECT_EQ(p.LastTurn, BLPlayerType::None);
  }
}

// ---- Touch to side

struct TouchFixture : ::testing::Test {
  BLMatch m{5, 4};
  BLLayout layout = BLLayout::Make(BLGridSystem{5, 4, 60, 60, {-230, -280, 460, 560}, {0, 0}}, 20, 0.73f);
  engine::Rect background{-230, -280, 460, 560};
  engine::Vector2 Centre(int row, int column) const { return layout.BoxCentre({row, column}); }
};

TEST_F(TouchFixture, LayoutFitsTheTargetAndCentresTheGrid) {
  EXPECT_FLOAT_EQ(layout.BoxSize, 100);  // min((460 - 60) / 4, (560 - 60) / 5)
  EXPECT_FLOAT_EQ(layout.centreHeight, 560);
  EXPECT_FLOAT_EQ(layout.boxSide, 80);
  EXPECT_FLOAT_EQ(layout.dotSize, 27);
  // Four columns of 100 centred on 0 start at x = -200, and five rows start at the top at y = 250.
  // Half a box further in gives (-150, 200). Y grows upwards, so later rows have smaller values.
  EXPECT_EQ(Centre(0, 0), (engine::Vector2{-150, 200}));
  EXPECT_EQ(Centre(4, 3), (engine::Vector2{150, -200}));
  EXPECT_EQ(layout.DotPosition(m.grid.dots[m.grid.boxes[0].Dots[Index(Corner::UpLeft)]]), (engine::Vector2{-200, 250}));
}

TEST_F(TouchFixture, ATouchNamesTheSideTowardsIt) {
  struct Case {
    const char* what;
    engine::Vector2 at;
    int row, column;  // -1: nothing drawn
    Direction dir;
  };
  const engine::Vector2 c21 = Centre(2, 1);
  // Offsets are from a box centre, and the larger component picks the axis: (36, 4) is Right,
  // while the tie (-20, -20) falls to the vertical axis and gives Down. Cells are 100 wide but
  // boxes only 80, so an offset between 40 and 60 lies in the gap between two boxes. The point (0,
  // 300) is above the background, which ends at y = 280.
  const Case cases[] = {
      {"near the right edge of (2, 1)", c21 + engine::Vector2{36, 4}, 2, 1, D::Right},
      {"near the top of (2, 1)", c21 + engine::Vector2{5, 30}, 2, 1, D::Up},
      {"equal components choose the vertical axis", c21 + engine::Vector2{-20, -20}, 2, 1, D::Down},
      {"in the gap between (2, 1) and (2, 2)", c21 + engine::Vector2{50, -20}, 2, 1, D::Right},
      {"in the gap under (0, 3)", Centre(0, 3) + engine::Vector2{10, -48}, 0, 3, D::Down},
      {"in the margin left of (3, 0)", Centre(3, 0) + engine::Vector2{-60, 6}, 3, 0, D::Left},
      {"in the margin above (0, 2)", Centre(0, 2) + engine::Vector2{3, 62}, 0, 2, D::Up},
      {"on a dot at a box's corner", layout.DotPosition(m.grid.dots[m.grid.boxes[Box(m, 2, 1)].Dots[0]]), -1, 0, D::None},
      {"on a border dot", layout.DotPosition(m.grid.dots[0]) + engine::Vector2{5, -5}, -1, 0, D::None},
      {"outside the background", {0, 300}, -1, 0, D::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BLTouchTarget t = TouchToSide(m.grid, layout, background, c.at);
    if (c.row < 0) {
      EXPECT_FALSE(t.IsSet());
      continue;
    }
    EXPECT_EQ(t.box, Box(m, c.row, c.column));
    EXPECT_EQ(t.dir, c.dir);
  }
}

TEST_F(TouchFixture, AMarginTouchNextToAnOwnedBoxDrawsNothing) {
  DrawAll(m, {{0, 0, D::Up}, {0, 0, D::Left}, {0, 0, D::Down}, {0, 0, D::Right}});
  ASSERT_TRUE(m.grid.boxes[0].isBooked);
  // The point is at x = -208, inside the background but left of the grid. The same kind of touch
  // beside an open box names its left side, as the case for (3, 0) shows.
  EXPECT_FALSE(TouchToSide(m.grid, layout, background, Centre(0, 0) + engine::Vector2{-58, 0}).IsSet());
}

TEST(BoxLineInput, SwipesAreStraightOrIgnored) {
  struct Case {
    engine::Vector2 to;
    BLSwipeDirection dir;
  };
  // The smaller component may be half of the larger one, as in (-1, -0.5), but at 0.9 of it the
  // swipe counts as diagonal and is ignored.
  for (const Case c : {Case{{1, 0.2f}, BLSwipeDirection::Right}, Case{{-1, -0.5f}, BLSwipeDirection::Left},
                       Case{{0.3f, 1}, BLSwipeDirection::Up}, Case{{-0.1f, -1}, BLSwipeDirection::Down},
                       Case{{1, 0.9f}, BLSwipeDirection::None}, Case{{1, 1}, BLSwipeDirection::None}}) {
    EXPECT_EQ(ClassifySwipe({0, 0}, c.to), c.dir) << c.to.x << "," << c.to.y;
  }
}

}  // namespace
