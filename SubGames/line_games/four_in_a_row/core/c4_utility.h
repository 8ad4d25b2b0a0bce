#pragma once
// The computer's search of four in a row: plain minimax to a fixed depth with no pruning, every
// position judged from one seat's side; equal columns are chosen between at random.

#include <array>

#include "SubGames/line_games/four_in_a_row/core/c4_board.h"

namespace Connect4 {

class C4Utility {
 public:
  static constexpr int kNoColumn = C4Board::kEmpty;
  // {column, value}; the column is kNoColumn for a finished position.
  static std::array<int, 2> MaximizePlay(const C4Board& board, int depth, int columns, int& iterations, int m);
  static std::array<int, 2> MinimizePlay(const C4Board& board, int depth, int columns, int& iterations, int m);
};

}  // namespace Connect4
