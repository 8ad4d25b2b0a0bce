/*
 * Turns a place's ring index into a side, a corner and a position, with the two side lengths as
 * the only input. Position rests on LayingSide to find the corner that a place is counted from.
 */
#include "SubGames/property_trading/core/board_layout.h"

#include <algorithm>

namespace PropertyTrading {

bool RingLayout::IsCorner(int index) const {
  const auto corners = Corners();
  return std::find(corners.begin(), corners.end(), index) != corners.end();
}

// A corner closes the side before it, unlike in LayingSide: with 11 by 11 places, index 10 is LEFT
// here but on side 1 there.
Direction RingLayout::SideOf(int i) const {
  if (i < c_) return Direction::LEFT;
  if (i < c_ + r_ - 1) return Direction::TOP;
  if (i < 2 * c_ + r_ - 2) return Direction::RIGHT;
  if (i < 2 * c_ + 2 * r_ - 3) return Direction::BOTTOM;
  return Direction::NULL_;
}

int RingLayout::LayingSide(int i) const {
  const auto corners = Corners();
  for (int k = 3; k > 0; --k)
    if (i >= corners[k]) return k;
  return 0;
}

// With 11 by 11 places of size 10, index 12 is two steps past corner 10, at (-30, 50).
engine::Vector2 RingLayout::Position(int index, engine::Vector2 size) const {
  const float w = size.x * static_cast<float>(r_ - 1) / 2;
  const float h = size.y * static_cast<float>(c_ - 1) / 2;
  const int side = LayingSide(index);
  const float step = static_cast<float>(index - Corners()[side]);
  switch (side) {
    case 0: return {-w, -h + step * size.y};
    case 1: return {-w + step * size.x, h};
    case 2: return {w, h - step * size.y};
    default: return {w - step * size.x, -h};
  }
}

std::vector<int> RingLayout::SiblingIndexes() const {
  std::vector<int> order(TotalIndexes());
  for (int i = 0; i < TotalIndexes(); ++i) order[DrawingPosition(i)] = i;
  return order;
}

}  // namespace PropertyTrading
