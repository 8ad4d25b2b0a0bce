/*
 * Walks the tree of legal moves with the engine's own filter, text reader and move making, and
 * counts its leaves. A position has to be loaded first, since that creates the board the rest
 * works on. Each move is then written as text, read back, played and undone from a snapshot. Board
 * and turn are shared by the whole process, so one position can be walked at a time.
 */
#include "SubGames/chess/logic/tests/chess_perft.h"

#include <cctype>
#include <cstdlib>

#include "SubGames/chess/logic/chess_backup_all_data.h"
#include "SubGames/chess/logic/chess_board.h"
#include "SubGames/chess/logic/chess_draw_checker.h"
#include "SubGames/chess/logic/chess_fun.h"
#include "SubGames/chess/logic/chess_logic_data.h"
#include "SubGames/chess/logic/chess_move_info.h"
#include "SubGames/chess/logic/chess_select_piece.h"

namespace chess_test {

using namespace ChessLogicProtocol;

namespace {

char Kind(const Square& s) { return static_cast<char>(std::toupper(static_cast<unsigned char>(Fun::Piece(s)))); }

bool Promotes(char kind, const Square& to) { return kind == 'P' && (to.row == 0 || to.row == 7); }

}  // namespace

bool SetUpPosition(std::string_view fen) {
  LogicData::callbacks = nullptr;
  ChessBoard::CreateInstance(true, false);
  return ChessBoard::Instance->LoadFEN(fen);
}

std::vector<std::string> LegalMoveTexts() {
  std::vector<std::string> texts;
  for (const Square& from : DrawChecker::Instance->GetTargetPieces(LogicData::isWhiteTurn)) {
    const char kind = Kind(from);
    for (const Square& to : SelectPiece::Instance->GetSelectedMoveSquares(from)) {
      // A king's step of two files has to be written as castling, because the move command refuses
      // a text like "Ke1g1".
      if (kind == 'K' && std::abs(to.col - from.col) == 2) {
        texts.emplace_back(to.col > from.col ? "O-O" : "O-O-O");
      } else if (kind == 'P') {
        std::string text;
        // A pawn that changes file is capturing, also en passant, so e5 to d6 becomes "exd6".
        if (to.col != from.col) (text += from.position[0]) += 'x';
        text += to.position;
        if (Promotes(kind, to))
          for (char p : Pieces::promote) texts.push_back(text + '=' + p);
        else
          texts.push_back(text);
      } else {
        texts.push_back(kind + from.position + to.position);
      }
    }
  }
  return texts;
}

uint64_t Perft(int depth) {
  if (depth <= 0) return 1;
  // The last ply is counted without playing it. A promotion counts four times, once for each piece
  // it can become.
  if (depth == 1) {
    uint64_t count = 0;
    for (const Square& from : DrawChecker::Instance->GetTargetPieces(LogicData::isWhiteTurn)) {
      const char kind = Kind(from);
      for (const Square& to : SelectPiece::Instance->GetSelectedMoveSquares(from)) count += Promotes(kind, to) ? 4 : 1;
    }
    return count;
  }
  uint64_t count = 0;
  ChessBoard& board = *ChessBoard::Instance;
  // Each depth has its own snapshot, so the deeper calls cannot overwrite it.
  BackupAllData before;
  for (const std::string& text : LegalMoveTexts()) {
    before.Backup(board.board);
    // A move the filter lists but the reader refuses adds nothing, which makes the count too low.
    if (board.MovePiece(MoveInfo::Instance->GetMoveReport(text), true)) count += Perft(depth - 1);
    board.board = before.UndoData();
  }
  return count;
}

}  // namespace chess_test
