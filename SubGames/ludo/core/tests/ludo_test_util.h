#pragma once
// Matches set up in a chosen position, with rolls and draws the test decides.

#include <deque>
#include <random>

#include "SubGames/ludo/core/ludo_match.h"

namespace ludo_test {

using namespace Ludo;

// Draws from a script of values first (each taken as is, if it is in range), then from a seeded
// generator.
struct ScriptedRange {
  std::shared_ptr<std::deque<int>> script = std::make_shared<std::deque<int>>();
  std::shared_ptr<std::mt19937> rng = std::make_shared<std::mt19937>(7);
  int operator()(int min, int max) const {
    if (!script->empty()) {
      const int v = script->front();
      script->pop_front();
      if (v >= min && v < max) return v;
    }
    return std::uniform_int_distribution<int>(min, max - 1)(*rng);
  }
};

inline Match MakeMatch(GameType type, int seats, ScriptedRange range = {}) {
  Match m(BoardLayout::Classic(), range);
  m.SetGameType(type);
  m.SetPlayerLimit(seats);
  m.SetPlayerColor(0);
  return m;
}

// Puts a pawn on the route `steps` steps from its start (0 = on the start point).
inline void Place(Match& m, int pawn, int steps) {
  PawnData& p = m.pawnData[pawn];
  for (auto& list : m.points) std::erase(list, pawn);
  p.mStatus = PawnStatus::RUN;
  p.pointIndex = p.startPointIndex;
  p.totalMoveCounter = 0;
  for (int i = 0; i < steps; ++i) {
    ++p.pointIndex;
    if (p.pointIndex == p.endPointIndex)
      p.pointIndex = p.homePointIndex;
    else if (p.pointIndex == BoardLayout::kRing)
      p.pointIndex = 0;
    ++p.totalMoveCounter;
  }
  p.DueMoveCount = p.moveLimit - p.totalMoveCounter;
  p.IsSafeArea = p.DueMoveCount <= 5;
  m.points[p.pointIndex].push_back(pawn);
}

// The number of steps that brings a pawn of `seat` to ring point `point`.
inline int StepsTo(const Match& m, int seat, int point) {
  return (point - m.layout().seats[seat].start + BoardLayout::kRing) % BoardLayout::kRing;
}

inline int PawnOf(int seat, int i) { return seat * kPawnsPerSeat + i; }

// Takes a pawn off the board for good, as if it had finished.
inline void Finish(Match& m, int pawn) {
  PawnData& p = m.pawnData[pawn];
  for (auto& list : m.points) std::erase(list, pawn);
  p.mStatus = PawnStatus::HOME;
  p.totalMoveCounter = p.moveLimit;
  p.DueMoveCount = 0;
  std::erase(m.pawns, pawn);
  std::erase(m.allPlayer[p.seat].pawns, pawn);
}

// Starts the current seat's turn with this roll and counts it; true when the turn passes.
inline bool Roll(Match& m, int roll) {
  m.PlayerTurn(roll);
  m.DiceRollPass();
  return m.Play(roll);
}

}  // namespace ludo_test
