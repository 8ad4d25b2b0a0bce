#pragma once
// Applying moves to the live board, and the start of a game.

#include <cstdint>
#include <memory>
#include <vector>

#include "SubGames/beads/sixteen_beads/ai/ai_data.h"

namespace kestrova_16AI {

// What the rules and the computer tell the game screen.
class I16DarusCallback {
 public:
  virtual ~I16DarusCallback() = default;
  virtual void GameOver(bool isTopPlayerLose) = 0;
  virtual void Move(const std::vector<uint8_t>& movePoints) = 0;
  virtual void ContinueMove(const std::vector<int>& moveablePoints) = 0;
  virtual void CutBead(int beadIndex) = 0;
  virtual void NextPlayer() = 0;
};

class Activity {
 public:
  // One tap-move of the side to move; false (nothing changed) unless it is a legal step or capture
  // of that side's bead. A capture that can go on keeps the turn and reports ContinueMove.
  static bool PlayerMove(uint8_t from, uint8_t to);
  // A whole turn given as a point path; the turn passes.
  static bool MoveBead(const std::vector<uint8_t>& path);
  // One step or one jump of a path the computer built from legal jumps.
  static void MoveSingleTurn(uint8_t from, uint8_t to);
  // One step or jump as a complete turn.
  static bool MoveBead(int from, int to);
};

class AI16Darus {
 public:
  static void StartAI(std::shared_ptr<I16DarusCallback> callback, DifficultyLevel level);
  static void LoadLevel(DifficultyLevel level) { Database::Level = level; }
  // Plays Top's turn on the live board and reports it through the callback.
  static void ThinkNewMove();
  // Top's whole path for this turn (empty when it cannot move), without playing it; a capture goes
  // on to the end of its chain.
  static std::vector<uint8_t> ChooseMove();
  static std::shared_ptr<I16DarusCallback> Callback() { return callback_; }

 private:
  static std::shared_ptr<I16DarusCallback> callback_;
};

}  // namespace kestrova_16AI
