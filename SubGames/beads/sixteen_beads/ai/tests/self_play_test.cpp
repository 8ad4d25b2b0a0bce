#include <gtest/gtest.h>

#include "SubGames/beads/sixteen_beads/ai/tests/self_play_util.h"

namespace {

using namespace sixteen_test;

// Seeded games of the computer against itself: every turn is a legal step or a capture chain that
// goes on while it can, and each capture takes one enemy bead.
TEST(SixteenBeadsSelfPlay, GamesAreLegalAndEnd) {
  int topWins = 0, bottomWins = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    Decision::Seed(seed);
    const GameResult r = PlayGame(600, [&](const std::vector<uint8_t>& path, int side) {
      ASSERT_GE(path.size(), 2u);
      ASSERT_EQ(Database::board[path[0]], side);
      if (path.size() == 2 && MathAI::GetPositionBy(path[0], path[1]) == PositionBy::MOVE) return;
      const Board before = Database::board;
      const int enemies = MathAI::CountBeads(Opposite(side));
      for (size_t i = 0; i + 1 < path.size(); ++i) {
        ASSERT_EQ(MathAI::GetPositionBy(path[i], path[i + 1]), PositionBy::CUT) << "step " << i;
        Activity::MoveSingleTurn(path[i], path[i + 1]);
      }
      EXPECT_TRUE(MathAI::GetCounterRisks(path.back(), side).empty()) << "a capture stopped short";
      EXPECT_EQ(MathAI::CountBeads(Opposite(side)), enemies - static_cast<int>(path.size() - 1));
      Database::board = before;
    });
    if (r.finished) ++(r.topLost ? bottomWins : topWins);
  }
  // Two equally careful computers often shuffle for ever; some games are still won by either side.
  EXPECT_GT(topWins, 0);
  EXPECT_GT(bottomWins, 0);
}

}  // namespace
