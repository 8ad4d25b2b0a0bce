/*
 * Decides draws by scanning the shared board: a side whose pieces have no legal target, or
 * material too thin to mate. The legal targets come from SelectPiece, so its Instance must exist
 * before IsDraw is called.
 */
#include "SubGames/chess/logic/chess_draw_checker.h"

#include "SubGames/chess/logic/chess_board.h"
#include "SubGames/chess/logic/chess_fun.h"
#include "SubGames/chess/logic/chess_select_piece.h"

namespace ChessLogicProtocol {

// Stops at the first piece that can move, so the full scan is paid only when there is no move.
bool DrawChecker::IsDraw(bool isWhiteSite) const {
  for (const Square& s : GetTargetPieces(isWhiteSite))
    if (!SelectPiece::Instance->GetSelectedMoveSquares(s).empty()) return false;
  return true;
}

std::vector<Square> DrawChecker::GetTargetPieces(bool isWhite) const {
  std::vector<Square> list;
  list.reserve(16);
  for (int i = 0; i < 64; ++i) {
    const Square& s = Fun::GetSquare(i);
    const char p = Fun::Piece(s);
    if (p != Pieces::empty && Fun::IsWhitePiece(p) == isWhite) list.push_back(s);
  }
  return list;
}

bool DrawChecker::IsDrawForPiece() const {
  int minorWhite = 0, minorBlack = 0;
  for (const auto& row : ChessBoard::Instance->board)
    for (char p : row) {
      switch (p) {
        case 'P': case 'p': case 'R': case 'r': case 'Q': case 'q': return false;
        case 'B': case 'N': ++minorWhite; break;
        case 'b': case 'n': ++minorBlack; break;
        default: break;
      }
      // Two minor pieces on one side end the test, while a bishop against a knight still counts as
      // a draw.
      if (minorWhite > 1 || minorBlack > 1) return false;
    }
  return true;
}

}  // namespace ChessLogicProtocol
