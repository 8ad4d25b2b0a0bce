#pragma once
// Whose turn it is, who drew the previous line, and the two scores.

#include "SubGames/dots_and_boxes/core/bl_types.h"

namespace BoxLine {

struct BLScoreUpdate {
  int score = 0;
  bool isPlayerScore = true;
  bool gameOver = false;
  BLPlayerType winner = BLPlayerType::None;
};

class BLPlayers {
 public:
  BLPlayerType CurrentTurn = BLPlayerType::Player;
  BLPlayerType LastTurn = BLPlayerType::None;
  int PlayerScore = 0;
  int EnemyScore = 0;

  bool isPlayerTurn() const { return CurrentTurn == BLPlayerType::Player; }
  bool isEnemyTurn() const { return CurrentTurn == BLPlayerType::Enemy; }

  // The mover scores a box; the game is over once every one of `totalBoxes` is owned.
  BLScoreUpdate UpdateScore(int totalBoxes);
  // A completed box keeps the turn; otherwise it passes. True when it passed.
  bool ChangeTurn(bool isAllBooked);
  // r from 0 to 5: above 2 the Enemy starts, even odds.
  void RandomizePlayerTurn(int r);
};

}  // namespace BoxLine
