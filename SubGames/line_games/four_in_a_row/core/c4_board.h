#pragma once
// The upright board of four in a row: drops, the window evaluation the search and the referee
// share, and the end test.

#include <string>
#include <vector>

#include "SubGames/line_games/four_in_a_row/core/c4_types.h"

namespace Connect4 {

class C4Board {
 public:
  static constexpr int kEmpty = -555555;
  static constexpr int kWindow = 4;

  int rows = 6;
  int columns = 7;
  int score = 100000;  // the value of four in a row
  // [row * columns + column], row 0 at the top: kEmpty, or the seat (0, 1) of the piece.
  std::vector<int> field;
  int player = 0;  // the seat whose piece the next drop puts in

  C4Board() = default;
  C4Board(int rows, int columns, int score, std::vector<int> field, int player);
  // An empty board with seat 0 to drop.
  static C4Board Empty(int rows, int columns, int score);

  int at(int r, int c) const { return field[static_cast<size_t>(r * columns + c)]; }
  int& at(int r, int c) { return field[static_cast<size_t>(r * columns + c)]; }

  // Drops `player`'s piece into the lowest empty cell of the column and hands the drop to the
  // other seat; false (nothing changed) for a column off the board or full.
  bool Place(int column);
  bool IsFull() const;
  bool IsFinished(int depth, int value) const;
  // From seat m's side: -score for the first window held whole by the other seat, +score for the
  // first held whole by m (in window order), else the sum of m's pieces over every window. The
  // cells of the decisive window go to `winning` when given.
  int Score(int m, std::vector<C4Cell>* winning = nullptr) const;
  // One window from (row, column) by (dr, dc).
  int ScorePosition(int row, int column, int dr, int dc, int m, std::vector<C4Cell>* winning = nullptr) const;
  C4Board Copy() const { return *this; }
  const std::vector<int>& GetBoard() const { return field; }
  // The board as text for the debug log, the given cells marked.
  std::string Log(const std::vector<C4Cell>& marked, bool markIt) const;
};

}  // namespace Connect4
