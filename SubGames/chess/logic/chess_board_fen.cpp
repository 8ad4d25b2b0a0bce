// Setting the board up from a FEN text.

#include <charconv>
#include <optional>
#include <vector>

#include "SubGames/chess/logic/chess_backup_all_data.h"
#include "SubGames/chess/logic/chess_board.h"
#include "SubGames/chess/logic/chess_fun.h"
#include "SubGames/chess/logic/chess_logic_data.h"

namespace ChessLogicProtocol {
namespace {

// Runs of spaces count as one separator, and leading or trailing ones give no field. The views
// point into the given text, which must outlive them.
std::vector<std::string_view> Fields(std::string_view text) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

// Each rank must add up to exactly eight columns before a slash or the end is accepted. For 4P3
// the column goes 4, 5, 8; 4P4 would reach 9 and is refused, and so is a text with fewer or more
// than eight ranks.
std::optional<Grid> Placement(std::string_view text) {
  Grid grid = ChessBoard::BlankGrid();
  int row = 0, col = 0;
  for (char c : text) {
    if (c == '/') {
      if (col != 8 || ++row > 7) return std::nullopt;
      col = 0;
    } else if (c >= '1' && c <= '8') {
      col += c - '0';
      if (col > 8) return std::nullopt;
    } else if (std::string_view("KQRBNPkqrbnp").find(c) != std::string_view::npos) {
      if (col > 7) return std::nullopt;
      grid[row][col++] = c;
    } else {
      return std::nullopt;
    }
  }
  if (row != 7 || col != 8) return std::nullopt;
  return grid;
}

// The whole field has to be digits that fit an int: trailing characters, overflow and values below
// min all give no value.
std::optional<int> Number(std::string_view text, int min) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < min) return std::nullopt;
  return value;
}

}  // namespace

// All parsing is done before the first assignment, so a malformed text leaves the old game as it
// was. It must run on the shared Instance, because Fun::Piece below reads the grid there and not
// through this object.
bool ChessBoard::LoadFEN(std::string_view fen) {
  const std::vector<std::string_view> f = Fields(fen);
  if (f.size() < 4 || f.size() > 6) return false;
  const std::optional<Grid> grid = Placement(f[0]);
  if (!grid || (f[1] != "w" && f[1] != "b")) return false;
  const std::string_view castling = f[2];
  if (castling.empty() || (castling != "-" && castling.find_first_not_of("KQkq") != std::string_view::npos)) return false;
  const std::string_view enPassant = f[3];
  const bool whiteToMove = f[1] == "w";
  // The crossed square lies on rank 6 when White is to move and on rank 3 when Black is, since the
  // other side made the advance.
  if (enPassant != "-" && (enPassant.size() != 2 || enPassant[0] < 'a' || enPassant[0] > 'h' ||
                           enPassant[1] != (whiteToMove ? '6' : '3')))
    return false;
  // The two counters may be missing and then default to 0 and 1; when given, they have to be
  // valid.
  const std::optional<int> halfMoves = f.size() > 4 ? Number(f[4], 0) : 0;
  const std::optional<int> fullMoves = f.size() > 5 ? Number(f[5], 1) : 1;
  if (!halfMoves || !fullMoves) return false;

  board = *grid;
  LogicData::Reset();
  // The lookups below need the table, and CheckValidChessBoard loads it only at the end.
  Fun::LoadSquares();
  LogicData::isWhiteTurn = whiteToMove;
  LogicData::fiftyMoveRule = *halfMoves;
  LogicData::countTotalFenMove = *fullMoves;
  // A right is kept only with the king and that rook on their squares.
  auto right = [&](char letter, std::string_view kingAt, std::string_view rookAt, char king, char rook) {
    return castling.find(letter) != std::string_view::npos && Fun::Piece(Fun::GetSquare(kingAt)) == king &&
           Fun::Piece(Fun::GetSquare(rookAt)) == rook;
  };
  // The flags mean that a right is gone, hence the negation. A claimed right whose king or rook is
  // elsewhere is dropped without refusing the text.
  LogicData::whiteKighSiteRookMove = !right('K', "e1", "h1", 'K', 'R');
  LogicData::whiteQueenSiteRookMove = !right('Q', "e1", "a1", 'K', 'R');
  LogicData::blackKighSiteRookMove = !right('k', "e8", "h8", 'k', 'r');
  LogicData::blackQueenSiteRookMove = !right('q', "e8", "a8", 'k', 'r');
  LogicData::whiteCastlingAbility = !LogicData::whiteKighSiteRookMove || !LogicData::whiteQueenSiteRookMove;
  LogicData::blackCastlingAbility = !LogicData::blackKighSiteRookMove || !LogicData::blackQueenSiteRookMove;

  if (enPassant != "-") {
    // The pawn that passed the square stands one rank beyond it, and both squares it crossed are empty.
    const Square& passed = Fun::GetSquare(enPassant);
    const Square& pawnAt = Fun::TargetSquare(passed, whiteToMove ? Direction::Bottom : Direction::Top, 1);
    const Square& cameFrom = Fun::TargetSquare(passed, whiteToMove ? Direction::Top : Direction::Bottom, 1);
    if (Fun::Piece(pawnAt) == Fun::RealPieceFor(Pieces::P, !whiteToMove) && Fun::Piece(passed) == Pieces::empty &&
        Fun::Piece(cameFrom) == Pieces::empty) {
      // For e3 with Black to move the pawn is on e4 and came from e2, so the record is Pe2e4, the
      // form EnPassantVictim reads. An en-passant square that doesn't fit the grid is ignored.
      LogicData::moves.push_back(std::string(1, Pieces::P) + cameFrom.position + pawnAt.position);
      LogicData::isEnPassant = 1;
      const char ownPawn = Fun::RealPieceFor(Pieces::P, whiteToMove);
      for (Direction side : {Direction::Left, Direction::Right})
        if (Fun::Piece(Fun::TargetSquare(pawnAt, side, 1)) == ownPawn) LogicData::enPassantCutForFen = passed.position;
    }
  }
  // A well-formed text can still fail here, for example with two white kings: the grid is then
  // blanked and the result is false.
  CheckValidChessBoard();
  if (singleUndo && backup) backup->Backup(board);
  return LogicData::isBoardCreated;
}

}  // namespace ChessLogicProtocol
