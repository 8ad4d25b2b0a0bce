/*
 * Fits a grid of square cells into a rectangle, places boxes and dots in it, and turns touches and
 * swipes back into directions. Make computes the sizes once, and the position and rectangle
 * methods derive everything from them. TouchToSide tests a point against those same rectangles, so
 * drawing and touch agree as long as both use the same layout.
 */
#include "SubGames/dots_and_boxes/core/bl_layout.h"

#include <algorithm>
#include <cmath>

namespace BoxLine {

using engine::Rect;
using engine::Vector2;

BLLayout BLLayout::Make(const BLGridSystem& grid, float boxSizeReducer, float dotSizeReducer) {
  BLLayout l;
  l.rows = grid.Row;
  l.columns = grid.Column;
  // Returning early avoids dividing by zero; the sizes stay 0.
  if (l.rows <= 0 || l.columns <= 0) return l;
  const float width = (grid.TargetRect.width - grid.MinimumHorizontalMargin) / l.columns;
  const float height = (grid.TargetRect.height - grid.MinimumVerticalMargin) / l.rows;
  // The tighter axis decides. With the default rectangle and margins, 5 rows by 4 columns give
  // min(580 / 4, 840 / 5) = 145.
  l.BoxSize = std::min(width, height);
  l.centre = grid.Center;
  l.centreHeight = l.BoxSize * l.rows + grid.MinimumVerticalMargin;
  l.boxSide = l.BoxSize - boxSizeReducer;
  // This reducer is a fraction, while the box one is a length: a cell of 145 with 0.73 gives a dot
  // of about 39, below the cap.
  l.dotSize = std::min(l.BoxSize * (1 - dotSizeReducer), 45.0f);
  return l;
}

Vector2 BLLayout::BoxCentre(BLLocation at) const {
  // Rows count downwards while y grows upwards, hence the minus. With cells of 145 around the
  // origin, box (0, 0) of a 5 x 4 grid is at (-217.5, 290).
  return {centre.x - BoxSize * columns / 2 + BoxSize * at.Column() + BoxSize / 2,
          centre.y + BoxSize * rows / 2 - BoxSize * at.Row() - BoxSize / 2};
}

Vector2 BLLayout::DotPosition(const DotState& dot) const {
  return {centre.x - BoxSize * columns / 2 + BoxSize * dot.cornerColumn,
          centre.y + BoxSize * rows / 2 - BoxSize * dot.cornerRow};
}

Rect BLLayout::BoxRect(BLLocation at) const {
  const Vector2 c = BoxCentre(at);
  return {c.x - boxSide / 2, c.y - boxSide / 2, boxSide, boxSide};
}

Rect BLLayout::DotRect(const DotState& dot) const {
  const Vector2 p = DotPosition(dot);
  return {p.x - dotSize / 2, p.y - dotSize / 2, dotSize, dotSize};
}

Rect BLLayout::CellsRect() const {
  return {centre.x - BoxSize * columns / 2, centre.y - BoxSize * rows / 2, BoxSize * columns, BoxSize * rows};
}

Direction SideTowards(Vector2 centre, Vector2 point) {
  const Vector2 u = (point - centre).normalized();
  if (std::fabs(u.x) > std::fabs(u.y)) return u.x > 0 ? Direction::Right : Direction::Left;
  return u.y > 0 ? Direction::Up : Direction::Down;
}

BLSwipeDirection ClassifySwipe(Vector2 from, Vector2 to) {
  const Vector2 v = (to - from).normalized();
  const float ax = std::fabs(v.x), ay = std::fabs(v.y);
  // On a unit vector, 0.6 allows about 37 degrees off the axis: (100, 50) is Right, while (100,
  // 90) scales to about (0.74, 0.67) and is None.
  if (ax > ay && ay <= 0.6f) return v.x > 0 ? BLSwipeDirection::Right : BLSwipeDirection::Left;
  if (ax < ay && ax <= 0.6f) return v.y > 0 ? BLSwipeDirection::Up : BLSwipeDirection::Down;
  return BLSwipeDirection::None;
}

namespace {

// Row by row the row's first and last box, then column by column the top and bottom box; a
// later candidate wins only when strictly nearer.
int NearestBorderBox(const Grid& grid, const BLLayout& layout, Vector2 point) {
  int best = -1;
  float bestDistance = 0;
  auto consider = [&](BLLocation at) {
    const int b = grid.GetBox(at);
    // With columns but no rows the second loop still runs, and its locations are outside the grid.
    if (b < 0) return;
    const float d = (layout.BoxCentre(at) - point).sqrMagnitude();
    if (best < 0 || d < bestDistance) best = b, bestDistance = d;
  };
  for (int i = 0; i < grid.Row(); ++i) consider({i, 0}), consider({i, grid.Column() - 1});
  for (int j = 0; j < grid.Column(); ++j) consider({0, j}), consider({grid.Row() - 1, j});
  return best;
}

int NearestBox(const Grid& grid, const BLLayout& layout, Vector2 point) {
  int best = -1;
  float bestDistance = 0;
  for (int b = 0; b < grid.BoxCount(); ++b) {
    const float d = (layout.BoxCentre(grid.boxes[b].Location) - point).sqrMagnitude();
    if (best < 0 || d < bestDistance) best = b, bestDistance = d;
  }
  return best;
}

}  // namespace

BLTouchTarget TouchToSide(const Grid& grid, const BLLayout& layout, const Rect& background, Vector2 point) {
  // Dots go first because they can overlap the corners of the box squares, where the side meant is
  // unclear.
  for (const DotState& dot : grid.dots)
    if (layout.DotRect(dot).Contains(point)) return {};
  auto towards = [&](int b) -> BLTouchTarget {
    return {b, SideTowards(layout.BoxCentre(grid.boxes[b].Location), point)};
  };
  for (int b = 0; b < grid.BoxCount(); ++b)
    if (layout.BoxRect(grid.boxes[b].Location).Contains(point)) return towards(b);
  if (!background.Contains(point)) return {};
  // Between two boxes the touch is on the line they share: the nearest box owns it.
  const int b = layout.CellsRect().Contains(point) ? NearestBox(grid, layout, point) : NearestBorderBox(grid, layout, point);
  // A complete box has no side left to draw, and an empty grid yields -1.
  if (b < 0 || grid.boxes[b].isBooked) return {};
  return towards(b);
}

}  // namespace BoxLine
