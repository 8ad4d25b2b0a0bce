#pragma once
// Where the grid sits on screen and which side a touch means. Board units, y up.

#include "SubGames/dots_and_boxes/core/bl_grid.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace BoxLine {

struct BLGridSystem {
  int Row = 0;  // box counts
  int Column = 0;
  float MinimumHorizontalMargin = 60;
  float MinimumVerticalMargin = 60;
  engine::Rect TargetRect{-320, -450, 640, 900};  // the rectangle the grid must fit into
  engine::Vector2 Center;  // the position of the rectangle the grid is centred on
};

struct BLLayout {
  int rows = 0;
  int columns = 0;
  float BoxSize = 0;  // edge of one grid cell
  engine::Vector2 centre;
  float boxSide = 0;  // a box's square, smaller than its cell by the reducer
  float dotSize = 0;
  float centreHeight = 0;  // the grid's centred rectangle: cells plus the vertical margin

  static BLLayout Make(const BLGridSystem& grid, float boxSizeReducer = 20, float dotSizeReducer = 0.73f);
  engine::Vector2 BoxCentre(BLLocation at) const;
  // Dots sit on the cell corners, so the lattice stays even when boxes are drawn smaller.
  engine::Vector2 DotPosition(const DotState& dot) const;
  engine::Rect BoxRect(BLLocation at) const;
  engine::Rect DotRect(const DotState& dot) const;
  // The cells' outline, without margins.
  engine::Rect CellsRect() const;
};

// From a box centre towards the point: the horizontal side when |x| wins, else the vertical one
// (equal components choose the vertical axis).
Direction SideTowards(engine::Vector2 centre, engine::Vector2 point);
// A swipe's direction, or None for a diagonal one.
BLSwipeDirection ClassifySwipe(engine::Vector2 from, engine::Vector2 to);

struct BLTouchTarget {
  int box = -1;
  Direction dir = Direction::None;
  bool IsSet() const { return box >= 0 && dir != Direction::None; }
};

// The side a release at `point` draws: none over a dot; the box under the point; else, inside
// the grid's background, the nearest box (among the border boxes outside the cells), unless owned.
BLTouchTarget TouchToSide(const Grid& grid, const BLLayout& layout, const engine::Rect& background,
                          engine::Vector2 point);

}  // namespace BoxLine
