#pragma once
// The snapshot behind the one-step undo: the grid and every state field of a position.

#include <string>
#include <vector>

#include "SubGames/chess/logic/chess_board.h"
#include "SubGames/chess/logic/chess_types.h"

namespace ChessLogicProtocol {

class BackupAllData {
 public:
  Grid board = ChessBoard::StartGrid();
  bool isWhiteTurn = true;
  bool needPromotePown = false;
  King whichKingChecked = King::NONE;
  bool invokeCheckMethod = false;
  bool invokeCheckMateMethod = false;
  bool invokeGameDraw = false;
  std::string checkKingPosition;
  int isEnPassant = -1;
  bool didEnPassant = false;
  std::string enPassantCut;
  char cutPiece = ' ';
  bool isNeedPromotePawn = false;
  bool whiteCastlingAbility = true;
  bool blackCastlingAbility = true;
  bool whiteKighSiteRookMove = false;
  bool whiteQueenSiteRookMove = false;
  bool blackKighSiteRookMove = false;
  bool blackQueenSiteRookMove = false;
  std::string enPassantCutForFen = "-";
  int fiftyMoveRule = 0;
  int countTotalFenMove = 1;
  std::vector<std::string> moves;
  std::vector<std::string> lastMove;
  std::vector<char> cutPieces;
  std::vector<int> enPassantMoves;

  // Copies the grid and the live state.
  void Backup(const Grid& boardArr);
  // Writes the stored state back and returns the stored grid for the caller to draw from.
  Grid UndoData() const;
};

}  // namespace ChessLogicProtocol
