/*
 * Finds lines on a board and searches for the best move. The four public line checks share
 * LineCheck, which also reports the cells, while NewEval uses the lighter Run for the score alone.
 * TTTSearch places a trial piece on each candidate cell and has MiniMaxABPruning score the
 * replies, which calls NewEval at every node and recurses over the cells from VisitNeighbours. All
 * of them work on one shared grid, so each trial piece must be taken back before its caller goes
 * on.
 */
#include "SubGames/line_games/tic_tac_toe/core/ttt_utility.h"

#include <algorithm>
#include <cstdint>

namespace TicTacToe {

namespace {

// Tries every start cell of the ranges, rows outer, and walks goalLength cells by (dr, dc).
int LineCheck(const Grid& board, int playerIndex, int goalLength, Marks& marks, int rowEnd, int columnBegin,
              int columnEnd, int dr, int dc) {
  const int other = 1 - playerIndex;
  // Cells are gathered here first, so that marks changes only once a whole line is found.
  Marks walked(static_cast<size_t>(goalLength));
  // The walk has no bounds check and relies on the ranges passed in to keep every step on the
  // board. A goalLength longer than the board leaves a range empty, which gives 0.
  for (int r = 0; r <= rowEnd; ++r)
    for (int c = columnBegin; c <= columnEnd; ++c) {
      if (board.at(r, c) == kEmpty) continue;
      bool mine = true, theirs = true;
      for (int k = 0; k < goalLength; ++k) {
        const int v = board.at(r + k * dr, c + k * dc);
        walked[static_cast<size_t>(k)] = {static_cast<float>(r + k * dr), static_cast<float>(c + k * dc)};
        mine = mine && v == playerIndex;
        theirs = theirs && v == other;
      }
      if (mine || theirs) {
        marks = walked;
        return mine ? TTTUtility::kWin : -TTTUtility::kWin;
      }
    }
  return 0;
}

// Bounds are tested before each read, so unlike LineCheck this may start at any cell; near an edge
// the run just ends early with 0.
int Run(const Grid& board, int r, int c, int dr, int dc, int value, int length, int returnValue) {
  int count = 0;
  while (board.Contains(r, c) && board.at(r, c) == value) {
    if (++count >= length) return returnValue;
    r += dr;
    c += dc;
  }
  return 0;
}

}  // namespace

int TTTUtility::HorizontalCheck(const Grid& board, int rows, int columns, int playerIndex, int goalLength, Marks& marks) {
  // With 5 columns and lines of 4 the start columns are 0 and 1.
  return LineCheck(board, playerIndex, goalLength, marks, rows - 1, 0, columns - goalLength, 0, 1);
}

int TTTUtility::VerticalCheck(const Grid& board, int rows, int columns, int playerIndex, int goalLength, Marks& marks) {
  return LineCheck(board, playerIndex, goalLength, marks, rows - goalLength, 0, columns - 1, 1, 0);
}

int TTTUtility::LeftDiagonals(const Grid& board, int rows, int columns, int playerIndex, int goalLength, Marks& marks) {
  return LineCheck(board, playerIndex, goalLength, marks, rows - goalLength, 0, columns - goalLength, 1, 1);
}

int TTTUtility::RightDiagonals(const Grid& board, int rows, int columns, int playerIndex, int goalLength, Marks& marks) {
  // These lines run down to the left and need goalLength - 1 columns beside the start: on a 3 by 3
  // board only (0, 2) qualifies.
  return LineCheck(board, playerIndex, goalLength, marks, rows - goalLength, goalLength - 1, columns - 1, 1, -1);
}

bool TTTUtility::IsBoardHasRoom(const Grid& board, int rows, int columns) {
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      if (board.at(r, c) == kEmpty) return true;
  return false;
}

bool TTTUtility::IsBoardEmpty(const Grid& board, int rows, int columns) {
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      if (board.at(r, c) == 0 || board.at(r, c) == 1) return false;
  return true;
}

int TTTUtility::RowCheck(const Grid& board, int r, int c, int value, int length, int returnValue) {
  return Run(board, r, c, 1, 0, value, length, returnValue);
}
int TTTUtility::ColCheck(const Grid& board, int r, int c, int value, int length, int returnValue) {
  return Run(board, r, c, 0, 1, value, length, returnValue);
}
int TTTUtility::DiagCheckAsc(const Grid& board, int r, int c, int value, int length, int returnValue) {
  return Run(board, r, c, 1, 1, value, length, returnValue);
}
int TTTUtility::DiagCheckDesc(const Grid& board, int r, int c, int value, int length, int returnValue) {
  return Run(board, r, c, -1, 1, value, length, returnValue);
}

int TTTUtility::NewEval(const Grid& board, int playerValue, int rows, int columns, int goalLength) {
  // The row, column and two diagonal counters, walked in place: this runs for every node.
  static constexpr int kDirections[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const int v = board.at(r, c);
      if (v == kEmpty) continue;  // no run starts on an empty cell
      // Must not be zero, since the result of Run is tested as a condition below.
      const int value = v == playerValue ? kWin : -kWin;
      // Four directions cover all eight because every cell is tried as a start: each line has one
      // end from which one of these walks along it.
      for (const auto& d : kDirections)
        if (Run(board, r, c, d[0], d[1], v, goalLength, value)) return value;
    }
  return 0;
}

namespace {

// Hands `emit` each empty cell next to a piece once, in the search's order: occupied cells in row-
// major order, each with its eight offsets. A board of up to 64 cells keeps its marks in one word.
template <typename Emit>
void VisitNeighbours(const Grid& board, int rows, int columns, Emit emit) {
  const size_t cells = static_cast<size_t>(rows * columns);
  uint64_t small = 0;
  std::vector<char> large(cells > 64 ? cells : 0, 0);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      if (board.at(r, c) == kEmpty) continue;
      for (const auto& o : TTTUtility::kOffsets) {
        const int nr = r + o[0], nc = c + o[1];
        if (!TTTUtility::IsInValidRange(nr, nc, rows, columns) || board.at(nr, nc) != kEmpty) continue;
        // The cell's row-major index: (1, 2) on a 3 by 3 board is bit 5.
        const size_t at = static_cast<size_t>(nr * columns + nc);
        if (cells <= 64) {
          if (small & (uint64_t{1} << at)) continue;
          small |= uint64_t{1} << at;
        } else {
          if (large[at]) continue;
          large[at] = 1;
        }
        emit(nr, nc);
      }
    }
}

}  // namespace

std::vector<TTTUtility::Cell> TTTUtility::GetValidNeighbours(const Grid& board, int rows, int columns) {
  std::vector<Cell> out;
  VisitNeighbours(board, rows, columns, [&](int r, int c) { out.emplace_back(r, c); });
  return out;
}

// Scores the position for playerIndex at every level, whoever is to move: that seat's levels take
// the highest child value, the other's the lowest. A board without pieces has no candidates and
// would return the starting bound of 9999 or -9999, so callers place a piece first.
int TTTUtility::MiniMaxABPruning(Grid& board, int rows, int columns, int depth, int alpha, int beta,
                                 bool maximizingPlayer, int playerIndex, int goalLength) {
  const int e = NewEval(board, playerIndex, rows, columns, goalLength);
  // Depth 0 still expands, so a call with depth 4 looks up to five pieces ahead. A win is worth 10
  // at any depth, so a quicker win is not preferred to a slower one.
  if (depth < 0 || e == kWin || e == -kWin || !IsBoardHasRoom(board, rows, columns)) return e;
  // The candidates on the stack: this runs for every node of the search.
  Cell local[64];
  std::vector<Cell> spill;
  int count = 0;
  // The candidates are collected before any trial piece is placed, so those pieces cannot add
  // cells to this level's list.
  VisitNeighbours(board, rows, columns, [&](int r, int c) {
    if (count < 64) local[count] = {r, c};
    else spill.emplace_back(r, c);
    // Counts past 64 as well, which is what makes i - 64 the index into spill.
    ++count;
  });
  const int mover = maximizingPlayer ? playerIndex : 1 - playerIndex;
  int best = maximizingPlayer ? -kInfinity : kInfinity;
  for (int i = 0; i < count; ++i) {
    const auto [r, c] = i < 64 ? local[i] : spill[static_cast<size_t>(i - 64)];
    if (board.at(r, c) != kEmpty) continue;
    board.at(r, c) = mover;
    const int v = MiniMaxABPruning(board, rows, columns, depth - 1, alpha, beta, !maximizingPlayer, playerIndex, goalLength);
    board.at(r, c) = kEmpty;
    if (maximizingPlayer) {
      best = std::max(best, v);
      alpha = std::max(alpha, best);
    } else {
      best = std::min(best, v);
      beta = std::min(beta, best);
    }
    // The rest cannot change the result: if a minimizing parent already has 0 and this maximizing
    // node finds 10, the parent will not choose this node.
    if (alpha >= beta) break;
  }
  return best;
}

// The occupied cells are listed once, so trial pieces never become centres of the search. On an
// empty board the list is empty, Done holds at once and the move stays at (-1, -1).
TTTSearch::TTTSearch(Grid& board, int seat, int decisionDepth, int goalLength)
    : board_(board), seat_(seat), depth_(decisionDepth), goal_(goalLength),
      scored_(board.cells.size(), 0) {
  for (int r = 0; r < board.rows; ++r)
    for (int c = 0; c < board.columns; ++c)
      if (board.at(r, c) != kEmpty) occupied_.emplace_back(r, c);
}

bool TTTSearch::Step() {
  if (Done()) return true;
  const auto [r, c] = occupied_[cell_];
  const int nr = r + TTTUtility::kOffsets[offset_][0], nc = c + TTTUtility::kOffsets[offset_][1];
  // A cell beside several pieces is scored only the first time it is met; later steps that reach
  // it just advance.
  if (board_.Contains(nr, nc) && board_.at(nr, nc) == kEmpty && !scored_[static_cast<size_t>(nr * board_.columns + nc)]) {
    scored_[static_cast<size_t>(nr * board_.columns + nc)] = 1;
    board_.at(nr, nc) = seat_;
    // Every candidate gets the full window, so its value does not depend on those scored earlier.
    // The other seat replies next, hence false.
    const int v = TTTUtility::MiniMaxABPruning(board_, board_.rows, board_.columns, depth_ - 1, -TTTUtility::kInfinity,
                                               TTTUtility::kInfinity, false, seat_, goal_);
    // Restored before returning, since the caller may let frames pass between steps with this
    // board on view.
    board_.at(nr, nc) = kEmpty;
    // The strict comparison keeps the first of equal candidates. Scores lie between -10 and 10, so
    // the first candidate always beats the initial -9999, even when it loses.
    if (v > bestValue_) {
      bestValue_ = v;
      bestRow_ = nr;
      bestColumn_ = nc;
    }
  }
  // Skipped offsets count too, so each occupied cell takes exactly eight steps.
  if (++offset_ < 8) return false;
  offset_ = 0;
  ++cell_;
  return true;
}

TTTUtility::Cell TTTSearch::Run(Grid& board, int seat, int decisionDepth, int goalLength) {
  TTTSearch search(board, seat, decisionDepth, goalLength);
  while (!search.Done()) search.Step();
  return {search.row(), search.column()};
}

}  // namespace TicTacToe
