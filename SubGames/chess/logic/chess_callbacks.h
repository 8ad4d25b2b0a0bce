#pragma once
// The answers of the chess rules engine. Its client (the board screen) implements this interface;
// every answer is a direct call made before the command that caused it returns.

#include <optional>
#include <string>
#include <vector>

#include "SubGames/chess/logic/chess_types.h"

namespace ChessLogicProtocol {

class ICehssCallbacks {
 public:
  virtual ~ICehssCallbacks() = default;

  virtual void Message(int code, const std::string& text, const std::string& command) = 0;
  virtual void BoardInfo(bool isValid) = 0;
  // positions: from, to; a castling adds the rook's from and to.
  virtual void MoveInfo(bool success, const std::vector<std::string>& positions, bool enpassant,
                        const std::string& enpassantSquare, bool needPromotePawn) = 0;
  virtual void CutPiece(char piece) = 0;
  virtual void PromotePown() = 0;
  virtual void PromotePownResult(bool success) = 0;
  virtual void KingCheckInfo(bool isGameDraw, King whoChecked, const std::string& position, bool isCheckMate) = 0;
  virtual void UndoRedo(bool isUndo, bool success, char resetPiece, const std::vector<std::string>& lastMove,
                        const std::string& pgn) = 0;
  virtual void ResetBoard() = 0;
  virtual void SelectedSquare(const std::vector<std::string>& squares) = 0;
  virtual void MovesHistory(const std::vector<std::string>& moves) = 0;
  virtual void WhosTurn(bool isWhiteTurn) = 0;
  virtual void RandomMove(const std::optional<std::string>& move) = 0;
  virtual void BoardFEN(const std::string& fen) = 0;
};

}  // namespace ChessLogicProtocol
