/*
 * Puts the shared game state back to the start of a new game, leaving the preselect mode, the
 * callbacks and the fixed squares as they were.
 */
#include "SubGames/chess/logic/chess_logic_data.h"

namespace ChessLogicProtocol {

void LogicData::Reset() {
  // Until this is true again, LogicProtocol refuses moves, selections and board commands with
  // NoBoard.
  isBoardCreated = false;
  isWhiteTurn = true;
  needPromotePown = false;
  whichKingChecked = King::NONE;
  invokeCheckMethod = false;
  invokeCheckMateMethod = false;
  invokeGameDraw = false;
  checkKingPosition.clear();
  isEnPassant = -1;
  didEnPassant = false;
  enPassantCut.clear();
  isUndoRedoRuning = false;
  cutPiece = ' ';
  isNeedPromotePawn = false;
  whiteCastlingAbility = true;
  blackCastlingAbility = true;
  whiteKighSiteRookMove = false;
  whiteQueenSiteRookMove = false;
  blackKighSiteRookMove = false;
  blackQueenSiteRookMove = false;
  // A dash is how FEN writes "no en-passant square".
  enPassantCutForFen.assign(1, '-');
  fiftyMoveRule = 0;
  countTotalFenMove = 1;
  moves.clear();
  undoMoves.clear();
  lastMove.clear();
  squares.clear();  // rebuilt by Fun::LoadSquares when the board is checked
  cutPeacesList.clear();
  enPassantMoves.clear();
}

}  // namespace ChessLogicProtocol
