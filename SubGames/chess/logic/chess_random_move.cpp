/*
 * Collects the legal moves of one colour as texts and draws one of them. The squares come from
 * SelectPiece, and each text is shaped so that MoveInfo reads it back as the same move without
 * searching among several pieces.
 */
#include "SubGames/chess/logic/chess_random_move.h"

#include <cctype>
#include <cstdlib>

#include "SubGames/chess/logic/chess_draw_checker.h"
#include "SubGames/chess/logic/chess_fun.h"
#include "SubGames/chess/logic/chess_select_piece.h"

namespace ChessLogicProtocol {

std::optional<std::string> RandomMove::GetRandomMove(bool isMoveForWhite) {
  const std::vector<std::string> all = GetAllValidMoves(GetTargetPieces(isMoveForWhite), isMoveForWhite);
  // An empty list must leave here, since size() - 1 would wrap around to a huge upper bound.
  if (all.empty()) return std::nullopt;
  return all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(random)];
}

std::vector<Square> RandomMove::GetTargetPieces(bool isWhite) const {
  return DrawChecker::Instance->GetTargetPieces(isWhite);
}

std::vector<std::string> RandomMove::GetAllValidMoves(const std::vector<Square>& selectSquares, bool isWhite) {
  std::vector<std::string> all;
  std::uniform_int_distribution<size_t> promotion(0, Pieces::promote.size() - 1);
  for (const Square& from : selectSquares) {
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(Fun::Piece(from))));
    for (const Square& to : SelectPiece::Instance->GetSelectedMoveSquares(from)) {
      // A king moving two files is castling and needs its own text; "Ke1g1" would be read as a
      // plain king move.
      if (kind == Pieces::K && std::abs(to.col - from.col) >= 2) {
        all.emplace_back(to.col > from.col ? Pieces::castling[0] : Pieces::castling[1]);
      } else if (kind == Pieces::P) {
        std::string text;
        // The file change catches en passant, whose target square is empty.
        if (Fun::Piece(to) != Pieces::empty || to.col != from.col) (text += from.position[0]) += Pieces::cutStr;
        text += to.position;
        if (to.row == (isWhite ? 0 : 7)) {
          text += Pieces::equalStr;
          // One letter is drawn per promoting move, so a promotion counts once in the draw, not
          // four times.
          text += Pieces::promote[promotion(random)];
        }
        all.push_back(std::move(text));
      } else {
        all.push_back(kind + from.position + to.position);
      }
    }
  }
  return all;
}

}  // namespace ChessLogicProtocol
