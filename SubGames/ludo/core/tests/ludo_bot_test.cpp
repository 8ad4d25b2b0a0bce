/*
 * Checks the pity six and the bot's choice of pawn. The pity tests feed rolls to one seat and
 * watch its counters. The bot tests build a position through BotCase, roll for BottomLeft, then
 * look either at the chosen pawn and the rule number written to the log, or at the lists the
 * choice is made from. Pawns must be placed before the roll, because the roll is what fills the
 * playable pawns.
 */
#include <gtest/gtest.h>

#include "SubGames/ludo/core/tests/ludo_test_util.h"
#include "engine/core/log.h"

namespace {

using namespace ludo_test;

TEST(LudoPitySix, ASeatNeverRollsMoreNonSixesThanItsLimit) {
  ScriptedRange r;
  Match m = MakeMatch(GameType::PVP, 2, r);
  SeatData& seat = m.CurrentSeat();
  seat.noSixCounterLimit = 2;
  seat.noSixCounter = 0;
  for (int roll : {3, 2}) {
    r.script->push_back(roll);
    EXPECT_EQ(m.GetDiceNumber(), roll);
    Roll(m, roll);
    // Keeps the same seat on turn, so the rolls add up on one seat's counter.
    m.currentPlayerIndex = 0;
  }
  r.script->push_back(1);
  // The script offers a 1, but two non-sixes have used up the limit of 2.
  EXPECT_EQ(m.GetDiceNumber(), 6) << "the third roll after two non-sixes is a six";
  r.script->push_back(3);  // the new limit drawn by the six
  Roll(m, 6);
  EXPECT_EQ(seat.noSixCounter, 0);
  EXPECT_EQ(seat.noSixCounterLimit, 3);
}

TEST(LudoPitySix, OverManyRollsEveryRunOfNonSixesStaysWithinFour) {
  Match m = MakeMatch(GameType::AI_VS_AI, 2);
  int run = 0, longest = 0, sixes = 0;
  for (int i = 0; i < 5000; ++i) {
    m.currentPlayerIndex = 0;
    const int roll = m.GetDiceNumber();
    ASSERT_GE(roll, 1);
    ASSERT_LE(roll, 6);
    Roll(m, roll);
    // Clears the count of sixes in a row, so the rule that passes the turn on a third six stays
    // out of this test.
    m.allPlayer[0].sixDiceCounter = 0;
    run = roll == 6 ? 0 : run + 1;
    sixes += roll == 6;
    longest = std::max(longest, run);
  }
  EXPECT_LE(longest, 4);
  // A fair die would give about 833 sixes; the forced ones must lift the count above that.
  EXPECT_GT(sixes, 5000 / 6);
}

// A bot seat at BottomLeft (RED, start 0) against TopRight (YELLOW, start 26); pawns not
// placed stay in the base unless finished.
struct BotCase {
  Match m = MakeMatch(GameType::AI_VS_AI, 2);
  BotCase() { engine::Log::SetFilter(engine::LogLevel::Info); }
  // Returns void because gtest's ASSERT macros need it, which is why Choose and Lists call it
  // instead of asserting themselves. The roll must leave at least one playable pawn.
  void Ready(int roll) {
    m.currentPlayerIndex = 0;
    m.allPlayer[0].sixDiceCounter = 0;
    ASSERT_FALSE(Roll(m, roll));
  }
  int Choose(int roll) {
    Ready(roll);
    return m.AiPawnSelection(m.CurrentSeat().playablePawns);
  }
  AiPawnLists Lists(int roll) {
    Ready(roll);
    return m.ClassifyForAi(m.CurrentSeat().playablePawns, m.GetOpponentPawns(0));
  }
  void Red(int i, int point) { Place(m, PawnOf(0, i), point); }
  // Place takes steps, not points. RED starts at 0, so on the ring its point equals its steps;
  // YELLOW needs converting, as point 40 is 14 steps from 26.
  void Yellow(int i, int point) { Place(m, PawnOf(2, i), StepsTo(m, 2, point)); }
  void RedDone(int i) { Finish(m, PawnOf(0, i)); }
};

TEST(LudoBot, ChoosesByTheFirstRuleThatApplies) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> red;  // pawn, point; other pawns finished unless in `base`
    std::vector<int> base;
    std::vector<int> yellow;  // points
    int roll;
    int chosen;  // -1: any base pawn
    const char* rule;
  };
  // Chasing is judged from the landing point, but star or plain from the point the pawn stands on.
  // In the 3.1.1 row pawn 0 leaves star 8 for 10, two behind the opponent on 12. In the last row
  // pawn 1 on 20 has 36 steps to go against 53 for pawn 0, and pawn 2 is on a star.
  const Case cases[] = {
      {"a killer beats base pawns", {{0, 10}}, {1, 2, 3}, {16}, 6, 0, "1"},
      {"no kill: a base pawn comes out", {{0, 10}}, {1, 2, 3}, {30}, 6, -1, "2"},
      {"equal killers: the earlier", {{0, 10}, {1, 10}}, {}, {12, 28}, 2, 0, "1"},
      {"chaser on a star, all on stars", {{0, 8}, {1, 13}}, {}, {12}, 2, 0, "3.2"},
      {"chaser on a star beats a plain pawn", {{0, 8}, {1, 20}}, {}, {12}, 2, 0, "3.1.1"},
      {"plain chaser", {{0, 3}, {1, 20}}, {}, {8}, 2, 0, "3.1"},
      {"equal plain chasers: the later", {{0, 10}, {1, 10}}, {}, {15}, 2, 1, "3.1"},
      {"only star pawns: most steps to go", {{0, 8}, {1, 13}}, {}, {40}, 3, 0, "5"},
      {"plain pawns: fewest steps to go", {{0, 3}, {1, 20}, {2, 8}}, {}, {40}, 2, 1, "4"},
  };
  for (const Case& c : cases) {
    BotCase b;
    std::vector<bool> used(4, false);
    for (auto [pawn, point] : c.red) b.Red(pawn, point), used[pawn] = true;
    for (int pawn : c.base) used[pawn] = true;
    // Finished pawns cannot be playable, so the choice is left to the pawns the row names.
    for (int i = 0; i < 4; ++i)
      if (!used[i]) b.RedDone(i);
    for (size_t i = 0; i < c.yellow.size(); ++i) b.Yellow(static_cast<int>(i), c.yellow[i]);
    engine::LogCapture log;
    const int chosen = b.Choose(c.roll);
    if (c.chosen < 0)
      EXPECT_EQ(b.m.pawnData[chosen].mStatus, PawnStatus::DEATH) << c.what;
    else
      EXPECT_EQ(chosen, PawnOf(0, c.chosen)) << c.what;
    EXPECT_TRUE(log.Contains(std::string("currentPawn   ---------  ") + c.rule)) << c.what;
    EXPECT_TRUE(log.Contains("====================")) << c.what;
  }
}

TEST(LudoBot, ChaseCountsDistancesAcrossTheEndOfTheRing) {
  struct Case {
    int opponent;
    int target;
    bool chases;
  };
  // d = opponent - target: behind it when 1..4, or when d < 0 and d + 52 <= 5.
  const Case cases[] = {{1, 49, true}, {0, 47, true}, {0, 46, false}, {13, 9, true}, {14, 9, false}, {9, 9, false}};
  for (const Case& c : cases) {
    BotCase b;
    // Three points back, so that the roll of 3 lands exactly on the target.
    b.Red(0, c.target - 3);
    for (int i = 1; i < 4; ++i) b.RedDone(i);
    b.Yellow(0, c.opponent);
    const AiPawnLists l = b.Lists(3);
    EXPECT_EQ(!l.backPlayablePawns.empty(), c.chases) << "opponent " << c.opponent << " target " << c.target;
    EXPECT_EQ(!l.killablePawns.empty(), c.opponent == c.target);
  }
}

TEST(LudoBot, BasePawnNeverCountsAsKillerOrChaser) {
  BotCase b;
  // A pawn leaving the base would arrive here, two points behind the other YELLOW pawn, yet must
  // appear only in the base list.
  b.Yellow(0, 0);  // on RED's start point
  b.Yellow(1, 2);
  b.Red(0, 30);
  b.RedDone(1);
  const AiPawnLists l = b.Lists(6);
  EXPECT_EQ(l.deathPlayablePawns, (std::vector<int>{PawnOf(0, 2), PawnOf(0, 3)}));
  EXPECT_TRUE(l.killablePawns.empty());
  EXPECT_TRUE(l.backPlayablePawns.empty());
  EXPECT_EQ(l.notSafePlayablePawns, (std::vector<int>{PawnOf(0, 0)}));
}

TEST(LudoBot, OpponentsAreRunningPawnsOfOtherColoursOnTheRing) {
  BotCase b;
  b.Yellow(0, 40);
  // 52 steps is past the 50 that end on the ring, so this running pawn is left out, as are
  // YELLOW's two base pawns.
  Place(b.m, PawnOf(2, 1), 52);  // in YELLOW's column
  b.Red(0, 5);
  engine::LogCapture log;
  EXPECT_EQ(b.m.GetOpponentPawns(0), (std::vector<int>{PawnOf(2, 0)}));
  EXPECT_TRUE(log.Contains("GetOpponentPawns  : 1"));
}

}  // namespace
