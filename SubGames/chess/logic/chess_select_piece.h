#pragma once
// The legal-move filter: the squares the piece on a selected square may really move to.

#include <memory>
#include <vector>

#include "SubGames/chess/logic/chess_move_filter.h"
#include "SubGames/chess/logic/chess_types.h"

namespace ChessLogicProtocol {

class SelectPiece {
 public:
  static inline std::unique_ptr<SelectPiece> Instance;

  // The piece's own colour decides; the side to move is not consulted.
  std::vector<Square> GetSelectedMoveSquares(const Square& selected) const;
  // The own king's report with the piece lifted off its square: a check then means a pin.
  KingReport PinPieceReport(const Square& selected, char piece, bool isWhitePiece) const;

 private:
  std::vector<Square> KingMoves(const Square& selected, bool isWhite, const KingReport& first) const;
};

}  // namespace ChessLogicProtocol
