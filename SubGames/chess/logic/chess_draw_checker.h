#pragma once
// Draws the rules engine detects itself: stalemate and too little material to mate.

#include <memory>
#include <vector>

#include "SubGames/chess/logic/chess_types.h"

namespace ChessLogicProtocol {

class DrawChecker {
 public:
  static inline std::unique_ptr<DrawChecker> Instance;

  // True when that side has no legal move (asked only when it is not in check: stalemate).
  bool IsDraw(bool isWhiteSite) const;
  std::vector<Square> GetTargetPieces(bool isWhite) const;
  // Kings alone, or with at most one bishop or knight a side.
  bool IsDrawForPiece() const;
};

}  // namespace ChessLogicProtocol
