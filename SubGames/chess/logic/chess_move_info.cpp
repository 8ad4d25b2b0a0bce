/*
 * Sorts a move text into piece move, castling or pawn move by its first letter and shape, then
 * finds the start square on the board, since the text often names only the destination.
 * GetMoveReport empties the report, lets the readers fill this object's own fields and returns a
 * copy. All reading is relative to the side to move in LogicData, so a text must be read before
 * the turn passes. `isValid` means the text could be read, not that the move is legal: a piece
 * move or castling can be valid and still carry an off-board square.
 */
#include "SubGames/chess/logic/chess_move_info.h"

#include <algorithm>
#include <cctype>

#include "SubGames/chess/logic/chess_callbacks.h"
#include "SubGames/chess/logic/chess_fun.h"
#include "SubGames/chess/logic/chess_logic_data.h"
#include "SubGames/chess/logic/chess_select_piece.h"

namespace ChessLogicProtocol {
namespace {

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The rank digit `steps` ranks behind `rank` for the side to move.
char RankBehind(char rank, int steps) {
  return static_cast<char>(LogicData::isWhiteTurn ? rank - steps : rank + steps);
}

}  // namespace

MoveReport MoveInfo::GetMoveReport(std::string_view pgn) {
  // Only the base part is reset, so that an early return cannot leave squares or flags of the
  // previous text in the report.
  static_cast<MoveReport&>(*this) = MoveReport{};
  StoreMoveReportData(pgn);
  return static_cast<const MoveReport&>(*this);
}

void MoveInfo::StoreMoveReportData(std::string_view pgn) {
  this->pgn = std::string(pgn);
  if (pgn.size() < 2 || pgn.find('`') != std::string_view::npos) return;
  // While a promotion is pending no text is read as a move: the callback is told again and the
  // report stays invalid.
  if (LogicData::needPromotePown) {
    if (LogicData::callbacks) LogicData::callbacks->PromotePown();
    return;
  }
  // Case matters here: "Bxc3" is a bishop move, while "bxc3" falls through to the pawn reader as a
  // capture from the b file.
  if (Pieces::pieces.find(pgn[0]) != std::string_view::npos) {
    piece = Fun::RealPiece(pgn[0]);
    ActionForPowerPiece(pgn);
    return;
  }
  const std::string upper = Upper(pgn);
  if (upper == Pieces::castling[0] || upper == Pieces::castling[1]) {
    piece = Fun::RealPiece(Pieces::K);
    isCastling = true;
    castlingMove = upper;
    ActionForCastling(upper);
    return;
  }
  piece = Fun::RealPiece(Pieces::P);
  ActionForPown(pgn);
}

// The last two characters are the destination and what precedes them, less any 'x', is the hint.
// "Nbd7" gives target d7 and hint "b"; "Nbxd7" gives the same; "Nxf3" leaves no hint.
void MoveInfo::ActionForPowerPiece(std::string_view pgn) {
  std::string_view text = pgn.substr(1);
  if (text.find('+') != std::string_view::npos) text.remove_suffix(1);
  const std::string_view target = text.size() < 3 ? text : text.substr(text.size() - 2);
  const Square& destination = Fun::GetSquare(target);
  if (target.size() < 2 || destination.invalid) return;
  end = destination;
  isValid = true;

  const size_t x = text.find('x');
  std::string_view hint;
  if (x != std::string_view::npos)
    hint = text.size() >= 4 ? text.substr(0, x) : std::string_view{};
  else
    hint = text.size() < 3 ? std::string_view{} : text.substr(0, text.size() - 2);

  const char letter = pgn[0];
  std::vector<Square> candidates;
  // A full square such as g1 in "Ng1f3" names the start outright, so no search is made.
  if (hint.size() == 2) {
    start = Fun::GetSquare(hint);
    return;
  }
  if (hint.size() == 1) {
    const char h = hint[0];
    if (h >= 'a' && h <= 'h') {
      for (char rank : Fun::SearchPieceAtColumn(letter, h)) candidates.push_back(Fun::GetSquare(h, rank));
    } else if (h >= '1' && h <= '8') {
      for (char file : Fun::SearchPieceAtRow(letter, h)) candidates.push_back(Fun::GetSquare(file, h));
    } else {
      isValid = false;
      return;
    }
  } else {
    // Look outward from the destination as the other side would, so the mover's pieces show
    // up as targets.
    const bool other = !LogicData::isWhiteTurn;
    std::vector<Square> reach;
    switch (letter) {
      case 'B': reach = Fun::BishopSquares(destination, other); break;
      case 'K': reach = Fun::KingSquares(destination, other, true); break;
      case 'N': reach = Fun::KnightSquares(destination, other); break;
      case 'Q': reach = Fun::QueenSquares(destination, other); break;
      case 'R': reach = Fun::RookSquares(destination, other); break;
      default: break;
    }
    for (const Square& s : reach)
      if (Fun::Piece(s) == piece) candidates.push_back(s);
  }
  // Drops pieces whose way is blocked: with rooks on a5 and a1, "Raa8" loses a1 because a5 lies
  // between. Knights pass, as no squares lie between the ends of a knight's jump.
  std::erase_if(candidates, [&](const Square& s) { return !Fun::IsAllEmptySquares(Fun::GetAllSquares(s, destination)); });
  start = Pick(candidates, destination);
}

// A lone candidate is returned without a legality test. The result may refer into `candidates`, so
// it must be copied while that vector lives.
const Square& MoveInfo::Pick(const std::vector<Square>& candidates, const Square& destination) {
  if (candidates.empty()) return LogicData::unknownSquare;
  if (candidates.size() > 1)
    for (const Square& s : candidates)
      if (Fun::Contains(SelectPiece::Instance->GetSelectedMoveSquares(s), destination)) return s;
  return candidates.front();
}

void MoveInfo::ActionForPown(std::string_view pgn) {
  if (pgn.find('=') == std::string_view::npos) {
    isValid = ReadPawnMove(pgn);
    return;
  }
  const char letter = pgn.back();
  if (pgn.size() < 4 || Pieces::promote.find(letter) == std::string_view::npos || pgn[pgn.size() - 2] != '=') return;
  if (!ReadPawnMove(pgn.substr(0, pgn.size() - 2))) return;
  // A pawn is promoted on its last rank only.
  if (end.row != (LogicData::isWhiteTurn ? 0 : 7)) return;
  // The letter may replace the pawn only now, because ReadPawnMove compares the board with
  // `piece`.
  piece = letter;
  isPromote = true;
  isValid = true;
}

// Needs `piece` to hold the mover's pawn already. `start` and `end` are written only on success.
bool MoveInfo::ReadPawnMove(std::string_view text) {
  const char pawn = piece;
  if (text.size() == 2) {
    const Square& destination = Fun::GetSquare(text);
    if (destination.invalid || Fun::Piece(destination) != Pieces::empty) return false;
    const Square* from = &Fun::GetSquare(text[0], RankBehind(text[1], 1));
    if (from->invalid) return false;
    // The double step is tried only when the square right behind is empty. For white "e4" that
    // means e3 first, then e2; a piece on e3 makes the text fail.
    if (Fun::Piece(*from) == Pieces::empty && text[1] == (LogicData::isWhiteTurn ? '4' : '5'))
      from = &Fun::GetSquare(text[0], RankBehind(text[1], 2));
    if (Fun::Piece(*from) != pawn) return false;
    start = *from;
    end = destination;
    return true;
  }
  if (text.find('x') == std::string_view::npos || text.size() < 4) return false;
  const Square& destination = Fun::GetSquare(text.substr(2, 2));
  if (destination.invalid) return false;
  if (Fun::Piece(destination) == Pieces::empty) {
    // Nothing stands there, so only an en-passant capture of the pawn just advanced reads.
    const Square& victim = Fun::EnPassantVictim();
    // For white "exd6" the victim must stand on d5: same file as the destination, one rank behind
    // it.
    if (victim.invalid || victim.col != destination.col || victim.position[1] != RankBehind(destination.position[1], 1))
      return false;
  }
  const Square& from = Fun::GetSquare(text[0], RankBehind(destination.position[1], 1));
  if (from.invalid || Fun::Piece(from) != pawn) return false;
  start = from;
  end = destination;
  return true;
}

void MoveInfo::ActionForCastling(std::string_view pgn) {
  const char row = LogicData::isWhiteTurn ? '1' : '8';
  if (pgn == Pieces::castling[0])
    CastlingHelperMethod(row, Pieces::kingRook, Pieces::kingKingSite, Pieces::rookKingSite, Pieces::king, Pieces::kingRook);
  else
    CastlingHelperMethod(row, Pieces::queenRook, Pieces::kingQueenSite, Pieces::rookQueenSite, Pieces::king,
                         Pieces::queenRook);
}

// White's "O-O" gives e1 to g1 and h1 to f1. If king or rook is not at home, `end` and `end2` stay
// off-board although the report is valid; castling rights are not consulted here.
void MoveInfo::CastlingHelperMethod(char row, char rook, char newKing, char newRook, char /*kingFrom*/,
                                    char /*rookFrom*/) {
  isValid = true;
  start = Fun::GetSquare(Pieces::king, row);
  start2 = Fun::GetSquare(rook, row);
  if (Fun::Piece(start) == Fun::RealPiece(Pieces::K) && Fun::Piece(start2) == Fun::RealPiece(Pieces::R)) {
    end = Fun::GetSquare(newKing, row);
    end2 = Fun::GetSquare(newRook, row);
  }
}

}  // namespace ChessLogicProtocol
