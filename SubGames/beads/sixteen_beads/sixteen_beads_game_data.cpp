/*
 * Names the sides as text and resets the shared state between games.
 */
#include "SubGames/beads/sixteen_beads/sixteen_beads_game_data.h"

namespace SixteenBeads {

const char* ToString(PlayerType t) {
  switch (t) {
    case PlayerType::Player: return "Player";
    case PlayerType::Enemy: return "Enemy";
    default: return "None";
  }
}

// Leaves the mode, isPlaying, the positions and the bead and indicator lists as they are.
void GameData::ResetData() {
  currentPlayer = PlayerType::Player;
  countKill = 0;
  countKillForText = 0;
  scoreTop = 0;
  scoreBottom = 0;
  moveSameBead = false;
  lastSelectPointIndex = 0;
  moveableBeads.clear();
}

}  // namespace SixteenBeads
