/*
 * Plays whole games through the rules, once with the computer on both sides and once with random
 * lines, and checks the board's bookkeeping after each step. CheckInvariants compares what is
 * stored in several places: the shared sides, the phases, the phase lists and the scores. Seeds
 * make every game repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SubGames/dots_and_boxes/core/tests/bl_test_util.h"

namespace {

using namespace bl_test;

// NoBooked needs its own branch because 0 - 1 is no phase; three drawn sides give the value 2.
BLPhase PhaseOf(int drawn) { return drawn == 0 ? BLPhase::NoBooked : static_cast<BLPhase>(drawn - 1); }

// Everything that must hold between two lines, whoever drew them.
void CheckInvariants(const BLMatch& m) {
  int owned = 0;
  for (int b = 0; b < m.grid.BoxCount(); ++b) {
    const BoxState& box = m.grid.boxes[b];
    for (int d = 0; d < 4; ++d) {
      const auto dir = static_cast<Direction>(d);
      const int across = box.NearbyBoxes[d];
      if (across >= 0) {
        // A fatal assertion only leaves this function, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(box.isDirectionBooked(dir), m.grid.boxes[across].isDirectionBooked(GetInverseDirection(dir)));
      }
    }
    ASSERT_EQ(box.Phase, PhaseOf(box.DrawnCount()));
    ASSERT_EQ(box.isBooked, box.DrawnCount() == 4);
    const auto& list = m.ai.List(box.Phase);
    ASSERT_EQ(std::count(list.begin(), list.end(), b), 1) << "box " << b << " not in its phase list";
    owned += box.isBooked;
  }
  // Each box was found once in its own list, so a larger total would mean a stale entry left in
  // another list.
  int listed = 0;
  for (const auto& group : m.ai.BoxGroups) listed += static_cast<int>(group.Boxes.size());
  ASSERT_EQ(listed, m.grid.BoxCount());
  ASSERT_EQ(m.players.PlayerScore + m.players.EnemyScore, owned);
}

TEST(BoxLineSelfPlay, ComputerAgainstComputerPlaysEveryGridToTheEnd) {
  for (const int code : {54, 65, 76}) {
    for (uint32_t seed = 1; seed <= 25; ++seed) {
      SCOPED_TRACE(testing::Message() << "grid " << code << " seed " << seed);
      BLMatch m(RowsOf(code), ColumnsOf(code), Seeded(seed));
      m.players.RandomizePlayerTurn(static_cast<int>(seed % 6));
      int turns = 0;
      while (!m.IsOver()) {
        // Each turn must draw at least one side, so 5 x 4 allows at most 49 turns. Without this
        // limit a stuck computer would loop forever.
        ASSERT_LT(++turns, m.grid.SideCount() + 1) << "a turn drew nothing";
        const BLPlayerType mover = m.players.CurrentTurn;
        PlayComputerTurn(m);
        ASSERT_NO_FATAL_FAILURE(CheckInvariants(m));
        // A turn that did not end the game handed it over.
        if (!m.IsOver()) {
          ASSERT_NE(m.players.CurrentTurn, mover);
        }
      }
      for (const BoxState& b : m.grid.boxes) ASSERT_TRUE(b.isBooked);
      EXPECT_EQ(m.ai.MakeDecision(true), BLAI::Plan::Nothing);
    }
  }
}

TEST(BoxLineSelfPlay, RandomLinesKeepTheBoardConsistent) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    auto pick = Seeded(seed);
    BLMatch m(5, 4, Seeded(seed + 100));
    int lines = 0;
    while (!m.IsOver()) {
      const int box = pick(0, m.grid.BoxCount());
      const auto dir = static_cast<Direction>(pick(0, 5));
      // Worked out before the draw, since drawing changes the answer. The upper bound 5 is
      // excluded, so the picks are 0 to 4.
      const bool free = dir != D::None && !m.grid.boxes[box].isDirectionBooked(dir);
      const BLPlayerType mover = m.players.CurrentTurn;
      const BLMoveResult r = m.DrawLine(box, dir);
      ASSERT_EQ(r.drawn, free);
      if (!r.drawn) {
        ASSERT_EQ(m.players.CurrentTurn, mover);
        continue;
      }
      ++lines;
      ASSERT_EQ(r.turnPassed, r.completedBoxes.empty());
      ASSERT_LE(r.completedBoxes.size(), 2u);
      ASSERT_NO_FATAL_FAILURE(CheckInvariants(m));
    }
    EXPECT_EQ(lines, m.grid.SideCount()) << seed;
  }
}

}  // namespace
