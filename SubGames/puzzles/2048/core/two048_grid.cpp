/*
 * Applies the 2048 rules to a grid of exponents. SwipeGrid turns each direction into lines counted
 * from the edge the tiles move to, so one loop serves all four, and it reports its moves and
 * merges as it changes the grid. IsGameOver and EmptyCells only read the grid, and SwipeDirection
 * turns a drag into the direction a swipe needs. Nothing is kept between calls.
 */
#include "SubGames/puzzles/2048/core/two048_grid.h"

#include <cmath>

namespace Two048 {

namespace {

// The cell at position `i` of line `line`, counted from the edge the tiles move to.
GridCell LineCell(Direction d, int line, int i) {
  const int last = ROW_COL_SIZE - 1;
  switch (d) {
    case Direction::LEFT: return {line, i};
    case Direction::RIGHT: return {line, last - i};
    case Direction::UP: return {i, line};
    case Direction::DOWN: return {last - i, line};
  }
  // Reached only by a value outside the four enumerators, which is then laid out like LEFT.
  return {line, i};
}

int& At(GridPoints& g, GridCell c) { return g[c.row][c.column]; }

}  // namespace

SwipeOutcome SwipeGrid(GridPoints& grid, Direction direction) {
  SwipeOutcome out;
  for (int line = 0; line < ROW_COL_SIZE; ++line) {
    // Cells are settled from the edge inwards. The last position needs no turn as a target because
    // nothing lies behind it.
    for (int t = 0; t < ROW_COL_SIZE - 1; ++t) {
      const GridCell target = LineCell(direction, line, t);
      int v = At(grid, target);
      // v mirrors the target's exponent while the scan goes on after a slide or merge, which is
      // what lets merges cascade: 1, 1, 2 becomes 2, 0, 2 and then 3, 0, 0.
      for (int s = t + 1; s < ROW_COL_SIZE; ++s) {
        const GridCell source = LineCell(direction, line, s);
        const int w = At(grid, source);
        if (w == 0) continue;
        if (v == 0) {
          At(grid, target) = w;
          At(grid, source) = 0;
          v = w;
        } else if (w == v) {
          v = ++At(grid, target);
          At(grid, source) = 0;
          out.merges.push_back(target);
        } else {
          // A different tile blocks those behind it, so the scan must stop here or tiles would
          // jump over it.
          break;
        }
        out.moves.emplace_back(source, target);
        out.changed = true;
      }
    }
  }
  return out;
}

std::vector<GridCell> EmptyCells(const GridPoints& grid) {
  std::vector<GridCell> cells;
  for (int r = 0; r < ROW_COL_SIZE; ++r)
    for (int c = 0; c < ROW_COL_SIZE; ++c)
      if (grid[r][c] == 0) cells.push_back({r, c});
  return cells;
}

bool IsGameOver(const GridPoints& grid, const std::function<void(const char*)>& log) {
  for (const auto& row : grid)
    for (int v : row)
      if (v == 0) return false;
  for (int r = 0; r < ROW_COL_SIZE; ++r)
    for (int c = 0; c + 1 < ROW_COL_SIZE; ++c)
      if (grid[r][c] == grid[r][c + 1]) {
        if (log) log("found same value on row inspection");
        return false;
      }
  for (int c = 0; c < ROW_COL_SIZE; ++c)
    for (int r = 0; r + 1 < ROW_COL_SIZE; ++r)
      if (grid[r][c] == grid[r + 1][c]) {
        if (log) log("found same value on column inspection");
        return false;
      }
  return true;
}

// Without the check an empty cell would show 1, since 1 << 0 is 1.
int GetGridValueByPoint(int exponent) { return exponent < 1 ? 0 : 1 << exponent; }

std::optional<Direction> SwipeDirection(engine::Vector2 d) {
  if (d.x * d.x + d.y * d.y < kMinSwipeSquared) return std::nullopt;
  float angle = static_cast<float>(std::atan2(double(d.y), double(d.x)) * 180.0 / 3.14159265358979);
  // atan2 gives -180 to 180, so a drag straight down comes as -90 and becomes 270, inside the DOWN
  // range.
  if (angle < 0) angle += 360;
  // A drag along a boundary lands on it, not a rounding error beside it.
  angle = std::round(angle * 1e3f) / 1e3f;
  if (angle >= 40 && angle < 140) return Direction::UP;
  if (angle >= 140 && angle < 230) return Direction::LEFT;
  if (angle >= 230 && angle < 320) return Direction::DOWN;
  // RIGHT spans the wrap at 0 degrees, so it takes what the other three ranges leave: below 40 and
  // from 320 up.
  return Direction::RIGHT;
}

}  // namespace Two048
