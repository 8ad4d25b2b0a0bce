/*
 * Counts completed boxes for the mover and decides who moves next. UpdateScore credits
 * CurrentTurn, so it has to run before ChangeTurn.
 */
#include "SubGames/dots_and_boxes/core/bl_players.h"

namespace BoxLine {

BLScoreUpdate BLPlayers::UpdateScore(int totalBoxes) {
  BLScoreUpdate u;
  u.isPlayerScore = CurrentTurn != BLPlayerType::Enemy;
  u.score = u.isPlayerScore ? ++PlayerScore : ++EnemyScore;
  // A tie ends the game with winner None, as 2 to 2 on four boxes.
  if (PlayerScore + EnemyScore == totalBoxes) {
    u.gameOver = true;
    u.winner = PlayerScore > EnemyScore   ? BLPlayerType::Player
               : PlayerScore < EnemyScore ? BLPlayerType::Enemy
                                          : BLPlayerType::None;
  }
  return u;
}

bool BLPlayers::ChangeTurn(bool isAllBooked) {
  // Recorded even when the mover keeps the turn, so both fields are then equal.
  LastTurn = CurrentTurn;
  if (isAllBooked) return false;
  CurrentTurn = CurrentTurn == BLPlayerType::Player ? BLPlayerType::Enemy : BLPlayerType::Player;
  return true;
}

void BLPlayers::RandomizePlayerTurn(int r) { CurrentTurn = r > 2 ? BLPlayerType::Enemy : BLPlayerType::Player; }

}  // namespace BoxLine
