/*
 * Keeps the grid in one flat vector. A drop through Place fills a cell and passes the turn; Score
 * then slides a four-cell window over the board in four directions and adds up what ScorePosition
 * gives for each. A window held whole by one seat cuts that sum short with plus or minus score,
 * the value IsFinished looks for.
 */
#include "SubGames/line_games/four_in_a_row/core/c4_board.h"

#include <algorithm>
#include <utility>

namespace Connect4 {

C4Board::C4Board(int r, int c, int s, std::vector<int> f, int p)
    : rows(r), columns(c), score(s), field(std::move(f)), player(p) {}

C4Board C4Board::Empty(int r, int c, int s) {
  return C4Board(r, c, s, std::vector<int>(static_cast<size_t>(r * c), kEmpty), 0);
}

bool C4Board::Place(int column) {
  if (column < 0 || column >= columns || at(0, column) != kEmpty) return false;
  // The top cell is known to be empty here, so the upward scan stops on the board. With two pieces
  // in a six-row column, r goes 5, 4, 3.
  int r = rows - 1;
  while (at(r, column) != kEmpty) --r;
  at(r, column) = player;
  player = 1 - player;
  return true;
}

bool C4Board::IsFull() const {
  for (int c = 0; c < columns; ++c)
    if (at(0, c) == kEmpty) return false;
  return true;
}

bool C4Board::IsFinished(int depth, int value) const {
  return depth == 0 || value == score || value == -score || IsFull();
}

int C4Board::ScorePosition(int row, int column, int dr, int dc, int m, std::vector<C4Cell>* winning) const {
  C4Cell mine[kWindow], theirs[kWindow];
  int nMine = 0, nTheirs = 0;
  for (int k = 0; k < kWindow; ++k) {
    const int r = row + k * dr, c = column + k * dc;
    const int v = at(r, c);
    if (v == m) mine[nMine++] = {r, c};
    else if (v == 1 - m) theirs[nTheirs++] = {r, c};
  }
  if (nTheirs == kWindow) {
    if (winning) winning->assign(theirs, theirs + kWindow);
    return -score;
  }
  if (nMine == kWindow) {
    if (winning) winning->assign(mine, mine + kWindow);
    return score;
  }
  // A window shared by both seats still counts: 0, 1, empty, empty gives 1 for either seat.
  return nMine;
}

int C4Board::Score(int m, std::vector<C4Cell>* winning) const {
  struct Direction {
    int rowFrom, rowTo, columnTo, dr, dc;
  };
  // The bounds keep a window's last cell on the board: with 6 rows, falling windows start at rows
  // 0 to 2, rising ones at rows 3 to 5.
  const Direction directions[4] = {
      {0, rows - kWindow, columns - 1, 1, 0},           // vertical
      {0, rows - 1, columns - kWindow, 0, 1},           // horizontal
      {0, rows - kWindow, columns - kWindow, 1, 1},     // falling diagonal
      {kWindow - 1, rows - 1, columns - kWindow, -1, 1},  // rising diagonal
  };
  // A 6 by 7 board has 69 windows of at most 3 counted pieces, so the sum stays within 207, far
  // from a score of 100000.
  int sum = 0;
  for (const Direction& d : directions)
    for (int r = d.rowFrom; r <= d.rowTo; ++r)
      for (int c = 0; c <= d.columnTo; ++c) {
        const int v = ScorePosition(r, c, d.dr, d.dc, m, winning);
        if (v == score || v == -score) return v;
        sum += v;
      }
  return sum;
}

std::string C4Board::Log(const std::vector<C4Cell>& marked, bool markIt) const {
  std::string out = "##################\n\n";
  for (int r = 0; r < rows; ++r) {
    out += "<size=40>";
    for (int c = 0; c < columns; ++c) {
      const int v = at(r, c);
      std::string cell = v == kEmpty ? "[  ]" : v == 0 ? "[<color=#00ff00>0</color>]" : "[<color=#ff0000>X</color>]";
      if (markIt && std::find(marked.begin(), marked.end(), C4Cell{r, c}) != marked.end())
        cell = "<color=#fcf403>" + cell + "</color>";
      out += cell;
    }
    out += "</size>\n\n";
  }
  return out + "\n\n##################";
}

}  // namespace Connect4
