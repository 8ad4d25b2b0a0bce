#pragma once
// Stateless board functions of tic-tac-toe: the referee's line checks, the search's evaluation,
// its candidate cells and the minimax search with alpha-beta cut-offs. Written for any board
// size and line length.

#include <utility>
#include <vector>

#include "SubGames/line_games/tic_tac_toe/core/ttt_types.h"

namespace TicTacToe {

class TTTUtility {
 public:
  static constexpr int kWin = 10;
  static constexpr int kInfinity = 9999;
  using Cell = std::pair<int, int>;

  // 10 when `playerIndex` owns a line of that direction, -10 when the other seat does, else 0;
  // the first line in scan order is copied into `marks`.
  static int HorizontalCheck(const Grid& board, int rows, int columns, int playerIndex, int goalLength, Marks& marks);
  static int VerticalCheck(const Grid& board, int rows, int columns, int playerIndex, int goalLength, Marks& marks);
  static int LeftDiagonals(const Grid& board, int rows, int columns, int playerIndex, int goalLength, Marks& marks);
  static int RightDiagonals(const Grid& board, int rows, int columns, int playerIndex, int goalLength, Marks& marks);

  static bool IsBoardHasRoom(const Grid& board, int rows, int columns);
  static bool IsBoardEmpty(const Grid& board, int rows, int columns);
  static bool IsMoveValid(const Grid& board, int row, int column) { return board.at(row, column) == kEmpty; }
  static bool IsInValidRange(int r, int c, int rows, int columns) { return r >= 0 && r < rows && c >= 0 && c < columns; }

  // +10 when `playerValue` has a run of goalLength, -10 when the other seat has, else 0.
  static int NewEval(const Grid& board, int playerValue, int rows, int columns, int goalLength);
  // Run counters: `returnValue` when the run of `value` from (r, c) reaches `length`, else 0.
  static int RowCheck(const Grid& board, int r, int c, int value, int length, int returnValue);
  static int ColCheck(const Grid& board, int r, int c, int value, int length, int returnValue);
  static int DiagCheckAsc(const Grid& board, int r, int c, int value, int length, int returnValue);
  static int DiagCheckDesc(const Grid& board, int r, int c, int value, int length, int returnValue);

  // The empty cells next to a piece: occupied cells in row-major order, each with the eight
  // neighbour offsets in order, every cell listed once.
  static std::vector<Cell> GetValidNeighbours(const Grid& board, int rows, int columns);
  // The minimax value for seat `playerIndex`; the board is restored before it returns.
  static int MiniMaxABPruning(Grid& board, int rows, int columns, int depth, int alpha, int beta, bool maximizingPlayer,
                              int playerIndex, int goalLength);

  // The neighbour offsets (row, column) in the order the search and the candidates use.
  static constexpr int kOffsets[8][2] = {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};

  struct BestMove {
    int score = 0;
    int row_index = -1;
    int column_index = -1;
  };
  static bool SortByScore(const BestMove& a, const BestMove& b) { return a.score < b.score; }
};

// The computer's searched decision, one neighbour offset at a time, so that the caller can spread
// it over frames. Each candidate's whole search runs inside one Step.
class TTTSearch {
 public:
  TTTSearch(Grid& board, int seat, int decisionDepth, int goalLength);

  bool Done() const { return cell_ >= occupied_.size(); }
  // Looks at the next offset of the current occupied cell; true when that was its last offset.
  bool Step();
  // {row, column} of the best candidate so far; ties go to the first met.
  int row() const { return bestRow_; }
  int column() const { return bestColumn_; }
  int bestValue() const { return bestValue_; }

  // The whole decision at once.
  static TTTUtility::Cell Run(Grid& board, int seat, int decisionDepth, int goalLength);

 private:
  Grid& board_;
  int seat_, depth_, goal_;
  std::vector<TTTUtility::Cell> occupied_;
  std::vector<char> scored_;
  size_t cell_ = 0;
  int offset_ = 0;
  int bestValue_ = -TTTUtility::kInfinity;
  int bestRow_ = -1, bestColumn_ = -1;
};

}  // namespace TicTacToe
