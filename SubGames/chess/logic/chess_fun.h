#pragma once
// Board geometry and the move patterns of the six piece kinds and castling. Everything here reads
// the one board of ChessBoard::Instance; what lifts or places a piece puts it back before it
// returns.

#include <string>
#include <string_view>
#include <vector>

#include "SubGames/chess/logic/chess_types.h"

namespace ChessLogicProtocol {

class Fun {
 public:
  // Geometry.
  static int Index(std::string_view position);
  static const Square& GetSquare(int index);
  static const Square& GetSquare(std::string_view position);
  static const Square& GetSquare(char colC, char rowC);
  static const Square& GetSquare(int col, int row);
  static bool Valid(char colC, char rowC);
  static char Piece(const Square& s);
  static void SetPiece(const Square& s, char piece);
  static char RealPiece(char piece);
  static char RealPieceFor(char piece, bool isWhite);
  static bool IsWhitePiece(char piece);
  static PieceType PieceInfo(char piece);
  static const Square& TargetSquare(const Square& start, Direction direction, int range);
  static std::vector<Square> TargetSquares(const Square& start, Direction direction);
  static int Distance(const Square& start, const Square& end, bool max);
  static std::vector<Square> GetAllSquares(const Square& start, const Square& end);
  static bool IsAllEmptySquares(const std::vector<Square>& list);
  static Direction GetRB_Direction(const Square& start, const Square& end);
  static Direction GetDirection(const Square& start, const Square& end);
  static Direction Reverse(Direction d);
  static std::string SearchPieceAtRow(char piece, char row);
  static std::string SearchPieceAtColumn(char piece, char col);
  static std::vector<Square> SearchPieceOnBoard(char piece);
  // The first square holding the piece (a king, say), or an off-board square; allocates nothing.
  static const Square& FindPiece(char piece);
  static std::vector<std::string> Positions(const std::vector<Square>& list);
  static void LoadSquares();
  static void DoCatlingAbilityFalse();

  // Move patterns: the squares a piece on `start` of colour `isWhite` reaches, ignoring whether
  // its own king would be left in check. A king is never a capture target.
  static std::vector<Square> RookSquares(const Square& start, bool isWhite);
  static std::vector<Square> BishopSquares(const Square& start, bool isWhite);
  static std::vector<Square> QueenSquares(const Square& start, bool isWhite);
  static std::vector<Square> KnightSquares(const Square& start, bool isWhite);
  static std::vector<Square> PawnSquares(const Square& start, bool isWhite);
  // With `searchKing` the other colour's king counts as a target (used to find a king that
  // reaches a square).
  static std::vector<Square> KingSquares(const Square& start, bool isWhite, bool searchKing);
  static bool RookPoints_Helper(bool isCut, bool isWhite, const Square& s, std::vector<Square>& list);
  static std::vector<Square> GetCastlingSquares(bool isWhiteKing);
  static void GetCastlingSquares_Helper(bool isWhiteKing, std::vector<Square>& list, const Square& kingSquare,
                                        std::string_view rook, std::string_view castling);

  // The pawn that advanced two squares on the last move, while it may be taken en passant,
  // else the off-board square.
  static const Square& EnPassantVictim();
  // True when the piece on `s` is an enemy of `isWhite` (a king included).
  static bool IsEnemy(char piece, bool isWhite);
  static bool Contains(const std::vector<Square>& list, const Square& s);
  static bool Contains(const std::vector<std::string>& list, const std::string& s);
};

}  // namespace ChessLogicProtocol
