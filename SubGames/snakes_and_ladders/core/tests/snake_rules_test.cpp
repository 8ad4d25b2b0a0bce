/*
 * Checks the match rules on a small board with two ladders and two snakes. Chance comes from a
 * script of fixed draws followed by a seeded generator, so each run repeats exactly. The Match
 * helper uses up its script while the match is built; after that a test forces rolls, sets pawns
 * straight onto cells or refills the script. The last test lets bots play whole matches to see
 * that they come to an end with a full ranking.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <random>

#include "SubGames/snakes_and_ladders/core/snake_match.h"

namespace {

using namespace SnakesAndLadders;

// A ladder 4 -> 25 and 40 -> 60, a snake 27 -> 7 and 85 -> 50.
SnakeBoard TestBoard() {
  SnakeBoard b;
  // One waypoint is enough, since Check asks only that the list isn't empty.
  auto set = [&](int c, PointType t, int to) { b.cells[c] = {t, to, {{0.5f, 0.5f}}}; };
  set(4, PointType::Ladder, 25);
  set(40, PointType::Ladder, 60);
  set(27, PointType::Snake, 7);
  set(85, PointType::Snake, 50);
  return b;
}

// Draws from a script first (every draw, whatever its range), then from a seeded generator.
struct Draws {
  // Both parts are shared pointers because SnakeMatch keeps its own copy of this object. Through
  // them a test can still refill the script or reseed the generator of a match already built.
  std::shared_ptr<std::deque<int>> script = std::make_shared<std::deque<int>>();
  std::shared_ptr<std::mt19937> rng = std::make_shared<std::mt19937>(3);
  int operator()(int min, int max) const {
    if (!script->empty()) {
      const int v = script->front();
      script->pop_front();
      return v;
    }
    // The match asks for [min, max), while this distribution includes both ends, hence max - 1.
    return std::uniform_int_distribution<int>(min, max - 1)(*rng);
  }
};

// Every seat's first handed-out 1 after four throws, unless a test says otherwise.
SnakeMatch Match(GameType type, int seats, Draws draws = {}) {
  *draws.script = std::deque<int>{4, 4, 4, 4};
  // The constructor draws one limit per seat and so empties the script. Later draws come from the
  // generator unless the test adds more.
  SnakeMatch m(TestBoard(), draws);
  m.SetUp(type, seats);
  return m;
}

TEST(SnakeBoardCheck, RefusesBoardsThatCouldStrandOrChainAPawn) {
  struct Case { const char* what; int cell; PointType type; int to; const char* says; } cases[] = {
      {"ladder to 100", 90, PointType::Ladder, 100, "ladder on cell 90"},
      {"snake head on 100", 100, PointType::Snake, 20, "cell 100"},
      {"snake head on 1", 1, PointType::Snake, 1, "snake on cell 1"},
      {"ladder going down", 30, PointType::Ladder, 10, "ladder on cell 30"},
      {"snake going up", 30, PointType::Snake, 50, "snake on cell 30"},
      {"head on a ladder's top", 60, PointType::Snake, 4, "cell 60 is both"},
  };
  EXPECT_EQ(TestBoard().Check(), "");
  for (const auto& c : cases) {
    SnakeBoard b = TestBoard();
    // Each case changes one cell of a board that passes. Cell 60 is the top of the ladder on 40,
    // so a snake there is reported when the check reaches 40, before it gets to 60.
    b.cells[c.cell] = {c.type, c.to, {{0, 0}}};
    EXPECT_NE(b.Check().find(c.says), std::string::npos) << c.what << ": " << b.Check();
  }
  SnakeBoard noPath = TestBoard();
  // The ladder on 4 is otherwise valid, so the check gets as far as its waypoints.
  noPath.cells[4].waypoints.clear();
  EXPECT_NE(noPath.Check().find("no waypoints"), std::string::npos);
}

TEST(SnakeSetUp, SeatsAndBotFlagsByCountAndMode) {
  auto two = Match(GameType::Computer, 2);
  EXPECT_EQ(two.ActivePlayerList, (std::vector<int>{0, 3}));
  EXPECT_FALSE(two.PlayerList[0].AI);
  EXPECT_TRUE(two.PlayerList[3].AI);
  auto pvp = Match(GameType::PvP, 3);
  EXPECT_EQ(pvp.ActivePlayerList, (std::vector<int>{0, 1, 2}));
  for (int s : pvp.ActivePlayerList) EXPECT_FALSE(pvp.PlayerList[s].AI);
}

TEST(SnakeRoll, EntersOnlyWithAOneWhichAlsoGivesAnotherRoll) {
  auto m = Match(GameType::PvP, 2);
  SnakeRoll r = m.Roll(4);
  EXPECT_FALSE(r.move) << "a pawn off the board needs a 1";
  EXPECT_FALSE(m.againTurn);
  // With two seats, passing twice brings the turn back to seat 0.
  m.PassTurn();
  m.PassTurn();
  r = m.Roll(1);
  ASSERT_TRUE(r.move);
  EXPECT_EQ(m.Move().destination, 1);
  EXPECT_TRUE(m.againTurn);
  m.PassTurn();
  EXPECT_EQ(m.CurrentSeat(), 0);
}

// The first 1 enters the pawn on cell 1 and the second moves it to 2. The third clears the extra
// turn, so the pass that follows goes to seat 3, the other seat of a two-seat match.
TEST(SnakeRoll, ThreeOnesInARowForfeitTheThird) {
  auto m = Match(GameType::PvP, 2);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(m.Roll(1).move);
    m.Move();
    m.PassTurn();
  }
  EXPECT_EQ(m.PlayerList[0].currentPoint, 2);
  const SnakeRoll third = m.Roll(1);
  EXPECT_TRUE(third.forfeit);
  EXPECT_FALSE(third.move);
  m.PassTurn();
  EXPECT_EQ(m.CurrentSeat(), 3);
}

TEST(SnakeRoll, HandsOutAOneAfterTheLimitOfThrowsWithoutOne) {
  for (int limit : {3, 4}) {
    Draws d;
    SnakeMatch m(TestBoard(), d);
    *d.script = {limit};  // seat 0's limit, then throws that are never a 1
    // One more 5 than the limit is needed, because the throw that becomes a 1 still makes its draw
    // first. For a limit of 3 the script holds four 5s: three are returned as they are and the
    // fourth is replaced.
    d.script->insert(d.script->end(), limit + 1, 5);
    m.SeatStart(0);
    m.SetUp(GameType::PvP, 2);
    for (int t = 0; t < limit; ++t) {
      EXPECT_EQ(m.Roll().value, 5);
      m.againTurn = false;
    }
    EXPECT_EQ(m.Roll().value, 1) << "throw " << limit + 1;
    EXPECT_TRUE(m.PlayerList[0].moveActive);
    // The script is empty by now, so the next limit comes from the generator and must be 2 or 3,
    // shorter than the first one.
    EXPECT_GE(m.PlayerList[0].noOneLimit, 2);
    EXPECT_LE(m.PlayerList[0].noOneLimit, 3);
  }
}

TEST(SnakeMove, LaddersClimbSnakesSlideAndTheEndIsNotTakenAgain) {
  struct Case { int from, roll, to; PointType via; } cases[] = {
      {1, 3, 25, PointType::Ladder}, {24, 3, 7, PointType::Snake}, {38, 2, 60, PointType::Ladder}, {10, 5, 15, PointType::none}};
  for (const auto& c : cases) {
    auto m = Match(GameType::PvP, 2);
    // Puts the pawn straight on its cell and marks it as entered; without that flag Roll would
    // refuse the move.
    m.PlayerList[0].currentPoint = c.from;
    m.PlayerList[0].moveActive = true;
    ASSERT_TRUE(m.Roll(c.roll).move);
    const SnakeMove move = m.Move();
    EXPECT_EQ(move.destination, c.to) << c.from << " + " << c.roll;
    EXPECT_EQ(move.via, c.via);
    // The path holds only the cells walked. From 1 with a 3 it is 2, 3, 4, and the climb to 25
    // appears in the destination alone.
    EXPECT_EQ(static_cast<int>(move.path.size()), c.roll);
    EXPECT_EQ(m.PlayerList[0].currentPoint, c.to);
  }
}

TEST(SnakeMove, FinishesOnlyOnAnExactRoll) {
  auto m = Match(GameType::PvP, 2);
  m.PlayerList[0].currentPoint = 97;
  m.PlayerList[0].moveActive = true;
  // From 97 there are 3 cells left, so a 4 is refused and the pawn stays for the next throw.
  EXPECT_FALSE(m.Roll(4).move) << "an overshoot is not played";
  EXPECT_EQ(m.PlayerList[0].currentPoint, 97);
  ASSERT_TRUE(m.Roll(3).move);
  const SnakeMove move = m.Move();
  EXPECT_TRUE(move.finished);
  EXPECT_EQ(move.destination, 100);
}

TEST(SnakeBot, SteersOntoALadderWhenFarBehindAndOntoASnakeOtherwise) {
  auto m = Match(GameType::Computer, 2);
  auto& bot = m.PlayerList[3];
  bot.currentPoint = 36;  // the ladder on 40 is 4 ahead
  // The bot is 14 cells behind seat 0, past the limit of 10, so it wants the ladder.
  m.PlayerList[0].currentPoint = 50;
  EXPECT_EQ(m.AI_Decision(3), 4);
  EXPECT_EQ(bot.AI_NextPoint, 3);
  EXPECT_FALSE(bot.AI_IsSnake);
  bot.currentPoint = 81;  // the snake on 85, with the person not far ahead
  // Now the gap is 1, so the bot takes the snake: 81 + 4 = 85.
  m.PlayerList[0].currentPoint = 82;
  EXPECT_EQ(m.AI_Decision(3), 4);
  EXPECT_TRUE(bot.AI_IsSnake);
  bot.currentPoint = 60;  // nothing in the next ten cells
  const int roll = m.AI_Decision(3);
  // Cells 61 to 70 are plain, so the value stays at 9, which fits neither steering rule, and the
  // roll is drawn freely.
  EXPECT_EQ(bot.AI_NextPoint, 9);
  EXPECT_GE(roll, 1);
  EXPECT_LE(roll, 6);
}

TEST(SnakeBot, SteersOnlyFromCellsOneToSeventyNine) {
  for (int cell : {79, 80}) {
    Draws d;
    auto m = Match(GameType::Computer, 2, d);
    m.PlayerList[3].currentPoint = cell;
    m.PlayerList[3].moveActive = true;
    m.PassTurn();
    // AI_Decision always overwrites this field with 0 or more, so a -1 left after the roll shows
    // that it wasn't called.
    m.PlayerList[3].AI_NextPoint = -1;
    *d.script = {9, 2};  // the steering draw, then a plain throw
    // On 79 the 9 passes the steering draw and the bot aims for the snake on 85 with a 6, leaving
    // the 2 unused. On 80 no steering draw is made, so the 9 is taken as the throw itself, lies
    // outside 1 to 6 and is drawn again as the 2.
    m.Roll();
    EXPECT_EQ(m.PlayerList[3].AI_NextPoint != -1, cell == 79) << cell;
  }
}

TEST(SnakeFinish, PlacesPassTheTurnOnAndTheLastRacerEndsTheMatch) {
  auto m = Match(GameType::PvP, 4);
  const char* names[] = {"P0", "P1", "P2", "P3"};
  for (int s = 0; s < 4; ++s) m.PlayerList[s].PlayerName = names[s];
  m.PlayerList[2].currentPoint = 30;
  m.PlayerList[3].currentPoint = 60;
  m.PassTurn();  // the second seat of the turn order finishes
  SnakeFinish f = m.FinishPlayer(1);
  EXPECT_EQ(f.placeText, "1st");
  ASSERT_TRUE(m.PassTurnToFollower());
  // Removing seat 1 leaves {0, 2, 3}, and index 1 is now seat 2. A plain PassTurn here would have
  // skipped it.
  EXPECT_EQ(m.CurrentSeat(), 2);
  m.PassTurn();
  EXPECT_EQ(m.CurrentSeat(), 3);
  m.PassTurn();
  EXPECT_EQ(m.CurrentSeat(), 0);
  EXPECT_TRUE(m.FinishPlayer(1).ignored);
  EXPECT_EQ(m.FinishPlayer(0).placeText, "2nd");
  EXPECT_FALSE(m.FinishPlayer(2).gameOver);
  EXPECT_FALSE(m.PassTurnToFollower()) << "one seat left racing";
  const SnakeResult r = m.GameOver();
  // Seats 1, 0 and 2 were ranked as they finished, and GameOver adds seat 3 as the last one
  // racing.
  EXPECT_EQ(r.rankList, (std::vector<int>{1, 0, 2, 3}));
  EXPECT_EQ(r.names, (std::vector<std::string>{"P1", "P0", "P2", "P3"}));
  EXPECT_EQ(r.playerPlace, 2);
}

TEST(SnakeFinish, PlayerFinishingSecondAgainstBotsIsPaidAndRankedByCell) {
  auto m = Match(GameType::Computer, 4);
  const char* names[] = {"P0", "P1", "P2", "P3"};
  for (int s = 0; s < 4; ++s) m.PlayerList[s].PlayerName = names[s];
  m.PassTurn();
  EXPECT_FALSE(m.FinishPlayer(1).payPrize);
  m.PassTurnToFollower();
  m.PlayerList[2].currentPoint = 40;
  m.PlayerList[3].currentPoint = 70;
  // Seat 0 is still in the racing list when GameOver sorts it by cell, so it needs its finishing
  // cell here. The order is then 0 on 100, 3 on 70 and 2 on 40, behind seat 1, which had already
  // finished.
  m.PlayerList[0].currentPoint = 100;
  const SnakeFinish f = m.FinishPlayer(0);
  EXPECT_TRUE(f.payPrize);
  EXPECT_TRUE(f.gameOver);
  EXPECT_EQ(f.placeText, "2nd");
  const SnakeResult r = m.GameOver();
  EXPECT_EQ(r.rankList, (std::vector<int>{1, 0, 3, 2}));
  EXPECT_EQ(r.playerPlace, 2) << "the place reached, not the seat count";
}

TEST(SnakePlaceText, SuffixFollowsTheLastDigit) {
  struct Case { int place; const char* text; } cases[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {21, "21st"}};
  for (const auto& c : cases) EXPECT_EQ(PlaceText(c.place), c.text);
}

TEST(SnakeFinish, TwoSeatsReportSeatThreeAsOne) {
  auto m = Match(GameType::PvP, 2);
  m.PassTurn();
  m.FinishPlayer(3);
  const SnakeResult r = m.GameOver();
  // Seat 3 finished first and is recorded as 1; seat 0 follows when the match is closed.
  EXPECT_EQ(r.rankList, (std::vector<int>{1, 0}));
  EXPECT_EQ(r.playerPlace, 2);
}

TEST(SnakeSelfPlay, BotsFinishEveryMatchWithEveryPawnRanked) {
  for (int seats = 2; seats <= 4; ++seats)
    for (uint32_t seed = 1; seed <= 30; ++seed) {
      Draws d;
      // Seeding comes before the match is built because the constructor already draws the limits.
      d.rng->seed(seed);
      SnakeMatch m(TestBoard(), d);
      for (auto& s : m.PlayerList) s.AI = true;
      // Online keeps the bot flags set above. Computer would make seat 0 human and end the match
      // as soon as it finished, with other seats still racing.
      m.SetUp(GameType::Online, seats);
      const int throws = SnakeAutoPlay(m);
      EXPECT_GT(throws, 10);
      EXPECT_EQ(static_cast<int>(m._rankList.size()), seats) << seats << " seats, seed " << seed;
      // GameOver ranks the last racer from a copy of the list, so that seat is still in it.
      EXPECT_EQ(m.ActivePlayerList.size(), 1u);
      // With two seats, seat 3 is recorded as 1, so the ranking may hold only 0 and 1.
      for (int s : m._rankList) EXPECT_LT(s, seats == 2 ? 2 : seats);
    }
}

}  // namespace
