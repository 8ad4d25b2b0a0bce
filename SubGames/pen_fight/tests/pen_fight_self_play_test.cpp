// The bot against itself for whole matches through the physics, each round in a fresh load of
// the scene: every match ends with one side on three won rounds.
#include <gtest/gtest.h>

#include <iostream>

#include "SubGames/pen_fight/tests/pen_fight_fixture.h"
#include "engine/platform/preferences.h"

namespace pen_fight_test {
namespace {

struct MatchResult {
  int winner = -1;
  int rounds = 0;
  int draws = 0;
  int flicks = 0;
};

// Both pens played by the bot: pen 1 is the bot of a match against the computer, and pen 0 is
// handed to the bot too at every round's start.
MatchResult PlayMatch(uint32_t seed) {
  MatchResult result;
  PenTable t([seed] {
    engine::Random::Seed(seed);
    engine::Preferences::SetInt("PenFightTeachingHand", 0);
  });
  t.ui().OnPressPlayButton(true);
  for (int load = 0; load < 30; ++load) {
    ++result.rounds;
    t.pen(0).isAi = true;
    // The banner hands the turn to pen 1 when pen 0 won the last round; otherwise pen 0 opens.
    t.h().RunFor(1.5f);
    if (t.table().currentPenID == 0 && !t.table().isPenStriked) t.table().MakeTurn();
    bool struck = false;
    for (int frame = 0; frame < 60 * 200 && !t.table().isGameOver; ++frame) {
      t.h().RunFrames(1);
      if (t.table().isPenStriked && !struck) ++result.flicks;
      struck = t.table().isPenStriked;
    }
    if (!t.table().isGameOver) return result;
    if (t.table().isGameDrawn()) ++result.draws;
    if (t.ui().isMatchEnded) {
      result.winner = t.table().AllPens[0]->Score == UIManager::kRoundsToWin ? 0 : 1;
      EXPECT_EQ(UIManager::highScore, UIManager::kRoundsToWin);
      EXPECT_EQ(UIManager::PlayerScores[static_cast<size_t>(result.winner)], UIManager::kRoundsToWin);
      EXPECT_LT(UIManager::PlayerScores[static_cast<size_t>(1 - result.winner)], UIManager::kRoundsToWin);
      EXPECT_TRUE(GameManager::MatchPenTemplates.empty()) << "the match's pens are let go";
      return result;
    }
    // The next round as the hub would load it, once the round's end asked for it.
    t.h().RunFor(1.2f);
    EXPECT_TRUE(UIManager::isPlayingAgain);
    t.Reload();
    if (t.table().AllPens.size() != 2) return result;
  }
  return result;
}

TEST(PenFightSelfPlay, SeededBotMatchesThroughThePhysicsEachEndWithOneWinner) {
  int wins[2] = {0, 0};
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    const MatchResult r = PlayMatch(seed);
    ASSERT_GE(r.winner, 0) << "seed " << seed << " after " << r.rounds << " rounds, " << r.flicks << " flicks";
    EXPECT_GE(r.rounds - r.draws, UIManager::kRoundsToWin) << "seed " << seed;
    ++wins[r.winner];
    std::cout << "seed " << seed << ": pen " << r.winner << " won in " << r.rounds << " rounds (" << r.draws << " drawn), "
              << r.flicks << " flicks\n";
  }
  EXPECT_GT(wins[0] + wins[1], 0);
}

}  // namespace
}  // namespace pen_fight_test
