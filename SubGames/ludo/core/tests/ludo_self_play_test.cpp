/*
 * Plays seeded bot matches from the first roll to the end and checks the match state after every
 * turn. PlayToEnd drives one match, passes each MoveResult to CheckInvariants and records the
 * kills and the finishing order, which the test then compares with the ranking. The checks use
 * ASSERT macros, which leave only the function they stand in, so each caller must look for a fatal
 * failure itself before going on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "SubGames/ludo/core/tests/ludo_test_util.h"
#include "engine/core/log.h"

namespace {

using namespace ludo_test;

// Where a route of `steps` from `seat`'s start ends.
int RoutePoint(const BoardLayout& b, int seat, int steps) {
  // Steps 0 to 50 lie on the ring and wrap at 52: with a start of 40, 20 steps give 60 % 52 = 8.
  // Step 51 is the first home point, so step 56 is home + 5, where CheckInvariants expects
  // finished pawns.
  const SeatPoints& s = b.seats[seat];
  if (steps <= 50) return (s.start + steps) % BoardLayout::kRing;
  return s.home + steps - 51;
}

// Everything that must hold between two moves, whatever the dice did.
void CheckInvariants(const Match& m, const MoveResult& last, const std::string& where) {
  const BoardLayout& b = m.layout();
  // A pawn id listed twice in m.pawns collapses in the set, so the size comparison catches
  // duplicates.
  std::set<int> onBoard(m.pawns.begin(), m.pawns.end());
  ASSERT_EQ(onBoard.size(), m.pawns.size()) << where;
  for (int pos = 0; pos < kSeats; ++pos) {
    const SeatData& seat = m.allPlayer[pos];
    // A negative lineUpSeat marks a seat that takes no part in this match, so its pawns are not
    // checked.
    if (seat.lineUpSeat < 0) continue;
    int base = 0, running = 0, home = 0;
    for (int i = 0; i < kPawnsPerSeat; ++i) {
      const PawnData& p = m.pawnData[pos * kPawnsPerSeat + i];
      ASSERT_EQ(p.DueMoveCount, p.moveLimit - p.totalMoveCounter) << where;
      // Counted before the status is known, so pointIndex must be a valid index even for a pawn in
      // its base.
      const int onPoint = static_cast<int>(std::count(m.points[p.pointIndex].begin(), m.points[p.pointIndex].end(), p.id));
      switch (p.mStatus) {
        case PawnStatus::DEATH:
          ++base;
          ASSERT_EQ(p.totalMoveCounter, 0) << where;
          ASSERT_EQ(onPoint, 0) << where << " base pawn on a point";
          break;
        case PawnStatus::RUN:
          ++running;
          // Strictly less: a pawn that has used up its moveLimit must already be HOME, not RUN.
          ASSERT_LT(p.totalMoveCounter, p.moveLimit) << where;
          ASSERT_EQ(p.pointIndex, RoutePoint(b, pos, p.totalMoveCounter)) << where << " pawn off its route";
          ASSERT_EQ(onPoint, 1) << where;
          break;
        case PawnStatus::HOME:
          ++home;
          ASSERT_EQ(p.pointIndex, b.seats[pos].home + 5) << where;
          ASSERT_FALSE(onBoard.count(p.id)) << where;
          break;
      }
      if (p.mStatus != PawnStatus::HOME) {
        ASSERT_TRUE(onBoard.count(p.id)) << where;
      }
    }
    ASSERT_EQ(base + running + home, kPawnsPerSeat) << where;
    // The seat's own list keeps base and running pawns and drops those that came home.
    ASSERT_EQ(static_cast<int>(seat.pawns.size()), base + running) << where;
    if (home == kPawnsPerSeat) {
      ASSERT_GT(seat.place, 0) << where << " finished seat not ranked";
    }
  }
  // A mover never ends beside one lone pawn of another colour on a plain point: that pawn dies.
  if (last.pawn >= 0 && !last.reachedHome) {
    // A negative last.pawn means the turn moved nothing. Only a stack of exactly two is judged,
    // and star points are exempt because colours may share them.
    const int at = m.pawnData[last.pawn].pointIndex;
    const auto& here = m.points[at];
    if (!b.IsStar(at) && here.size() == 2) {
      ASSERT_EQ(m.pawnData[here[0]].mColorType, m.pawnData[here[1]].mColorType) << where << " survived beside a killer";
    }
  }
  if (last.victim >= 0) {
    ASSERT_EQ(m.pawnData[last.victim].mStatus, PawnStatus::DEATH) << where;
  }
}

struct Outcome {
  int turns = 0;
  int kills = 0;
  std::vector<int> finishedInPlay;  // seats in the order their last pawn came home
};

Outcome PlayToEnd(Match& m, const std::string& name) {
  Outcome o;
  while (!m.isGameOver) {
    const MoveResult r = AutoPlayTurn(m);
    o.kills += r.victim >= 0;
    // Pawn ids run seat by seat, so the division gives the seat: with four pawns each, pawn 9
    // belongs to seat 2.
    if (r.seatFinished) o.finishedInPlay.push_back(r.pawn / kPawnsPerSeat);
    CheckInvariants(m, r, name + " turn " + std::to_string(o.turns));
    if (::testing::Test::HasFatalFailure()) return o;
    // A cap that turns an endless match into a failure instead of a hanging test.
    if (++o.turns > 20000) {
      ADD_FAILURE() << name << " never ended";
      return o;
    }
  }
  return o;
}

TEST(LudoSelfPlay, SeededBotMatchesForTwoThreeAndFourSeatsRunToTheirEnd) {
  engine::Log::SetFilter(engine::LogLevel::Error);
  int kills = 0, matches = 0;
  for (GameType type : {GameType::AI_VS_AI, GameType::PVP, GameType::COMPUTER}) {
    for (int seats = 2; seats <= 4; ++seats) {
      // Three game types, three seat counts and 60 seeds make 540 matches. Adding the seat count
      // to the multiplied seed gives each seat count its own dice; the three game types share
      // theirs.
      for (uint32_t seed = 1; seed <= 60; ++seed) {
        // The script stays empty, so every draw comes from the generator. The match's copy of the
        // range shares that generator through the pointer, and a new one per match keeps each
        // match repeatable on its own.
        ScriptedRange r;
        *r.rng = std::mt19937(seed * 7919 + seats);
        Match m = MakeMatch(type, seats, r);
        const std::string name =
            std::string(ToString(type)) + " " + std::to_string(seats) + " seats seed " + std::to_string(seed);
        const Outcome o = PlayToEnd(m, name);
        if (HasFatalFailure()) return;
        kills += o.kills;
        ++matches;
        ASSERT_TRUE(m.isGameOver) << name;
        // Every seat ranked once; those that brought every pawn home lead, in finishing order.
        std::vector<int> ranks = m.RankList();
        ASSERT_EQ(static_cast<int>(ranks.size()), seats) << name;
        std::vector<int> sorted = ranks;
        std::sort(sorted.begin(), sorted.end());
        // Sorted ranks equal to 0, 1, 2 and so on prove that no seat is missing or listed twice.
        for (int i = 0; i < seats; ++i) ASSERT_EQ(sorted[i], i) << name;
        ASSERT_TRUE(std::equal(o.finishedInPlay.begin(), o.finishedInPlay.end(), m.winerList.begin())) << name;
        if (type == GameType::COMPUTER) {
          // Against the computer the match may stop as soon as seat 0, the person, is home;
          // otherwise it runs until one seat is left.
          const bool personFinished = std::count(o.finishedInPlay.begin(), o.finishedInPlay.end(), 0) == 1;
          ASSERT_TRUE(personFinished || static_cast<int>(o.finishedInPlay.size()) == seats - 1) << name;
          ASSERT_EQ(m.isClientWiner, m.winerList.front() == 0) << name;
        } else {
          // The last seat is ranked without bringing its pawns home, so one finish fewer than the
          // seats is expected.
          ASSERT_EQ(static_cast<int>(o.finishedInPlay.size()), seats - 1) << name;
        }
      }
    }
  }
  // Bots chase and kill: matches without a single kill would mean the kill never fires.
  EXPECT_GT(kills, matches);
}

}  // namespace
