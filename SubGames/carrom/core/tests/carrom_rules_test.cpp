/*
 * Plays carrom matches through the rules alone, with pots reported by hand in place of physics.
 * Table sets up a match and gives seat 0 the first turn; its Shot reports pots, settles them with
 * OnStrikeEnd and then calls TakeTurn, in that order. Sink pots pawns without settling, to reach
 * late positions quickly. The tests read the returned verdict for what a shot decided and the
 * rules' getters for the state it left behind. The last test covers the one-shot timer, which
 * needs no table.
 */
#include "SubGames/carrom/core/carrom_rules.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "SubGames/carrom/core/carrom_ticker.h"
#include "engine/core/log.h"

namespace CARROM {
namespace {

// Pawns of diameter 1 make the start spots easy to read in the expectations: the red's is (0, 0),
// spot 15 is (0, -1) and spot 14 is (0, -2).
constexpr float kD = 1;
constexpr float k = kColumnSpacing;

struct Table {
  CarromRules rules;
  explicit Table(CarromGameType type = CarromGameType::PVP) {
    rules.InitializeBoard(type, {kD, 1.3f, -3.5f, 0.05f});
    // InitializeBoard leaves no seat to move; this first TakeTurn hands the turn to seat 0.
    rules.TakeTurn();
  }
  // One shot of the seat to move: these pawns (and maybe the striker) fall, the table settles.
  ShotVerdict Shot(std::initializer_list<int> potted, bool striker = false) {
    for (int id : potted) rules.Pot(id);
    if (striker) rules.PotStriker();
    // The verdict is taken before the turn moves on, so after Shot the verdict speaks of the seat
    // that shot while CurrentPlayerID() names the seat to shoot next.
    auto v = rules.OnStrikeEnd();
    rules.TakeTurn();
    return v;
  }
  // Pawns are stored by id, so the list is ascending and back() is the highest id. With onBoard
  // false it lists the potted pawns instead.
  std::vector<int> Ids(PawnType type, bool onBoard = true) const {
    std::vector<int> ids;
    for (const auto& p : rules.GetAllPawns())
      if (p.mCurrentType == type && p.mIsPot != onBoard) ids.push_back(p.mId);
    return ids;
  }
  // Pots the given pawns without a shot's verdict, to set up a late position.
  void Sink(const std::vector<int>& ids) {
    // OnStrikeEnd is not called here, so these pots are settled together with the next shot.
    for (int id : ids) rules.Pot(id);
  }
};

TEST(CarromLayout, NineteenMenStandOnTheirStartSpotsInIdOrder) {
  struct Row { float x, y; PawnType type; };
  const PawnType W = PawnType::WHITE, B = PawnType::BLACK;
  // Positions are in pawn diameters and scaled by d below. For d = 0.44, id 0 stands at x = 2 *
  // 0.8509 * 0.44, about 0.749, and y = -0.44. Ids 14 to 18 form the middle column from bottom to
  // top, with the red in its centre.
  const Row rows[PAWN_COUNT] = {
      {2 * k, -1, W},  {-2 * k, -1, W}, {2 * k, 0, B},    {-2 * k, 0, B},   {2 * k, 1, W},
      {-2 * k, 1, W},  {k, -1.5f, B},   {-k, -1.5f, B},   {k, -0.5f, B},    {-k, -0.5f, B},
      {k, 0.5f, W},    {-k, 0.5f, W},   {k, 1.5f, B},     {-k, 1.5f, B},    {0, -2, W},
      {0, -1, W},      {0, 0, PawnType::RED}, {0, 1, B},  {0, 2, W}};
  const float d = 0.44f;
  const auto spots = StartLayout(d);
  for (int id = 0; id < PAWN_COUNT; ++id) {
    SCOPED_TRACE(id);
    EXPECT_NEAR(spots[id].position.x, rows[id].x * d, 1e-5f);
    EXPECT_NEAR(spots[id].position.y, rows[id].y * d, 1e-5f);
    EXPECT_EQ(spots[id].type, rows[id].type);
  }
  Table t;
  EXPECT_EQ(t.Ids(PawnType::WHITE).size(), 9u);
  EXPECT_EQ(t.Ids(PawnType::BLACK).size(), 9u);
  EXPECT_EQ(t.rules.GetAllPawns()[RED_PAWN_ID].mCurrentType, PawnType::RED);
}

TEST(CarromTurns, FirstTurnIsWhitesAndAnOwnPotKeepsIt) {
  Table t;
  EXPECT_EQ(t.rules.CurrentPlayerID(), 0);
  EXPECT_EQ(t.rules.Seat(0).mMyType, PawnType::WHITE);
  EXPECT_EQ(t.rules.Seat(1).mMyType, PawnType::BLACK);

  auto v = t.Shot({});
  EXPECT_FALSE(v.keepsTurn);
  EXPECT_EQ(t.rules.Seat(0).score, 0);
  EXPECT_EQ(t.rules.Seat(1).score, 0);
  EXPECT_EQ(t.rules.CurrentPlayerID(), 1);

  // Black keeps the turn because one of its own went down, whatever else fell with it. Each seat
  // then has 8 pawns left and a score of 9 - 8 = 1.
  v = t.Shot({2, 0});  // black's own and a white
  EXPECT_TRUE(v.keepsTurn);
  EXPECT_FALSE(v.foul);
  EXPECT_EQ(t.rules.CurrentPlayerID(), 1);
  EXPECT_EQ(t.rules.Seat(1).score, 1);
  EXPECT_EQ(t.rules.Seat(0).score, 1) << "the white potted by black counts for white";

  v = t.Shot({1});  // only white
  EXPECT_FALSE(v.keepsTurn);
  EXPECT_TRUE(v.returnedPawns.empty()) << "no penalty";
  EXPECT_EQ(t.rules.CurrentPlayerID(), 0);
}

TEST(CarromTurns, SeatsAreComputersByGameType) {
  // Seat 0 is a computer just in AI_VS_AI, while seat 1 is one in both types that involve a
  // computer.
  const struct { CarromGameType type; bool ai0, ai1; } cases[] = {
      {CarromGameType::VS_AI, false, true},
      {CarromGameType::PVP, false, false},
      {CarromGameType::AI_VS_AI, true, true}};
  for (const auto& c : cases) {
    Table t(c.type);
    EXPECT_EQ(t.rules.Seat(0).mIsAI, c.ai0);
    EXPECT_EQ(t.rules.Seat(1).mIsAI, c.ai1);
  }
}

TEST(CarromRed, CoveredOnTheNextShotOrReturnedWhenTheCoverFails) {
  Table t;
  auto v = t.Shot({RED_PAWN_ID});
  EXPECT_TRUE(v.redPotted);
  EXPECT_TRUE(v.keepsTurn);
  EXPECT_EQ(t.rules.RedStatus(), RedCoverType::PENDING);
  v = t.Shot({0});
  EXPECT_TRUE(v.redCovered);
  EXPECT_TRUE(v.keepsTurn);
  EXPECT_EQ(t.rules.RedStatus(), RedCoverType::COVERED);
  EXPECT_TRUE(t.rules.Seat(0).mIsRedCovered);
  // One potted white and the covered red: 9 - 8 + 1 = 2.
  EXPECT_EQ(t.rules.Seat(0).score, 2);

  Table f;
  v = f.Shot({RED_PAWN_ID, 0});
  EXPECT_TRUE(v.redPotted) << "an own pawn with the red does not cover it";
  EXPECT_EQ(f.rules.RedStatus(), RedCoverType::PENDING);
  // Seat 0 is still shooting, since potting the red kept its turn. A black pawn is no cover for
  // white, so the red comes back, while white 0 from the shot before stays down.
  v = f.Shot({2});  // only black: the cover fails
  EXPECT_TRUE(v.redCoverFailed);
  EXPECT_FALSE(v.keepsTurn);
  EXPECT_EQ(v.returnedPawns, std::vector<int>{RED_PAWN_ID});
  EXPECT_EQ(f.rules.RedStatus(), RedCoverType::NOT_COVERED);
  EXPECT_FALSE(f.rules.GetAllPawns()[RED_PAWN_ID].mIsPot);
  EXPECT_EQ(f.rules.GetAllPawns()[RED_PAWN_ID].position, (Vector2{0, 0})) << "the centre was free";
  EXPECT_EQ(f.rules.CurrentPlayerID(), 1);
}

TEST(CarromRed, AReturnedRedTakesTheFirstFreeSpotFromTheCentreDown) {
  const struct { int blockedDownTo; Vector2 expected; } cases[] = {
      {17, {0, 0}},       // nothing blocked: the centre spot 16
      {16, {0, -1}},      // spot 15
      {15, {0, -2}},      // spot 14
      {0, {0, 0}},        // every spot taken: the centre all the same
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.blockedDownTo);
    Table t;
    // Pawn 0 goes down with the red, which leaves 17 pawns in play: just enough to cover the 17
    // spots from 16 down to 0 in the last case.
    t.Shot({RED_PAWN_ID, 0});
    const auto spots = t.rules.StartSpots();
    // The pawns in play rolled away, and some onto the spots from 16 down.
    int spot = 16;
    for (int id = 1; id < PAWN_COUNT; ++id) {
      if (id == RED_PAWN_ID) continue;
      const bool block = spot >= c.blockedDownTo;
      // For blockedDownTo 15, pawn 1 takes spot 16 and pawn 2 takes spot 15; the others go far off
      // the table to x = 40 + id. The returned red then finds spot 14 free.
      t.rules.SetPawnPosition(id, block ? spots[spot--].position : Vector2{40.0f + id, 0});
    }
    // An empty shot fails the pending cover, and that is what puts the red back.
    auto v = t.Shot({});
    ASSERT_TRUE(v.redCoverFailed);
    EXPECT_EQ(t.rules.GetAllPawns()[RED_PAWN_ID].position, c.expected);
  }
}

TEST(CarromFouls, PottedStrikerReturnsTheRedAndTheLowestOwnPawnAndPassesTheTurn) {
  Table t;
  t.Shot({});        // white: nothing
  t.Shot({2});       // black pots
  t.Shot({});        // black: nothing
  // Pawn 4 is potted before pawn 1, so the return of 1 shows that the choice goes by id and not by
  // the order of potting.
  t.Sink({4, 1});    // whites sunk earlier by black's shots
  auto v = t.Shot({RED_PAWN_ID}, true);
  EXPECT_TRUE(v.foul);
  EXPECT_TRUE(v.strikerReturned);
  EXPECT_FALSE(v.redPotted);
  EXPECT_EQ(v.returnedPawns, (std::vector<int>{RED_PAWN_ID, 1})) << "the red, then the lowest white";
  EXPECT_FALSE(t.rules.StrikerPotted());
  EXPECT_EQ(t.rules.RedStatus(), RedCoverType::NOT_COVERED);
  EXPECT_EQ(t.rules.CurrentPlayerID(), 1);
  EXPECT_TRUE(t.rules.GetAllPawns()[4].mIsPot);
}

TEST(CarromFouls, ClearingAColourBeforeTheRedIsCoveredReturnsPawns) {
  // The red and the shooter's last pawn together: the red and two own pawns come back.
  Table a;
  auto whites = a.Ids(PawnType::WHITE);
  const int last = whites.back();
  whites.pop_back();
  // Eight whites are down already, so the next shot clears the colour while the red is still
  // uncovered. Two whites come back, which leaves seat 0 with 2 to pot.
  a.Sink(whites);
  auto v = a.Shot({RED_PAWN_ID, last});
  EXPECT_TRUE(v.foul);
  EXPECT_EQ(v.returnedPawns.size(), 3u);
  EXPECT_EQ(v.returnedPawns[0], RED_PAWN_ID);
  EXPECT_EQ(a.rules.Seat(0).mPawnLeft, 2);
  EXPECT_EQ(a.rules.CurrentPlayerID(), 1);

  // The opponent's last pawn: one of theirs and one of the shooter's come back.
  Table b;
  b.Sink(b.Ids(PawnType::BLACK));
  b.Sink({0});
  v = b.Shot({});
  EXPECT_TRUE(v.foul);
  // Black 2 and white 0 are the lowest potted ids of their colours, and the opponent's pawn is put
  // back first.
  EXPECT_EQ(v.returnedPawns, (std::vector<int>{2, 0}));
  EXPECT_EQ(b.rules.Seat(1).mPawnLeft, 1);
  EXPECT_FALSE(b.rules.IsGameOver());
}

TEST(CarromWin, DecidedOnceAfterTheCoverByWhichColourCleared) {
  const struct {
    const char* name;
    bool shooterCovers;  // else the opponent covered the red before
    bool clearOwn, clearTheirs;
    int winner;
  } cases[] = {
      {"own colour cleared wins", true, true, false, 0},
      {"opponent's colour cleared loses", true, false, true, 1},
      {"both cleared, shooter covered", true, true, true, 0},
      {"both cleared, the other side covered", false, true, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Table t;
    // Both branches end with seat 0 to shoot and the red covered; they differ in which seat
    // covered it. In the second, white misses, black pots the red, covers it with pawn 2 and then
    // misses.
    if (c.shooterCovers) {
      t.Shot({RED_PAWN_ID});
      t.Shot({0});
      t.Shot({});  // white's turn goes on until it misses
      t.Shot({});  // black misses
    } else {
      t.Shot({});
      t.Shot({RED_PAWN_ID});
      t.Shot({2});
      t.Shot({});
    }
    ASSERT_EQ(t.rules.CurrentPlayerID(), 0);
    ASSERT_EQ(t.rules.RedStatus(), RedCoverType::COVERED);
    std::vector<int> last;
    auto own = t.Ids(PawnType::WHITE), theirs = t.Ids(PawnType::BLACK);
    // The highest id is held back for the final shot and the rest of the colour is sunk before it.
    if (c.clearOwn) { last.push_back(own.back()); own.pop_back(); t.Sink(own); }
    if (c.clearTheirs) { last.push_back(theirs.back()); theirs.pop_back(); t.Sink(theirs); }
    for (int id : last) t.rules.Pot(id);
    // OnStrikeEnd is called directly instead of through Shot, because the result of the TakeTurn
    // that follows is checked below.
    auto v = t.rules.OnStrikeEnd();
    EXPECT_TRUE(v.gameOver);
    EXPECT_FALSE(v.keepsTurn);
    EXPECT_EQ(v.winner, c.winner);
    EXPECT_TRUE(t.rules.IsGameOver());
    EXPECT_FALSE(t.rules.TakeTurn()) << "no turn after the end";
  }
}

TEST(CarromWin, CoverOnTheLastPawnEndsTheMatchAndAPottedStrikerOnlyFouls) {
  Table t;
  t.Shot({RED_PAWN_ID});
  auto whites = t.Ids(PawnType::WHITE);
  const int last = whites.back();
  whites.pop_back();
  t.Sink(whites);
  auto v = t.Shot({last});
  EXPECT_TRUE(v.redCoveredAtEnd);
  EXPECT_FALSE(v.redCovered);
  EXPECT_TRUE(v.gameOver);
  EXPECT_EQ(v.winner, 0);
  // All nine whites and the covered red give the highest score a seat can reach: 9 - 0 + 1.
  EXPECT_EQ(t.rules.Seat(0).score, 10);

  Table s;
  s.Shot({RED_PAWN_ID});
  s.Shot({0});
  auto rest = s.Ids(PawnType::WHITE);
  s.Sink(rest);
  // White is cleared and the red is covered, which would win, but the potted striker turns the
  // shot into a foul: one white comes back and the turn passes.
  v = s.Shot({}, true);
  EXPECT_TRUE(v.foul);
  EXPECT_FALSE(v.gameOver) << "the match goes on";
  EXPECT_EQ(v.returnedPawns.size(), 1u) << "the covered red stays down";
  EXPECT_FALSE(s.rules.IsGameOver());
  EXPECT_EQ(s.rules.CurrentPlayerID(), 1);
}

TEST(CarromScores, CountPottedOwnPawnsAndTheCoveredRed) {
  Table t;
  t.Shot({RED_PAWN_ID});
  t.Shot({0});
  t.Sink({1, 4, 5, 10, 11});
  t.Shot({});
  EXPECT_EQ(t.rules.Seat(0).mPawnLeft, 3);
  // Six whites are down, pawn 0 and the five sunk here, so the score is 9 - 3 + 1 = 7.
  EXPECT_EQ(t.rules.Seat(0).score, 7);
}

TEST(CarromPots, APawnReturnedWhileSinkingStaysInPlaySoTheMatchCanEnd) {
  Table t;
  t.Sink({0});
  t.Shot({}, true);  // foul: white 0 comes back while its sinking has not finished
  // The foul has already put pawn 0 back, so this late call must leave it dynamic and in play;
  // otherwise it would lie on the table without physics and could not be potted again.
  t.rules.DisablePhysics(0);  // the sinking ends late
  EXPECT_TRUE(t.rules.GetAllPawns()[0].physicsEnabled);
  EXPECT_TRUE(t.rules.IsCollidingAt(t.rules.GetAllPawns()[0].position, 0.1f));
}

TEST(CarromBaseline, SearchWalksOutFromThePreferredPlaceWithinTheBounds) {
  Table t;
  const float y = -3.3f;
  bool found = false;
  auto p = t.rules.SearchForValidStrikerPosition(y, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(p, (Vector2{0, y})) << "the middle of a free baseline";

  t.rules.SetPawnPosition(0, {0, y});
  p = t.rules.SearchForValidStrikerPosition(y, found);
  EXPECT_TRUE(found);
  EXPECT_GE(std::fabs(p.x), t.rules.StrikerTouchThreshold() - 1e-4f);
  // The search moves in steps of 0.05, so the first free place lies at most one step past the
  // touch threshold.
  EXPECT_LT(std::fabs(p.x), t.rules.StrikerTouchThreshold() + 0.06f) << "the nearest free place";
  EXPECT_GT(p.x, 0) << "the right side is tried first";

  p = t.rules.SearchForValidStrikerPosition(y, found, -1.0f, 2.0f, 9.0f);
  EXPECT_EQ(p.x, 2.0f) << "the preferred x is held to the bounds";
  p = t.rules.SearchForValidStrikerPosition(y, found, 1.5f, -1.0f, 0.0f);
  EXPECT_TRUE(std::isfinite(p.x)) << "crossed bounds stay defined";
  p = t.rules.SearchForValidStrikerPosition(y, found, {}, {}, std::numeric_limits<float>::infinity());
  EXPECT_TRUE(found);
  // An infinite preference is held to the right end of the baseline, the mirror of boundaryLeft at
  // -3.5.
  EXPECT_EQ(p.x, 3.5f);
  // NaN compares false with both bounds, so holding it to them is not enough; the search still has
  // to return a finite place.
  p = t.rules.SearchForValidStrikerPosition(y, found, {}, {}, std::nanf(""));
  EXPECT_TRUE(found);
  EXPECT_TRUE(std::isfinite(p.x));

  // Every place covered: the middle, reported as not found.
  for (int id = 0; id < PAWN_COUNT; ++id) t.rules.SetPawnPosition(id, {-3.6f + 0.4f * id, y});
  engine::LogCapture log;
  p = t.rules.SearchForValidStrikerPosition(y, found);
  EXPECT_FALSE(found);
  EXPECT_EQ(p, (Vector2{0, y}));
  EXPECT_TRUE(log.Contains("returning default value"));
  // Ids run from 0 to 18, so 19 is the first one past the end.
  EXPECT_EQ(t.rules.GetPawnViaId(19), nullptr);
  EXPECT_TRUE(log.Contains("cant find pawn id :: 19"));
}

TEST(CarromTicker, FiresOnceAfterItsTimeAndMayBeRearmedFromItsCallback) {
  Ticker ticker;
  int runs = 0;
  ticker.SetFrequency(0.5f);
  ticker.QueAction([&] {
    ++runs;
    // Execute clears the stored callback and resets the timer before it runs its copy. A callback
    // may therefore store a successor and start the timer again without either being wiped
    // afterwards.
    ticker.QueAction([&] { runs += 10; });
    ticker.Start();
  });
  ticker.Start();
  ticker.UpdateTick(0.5f);
  EXPECT_FALSE(ticker.HasEnoughTimePassed()) << "strictly more than the frequency";
  ticker.UpdateTick(0.01f);
  ASSERT_TRUE(ticker.HasEnoughTimePassed());
  ticker.Execute(false);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(ticker.IsRunning()) << "re-armed by its callback";
  EXPECT_FALSE(ticker.HasEnoughTimePassed());
  // Execute does not look at the elapsed time; that check is the owner's. The second callback adds
  // 10 to the first one's 1 and stores no successor.
  ticker.Execute(false);
  EXPECT_EQ(runs, 11);
  ticker.Execute(false);
  EXPECT_EQ(runs, 11) << "nothing stored: nothing runs";
}

}  // namespace
}  // namespace CARROM
