#include <gtest/gtest.h>

#include <set>

#include "SubGames/domino/core/tests/domino_test_util.h"

namespace {

using namespace domino_test;

// Whole rounds between two bots: tiles are never lost or doubled, the chain always joins value
// to value, and a round ends exactly when a hand is empty or the mover is blocked.
TEST(DominoSelfPlay, RoundsKeepEveryTileAndEndAsTheRulesSay) {
  int blocked = 0, emptied = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    Round r(Seeded(seed));
    r.Deal();
    while (!r.Over()) {
      r.Move();
      std::set<const DiceData*> all(r.chain.Dices.begin(), r.chain.Dices.end());
      for (int s = 0; s < 2; ++s) all.insert(r.hands[s].begin(), r.hands[s].end());
      all.insert(r.boneyard.begin(), r.boneyard.end());
      ASSERT_EQ(all.size(), 28u) << "seed " << seed;
      ASSERT_EQ(static_cast<int>(r.chain.Dices.size() + r.hands[0].size() + r.hands[1].size() + r.boneyard.size()), 28);
    }
    const RoundResult& res = r.result();
    const auto& loser = r.hands[res.localPlayerWon ? 1 : 0];
    const auto& winner = r.hands[res.localPlayerWon ? 0 : 1];
    EXPECT_EQ(res.points, ScoreOfHand(View(loser))) << "seed " << seed;
    if (res.blocked) {
      ++blocked;
      EXPECT_TRUE(r.boneyard.empty());
      // The loser had nothing to play on either end.
      const auto open = AI::AvailableDicePointsToConnect(Tiles(r.chain.Dices.begin(), r.chain.Dices.end()));
      EXPECT_TRUE(AI::DraggableDiceIndexesFromPlayer(View(loser), open).empty()) << "seed " << seed;
    } else {
      ++emptied;
      EXPECT_TRUE(winner.empty()) << "seed " << seed;
    }
    // Neighbours share the value they joined on: interior tiles are joined on both halves.
    int i = 0;
    for (const DiceData* t : r.chain.Dices) {
      const bool end = i == 0 || i == r.chain.Count() - 1;
      if (!end) {
        EXPECT_TRUE(t->upConnected && t->lowConnected) << "seed " << seed;
      }
      ++i;
    }
    for (auto a = r.chain.Dices.begin(), b = std::next(a); b != r.chain.Dices.end(); ++a, ++b) {
      const bool shares = (*a)->Shows((*b)->uPoints) || (*a)->Shows((*b)->lPoints);
      EXPECT_TRUE(shares) << "seed " << seed;
    }
    // No two laid tiles cover the same ground.
    std::vector<Box> boxes;
    auto place = r.chain.Places.begin();
    for (const DiceData* t : r.chain.Dices) boxes.push_back(BoxOf(*place++, t->mDiceOrientation, r.chain.Unit()));
    for (size_t p = 0; p < boxes.size(); ++p)
      for (size_t q = p + 1; q < boxes.size(); ++q) ASSERT_FALSE(Overlap(boxes[p], boxes[q])) << "seed " << seed;
  }
  EXPECT_GT(blocked, 0);
  EXPECT_GT(emptied, 0);
}

TEST(DominoSelfPlay, MatchesRunToFiftyWithTheRowsAddingUpToTheTotals) {
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    MatchScore m;
    const int rounds = PlayMatch(Seeded(seed), m);
    EXPECT_EQ(m.Round_Number, rounds);
    EXPECT_EQ(m.PlayerScoreList.size() + m.OpponentScoreList.size(), static_cast<size_t>(rounds));
    int player = 0, bot = 0;
    for (const Score& s : m.PlayerScoreList) player += s.score;
    for (const Score& s : m.OpponentScoreList) bot += s.score;
    EXPECT_EQ(player, m.LocalPlayerSocre);
    EXPECT_EQ(bot, m.OppoentScore);
    EXPECT_TRUE((m.LocalPlayerSocre >= 50) != (m.OppoentScore >= 50)) << "seed " << seed;
  }
}

}  // namespace
