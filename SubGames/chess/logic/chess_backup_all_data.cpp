/*
 * Keeps a snapshot of the chess rules' shared static state together with a board, so that a
 * position can be brought back. Backup copies from LogicData into the members, and UndoData writes
 * the same members back and returns the board. The two lists must stay equal: a field missing from
 * either would leave an old or later value mixed into the restored position.
 */
#include "SubGames/chess/logic/chess_backup_all_data.h"

#include "SubGames/chess/logic/chess_logic_data.h"

namespace ChessLogicProtocol {

// The board comes as an argument because it is not read from LogicData. A second call overwrites
// the first snapshot, so one object holds one position.
void BackupAllData::Backup(const Grid& boardArr) {
  board = boardArr;
  isWhiteTurn = LogicData::isWhiteTurn;
  needPromotePown = LogicData::needPromotePown;
  whichKingChecked = LogicData::whichKingChecked;
  invokeCheckMethod = LogicData::invokeCheckMethod;
  invokeCheckMateMethod = LogicData::invokeCheckMateMethod;
  invokeGameDraw = LogicData::invokeGameDraw;
  checkKingPosition = LogicData::checkKingPosition;
  isEnPassant = LogicData::isEnPassant;
  didEnPassant = LogicData::didEnPassant;
  enPassantCut = LogicData::enPassantCut;
  cutPiece = LogicData::cutPiece;
  isNeedPromotePawn = LogicData::isNeedPromotePawn;
  whiteCastlingAbility = LogicData::whiteCastlingAbility;
  blackCastlingAbility = LogicData::blackCastlingAbility;
  whiteKighSiteRookMove = LogicData::whiteKighSiteRookMove;
  whiteQueenSiteRookMove = LogicData::whiteQueenSiteRookMove;
  blackKighSiteRookMove = LogicData::blackKighSiteRookMove;
  blackQueenSiteRookMove = LogicData::blackQueenSiteRookMove;
  enPassantCutForFen = LogicData::enPassantCutForFen;
  fiftyMoveRule = LogicData::fiftyMoveRule;
  countTotalFenMove = LogicData::countTotalFenMove;
  moves = LogicData::moves;
  lastMove = LogicData::lastMove;
  // The member and the static differ in name here; UndoData has to use the same pair.
  cutPieces = LogicData::cutPeacesList;
  enPassantMoves = LogicData::enPassantMoves;
}

// Needs an earlier Backup, since it writes whatever the members hold. The snapshot itself is not
// changed, so it can be restored again.
Grid BackupAllData::UndoData() const {
  LogicData::isWhiteTurn = isWhiteTurn;
  LogicData::needPromotePown = needPromotePown;
  LogicData::whichKingChecked = whichKingChecked;
  LogicData::invokeCheckMethod = invokeCheckMethod;
  LogicData::invokeCheckMateMethod = invokeCheckMateMethod;
  LogicData::invokeGameDraw = invokeGameDraw;
  LogicData::checkKingPosition = checkKingPosition;
  LogicData::isEnPassant = isEnPassant;
  LogicData::didEnPassant = didEnPassant;
  LogicData::enPassantCut = enPassantCut;
  LogicData::cutPiece = cutPiece;
  LogicData::isNeedPromotePawn = isNeedPromotePawn;
  LogicData::whiteCastlingAbility = whiteCastlingAbility;
  LogicData::blackCastlingAbility = blackCastlingAbility;
  LogicData::whiteKighSiteRookMove = whiteKighSiteRookMove;
  LogicData::whiteQueenSiteRookMove = whiteQueenSiteRookMove;
  LogicData::blackKighSiteRookMove = blackKighSiteRookMove;
  LogicData::blackQueenSiteRookMove = blackQueenSiteRookMove;
  LogicData::enPassantCutForFen = enPassantCutForFen;
  // Counters and move records go back with the position; otherwise a move taken back would still
  // be counted.
  LogicData::fiftyMoveRule = fiftyMoveRule;
  LogicData::countTotalFenMove = countTotalFenMove;
  LogicData::moves = moves;
  LogicData::lastMove = lastMove;
  LogicData::cutPeacesList = cutPieces;
  LogicData::enPassantMoves = enPassantMoves;
  // LogicData does not receive the board, so the caller has to put the returned one in place to
  // complete the undo.
  return board;
}

}  // namespace ChessLogicProtocol
