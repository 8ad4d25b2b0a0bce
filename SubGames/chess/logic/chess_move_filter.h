#pragma once
// King safety: where a king is attacked from, where it may step, whether it is mated, and
// whether a piece is pinned to it. Legality is decided by scans from the king outward, never by
// generating the opponent's replies.

#include <memory>
#include <string>
#include <vector>

#include "SubGames/chess/logic/chess_types.h"

namespace ChessLogicProtocol {

struct KingReport {
  bool isValid = false;
  bool isChecked = false;
  bool isCheckMate = false;
  int checkCount = 0;
  Square king;
  std::vector<std::string> checkFrom;         // squares of the checking pieces
  std::vector<std::string> obstacleSquares;   // squares between the king and each checker
  std::vector<std::string> forbiddenSquares;  // behind the king, away from each checking slider
  std::vector<std::string> kingSquares;       // where the king may step
  std::vector<std::string> kingDefenders;     // pieces that can take the single checker or step between
};

class MoveFilter {
 public:
  static inline std::unique_ptr<MoveFilter> Instance;

  // An off-board `kingPosition` means: find the king of that colour. A short report stops after
  // the checkers; `autoReport` stops there too while the king is not in check.
  KingReport GetKingReport(bool isWhiteKing, const Square& kingPosition, bool shortReport, bool autoReport,
                           bool singleDefender) const;
  bool IsSafeForKing(bool isWhiteKing, const Square& king) const;
  void AddFrobiddenPoint(KingReport& report, const Square& s) const;
  bool IsCheckMateBySingleCheck(bool isWhiteKing, KingReport& report, bool singleDefender) const;
  bool IsPieceCanSaveKing(bool isWhiteKing, KingReport& report, char piece, bool singleDefender) const;
  bool IsThePieceKingDefender(const Square& king, const Square& defender, bool isWhiteKing) const;
  // Plays the en-passant capture of the pawn on `pawn` to `target` on the board, tests the own
  // king and takes it back: the capture empties two squares of one rank, which no pin scan sees.
  bool IsEnPassantSafe(const Square& pawn, const Square& target) const;
};

}  // namespace ChessLogicProtocol
