/*
 * Takes the squares a piece reaches by its pattern and strikes out those that would leave its own
 * king attacked. A first king report tells whether there is check; a second, made with the piece
 * lifted, tells whether it is pinned; the list is then cut to the squares both allow. Kings are
 * tested square by square instead. The trials write to the shared board even though the methods
 * are const, so each one must put back what it removed before returning.
 */
#include "SubGames/chess/logic/chess_select_piece.h"

#include <cctype>

#include "SubGames/chess/logic/chess_fun.h"
#include "SubGames/chess/logic/chess_logic_data.h"

namespace ChessLogicProtocol {
namespace {

void KeepOnly(std::vector<Square>& list, const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::erase_if(list, [&](const Square& s) { return !Fun::Contains(a, s.position) && !Fun::Contains(b, s.position); });
}

}  // namespace

std::vector<Square> SelectPiece::GetSelectedMoveSquares(const Square& selected) const {
  const char piece = Fun::Piece(selected);
  if (selected.invalid || piece == Pieces::empty) return {};
  const bool isWhite = Fun::IsWhitePiece(piece);
  const bool onCastlingSquare = selected.position == "e1" || selected.position == "e8";
  const KingReport first =
      MoveFilter::Instance->GetKingReport(isWhite, LogicData::unknownSquare, false, !onCastlingSquare, true);
  if (!first.isValid || first.isCheckMate) return {};

  const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(piece)));
  if (kind == Pieces::K) return KingMoves(selected, isWhite, first);

  std::vector<Square> list;
  switch (kind) {
    case 'N': list = Fun::KnightSquares(selected, isWhite); break;
    case 'P': list = Fun::PawnSquares(selected, isWhite); break;
    case 'Q': list = Fun::QueenSquares(selected, isWhite); break;
    case 'R': list = Fun::RookSquares(selected, isWhite); break;
    case 'B': list = Fun::BishopSquares(selected, isWhite); break;
    default: return {};
  }
  // An en-passant capture is tried out on the board instead: it empties two squares of one rank
  // and may take the very pawn that gives check, which the line scans below cannot judge.
  Square enPassant;
  // Relies on PawnSquares putting the en-passant square last: a diagonal step onto an empty square
  // can be nothing else.
  if (kind == 'P' && !list.empty() && list.back().col != selected.col && Fun::Piece(list.back()) == Pieces::empty) {
    enPassant = list.back();
    list.pop_back();
  }
  const KingReport lifted = PinPieceReport(selected, kind, isWhite);
  if (!first.isChecked) {
    // A pinned piece may slide along the pin or take the pinning piece. With king e1, rook e3 and
    // an enemy rook on e8, the rook keeps e2, e4 to e7 and e8.
    if (lifted.isChecked) KeepOnly(list, lifted.obstacleSquares, lifted.checkFrom);
  } else {
    KeepOnly(list, first.obstacleSquares, first.checkFrom);
    // Two checkers once the piece is lifted mean a double check or a pin on another line, and then
    // no move of this piece helps.
    if (lifted.checkCount >= 2) list.clear();
  }
  if (!enPassant.invalid && MoveFilter::Instance->IsEnPassantSafe(selected, enPassant)) list.push_back(enPassant);
  return list;
}

std::vector<Square> SelectPiece::KingMoves(const Square& selected, bool isWhite, const KingReport& first) const {
  const char king = Fun::Piece(selected);
  std::vector<Square> list;
  // The king is lifted first so that it does not shield squares behind itself: checked by a rook
  // on e8, a king on e4 may not step back to e3.
  Fun::SetPiece(selected, Pieces::empty);
  for (const Square& s : Fun::KingSquares(selected, isWhite, false)) {
    // A captured piece is kept here and put back after the test; meanwhile the king stands in its
    // place, so only other pieces can attack the square.
    const char old = Fun::Piece(s);
    Fun::SetPiece(s, king);
    if (MoveFilter::Instance->IsSafeForKing(isWhite, s)) list.push_back(s);
    Fun::SetPiece(s, old);
  }
  Fun::SetPiece(selected, king);
  if (selected.position == "e1" || selected.position == "e8") {
    for (const Square& s : Fun::GetCastlingSquares(isWhite)) list.push_back(s);
    // Castling needs the square the king passes to be a legal step of its own.
    for (int k = 0; k < 4; ++k)
      if (!Fun::Contains(list, LogicData::kingJump[k]))
        std::erase(list, LogicData::kingDrop[k]);
  }
  if (first.isChecked)
    std::erase_if(list, [&](const Square& s) { return !Fun::Contains(first.kingSquares, s.position); });
  return list;
}

KingReport SelectPiece::PinPieceReport(const Square& selected, char piece, bool isWhitePiece) const {
  const char standing = Fun::Piece(selected);
  Fun::SetPiece(selected, Pieces::empty);
  KingReport report = MoveFilter::Instance->GetKingReport(isWhitePiece, LogicData::unknownSquare, false, true, true);
  Fun::SetPiece(selected, standing == Pieces::empty ? Fun::RealPieceFor(piece, isWhitePiece) : standing);
  return report;
}

}  // namespace ChessLogicProtocol
