/*
 * Returns the shared chess state to its values for a new game; pieces and frames are only
 * forgotten, not destroyed, while highlite1, highlite2 and the engine fields such as elo keep
 * theirs.
 */
#include "SubGames/chess/chess_data.h"

namespace ChessGame {

void Data::Reset() {
  isGamePlaying = false;
  plyer = Player::WHITE;
  mood = GameMood::PLAYER_VS_PLAYER;
  showScale = true;
  gameOver = false;
  isWhiteTurn = true;
  needPromotePawn = false;
  selected = nullptr;
  cutPiece = nullptr;
  selectedPiece = ' ';
  promotePiece = ' ';
  selectedSquare.clear();
  targetSquare.clear();
  globalCutIndex = 0;
  cutPieceCountWhite = 0;
  cutPieceCountBlack = 0;
  totalMove = 0;
  backupForUndo = true;
  maxFrameUsed = 1;
  squarePositions.clear();
  pieceScripts.clear();
  frames.clear();
  checkPoints.clear();
  checkMoves.clear();
}

}  // namespace ChessGame
