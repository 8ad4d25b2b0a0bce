#pragma once
// The one chess board: the grid of piece letters, the start position and its validity check,
// the FEN text, making a move, finishing a waiting promotion, browsing the move history and the
// one-step undo snapshot.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "SubGames/chess/logic/chess_move_info.h"
#include "SubGames/chess/logic/chess_types.h"

namespace ChessLogicProtocol {

// [row][column]; row 0 is rank 8, column 0 is file a; a space is an empty square.
using Grid = std::array<std::array<char, 8>, 8>;

class BackupAllData;

class ChessBoard {
 public:
  static inline std::unique_ptr<ChessBoard> Instance;

  Grid board = BlankGrid();
  bool singleUndo = false;
  std::unique_ptr<BackupAllData> backup;  // present only with singleUndo

  ChessBoard();
  ~ChessBoard();

  static Grid BlankGrid();
  static Grid StartGrid();

  static void CreateInstance(bool preSelectMode, bool singleUndo);
  void NewBoard();
  void CheckValidChessBoard();
  std::string GetBoardFEN() const;
  // Sets up the position of a FEN text in place of the start position (for tests and tools;
  // the game itself always starts with "chess new"). A malformed text changes nothing and gives
  // false. An en-passant square is kept the way a played game keeps it: as the record of the
  // pawn's two-square advance.
  bool LoadFEN(std::string_view fen);

  // Plays the move for the side to move. Unless the target is trusted (the screen offered it),
  // the legal-move filter must allow it.
  bool MovePiece(const MoveReport& mReport);
  bool MovePiece(const MoveReport& mReport, bool trustTarget);
  void PromotePownAtLastMove(char piece);
  bool EnPassandFen(bool isLeft, const Square& end);

  void UndoMove();
  void RedoMove(bool ignoreCallback);
  void ResetBoard();
  void UndoRedoNormalMove(const std::string& lastMove, int pieceIndex, bool isUndo, bool ignoreCallback);
  void UndoRedoCastling(const std::string& lastMove, bool isWhiteSite, bool isUndo, bool ignoreCallback);
  void UndoRedoHelper(bool isUndo, bool success, char resetPiece);
  // Restores the one-step undo snapshot, when this board keeps one.
  void SingleUndo();

 private:
  void AnnounceBrowsedCheck(const std::string& record, bool moverIsWhite);
};

}  // namespace ChessLogicProtocol
