/*
 * Supplies the board geometry and the movement rules of each piece to the rest of the engine.
 * Positions become entries of the square table filled by LoadSquares, pieces are read and written
 * through ChessBoard::Instance, and the piece functions collect targets by stepping from square to
 * square. Those targets do not consider whether the mover's own king is left in check; only
 * castling asks MoveFilter about safety. Off-board results are returned as unknownSquare, so
 * callers test invalid instead of handling errors.
 */
#include "SubGames/chess/logic/chess_fun.h"

#include <algorithm>
#include <cstdlib>

#include "SubGames/chess/logic/chess_board.h"
#include "SubGames/chess/logic/chess_logic_data.h"
#include "SubGames/chess/logic/chess_move_filter.h"

namespace ChessLogicProtocol {
namespace {

// Negative row steps lead towards rank 8, because row 0 is rank 8.
struct Step {
  int dRow;
  int dCol;
};

// Indexed by the eight compass values of Direction.
constexpr Step kSteps[8] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}, {-1, -1}, {-1, 1}, {1, 1}, {1, -1}};

bool IsKing(char piece) { return piece == 'K' || piece == 'k'; }

// The ray rule shared by rooks, bishops and queens, one direction at a time.
void WalkRay(const Square& start, Direction d, bool isWhite, std::vector<Square>& list) {
  // The helper reports a block at the board edge as well as at a piece, so the loop ends there.
  bool cut = false;
  for (int range = 1; range <= 7 && !cut; ++range)
    cut = Fun::RookPoints_Helper(cut, isWhite, Fun::TargetSquare(start, d, range), list);
}

}  // namespace

// Does no checking, so the text must hold a valid file and rank. For e4 it gives 4 + 8 * 4 = 36.
int Fun::Index(std::string_view position) {
  return (position[0] - 'a') + 8 * ('8' - position[1]);
}

// A table that is not fully loaded gives unknownSquare for every index, so lookups made before
// LoadSquares find nothing.
const Square& Fun::GetSquare(int index) {
  if (index < 0 || index > 63 || LogicData::squares.size() != 64) return LogicData::unknownSquare;
  return LogicData::squares[index];
}

const Square& Fun::GetSquare(std::string_view position) {
  if (position.size() < 2) return LogicData::unknownSquare;
  return GetSquare(position[0], position[1]);
}

// Takes the file letter and rank digit, while the int overload takes column and row counted from
// 0. The argument types alone choose between them, so 'e', '4' and 4, 4 both mean e4.
const Square& Fun::GetSquare(char colC, char rowC) {
  if (!Valid(colC, rowC)) return LogicData::unknownSquare;
  return GetSquare(colC - 'a', '8' - rowC);
}

const Square& Fun::GetSquare(int col, int row) {
  if (col < 0 || col > 7 || row < 0 || row > 7) return LogicData::unknownSquare;
  return GetSquare(row * 8 + col);
}

bool Fun::Valid(char colC, char rowC) { return colC >= 'a' && colC <= 'h' && rowC >= '1' && rowC <= '8'; }

// An off-board square reads as empty, so a caller that cares about the edge has to test invalid as
// well.
char Fun::Piece(const Square& s) {
  if (s.invalid || !ChessBoard::Instance) return Pieces::empty;
  return ChessBoard::Instance->board[s.row][s.col];
}

void Fun::SetPiece(const Square& s, char piece) {
  if (s.invalid || !ChessBoard::Instance) return;
  ChessBoard::Instance->board[s.row][s.col] = piece;
}

// Gives the letter the case of the side to move, so the same call has another result once the turn
// is flipped. Use RealPieceFor where the colour is known.
char Fun::RealPiece(char piece) {
  if (piece == Pieces::empty) return piece;
  return RealPieceFor(piece, LogicData::isWhiteTurn);
}

char Fun::RealPieceFor(char piece, bool isWhite) {
  if (piece >= 'a' && piece <= 'z' && isWhite) return static_cast<char>(piece - 'a' + 'A');
  if (piece >= 'A' && piece <= 'Z' && !isWhite) return static_cast<char>(piece - 'A' + 'a');
  return piece;
}

bool Fun::IsWhitePiece(char piece) { return piece >= 'A' && piece <= 'Z'; }

// Kings are sorted out before colour, so a KING result doesn't tell the side; callers ask
// IsWhitePiece for that.
PieceType Fun::PieceInfo(char piece) {
  if (piece == Pieces::empty) return PieceType::EMPTY;
  if (IsKing(piece)) return PieceType::KING;
  if (piece >= 'a' && piece <= 'z') return PieceType::BLACK_PIECE;
  return PieceType::WHITE_PIECE;
}

// Column and row are checked separately, not as one index. One step right of h4 is therefore off
// the board, where index 39 + 1 would have wrapped round to a3.
const Square& Fun::TargetSquare(const Square& start, Direction direction, int range) {
  const int d = static_cast<int>(direction);
  if (range < 1 || range > 7 || start.invalid || d < 0 || d >= 8) return LogicData::unknownSquare;
  return GetSquare(start.col + kSteps[d].dCol * range, start.row + kSteps[d].dRow * range);
}

std::vector<Square> Fun::TargetSquares(const Square& start, Direction direction) {
  std::vector<Square> list;
  for (int range = 1; range <= 7; ++range) {
    const Square& s = TargetSquare(start, direction, range);
    if (s.invalid) break;
    list.push_back(s);
  }
  return list;
}

// With max it counts king steps, so 1 means neighbours. From a1 to c2 the result is 2 with max and
// 1 without; an invalid square gives -1.
int Fun::Distance(const Square& start, const Square& end, bool max) {
  if (start.invalid || end.invalid) return -1;
  const int dr = std::abs(start.row - end.row), dc = std::abs(start.col - end.col);
  return max ? std::max(dr, dc) : std::min(dr, dc);
}

// Lists the squares strictly between the two: e1 to h1 gives f1 and g1. Neighbours, equal squares
// and squares not on one line give an empty list.
std::vector<Square> Fun::GetAllSquares(const Square& start, const Square& end) {
  std::vector<Square> list;
  const Direction d = GetDirection(start, end);
  if (d == Direction::None) return list;
  const int between = Distance(start, end, true) - 1;
  for (int range = 1; range <= between; ++range) list.push_back(TargetSquare(start, d, range));
  return list;
}

// An empty list counts as clear, which is right for neighbouring squares with nothing between
// them.
bool Fun::IsAllEmptySquares(const std::vector<Square>& list) {
  return std::all_of(list.begin(), list.end(), [](const Square& s) { return s.invalid || Piece(s) == Pieces::empty; });
}

// Names only the kind of line, straight or diagonal; GetDirection refines it to one of the eight
// compass values.
Direction Fun::GetRB_Direction(const Square& start, const Square& end) {
  if (start.invalid || end.invalid || start == end) return Direction::None;
  if (start.row == end.row || start.col == end.col) return Direction::Rook;
  if (std::abs(start.row - end.row) == std::abs(start.col - end.col)) return Direction::Bishop;
  return Direction::None;
}

Direction Fun::GetDirection(const Square& start, const Square& end) {
  switch (GetRB_Direction(start, end)) {
    case Direction::Rook:
      if (start.col == end.col) return end.row < start.row ? Direction::Top : Direction::Bottom;
      return end.col < start.col ? Direction::Left : Direction::Right;
    case Direction::Bishop:
      if (end.row < start.row) return end.col >= start.col ? Direction::RightTop : Direction::LeftTop;
      return end.col < start.col ? Direction::LeftBottom : Direction::RightBottom;
    default:
      return Direction::None;
  }
}

Direction Fun::Reverse(Direction d) {
  switch (d) {
    case Direction::Top: return Direction::Bottom;
    case Direction::Bottom: return Direction::Top;
    case Direction::Right: return Direction::Left;
    case Direction::Left: return Direction::Right;
    case Direction::LeftTop: return Direction::RightBottom;
    case Direction::RightBottom: return Direction::LeftTop;
    case Direction::RightTop: return Direction::LeftBottom;
    case Direction::LeftBottom: return Direction::RightTop;
    default: return Direction::None;
  }
}

// Looks for the piece in the colour of the side to move and returns the matching file letters. In
// the start position with White to move, a knight on row 1 gives the files b and g.
std::string Fun::SearchPieceAtRow(char piece, char row) {
  std::string files;
  if (row < '1' || row > '8') return files;
  const char real = RealPiece(piece);
  for (char file : Pieces::scaleABC)
    if (Piece(GetSquare(file, row)) == real) files += file;
  return files;
}

std::string Fun::SearchPieceAtColumn(char piece, char col) {
  std::string ranks;
  const char real = RealPiece(piece);
  for (char rank : Pieces::scale123)
    if (Valid(col, rank) && Piece(GetSquare(col, rank)) == real) ranks += rank;
  return ranks;
}

// Compares the exact letter, so its case picks the colour; the two searches above use the side to
// move instead.
std::vector<Square> Fun::SearchPieceOnBoard(char piece) {
  std::vector<Square> list;
  if (!ChessBoard::Instance) return list;
  const Grid& b = ChessBoard::Instance->board;
  for (int i = 0; i < 64; ++i)
    if (b[i / 8][i % 8] == piece) list.push_back(GetSquare(i));
  return list;
}

const Square& Fun::FindPiece(char piece) {
  if (!ChessBoard::Instance) return LogicData::unknownSquare;
  const Grid& b = ChessBoard::Instance->board;
  for (int i = 0; i < 64; ++i)
    if (b[i / 8][i % 8] == piece) return GetSquare(i);
  return LogicData::unknownSquare;
}

std::vector<std::string> Fun::Positions(const std::vector<Square>& list) {
  std::vector<std::string> out;
  out.reserve(list.size());
  for (const Square& s : list) out.push_back(s.position);
  return out;
}

// Clearing the table invalidates references handed out earlier. The castling lists come after the
// loop because GetSquare answers only when all 64 entries exist; kingJump and kingDrop share their
// indexes, so f1 goes with g1 and d8 with c8.
void Fun::LoadSquares() {
  LogicData::squares.clear();
  LogicData::squares.reserve(64);
  for (int i = 0; i < 64; ++i) {
    const int row = i / 8, col = i % 8;
    LogicData::squares.push_back(
        Square{.invalid = false, .row = row, .col = col, .position = {static_cast<char>('a' + col), static_cast<char>('8' - row)}});
  }
  LogicData::unknownSquare = Square{};
  LogicData::kingJump = {GetSquare("f1"), GetSquare("f8"), GetSquare("d1"), GetSquare("d8")};
  LogicData::kingDrop = {GetSquare("g1"), GetSquare("g8"), GetSquare("c1"), GetSquare("c8")};
}

void Fun::DoCatlingAbilityFalse() {
  if (LogicData::isWhiteTurn)
    LogicData::whiteCastlingAbility = false;
  else
    LogicData::blackCastlingAbility = false;
}

bool Fun::IsEnemy(char piece, bool isWhite) { return piece != Pieces::empty && IsWhitePiece(piece) != isWhite; }

bool Fun::Contains(const std::vector<Square>& list, const Square& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

bool Fun::Contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// The return value says whether the ray is blocked from here on. An enemy piece is added and then
// blocks, an own piece just blocks, and the enemy king blocks without being listed, as it can't be
// captured.
bool Fun::RookPoints_Helper(bool isCut, bool isWhite, const Square& s, std::vector<Square>& list) {
  if (isCut || s.invalid) return true;
  const char piece = Piece(s);
  if (piece == Pieces::empty) {
    list.push_back(s);
    return false;
  }
  if (IsEnemy(piece, isWhite) && !IsKing(piece)) list.push_back(s);
  return true;
}

std::vector<Square> Fun::RookSquares(const Square& start, bool isWhite) {
  std::vector<Square> list;
  list.reserve(14);
  for (Direction d : {Direction::Top, Direction::Right, Direction::Bottom, Direction::Left})
    WalkRay(start, d, isWhite, list);
  return list;
}

// The four rays advance together, so nearer squares come first in the list. Each ray keeps its own
// cut flag, and a blocked one stays blocked. Thirteen is the most a bishop can reach.
std::vector<Square> Fun::BishopSquares(const Square& start, bool isWhite) {
  std::vector<Square> list;
  list.reserve(13);
  constexpr Direction order[4] = {Direction::LeftTop, Direction::RightTop, Direction::LeftBottom,
                                  Direction::RightBottom};
  bool cut[4] = {false, false, false, false};
  for (int range = 1; range <= 7; ++range)
    for (int i = 0; i < 4; ++i) cut[i] = RookPoints_Helper(cut[i], isWhite, TargetSquare(start, order[i], range), list);
  return list;
}

std::vector<Square> Fun::QueenSquares(const Square& start, bool isWhite) {
  // The rook's and the bishop's rays never share a square, so nothing repeats.
  std::vector<Square> list = RookSquares(start, isWhite);
  std::vector<Square> diagonal = BishopSquares(start, isWhite);
  list.insert(list.end(), diagonal.begin(), diagonal.end());
  return list;
}

// Goes two squares straight and then one sideways, without looking at the piece on the square
// passed. From b1 upwards that is b3, then a3 and c3. If the straight part leaves the board, both
// landing squares would too.
std::vector<Square> Fun::KnightSquares(const Square& start, bool isWhite) {
  std::vector<Square> list;
  list.reserve(8);
  for (Direction d : {Direction::Top, Direction::Right, Direction::Bottom, Direction::Left}) {
    const Square& jump = TargetSquare(start, d, 2);
    if (jump.invalid) continue;
    const bool vertical = d == Direction::Top || d == Direction::Bottom;
    for (Direction side : vertical ? std::array{Direction::Left, Direction::Right}
                                   : std::array{Direction::Top, Direction::Bottom}) {
      const Square& land = TargetSquare(jump, side, 1);
      if (land.invalid) continue;
      const char piece = Piece(land);
      if (piece == Pieces::empty || (IsEnemy(piece, isWhite) && !IsKing(piece))) list.push_back(land);
    }
  }
  return list;
}

// With searchKing the walk stops as soon as the enemy king is found next to the start square,
// leaving it last in the list, and the filter below is skipped.
std::vector<Square> Fun::KingSquares(const Square& start, bool isWhite, bool searchKing) {
  std::vector<Square> list;
  list.reserve(8);
  const char enemyKing = RealPieceFor(Pieces::K, !isWhite);
  for (Direction d : {Direction::Top, Direction::Bottom, Direction::Left, Direction::Right, Direction::LeftTop,
                      Direction::LeftBottom, Direction::RightTop, Direction::RightBottom}) {
    const Square& s = TargetSquare(start, d, 1);
    if (s.invalid) continue;
    const char piece = Piece(s);
    if (searchKing && piece == enemyKing) {
      list.push_back(s);
      return list;
    }
    if (piece == Pieces::empty || (IsEnemy(piece, isWhite) && !IsKing(piece))) list.push_back(s);
  }
  if (searchKing) return list;
  const Square& other = FindPiece(enemyKing);
  if (other.invalid) return list;
  // Kings may not stand side by side. With the kings on e4 and e6, the squares d5, e5 and f5 are
  // removed.
  std::erase_if(list, [&](const Square& s) { return Distance(s, other, true) <= 1; });
  return list;
}

// The victim stands on the arrival square of the last record: for Pe2e4 the two characters from
// index 3 give e4. This holds only while isEnPassant belongs to that last record.
const Square& Fun::EnPassantVictim() {
  if (LogicData::isEnPassant != 1 || LogicData::moves.empty() || LogicData::moves.back().size() < 5)
    return LogicData::unknownSquare;
  return GetSquare(std::string_view(LogicData::moves.back()).substr(3, 2));
}

// Returns nothing unless a pawn of that colour is on the start square, so callers must ask about
// the grid as it stands.
std::vector<Square> Fun::PawnSquares(const Square& start, bool isWhite) {
  std::vector<Square> list;
  if (Piece(start) != RealPieceFor(Pieces::P, isWhite)) return list;
  const Direction forward = isWhite ? Direction::Top : Direction::Bottom;
  const Square& one = TargetSquare(start, forward, 1);
  // The double step is tested inside the single one, because a pawn can't jump over a piece on the
  // square in front of it.
  if (!one.invalid && Piece(one) == Pieces::empty) {
    list.push_back(one);
    const int homeRow = isWhite ? 6 : 1;
    const Square& two = TargetSquare(start, forward, 2);
    if (start.row == homeRow && !two.invalid && Piece(two) == Pieces::empty) list.push_back(two);
  }
  const std::array<Direction, 2> diagonals = isWhite ? std::array{Direction::LeftTop, Direction::RightTop}
                                                     : std::array{Direction::RightBottom, Direction::LeftBottom};
  for (Direction d : diagonals) {
    const Square& s = TargetSquare(start, d, 1);
    const char piece = Piece(s);
    if (!s.invalid && IsEnemy(piece, isWhite) && !IsKing(piece)) list.push_back(s);
  }
  // Only the side to move may take en passant: the pawn beside belongs to the other side.
  const Square& victim = EnPassantVictim();
  if (!victim.invalid && isWhite == LogicData::isWhiteTurn && victim.row == start.row &&
      std::abs(victim.col - start.col) == 1) {
    // The pawn lands behind its victim, not on it: a white pawn on e5 with the victim on d5 goes
    // to d6.
    const Square& beyond = TargetSquare(victim, forward, 1);
    if (!beyond.invalid) list.push_back(beyond);
  }
  return list;
}

// Rights come from the flags, and the rook itself is not looked for here; MovePiece checks that it
// stands ready. A king that is in check now can't castle to either side.
std::vector<Square> Fun::GetCastlingSquares(bool isWhiteKing) {
  std::vector<Square> list;
  const Square& kingSquare = GetSquare(isWhiteKing ? "e1" : "e8");
  const bool ability = isWhiteKing ? LogicData::whiteCastlingAbility : LogicData::blackCastlingAbility;
  const bool kingSideGone = isWhiteKing ? LogicData::whiteKighSiteRookMove : LogicData::blackKighSiteRookMove;
  const bool queenSideGone = isWhiteKing ? LogicData::whiteQueenSiteRookMove : LogicData::blackQueenSiteRookMove;
  if (Piece(kingSquare) != RealPieceFor(Pieces::K, isWhiteKing) || !ability || (kingSideGone && queenSideGone))
    return list;
  if (!MoveFilter::Instance->IsSafeForKing(isWhiteKing, kingSquare)) return list;
  if (!kingSideGone) GetCastlingSquares_Helper(isWhiteKing, list, kingSquare, isWhiteKing ? "h1" : "h8", isWhiteKing ? "g1" : "g8");
  if (!queenSideGone) GetCastlingSquares_Helper(isWhiteKing, list, kingSquare, isWhiteKing ? "a1" : "a8", isWhiteKing ? "c1" : "c8");
  return list;
}

void Fun::GetCastlingSquares_Helper(bool isWhiteKing, std::vector<Square>& list, const Square& kingSquare,
                                    std::string_view rook, std::string_view castling) {
  // The whole gap up to the rook must be empty, not just the king's path: on the queen side that
  // includes b1, which the king never crosses.
  if (!IsAllEmptySquares(GetAllSquares(kingSquare, GetSquare(rook)))) return;
  const Square& drop = GetSquare(castling);
  if (!MoveFilter::Instance->IsSafeForKing(isWhiteKing, drop)) return;
  // The line scans above do not see the other king, so keep the king off its neighbours here.
  const Square& enemyKing = FindPiece(RealPieceFor(Pieces::K, !isWhiteKing));
  if (!enemyKing.invalid && Distance(drop, enemyKing, true) <= 1) return;
  list.push_back(drop);
}

}  // namespace ChessLogicProtocol
