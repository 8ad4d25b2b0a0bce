/*
 * Finds who checks a king, where it can step, which of its pieces can rescue it and whether it is
 * mated. GetKingReport scans outward from the king for checkers, then tries its steps on the board
 * with IsSafeForKing; if none is left against a single check, it searches for a rescuer, passing
 * over pinned pieces. The trials change the one shared board and undo it before returning, so each
 * early exit must come before a piece is lifted or after it is put back.
 */
#include "SubGames/chess/logic/chess_move_filter.h"

#include <algorithm>
#include <cctype>

#include "SubGames/chess/logic/chess_fun.h"
#include "SubGames/chess/logic/chess_logic_data.h"

namespace ChessLogicProtocol {
namespace {

char Upper(char piece) { return static_cast<char>(std::toupper(static_cast<unsigned char>(piece))); }

// Relies on the order of the Direction enum: diagonals from LeftTop on, straight directions before
// it.
bool IsDiagonal(Direction d) { return static_cast<int>(d) >= static_cast<int>(Direction::LeftTop); }

// The diagonals a pawn attacks a king from: above a white king, below a black one.
bool PawnAttacksFrom(bool isWhiteKing, const Square& king, const Square& pawn) {
  return Fun::Distance(king, pawn, false) == 1 && (isWhiteKing ? pawn.row < king.row : pawn.row > king.row);
}

// Whether an enemy piece first met on a line from the king attacks along that line.
bool LineAttacker(bool isWhiteKing, const Square& king, const Square& s, Direction d) {
  const char piece = Fun::Piece(s);
  if (!Fun::IsEnemy(piece, isWhiteKing)) return false;
  switch (Upper(piece)) {
    case 'Q': return true;
    case 'R': return !IsDiagonal(d);
    case 'B': return IsDiagonal(d);
    // With a white king on e4, a black pawn on d5 checks it; one on e5, d3 or c6 does not.
    case 'P': return IsDiagonal(d) && PawnAttacksFrom(isWhiteKing, king, s);
    default: return false;
  }
}

// The first occupied square from `start` in direction `d`, or the off-board square.
const Square& FirstPiece(const Square& start, Direction d, int& range) {
  // Seven steps is the longest line on the board; range is the distance only when a piece was
  // found.
  for (range = 1; range <= 7; ++range) {
    const Square& s = Fun::TargetSquare(start, d, range);
    if (s.invalid) break;
    if (Fun::Piece(s) != Pieces::empty) return s;
  }
  return LogicData::unknownSquare;
}

constexpr Direction kLines[8] = {Direction::Top,     Direction::Right,    Direction::Bottom,     Direction::Left,
                                 Direction::LeftTop, Direction::RightTop, Direction::LeftBottom, Direction::RightBottom};

bool IsSlider(char piece) {
  const char up = Upper(piece);
  return Pieces::attackKingFromFar.find(up) != std::string_view::npos;
}

}  // namespace

// An off-board kingPosition means the king is looked up; if there is none, the report returns
// before isValid is set. shortReport stops once the checkers are counted, autoReport does so only
// when there is no check. With singleDefender the search ends at the first rescuer, so
// kingDefenders is not a full list.
KingReport MoveFilter::GetKingReport(bool isWhiteKing, const Square& kingPosition, bool shortReport, bool autoReport,
                                     bool singleDefender) const {
  KingReport report;
  const char kingLetter = Fun::RealPieceFor(Pieces::K, isWhiteKing);
  if (kingPosition.invalid) {
    const Square& found = Fun::FindPiece(kingLetter);
    if (found.invalid) return report;
    report.king = found;
  } else {
    report.king = kingPosition;
  }
  report.isValid = true;
  const Square& king = report.king;

  // Lines: the rank and file first, then the diagonals nearest first.
  struct Hit {
    int range;
    Square s;
  };
  std::vector<Hit> diagonal;
  for (Direction d : kLines) {
    int range = 0;
    const Square& s = FirstPiece(king, d, range);
    if (s.invalid || !LineAttacker(isWhiteKing, king, s, d)) continue;
    if (IsDiagonal(d)) {
      diagonal.push_back({range, s});
    } else {
      // Only a queen or rook gets here, and both strike on through the king, so no slider test is
      // needed as for the diagonals, where a pawn may check.
      report.checkFrom.push_back(s.position);
      AddFrobiddenPoint(report, s);
    }
  }
  std::stable_sort(diagonal.begin(), diagonal.end(), [](const Hit& a, const Hit& b) { return a.range < b.range; });
  for (const Hit& h : diagonal) {
    report.checkFrom.push_back(h.s.position);
    if (IsSlider(Fun::Piece(h.s))) AddFrobiddenPoint(report, h.s);
  }
  for (const Square& s : Fun::KnightSquares(king, isWhiteKing))
    if (Upper(Fun::Piece(s)) == Pieces::N) report.checkFrom.push_back(s.position);

  report.checkCount = static_cast<int>(report.checkFrom.size());
  report.isChecked = report.checkCount > 0;
  if (shortReport || (autoReport && !report.isChecked)) return report;

  for (const std::string& from : report.checkFrom)
    for (const Square& s : Fun::GetAllSquares(king, Fun::GetSquare(from))) report.obstacleSquares.push_back(s.position);

  std::vector<Square> candidates = Fun::KingSquares(king, isWhiteKing, false);
  // Squares between king and checker, or right behind the king, stay on the line of attack and
  // need no trial.
  std::erase_if(candidates, [&](const Square& s) {
    return Fun::Contains(report.obstacleSquares, s.position) || Fun::Contains(report.forbiddenSquares, s.position);
  });
  const char standing = Fun::Piece(king);
  // Left standing, the king would block lines through its own square and hide attacks on the
  // squares beyond.
  Fun::SetPiece(king, Pieces::empty);
  for (const Square& c : candidates) {
    const char old = Fun::Piece(c);
    Fun::SetPiece(c, kingLetter);
    if (IsSafeForKing(isWhiteKing, c)) report.kingSquares.push_back(c.position);
    Fun::SetPiece(c, old);
  }
  Fun::SetPiece(king, standing);

  // With no check the mate flag stays unset. One move cannot block or take two checkers, so a
  // double check without a king step is mate at once.
  if (report.kingSquares.empty()) {
    if (report.checkCount >= 2)
      report.isCheckMate = true;
    else if (report.checkCount == 1)
      report.isCheckMate = IsCheckMateBySingleCheck(isWhiteKing, report, singleDefender);
  }
  return report;
}

bool MoveFilter::IsSafeForKing(bool isWhiteKing, const Square& king) const {
  for (Direction d : kLines) {
    int range = 0;
    const Square& s = FirstPiece(king, d, range);
    if (!s.invalid && LineAttacker(isWhiteKing, king, s, d)) return false;
  }
  // The knights' eight jumps, looked at in place: this runs for every square a king may step to.
  static constexpr int kJumps[8][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
  const char enemyKnight = Fun::RealPieceFor(Pieces::N, !isWhiteKing);
  for (const auto& j : kJumps) {
    const Square& s = Fun::GetSquare(king.col + j[0], king.row + j[1]);
    if (!s.invalid && Fun::Piece(s) == enemyKnight) return false;
  }
  return true;
}

// King on e4, rook on e8: the direction is Top, its reverse Bottom, so e3 is ruled out. At the
// edge there may be no such square.
void MoveFilter::AddFrobiddenPoint(KingReport& report, const Square& s) const {
  const Square& behind = Fun::TargetSquare(report.king, Fun::Reverse(Fun::GetDirection(report.king, s)), 1);
  if (!behind.invalid) report.forbiddenSquares.push_back(behind.position);
}

bool MoveFilter::IsCheckMateBySingleCheck(bool isWhiteKing, KingReport& report, bool singleDefender) const {
  // Without singleDefender the loop runs through every kind to fill kingDefenders, and the list
  // then decides.
  for (char piece : Pieces::kingDdefender)
    if (IsPieceCanSaveKing(isWhiteKing, report, piece, singleDefender) && singleDefender) return false;
  return singleDefender || report.kingDefenders.empty();
}

bool MoveFilter::IsPieceCanSaveKing(bool isWhiteKing, KingReport& report, char piece, bool singleDefender) const {
  const Square& victim = Fun::EnPassantVictim();
  // White king e4, black has just played d7-d5: a white pawn on e5 rescues by landing on d6, which
  // is not the checker's square, so this case needs its own test.
  const bool victimChecks = !victim.invalid && Fun::Contains(report.checkFrom, victim.position);
  for (const Square& s : Fun::SearchPieceOnBoard(Fun::RealPieceFor(piece, isWhiteKing))) {
    // A pinned piece leaving its line to meet the check would expose the king to another attacker.
    if (IsThePieceKingDefender(report.king, s, isWhiteKing)) continue;
    std::vector<Square> targets;
    switch (piece) {
      case 'B': targets = Fun::BishopSquares(s, isWhiteKing); break;
      case 'N': targets = Fun::KnightSquares(s, isWhiteKing); break;
      case 'P': targets = Fun::PawnSquares(s, isWhiteKing); break;
      case 'Q': targets = Fun::QueenSquares(s, isWhiteKing); break;
      case 'R': targets = Fun::RookSquares(s, isWhiteKing); break;
      default: break;
    }
    const bool rescues = std::any_of(targets.begin(), targets.end(), [&](const Square& t) {
      const bool enPassant = piece == 'P' && t.col != s.col && Fun::Piece(t) == Pieces::empty;
      // Taking the checking pawn en passant lands beside it, not on it; the capture is tried out.
      if (enPassant) return (victimChecks || Fun::Contains(report.obstacleSquares, t.position)) && IsEnPassantSafe(s, t);
      return Fun::Contains(report.obstacleSquares, t.position) || Fun::Contains(report.checkFrom, t.position);
    });
    if (!rescues) continue;
    report.kingDefenders.push_back(s.position);
    if (singleDefender) return true;
  }
  return !singleDefender && !report.kingDefenders.empty();
}

// True when the piece is pinned. White king e1, bishop e2, black rook e8: with e2 lifted the
// king's file first meets the rook, so the bishop is pinned; a black bishop on e8 would not pin
// it.
bool MoveFilter::IsThePieceKingDefender(const Square& king, const Square& defender, bool isWhiteKing) const {
  const char piece = Fun::Piece(defender);
  const Direction d = Fun::GetDirection(king, defender);
  if (piece == Pieces::empty || d == Direction::None) return false;
  int range = 0;
  // A piece with another piece between it and its king shields nothing.
  if (!(FirstPiece(king, d, range) == defender)) return false;
  Fun::SetPiece(defender, Pieces::empty);
  const Square& first = FirstPiece(king, d, range);
  Fun::SetPiece(defender, piece);
  if (first.invalid) return false;
  const char attacker = Fun::Piece(first);
  if (!Fun::IsEnemy(attacker, isWhiteKing)) return false;
  const char up = Upper(attacker);
  return up == 'Q' || (up == 'R' && !IsDiagonal(d)) || (up == 'B' && IsDiagonal(d));
}

// En passant takes two pawns off one rank, which the pin test misses. White king a5, pawn e5,
// black pawn d5, rook h5: the king's line meets d5 first, so e5 does not count as pinned, yet
// capturing on d6 opens the rank to the rook.
bool MoveFilter::IsEnPassantSafe(const Square& pawn, const Square& target) const {
  const char mover = Fun::Piece(pawn);
  const bool isWhite = Fun::IsWhitePiece(mover);
  const Square& taken = Fun::GetSquare(target.col, pawn.row);
  const char takenPiece = Fun::Piece(taken);
  Fun::SetPiece(pawn, Pieces::empty);
  Fun::SetPiece(taken, Pieces::empty);
  Fun::SetPiece(target, mover);
  const Square& king = Fun::FindPiece(Fun::RealPieceFor(Pieces::K, isWhite));
  const bool safe = king.invalid || IsSafeForKing(isWhite, king);
  // The target is emptied, not restored, so callers must pass an empty square.
  Fun::SetPiece(target, Pieces::empty);
  Fun::SetPiece(taken, takenPiece);
  Fun::SetPiece(pawn, mover);
  return safe;
}

}  // namespace ChessLogicProtocol
