#pragma once
// One game of dots and boxes through the rules alone: the grid, the turns and scores, and the
// computer's box lists, kept in step by every line drawn.

#include <array>
#include <vector>

#include "SubGames/dots_and_boxes/core/bl_ai.h"
#include "SubGames/dots_and_boxes/core/bl_grid.h"
#include "SubGames/dots_and_boxes/core/bl_players.h"

namespace BoxLine {

// What one line did, for the screen to play back in order.
struct BLMoveResult {
  bool drawn = false;  // false: the side was drawn already (or no side), nothing changed
  BLPlayerType mover = BLPlayerType::None;
  BLPlayerType previousMover = BLPlayerType::None;  // who drew the line before this one
  std::array<int, 2> dots{-1, -1};                  // the side's end dots
  std::vector<int> completedBoxes;                  // in the order they were completed
  std::vector<BLScoreUpdate> scores;                // one per completed box
  bool gameOver = false;
  BLPlayerType winner = BLPlayerType::None;
  bool turnPassed = false;
};

class BLMatch {
 public:
  BLMatch(int rows, int columns, BLAI::Range range = nullptr);
  BLMatch(const BLMatch&) = delete;
  BLMatch& operator=(const BLMatch&) = delete;

  // Books the side, scores completed boxes and changes the turn.
  BLMoveResult DrawLine(int box, Direction dir);
  bool IsOver() const { return players.PlayerScore + players.EnemyScore == grid.BoxCount(); }

  Grid grid;
  BLPlayers players;
  BLAI ai;

 private:
  BLMoveResult* current_ = nullptr;
};

// One whole turn of the computer ladder for whoever moves: every capture it finds, then its
// closing move. For computer-against-computer games, self-play tests and benchmarks.
void PlayComputerTurn(BLMatch& match);

}  // namespace BoxLine
