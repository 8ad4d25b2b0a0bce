/*
 * Checks the rush rules without a scene: ring steps, seat set-up, moves, kills, rolls, the bot's
 * choice, ranking and the clock. A match test starts from Match, which builds a RushMatch on
 * TestRing, sets it up and starts play; the test then places beads with PutBead and reads the
 * public state back. Rolls come from a Dice handed in with the match, so a test can script them or
 * leave them to a fixed seed.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <random>

#include "SubGames/ludo/rush/core/rush_match.h"

namespace {

using namespace Ludo;

// Starts a quarter of the ring apart, every third point safe (starts included).
RushRing TestRing(std::array<int, kRushSeats> starts = {4, 13, 22, 31}) {
  RushRing ring;
  ring.startPoint = starts;
  // With the default starts 4 % 3 is 1, so 1, 4, 7 and on to 34 are safe while 2, 5 and 8 are not;
  // the kill tests need 2 and 8 to be open. A start outside that pattern, such as 30, is added by
  // the next loop.
  for (int p = 0; p < kRushPoints; ++p) ring.isSave[p] = p % 3 == starts[0] % 3;
  for (int s : starts) ring.isSave[s] = true;
  return ring;
}

// Rolls from a script first, then from a seeded generator.
struct Dice {
  // Match takes its Dice by value, and shared_ptr makes the copies draw from one script and one
  // generator; with plain members each copy would start over.
  std::shared_ptr<std::deque<int>> script = std::make_shared<std::deque<int>>();
  std::shared_ptr<std::mt19937> rng = std::make_shared<std::mt19937>(5);
  // `max` is left out of the range, so (1, 7) gives 1 to 6. A scripted value is handed back as it
  // is, with no check against the range.
  int operator()(int min, int max) const {
    if (!script->empty()) {
      const int v = script->front();
      script->pop_front();
      return v;
    }
    return std::uniform_int_distribution<int>(min, max - 1)(*rng);
  }
};

RushMatch Match(int seats, RushGameType type = RushGameType::Computer, Dice dice = {}, RushRing ring = TestRing()) {
  RushMatch m(ring, dice);
  m.SetUp(type, seats);
  m.StartPlay();
  return m;
}

TEST(RushRing, StepsWrapAfterTheLastPointBothWays) {
  struct Case { int from, steps, to; } cases[] = {{33, 3, 0}, {35, 1, 0}, {34, 3, 1}, {0, -1, 35}, {2, -5, 33}, {10, 6, 16}};
  for (const auto& c : cases) EXPECT_EQ(RushRingStep(c.from, c.steps), c.to) << c.from << " + " << c.steps;
}

TEST(RushRing, RefusesAStartThatIsNotSafe) {
  RushRing ring = TestRing();
  EXPECT_EQ(ring.Check(), "");
  ring.isSave[13] = false;
  EXPECT_NE(ring.Check().find("seat 1"), std::string::npos);
}

TEST(RushSetUp, SeatCountChoosesSeatsClockAndBots) {
  auto two = Match(2);
  EXPECT_EQ(two.ActivePlayerList, (std::vector<int>{0, 2}));
  EXPECT_EQ(two.clock.Text(), "2 : 59");
  EXPECT_TRUE(two.players[2].AI);
  auto three = Match(3, RushGameType::PvP);
  EXPECT_EQ(three.ActivePlayerList, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(three.clock.Text(), "5 : 59");
  EXPECT_FALSE(three.players[1].AI);
  // Nobody has killed yet: seat 0 ranks last.
  EXPECT_EQ(Match(4).PlayerScoreList, (std::vector<int>{1, 2, 3, 0}));
}

TEST(RushSetUp, BeadsOpenOnTheirSeatsAndTheOppositeStarts) {
  auto m = Match(4);
  const std::array<std::array<int, 4>, 4> expected = {{{4, 4, 22, 22}, {31, 31, 13, 13}, {22, 22, 4, 4}, {13, 13, 31, 31}}};
  for (int seat = 0; seat < 4; ++seat)
    for (int bead = 0; bead < 4; ++bead) {
      EXPECT_EQ(m.players[seat].beadPoint[bead], expected[seat][bead]) << seat << "/" << bead;
      EXPECT_TRUE(m.players[seat].beadSave[bead]);
    }
  EXPECT_EQ(m.BeadsOn(4).size(), 4u);
  // Only the seats of the match stand on the ring.
  auto two = Match(2);
  // Beads of seats 1 and 3 open on 13, and neither seat plays here.
  EXPECT_EQ(two.BeadsOn(13).size(), 0u);
  EXPECT_EQ(two.BeadsOn(22).size(), 4u);
}

TEST(RushMove, WalksForwardAcrossTheWrap) {
  auto m = Match(2);
  m.PutBead({0, 0}, 33);
  const RushMove move = m.MoveBead(0, 3);
  EXPECT_EQ(move.path, (std::vector<int>{34, 35, 0}));
  EXPECT_EQ(m.players[0].beadPoint[0], 0);
  EXPECT_EQ(m.BeadsOn(33).size(), 0u);
  EXPECT_EQ(m.BeadsOn(0).size(), 1u);
}

TEST(RushKill, KnocksTheLoneBeadBackToItsStartAndScores) {
  // Seat 2's start moves from 22 to 30, so the walk back from 2 crosses the wrap and ends after
  // eight points.
  auto m = Match(2, RushGameType::Computer, {}, TestRing({4, 13, 30, 31}));
  m.PutBead({2, 0}, 2);
  m.PutBead({0, 0}, 0);
  // Cleared first, so that the true checked below can only come from the kill.
  m.againTurn = false;
  const RushMove move = m.MoveBead(0, 2);
  ASSERT_EQ(move.victim, (RushBeadRef{2, 0}));
  EXPECT_EQ(move.victimPath, (std::vector<int>{1, 0, 35, 34, 33, 32, 31, 30}));
  EXPECT_EQ(m.players[2].beadPoint[0], 30);
  EXPECT_EQ(m.players[0].KillCount, 1);
  EXPECT_TRUE(m.players[0].isKiller);
  EXPECT_TRUE(m.againTurn) << "a kill gives another roll";
  EXPECT_EQ(m.PlayerScoreList, (std::vector<int>{0, 2}));
  ASSERT_EQ(m.BeadsOn(2).size(), 1u);
  EXPECT_EQ(m.BeadsOn(2).front(), (RushBeadRef{0, 0}));
}

TEST(RushKill, NoKillOnASafePointOnTwoBeadsOrOnAFriend) {
  struct Case { const char* what; std::vector<RushBeadRef> there; int point; } cases[] = {
      {"safe point", {{2, 0}}, 7},
      {"two opposing beads", {{2, 0}, {2, 1}}, 8},
      {"own bead", {{0, 1}}, 8},
  };
  // Each case gets a fresh match. The mover starts two points back and joins the beads already
  // there, hence the plus one in the count: with two opposing beads it goes from 6 to 8, where
  // three then stand.
  for (const auto& c : cases) {
    auto m = Match(2);
    for (const auto& b : c.there) m.PutBead(b, c.point);
    m.PutBead({0, 0}, c.point - 2);
    const RushMove move = m.MoveBead(0, 2);
    EXPECT_FALSE(move.victim.valid()) << c.what;
    EXPECT_EQ(m.BeadsOn(c.point).size(), c.there.size() + 1) << c.what;
    EXPECT_EQ(m.players[0].KillCount, 0) << c.what;
  }
}

TEST(RushRoll, SixesGiveOneExtraRollAndTheThirdForfeits) {
  Dice dice;
  *dice.script = {6, 6, 6, 3};
  auto m = Match(2, RushGameType::Computer, dice);
  EXPECT_FALSE(m.Roll().forfeit);
  EXPECT_TRUE(m.againTurn);
  m.PassTurn();
  EXPECT_EQ(m.CurrentSeat(), 0);
  m.Roll();
  m.PassTurn();
  const RushRoll third = m.Roll();
  EXPECT_TRUE(third.forfeit);
  EXPECT_FALSE(m.againTurn);
  m.PassTurn();
  EXPECT_EQ(m.CurrentSeat(), 2);
  EXPECT_FALSE(m.Roll().forfeit);
  EXPECT_EQ(m.players[2].DiceNumber, 3);
  // A forced value replaces the draw.
  EXPECT_EQ(m.Roll(5).value, 5);
}

TEST(RushRoll, AKillWithASixStillGivesOnlyOneExtraRoll) {
  Dice dice;
  *dice.script = {6};
  auto m = Match(2, RushGameType::Computer, dice);
  m.PutBead({2, 0}, 8);
  m.PutBead({0, 0}, 2);
  m.Roll();
  m.MoveBead(0, 6);
  ASSERT_EQ(m.players[0].KillCount, 1);
  // The six and the kill both ask for another roll, yet one PassTurn uses up both: seat 0 stays
  // once, and after a plain 2 the turn goes to seat 2.
  m.PassTurn();
  EXPECT_EQ(m.CurrentSeat(), 0);
  m.Roll(2);
  m.PassTurn();
  EXPECT_EQ(m.CurrentSeat(), 2);
}

TEST(RushBot, TakesAKillFirstElseABeadOffTheSafePoints) {
  auto m = Match(2);
  // Seat 0's beads all stand on safe points; none can kill: bead 0.
  EXPECT_EQ(m.AI_Decision(0, 3), 0);
  m.PutBead({0, 2}, 8);
  EXPECT_EQ(m.AI_Decision(0, 3), 2) << "the first bead off a safe point";
  // A lone opposing bead three ahead of bead 1 (a wrap from 34 to 1) is taken even on a safe point.
  m.PutBead({0, 1}, 34);
  m.PutBead({2, 3}, 1);
  // Bead 2 still stands off the safe points at 8, so this answer shows that the kill is looked for
  // first.
  EXPECT_EQ(m.AI_Decision(0, 3), 1);
}

TEST(RushRanking, ByKillsWithTiesInTurnOrder) {
  auto m = Match(4);
  m.players[2].KillCount = 1;
  m.ScoreSort();
  EXPECT_EQ(m.PlayerScoreList, (std::vector<int>{2, 0, 1, 3}));
  m.players[3].KillCount = 2;
  m.players[0].KillCount = 1;
  m.ScoreSort();
  // Kills by seat are now 1, 0, 1 and 2: seat 3 leads, 0 goes before 2 on the tie, and 1 is last.
  // PlaceOf counts from 1.
  EXPECT_EQ(m.PlayerScoreList, (std::vector<int>{3, 0, 2, 1}));
  EXPECT_EQ(m.PlaceOf(0), 2);
  EXPECT_EQ(m.PlaceOf(1), 4);
}

TEST(RushClock, CountsDownAndStopsAtZero) {
  RushClock c{0, 5.4f, true};
  EXPECT_EQ(c.Text(), "0 :05");
  c.sce = 10.5f;  // halves round to the even number
  EXPECT_EQ(c.Text(), "0 : 10");
  c.sce = 9.5f;
  EXPECT_EQ(c.Text(), "0 : 10");
  c.sce = 8.5f;
  EXPECT_EQ(c.Text(), "0 :08");
  RushClock minute{1, 0.05f, true};
  // The turn of the minute takes a tick of its own. The first tick uses up the 0.05 seconds, the
  // second sets 59 and takes nothing off; had the first set it and the second counted on, 58.9
  // would be left.
  EXPECT_TRUE(minute.Tick(0.1f));
  EXPECT_TRUE(minute.Tick(0.1f));
  EXPECT_EQ(minute.min, 0);
  EXPECT_EQ(minute.sce, 59);
}

TEST(RushClock, EndsTheMatchAtTheNextPassAfterTheTimeRunsOut) {
  auto m = Match(2);
  float played = 0;
  // Only Tick is called in here, so the loop ends because Tick itself clears isGamePlay when the
  // time is up.
  while (m.isGamePlay) {
    m.Tick(1.0f / 60);
    played += 1.0f / 60;
  }
  // Each minute turns from 0 to 59, so 2 : 59 lasts three times 59 seconds and a few frames.
  EXPECT_NEAR(played, 177, 0.2f);
  EXPECT_EQ(m.clock.Text(), "0 :00");
  EXPECT_FALSE(m.PassTurn());
}

TEST(RushSelfPlay, FourBotsPlayToTheClockForEverySeatCount) {
  for (int seats = 2; seats <= 4; ++seats) {
    int kills = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      Dice dice;
      dice.rng->seed(seed);
      auto m = Match(seats, RushGameType::Computer, dice);
      m.players[0].AI = true;
      const int turns = RushAutoPlay(m, 2.0f);
      EXPECT_GT(turns, 50);
      int beads = 0;
      for (int p = 0; p < kRushPoints; ++p) beads += static_cast<int>(m.BeadsOn(p).size());
      for (int s : m.ActivePlayerList) kills += m.players[s].KillCount;
      EXPECT_EQ(beads, 4 * seats) << "no bead is lost or doubled";
      for (size_t i = 1; i < m.PlayerScoreList.size(); ++i)
        EXPECT_GE(m.players[m.PlayerScoreList[i - 1]].KillCount, m.players[m.PlayerScoreList[i]].KillCount);
    }
    // Summed over the twenty seeds, so more than one kill a match on average.
    EXPECT_GT(kills, 20) << seats << " seats";
  }
}

}  // namespace
