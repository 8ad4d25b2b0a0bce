#pragma once
// Which points of the board exist, which are star points, and where each seat's route enters
// the ring, leaves it and runs up its home column.

#include <array>
#include <string>
#include <vector>

#include "SubGames/ludo/core/ludo_types.h"

namespace Ludo {

struct SeatPoints {
  int start = 0;  // where a pawn enters the ring
  int end = 0;    // the last ring point its pawns visit
  int home = 0;   // the first point of its home column
};

struct BoardLayout {
  static constexpr int kRing = 52;        // lastPointIndex
  static constexpr int kColumnLength = 6;  // five safe steps and the centre
  static constexpr int kMoveLimit = 56;    // steps from the start point to the centre

  int pointCount = kRing + kSeats * kColumnLength;
  std::vector<bool> starPoints = std::vector<bool>(pointCount, false);  // by point index
  std::array<SeatPoints, kSeats> seats{};                              // by PlayerPosition

  bool IsStar(int point) const { return point >= 0 && point < pointCount && starPoints[point]; }
  bool OnRing(int point) const { return point >= 0 && point < kRing; }

  // The classic board: starts at 0, 13, 26 and 39, ends two behind, columns after the ring in
  // seat order, stars at each start and eight steps after it.
  static BoardLayout Classic();
  // Empty when a pawn can walk every seat's whole route; otherwise what is wrong. Authored data
  // is checked with it before a match uses it.
  std::string Problem() const;
};

}  // namespace Ludo
