#pragma once
// The vocabulary of the chess rules engine: piece kinds, directions, kings, the square record and
// the letters and texts every other unit of the engine shares.

#include <array>
#include <string>
#include <string_view>

namespace ChessLogicProtocol {

enum class PieceType { WHITE_PIECE = 0, BLACK_PIECE = 1, EMPTY = 2, KING = 3 };

// Top is toward rank 8 (row minus 1), Right toward file h (column plus 1).
enum class Direction {
  Top = 0,
  Right = 1,
  Bottom = 2,
  Left = 3,
  LeftTop = 4,
  RightTop = 5,
  RightBottom = 6,
  LeftBottom = 7,
  Rook = 8,
  Bishop = 9,
  None = 10,
};

enum class King { WHITE_KING = 0, BLACK_KING = 1, NONE = 2 };

// One board square; row 0 is rank 8, column 0 is file a. The off-board square has `invalid` set.
struct Square {
  bool invalid = true;
  int row = 0;
  int col = 0;
  std::string position;

  int Index() const { return row * 8 + col; }
  bool operator==(const Square& o) const { return invalid == o.invalid && row == o.row && col == o.col; }
};

struct Pieces {
  static constexpr char empty = ' ';
  static constexpr char R = 'R', N = 'N', B = 'B', K = 'K', Q = 'Q', P = 'P', k = 'k';
  static constexpr std::string_view cutStr = "x", plusStr = "+", equalStr = "=", hashStr = "#", noneStr = "";
  // Castling files: king from, rook from, king to, rook to (king side), then the queen side's.
  static constexpr char king = 'e', kingRook = 'h', kingKingSite = 'g', rookKingSite = 'f';
  static constexpr char queenRook = 'a', kingQueenSite = 'c', rookQueenSite = 'd';
  static constexpr std::string_view pieces = "RNBKQ";
  static constexpr std::string_view promote = "QRNB";
  static constexpr std::array<std::string_view, 2> castling = {"O-O", "O-O-O"};
  static constexpr std::string_view scaleABC = "abcdefgh";
  static constexpr std::string_view scale123 = "87654321";
  static constexpr std::string_view kingDdefender = "NBRQP";
  static constexpr std::string_view attackKingFromFar = "QRB";
};

}  // namespace ChessLogicProtocol
