#pragma once
// Computer against computer through the rules core alone. The computer plays Top; Bottom's turn is
// chosen on the board turned half a circle (cell i becomes 44 - i, the sides swapped), with
// Bottom's own move memory, and turned back.

#include <array>
#include <vector>

#include "SubGames/beads/sixteen_beads/ai/activity.h"
#include "SubGames/beads/sixteen_beads/ai/decision.h"
#include "SubGames/beads/sixteen_beads/ai/math_ai.h"

namespace sixteen_test {

using namespace kestrova_16AI;

struct Memory {
  std::vector<uint8_t> lastMove{0, 0};
  bool isLastMoveAggressive = false;
  int aggressiveMoveFrom = 0;
  int aggressiveMoveAt = 0;

  void Swap() {
    std::swap(lastMove, Database::lastMove);
    std::swap(isLastMoveAggressive, Database::isLastMoveAggressive);
    std::swap(aggressiveMoveFrom, Database::aggressiveMoveFrom);
    std::swap(aggressiveMoveAt, Database::aggressiveMoveAt);
  }
};

inline int Turned(int cell) { return Data::boardSize - 1 - cell; }

inline Board TurnedBoard(const Board& b) {
  Board out{};
  for (int i = 0; i < Data::boardSize; ++i) {
    const int v = b[i];
    out[Turned(i)] = v == Data::Top ? Data::Bottom : v == Data::Bottom ? Data::Top : v;
  }
  return out;
}

// The side to move's path, chosen by the computer; empty when it cannot move.
inline std::vector<uint8_t> ChoosePath(Memory& bottomMemory) {
  if (Database::isTopPlayerTurn) return AI16Darus::ChooseMove();
  const Board real = Database::board;
  Database::board = TurnedBoard(real);
  bottomMemory.Swap();
  std::vector<uint8_t> path = AI16Darus::ChooseMove();
  bottomMemory.Swap();
  Database::board = real;
  for (uint8_t& p : path) p = static_cast<uint8_t>(Turned(p));
  return path;
}

struct GameResult {
  int turns = 0;
  bool finished = false;  // one side lost all its beads or could not move
  bool topLost = false;
};

// Plays from the starting position. `check` sees every path before it is played.
template <typename Check>
GameResult PlayGame(int maxTurns, Check&& check) {
  AI16Darus::StartAI(nullptr, DifficultyLevel::HARD);
  Memory bottomMemory;
  GameResult r;
  for (; r.turns < maxTurns; ++r.turns) {
    const int side = Database::isTopPlayerTurn ? Data::Top : Data::Bottom;
    if (MathAI::CountBeads(Data::Top) == 0 || MathAI::CountBeads(Data::Bottom) == 0) {
      r.finished = true;
      r.topLost = MathAI::CountBeads(Data::Top) == 0;
      break;
    }
    std::vector<uint8_t> path = ChoosePath(bottomMemory);
    if (path.empty()) {
      r.finished = true;
      r.topLost = side == Data::Top;
      break;
    }
    check(path, side);
    Activity::MoveBead(path);
  }
  return r;
}

}  // namespace sixteen_test
