#pragma once
// The ring's geometry: which places are corners, which side each stands on, where each sits on
// the board and in which order the places are drawn. The board picture tool lays its tiles out
// the same way.

#include <array>
#include <vector>

#include "SubGames/property_trading/core/property_types.h"
#include "engine/math/vector.h"

namespace PropertyTrading {

class RingLayout {
 public:
  // `columns` places on a vertical side and `rows` on a horizontal one, corners counted on both.
  RingLayout(int columns, int rows) : c_(columns), r_(rows) {}

  int Columns() const { return c_; }
  int Rows() const { return r_; }
  int TotalIndexes() const { return 2 * (c_ + r_) - 4; }
  // Clockwise from the bottom-left: the start, the top-left, the top-right and the bottom-right.
  std::array<int, 4> Corners() const { return {0, c_ - 1, c_ + r_ - 2, 2 * c_ + r_ - 3}; }
  bool IsCorner(int index) const;
  // The side a place faces the board from.
  Direction SideOf(int index) const;
  // The side (0 left going up, 1 top going right, 2 right going down, 3 bottom going left) that
  // lays the place, its first corner included.
  int LayingSide(int index) const;
  // The bottom corners take the first corner picture, the top ones the second.
  bool IsBottomCorner(int index) const { return index == 0 || index == 2 * c_ + r_ - 3; }
  // The right-hand half of the ring faces the other way.
  bool IsMirrored(int index) const { return index >= TotalIndexes() / 2; }
  // The size of a place on a board of `boardSize`, which keeps a 25-unit margin on every side.
  engine::Vector2 PlaceSize(engine::Vector2 boardSize) const {
    return {(boardSize.x - 50) / static_cast<float>(r_), (boardSize.y - 50) / static_cast<float>(c_)};
  }
  // A place's centre from the ring's centre, for places of `placeSize`.
  engine::Vector2 Position(int index, engine::Vector2 placeSize) const;
  // The place at each drawing position: the left column from its top corner down to the start,
  // then the rest of the ring in order; later positions draw over earlier ones.
  std::vector<int> SiblingIndexes() const;
  // A place's drawing position.
  int DrawingPosition(int index) const { return index < c_ ? c_ - 1 - index : index; }

 private:
  int c_, r_;
};

}  // namespace PropertyTrading
