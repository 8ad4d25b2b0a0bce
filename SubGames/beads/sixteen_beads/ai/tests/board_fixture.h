#pragma once
// Boards laid out bead by bead for the rules and computer tests.

#include <initializer_list>
#include <string>
#include <vector>

#include "SubGames/beads/sixteen_beads/ai/activity.h"
#include "SubGames/beads/sixteen_beads/ai/math_ai.h"

namespace sixteen_test {

using namespace kestrova_16AI;

// Every point empty, then the given beads; Top to move when topToMove. The move memory is cleared.
inline void LayOut(std::initializer_list<int> top, std::initializer_list<int> bottom, bool topToMove = true,
                   std::shared_ptr<I16DarusCallback> callback = nullptr) {
  AI16Darus::StartAI(std::move(callback), DifficultyLevel::HARD);
  for (int i = 0; i < Data::boardSize; ++i) Database::board[i] = IsPoint(i) ? Data::Empty : Data::Forbidden;
  for (int p : top) Database::board[p] = Data::Top;
  for (int p : bottom) Database::board[p] = Data::Bottom;
  Database::isTopPlayerTurn = topToMove;
  Database::isLastMoveAggressive = false;
  Database::aggressiveMoveFrom = 0;
  Database::aggressiveMoveAt = 0;
}

// Records what the rules report, in order.
struct Recorder : I16DarusCallback {
  std::vector<std::string> calls;
  std::vector<int> cut;
  std::vector<int> continueAt;
  std::vector<uint8_t> moved;
  void GameOver(bool isTopPlayerLose) override { calls.push_back(isTopPlayerLose ? "GameOver(top)" : "GameOver(bottom)"); }
  void Move(const std::vector<uint8_t>& p) override {
    moved = p;
    calls.push_back("Move");
  }
  void ContinueMove(const std::vector<int>& points) override {
    continueAt = points;
    calls.push_back("ContinueMove");
  }
  void CutBead(int index) override {
    cut.push_back(index);
    calls.push_back("CutBead");
  }
  void NextPlayer() override { calls.push_back("NextPlayer"); }
};

}  // namespace sixteen_test
