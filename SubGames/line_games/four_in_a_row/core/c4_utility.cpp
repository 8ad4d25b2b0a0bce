#include "SubGames/line_games/four_in_a_row/core/c4_utility.h"

#include "engine/core/random.h"

namespace Connect4 {

namespace {

// Both sides of the search: the maximiser takes greater child values, the minimiser smaller;
// an equal value replaces the earlier column on a coin toss.
std::array<int, 2> Play(const C4Board& board, int depth, int columns, int& iterations, int m, bool maximizing) {
  const int v = board.Score(m);
  if (board.IsFinished(depth, v)) return {C4Utility::kNoColumn, v};
  std::array<int, 2> best = {C4Utility::kNoColumn, maximizing ? -99999 : 99999};
  for (int column = 0; column < columns; ++column) {
    C4Board next = board.Copy();
    if (!next.Place(column)) continue;
    ++iterations;
    const auto child = Play(next, depth - 1, columns, iterations, m, !maximizing);
    const bool better = maximizing ? child[1] > best[1] : child[1] < best[1];
    if (best[0] == C4Utility::kNoColumn || better || (child[1] == best[1] && engine::Random::Range(0, 2) == 0)) {
      best = {column, child[1]};
    }
  }
  return best;
}

}  // namespace

std::array<int, 2> C4Utility::MaximizePlay(const C4Board& board, int depth, int columns, int& iterations, int m) {
  return Play(board, depth, columns, iterations, m, true);
}

std::array<int, 2> C4Utility::MinimizePlay(const C4Board& board, int depth, int columns, int& iterations, int m) {
  return Play(board, depth, columns, iterations, m, false);
}

}  // namespace Connect4
