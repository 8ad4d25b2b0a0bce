#pragma once
// Reads a move text (Nf3, Nbd7, R1e2, Ng1f3, Qh4+, e4, exd5, e8=Q, e8, O-O, O-O-O) into a move
// report for the side to move. Reading changes nothing but the reader's own fields.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "SubGames/chess/logic/chess_types.h"

namespace ChessLogicProtocol {

struct MoveReport {
  bool isValid = false;
  bool isCastling = false;
  bool isPromote = false;
  char piece = ' ';  // the letter for the destination (a promotion's letter in upper case)
  Square start, end;
  Square start2, end2;  // the rook's squares when castling
  std::string pgn;
  std::string castlingMove;
};

class MoveInfo : public MoveReport {
 public:
  static inline std::unique_ptr<MoveInfo> Instance;

  MoveReport GetMoveReport(std::string_view pgn);
  void StoreMoveReportData(std::string_view pgn);
  void ActionForPowerPiece(std::string_view pgn);
  void ActionForPown(std::string_view pgn);
  void ActionForCastling(std::string_view pgn);
  void CastlingHelperMethod(char row, char rook, char newKing, char newRook, char kingFrom, char rookFrom);

 private:
  bool ReadPawnMove(std::string_view text);
  // Of the squares the piece may come from, the first from which the move is legal; else the
  // first one, which the move itself then refuses.
  static const Square& Pick(const std::vector<Square>& candidates, const Square& destination);
};

}  // namespace ChessLogicProtocol
