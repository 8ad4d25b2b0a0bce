/*
 * Chooses a computer seat's move. Opening answers at random when no search is wanted; otherwise a
 * TTTSearch is stepped through. Decide spreads this over frames and DecideNow runs it in one call,
 * both through the same Opening and the same search.
 */
#include "SubGames/line_games/tic_tac_toe/core/ttt_player.h"

#include "SubGames/line_games/tic_tac_toe/core/ttt_utility.h"
#include "engine/core/random.h"

namespace TicTacToe {

std::optional<std::array<int, 2>> TTTPlayer::Opening(TTTPlayer& self, const Grid& board, int rows, int columns) {
  const bool empty = TTTUtility::IsBoardEmpty(board, rows, columns);
  if (!empty && !self.firstAIDecision) return std::nullopt;
  self.firstAIDecision = false;
  // A full board is answered with {-1, -1}, because the draw loop below would never find an empty
  // cell.
  if (!empty && !TTTUtility::IsBoardHasRoom(board, rows, columns)) return std::array<int, 2>{-1, -1};
  while (true) {
    const int r = engine::Random::Range(0, rows), c = engine::Random::Range(0, columns);
    if (empty || board.at(r, c) == kEmpty) return std::array<int, 2>{r, c};
  }
}

engine::Routine TTTPlayer::Decide(std::shared_ptr<TTTPlayer> self, Grid* board, int rows, int columns, Answer answer) {
  co_await engine::NextFrame{};
  if (const auto cell = Opening(*self, *board, rows, columns)) {
    const std::array<int, 2> move = *cell;
    co_await engine::NextFrame{};
    answer(move);
    co_return;
  }
  // The search keeps a reference to the live board, so the grid must outlive the routine and keep
  // its pieces until the answer.
  TTTSearch search(*board, self->playerIndex, self->decisionDepth, self->goalLength);
  while (!search.Done()) {
    // Eight steps of two frames and two more after the last make 18 per occupied cell.
    const bool cellDone = search.Step();
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    if (cellDone) {
      co_await engine::NextFrame{};
      co_await engine::NextFrame{};
    }
  }
  co_await engine::NextFrame{};
  answer({search.row(), search.column()});
}

std::array<int, 2> TTTPlayer::DecideNow(TTTPlayer& self, Grid& board, int rows, int columns) {
  if (const auto cell = Opening(self, board, rows, columns)) return *cell;
  const auto [r, c] = TTTSearch::Run(board, self.playerIndex, self.decisionDepth, self.goalLength);
  return {r, c};
}

}  // namespace TicTacToe
