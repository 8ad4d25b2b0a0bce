/*
 * Checks the match rules from seat colours and board layout through set-up, turns, moves and kills
 * to finishing and ranking. Most tests put pawns in place with Place and Finish, set
 * currentPlayerIndex to the seat they want, then follow a turn's order: Roll, PawnMove,
 * NextPlayer. Roll gives true when the turn passes without a move, so a test that goes on to move
 * a pawn first asserts false. Place counts steps from the seat's own start, and StepsTo converts a
 * ring point into those steps.
 */
#include <gtest/gtest.h>

#include "SubGames/ludo/core/tests/ludo_test_util.h"

namespace {

using namespace ludo_test;
using C = ColorType;

TEST(LudoSeatColours, FollowTheTableForEveryClientColour) {
  struct Case {
    int client;
    std::array<C, 4> colours;
  };
  // Colours are listed by board position. The values 4 and -1 share the fallback order, which
  // differs from the row for 0 although both begin with RED.
  const Case cases[] = {
      {0, {C::RED, C::GREEN, C::YELLOW, C::BLUE}},    {1, {C::YELLOW, C::GREEN, C::RED, C::BLUE}},
      {2, {C::GREEN, C::RED, C::BLUE, C::YELLOW}},    {3, {C::BLUE, C::YELLOW, C::GREEN, C::RED}},
      {4, {C::RED, C::YELLOW, C::BLUE, C::GREEN}},    {-1, {C::RED, C::YELLOW, C::BLUE, C::GREEN}},
  };
  for (const Case& c : cases) EXPECT_EQ(GetBoardColorType(c.client), c.colours) << "client colour " << c.client;
}

TEST(LudoBoardLayout, ClassicBoardHasStartsEndsHomesAndStars) {
  const BoardLayout b = BoardLayout::Classic();
  EXPECT_EQ(b.Problem(), "");
  // 52 ring points plus four columns of six.
  EXPECT_EQ(b.pointCount, 76);
  const int starts[] = {0, 13, 26, 39};
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(b.seats[s].start, starts[s]);
    // The end lies 50 steps past the start, so a seat turns off before the ring point just behind
    // its start: 13 + 50 wraps to 11.
    EXPECT_EQ(b.seats[s].end, (starts[s] + 50) % 52);
    EXPECT_EQ(b.seats[s].home, 52 + 6 * s);
  }
  std::vector<int> stars;
  for (int i = 0; i < b.pointCount; ++i)
    if (b.IsStar(i)) stars.push_back(i);
  EXPECT_EQ(stars, (std::vector<int>{0, 8, 13, 21, 26, 34, 39, 47}));
}

TEST(LudoBoardLayout, ReportsBoardsOnWhichARouteCannotBeWalked) {
  BoardLayout endWrong = BoardLayout::Classic();
  // The seat starting at 13 must end at 11.
  endWrong.seats[1].end = 12;
  BoardLayout columnOff = BoardLayout::Classic();
  // Six points from 72 would run to 77, past the last point, 75.
  columnOff.seats[3].home = 72;
  BoardLayout shared = BoardLayout::Classic();
  // Starts at 60, inside the column 58 to 63 of seat 1.
  shared.seats[2].home = shared.seats[1].home + 2;
  BoardLayout startOff = BoardLayout::Classic();
  // Beyond the ring, whose points are 0 to 51.
  startOff.seats[0].start = 60;
  for (const BoardLayout* b : {&endWrong, &columnOff, &shared, &startOff}) EXPECT_NE(b->Problem(), "");
}

TEST(LudoSetUp, SeatsPositionsTypesAndLineUp) {
  struct Case {
    GameType type;
    int seats;
    std::vector<int> positions;
    std::vector<PlayerType> types;
  };
  const auto H = PlayerType::CLIENT, A = PlayerType::AI;
  // Two seats sit opposite each other, so position 2 is line-up seat 1 there but line-up seat 2
  // with three or four seats. In a COMPUTER match only the first seat is a person.
  const Case cases[] = {
      {GameType::COMPUTER, 2, {0, 2}, {H, A}},
      {GameType::COMPUTER, 3, {0, 1, 2}, {H, A, A}},
      {GameType::PVP, 4, {0, 1, 2, 3}, {H, H, H, H}},
      {GameType::AI_VS_AI, 2, {0, 2}, {A, A}},
  };
  for (const Case& c : cases) {
    Match m = MakeMatch(c.type, c.seats);
    ASSERT_EQ(m.players, c.positions);
    for (size_t i = 0; i < c.positions.size(); ++i) {
      const SeatData& s = m.allPlayer[c.positions[i]];
      EXPECT_EQ(s.mPlayerType, c.types[i]);
      EXPECT_EQ(s.lineUpSeat, static_cast<int>(i));
      EXPECT_EQ(s.pawns.size(), 4u);
      EXPECT_GE(s.noSixCounterLimit, 2);
      EXPECT_LE(s.noSixCounterLimit, 4);
    }
    EXPECT_EQ(m.pawns.size(), 4 * c.positions.size());
    // Set-up happens once: a second colour choice adds nothing.
    m.SetPlayerColor(0);
    EXPECT_EQ(m.pawns.size(), 4 * c.positions.size());
  }
  Match two = MakeMatch(GameType::COMPUTER, 2);
  EXPECT_EQ(two.allPlayer[0].mColorTpye, C::RED);
  EXPECT_EQ(two.allPlayer[2].mColorTpye, C::YELLOW);
}

TEST(LudoTurn, SixTakesAPawnOutOfTheBaseWithoutAStepAndRollsAgain) {
  Match m = MakeMatch(GameType::COMPUTER, 2);
  ASSERT_FALSE(Roll(m, 6));
  EXPECT_EQ(m.CurrentSeat().playablePawns.size(), 4u);
  const MoveResult r = m.PawnMove(PawnOf(0, 2));
  const PawnData& p = m.pawnData[PawnOf(0, 2)];
  EXPECT_TRUE(r.leftBase);
  EXPECT_EQ(p.mStatus, PawnStatus::RUN);
  EXPECT_EQ(p.pointIndex, 0);
  // The six is spent on leaving the base, so the pawn stands on its start with the full route
  // ahead.
  EXPECT_EQ(p.totalMoveCounter, 0);
  EXPECT_TRUE(p.isSafePoint);
  EXPECT_EQ(m.againTurnCounter, 1);
  m.NextPlayer();
  EXPECT_EQ(m.currentPlayerIndex, 0);
  // Any other roll cannot leave the base.
  Match n = MakeMatch(GameType::COMPUTER, 2);
  EXPECT_TRUE(Roll(n, 5));
  n.NextPlayer();
  EXPECT_EQ(n.currentPlayerIndex, 1);
}

TEST(LudoTurn, ThirdSixInARowPassesTheTurnAndZeroesTheSixCount) {
  Match m = MakeMatch(GameType::PVP, 2);
  // A running pawn gives both sixes a move and makes the distance countable: 3 + 6 + 6 = 15. The
  // third six must add nothing.
  Place(m, PawnOf(0, 0), 3);
  for (int i = 0; i < 2; ++i) {
    ASSERT_FALSE(Roll(m, 6));
    m.PawnMove(PawnOf(0, 0));
    m.NextPlayer();
    ASSERT_EQ(m.currentPlayerIndex, 0);
  }
  EXPECT_TRUE(Roll(m, 6));
  EXPECT_EQ(m.againTurnCounter, 0);
  EXPECT_EQ(m.pawnData[PawnOf(0, 0)].totalMoveCounter, 15);
  m.NextPlayer();
  EXPECT_EQ(m.currentPlayerIndex, 1);
  EXPECT_EQ(m.allPlayer[0].sixDiceCounter, 0);
}

TEST(LudoTurn, APawnNearTheEndCannotUseATooLargeRoll) {
  Match m = MakeMatch(GameType::PVP, 2);
  // With no pawn left in the base, a six has no other use and the turn must pass.
  for (int i = 1; i < 4; ++i) Finish(m, PawnOf(0, i));
  Place(m, PawnOf(0, 0), 53);  // three steps to go
  for (int roll : {4, 5, 6}) {
    m.currentPlayerIndex = 0;
    m.allPlayer[0].sixDiceCounter = 0;
    EXPECT_TRUE(Roll(m, roll)) << roll;
    // Holds for the 6 as well: a six that cannot be played earns no extra turn.
    EXPECT_EQ(m.againTurnCounter, 0);
  }
  m.currentPlayerIndex = 0;
  EXPECT_FALSE(Roll(m, 3));
  const MoveResult r = m.PawnMove(PawnOf(0, 0));
  EXPECT_TRUE(r.reachedHome);
  // 53 + 3 makes the full 56 steps, which end on the last point of the column that begins at 52.
  EXPECT_EQ(m.pawnData[PawnOf(0, 0)].pointIndex, 57);
}

TEST(LudoMove, WrapsFromTheLastRingPointAndTurnsIntoTheColumnAfterTheEndPoint) {
  Match m = MakeMatch(GameType::PVP, 4);
  m.currentPlayerIndex = 1;  // TopLeft starts at 13, ends at 11
  Place(m, PawnOf(1, 0), StepsTo(m, 1, 50));
  ASSERT_FALSE(Roll(m, 4));
  MoveResult r = m.PawnMove(PawnOf(1, 0));
  EXPECT_EQ(r.path, (std::vector<int>{51, 0, 1, 2}));
  Place(m, PawnOf(1, 1), 48);  // on point 9
  m.currentPlayerIndex = 1;
  ASSERT_FALSE(Roll(m, 5));
  r = m.PawnMove(PawnOf(1, 1));
  // Step 50 is the end point 11, and step 51 is the first column point, 58; the ring point 12 is
  // never stepped on.
  EXPECT_EQ(r.path, (std::vector<int>{10, 11, 58, 59, 60}));
  EXPECT_EQ(m.pawnData[PawnOf(1, 1)].totalMoveCounter, 53);
  // At 53 steps three remain, and the pawn began the move with eight to go, so this is its first
  // time within the last five.
  EXPECT_TRUE(r.enteredSafeArea);
  EXPECT_TRUE(m.pawnData[PawnOf(1, 1)].IsSafeArea);
}

TEST(LudoKill, OnlyALoneOpponentOnAPlainPointIsKilled) {
  struct Case {
    const char* what;
    std::vector<int> opponentsAt;  // ring points of TopRight pawns
    std::vector<int> ownAt;        // ring points of other BottomLeft pawns
    int target;
    bool kills;
  };
  const Case cases[] = {
      {"lone opponent on a plain point", {5}, {}, 5, true},
      {"opponent on a star point", {8}, {}, 8, false},
      {"two pawns of one opponent", {5, 5}, {}, 5, false},
      {"own pawn already there", {}, {5}, 5, false},
  };
  for (const Case& c : cases) {
    Match m = MakeMatch(GameType::PVP, 2);
    for (size_t i = 0; i < c.opponentsAt.size(); ++i) Place(m, PawnOf(2, i), StepsTo(m, 2, c.opponentsAt[i]));
    // Numbered from 1 because pawn 0 is the one that moves.
    for (size_t i = 0; i < c.ownAt.size(); ++i) Place(m, PawnOf(0, 1 + i), c.ownAt[i]);
    Place(m, PawnOf(0, 0), c.target - 3);
    ASSERT_FALSE(Roll(m, 3)) << c.what;
    const MoveResult r = m.PawnMove(PawnOf(0, 0));
    EXPECT_EQ(r.victim >= 0, c.kills) << c.what;
    // A kill earns another turn; landing beside other pawns, or on a star, earns none.
    EXPECT_EQ(m.againTurnCounter, c.kills ? 1 : 0) << c.what;
  }
}

TEST(LudoKill, VictimWalksBackToItsStartAndRestsInItsBase) {
  Match m = MakeMatch(GameType::PVP, 2);
  Place(m, PawnOf(2, 0), StepsTo(m, 2, 30));  // four steps out of TopRight's start at 26
  Place(m, PawnOf(0, 0), 27);
  ASSERT_FALSE(Roll(m, 3));
  const MoveResult r = m.PawnMove(PawnOf(0, 0));
  ASSERT_EQ(r.victim, PawnOf(2, 0));
  EXPECT_EQ(r.victimSteps, 4);
  // The walk leaves out the point of the kill, 30, and includes the start.
  EXPECT_EQ(r.victimBackPath, (std::vector<int>{29, 28, 27, 26}));
  const PawnData& v = m.pawnData[PawnOf(2, 0)];
  EXPECT_EQ(v.mStatus, PawnStatus::DEATH);
  EXPECT_EQ(v.totalMoveCounter, 0);
  EXPECT_EQ(v.pointIndex, 26);
  // The killer takes the point alone, so the victim must have been removed from it.
  EXPECT_EQ(m.points[30], (std::vector<int>{PawnOf(0, 0)}));
  m.NextPlayer();
  EXPECT_EQ(m.currentPlayerIndex, 0) << "the killer plays again";
}

TEST(LudoFinish, LastPawnHomeFinishesTheSeatWithoutAnExtraTurn) {
  Match m = MakeMatch(GameType::PVP, 3);
  m.currentPlayerIndex = 1;  // TopLeft
  for (int i = 1; i < 4; ++i) Finish(m, PawnOf(1, i));
  Place(m, PawnOf(1, 0), 54);
  ASSERT_FALSE(Roll(m, 2));
  const MoveResult r = m.PawnMove(PawnOf(1, 0));
  EXPECT_TRUE(r.seatFinished);
  // Two seats are still playing, so a PVP match goes on.
  EXPECT_FALSE(r.gameOver);
  EXPECT_EQ(m.winerList, (std::vector<int>{1}));
  EXPECT_EQ(m.allPlayer[1].place, 1);
  m.NextPlayer();
  EXPECT_EQ(m.players, (std::vector<int>{0, 2}));
  // Removing position 1 moves position 2 into its index, so the index must stay put; stepping it
  // on would skip a seat.
  EXPECT_EQ(m.players[m.currentPlayerIndex], 2) << "the seat after the finished one plays next";
}

TEST(LudoFinish, PawnHomeWithPawnsLeftGivesAnExtraTurn) {
  Match m = MakeMatch(GameType::PVP, 2);
  Place(m, PawnOf(0, 0), 54);
  ASSERT_FALSE(Roll(m, 2));
  m.PawnMove(PawnOf(0, 0));
  EXPECT_EQ(m.againTurnCounter, 1);
  // A pawn that gets home leaves the seat's list; the three in the base remain.
  EXPECT_EQ(m.allPlayer[0].pawns.size(), 3u);
}

TEST(LudoFinish, FinishedLastSeatInTheOrderHandsTheTurnToTheFirst) {
  Match m = MakeMatch(GameType::PVP, 4);
  m.currentPlayerIndex = 3;
  for (int i = 1; i < 4; ++i) Finish(m, PawnOf(3, i));
  Place(m, PawnOf(3, 0), 55);
  ASSERT_FALSE(Roll(m, 1));
  m.PawnMove(PawnOf(3, 0));
  m.NextPlayer();
  // Index 3 no longer exists once the finished seat is gone from the list, so the turn wraps to 0.
  EXPECT_EQ(m.currentPlayerIndex, 0);
  EXPECT_EQ(m.players[0], 0);
}

// Brings seat `pos`'s last pawn home as the current seat.
void FinishSeat(Match& m, int pos) {
  // Looks the index up by position because the list shrinks as seats finish: once position 2 is
  // out, position 3 sits at index 2.
  for (size_t i = 0; i < m.players.size(); ++i)
    if (m.players[i] == pos) m.currentPlayerIndex = static_cast<int>(i);
  for (int i = 1; i < 4; ++i)
    if (m.pawnData[PawnOf(pos, i)].mStatus != PawnStatus::HOME) Finish(m, PawnOf(pos, i));
  // One step short of home, so the roll of 1 finishes the seat. NextPlayer then drops it from the
  // turn order, which later calls rely on.
  Place(m, PawnOf(pos, 0), 55);
  ASSERT_FALSE(Roll(m, 1));
  m.PawnMove(PawnOf(pos, 0));
  m.NextPlayer();
}

TEST(LudoComputerMatch, BotFinishingFirstDoesNotEndItAndThePersonLoses) {
  Match m = MakeMatch(GameType::COMPUTER, 4);
  FinishSeat(m, 2);
  EXPECT_FALSE(m.isGameOver);
  FinishSeat(m, 0);
  EXPECT_TRUE(m.isGameOver);
  // The person ended the match but came second, behind the bot at position 2.
  EXPECT_FALSE(m.isClientWiner);
  // The bots still playing follow the person in turn order.
  EXPECT_EQ(m.winerList, (std::vector<int>{2, 0, 1, 3}));
  EXPECT_EQ(m.ClientPlace(), 2);
}

TEST(LudoComputerMatch, PersonFinishingFirstWinsAtOnce) {
  Match m = MakeMatch(GameType::COMPUTER, 3);
  FinishSeat(m, 0);
  EXPECT_TRUE(m.isGameOver);
  EXPECT_TRUE(m.isClientWiner);
  // The bots are ranked without having finished, in turn order after the person.
  EXPECT_EQ(m.winerList, (std::vector<int>{0, 1, 2}));
}

TEST(LudoPvpMatch, RunsUntilOneSeatIsLeftWhichIsRankedLast) {
  Match m = MakeMatch(GameType::PVP, 3);
  FinishSeat(m, 0);
  EXPECT_FALSE(m.isGameOver);
  FinishSeat(m, 2);
  EXPECT_TRUE(m.isGameOver);
  // Position 1 never got home; being the last one left gives it the last place.
  EXPECT_EQ(m.winerList, (std::vector<int>{0, 2, 1}));
}

TEST(LudoRankList, HoldsLineUpSeatsNotColours) {
  // Four seats: positions 0..3 are line-up seats 0..3 and colours RED, GREEN, YELLOW, BLUE.
  Match four = MakeMatch(GameType::PVP, 4);
  FinishSeat(four, 2);  // YELLOW (colour 1) at TopRight, line-up seat 2
  FinishSeat(four, 1);  // GREEN (colour 2) at TopLeft, line-up seat 1
  FinishSeat(four, 3);
  // Position 0 never finishes and is added last. With four seats, line-up seats equal positions,
  // while colours would read 1, 2, 3, 0.
  EXPECT_EQ(four.RankList(), (std::vector<int>{2, 1, 3, 0}));
  // Two seats: TopRight is line-up seat 1.
  Match two = MakeMatch(GameType::PVP, 2);
  FinishSeat(two, 2);
  EXPECT_EQ(two.RankList(), (std::vector<int>{1, 0}));
}

TEST(LudoTurn, RollIsIgnoredUnlessAwaitedAndForcedValuesOutsideADieAreIgnored) {
  Match m = MakeMatch(GameType::PVP, 2);
  // No PlayerTurn has come before, so no roll is awaited.
  EXPECT_FALSE(m.DiceRollPass());
  m.PlayerTurn(2);
  // The roll is accepted, but 9 is not a die value, so the 2 given to PlayerTurn stands.
  EXPECT_TRUE(m.DiceRollPass(9));
  EXPECT_EQ(m.CurrentSeat().currentDiceNumber, 2);
  // One PlayerTurn allows one roll; the call above used it up.
  EXPECT_FALSE(m.DiceRollPass(5));
  m.PlayerTurn(2);
  EXPECT_TRUE(m.DiceRollPass(5));
  EXPECT_EQ(m.CurrentSeat().currentDiceNumber, 5);
}

}  // namespace
