#pragma once
// The one game position the rules engine keeps for the whole process, with the state around it:
// side to move, castling and en-passant state, the FEN counters, the move records and the
// captured pieces. Only the main thread touches it.

#include <array>
#include <string>
#include <vector>

#include "SubGames/chess/logic/chess_types.h"

namespace ChessLogicProtocol {

class ICehssCallbacks;

struct LogicData {
  // When true a move command from the screen skips the legal-target test (the screen only offers
  // legal targets). Survives Reset.
  static inline bool preSelectMode = false;
  static inline ICehssCallbacks* callbacks = nullptr;  // survives Reset
  static inline bool isBoardCreated = false;
  static inline bool isWhiteTurn = true;
  static inline bool needPromotePown = false;  // a pawn on its last rank waits for "promote"
  static inline King whichKingChecked = King::NONE;
  static inline bool invokeCheckMethod = false;
  static inline bool invokeCheckMateMethod = false;
  static inline bool invokeGameDraw = false;
  static inline std::string checkKingPosition;
  static inline int isEnPassant = -1;  // 1 for the one move after a two-square pawn advance
  static inline bool didEnPassant = false;
  static inline std::string enPassantCut;
  static inline bool isUndoRedoRuning = false;
  static inline char cutPiece = ' ';
  static inline bool isNeedPromotePawn = false;
  static inline bool whiteCastlingAbility = true;
  static inline bool blackCastlingAbility = true;
  // Set once the rook has left its corner, or has been taken there.
  static inline bool whiteKighSiteRookMove = false;
  static inline bool whiteQueenSiteRookMove = false;
  static inline bool blackKighSiteRookMove = false;
  static inline bool blackQueenSiteRookMove = false;
  static inline std::string enPassantCutForFen = "-";
  static inline int fiftyMoveRule = 0;
  static inline int countTotalFenMove = 1;
  static inline std::vector<std::string> moves;
  static inline std::vector<std::string> undoMoves;
  static inline std::vector<std::string> lastMove;
  static inline std::vector<Square> squares;
  static inline Square unknownSquare;
  static inline std::array<Square, 4> kingJump;  // f1, f8, d1, d8
  static inline std::array<Square, 4> kingDrop;  // g1, g8, c1, c8
  static inline std::vector<char> cutPeacesList;
  // Numbers (from 1) of the records in `moves` that took en passant. Their record reads like a
  // plain pawn capture, so stepping back uses this to put the taken pawn beside the destination.
  static inline std::vector<int> enPassantMoves;

  static void Reset();
};

}  // namespace ChessLogicProtocol
