/*
 * Builds the classic board by arithmetic on the seat number and checks a finished layout against
 * the rules a pawn's walk depends on. Problem stops at the first broken rule, so the seat checks
 * run only once the point count and star flags are known to fit.
 */
#include "SubGames/ludo/core/ludo_board_layout.h"

#include "engine/core/format.h"

namespace Ludo {

BoardLayout BoardLayout::Classic() {
  BoardLayout b;
  for (int s = 0; s < kSeats; ++s) {
    const int start = s * 13;
    // Seat 1, for example, starts at 13, ends at (13 + 50) % 52 = 11 and has its column from 52 +
    // 6 = 58.
    b.seats[s] = {start, (start + 50) % kRing, kRing + s * kColumnLength};
    b.starPoints[start] = true;
    b.starPoints[(start + 8) % kRing] = true;
  }
  return b;
}

std::string BoardLayout::Problem() const {
  if (pointCount != kRing + kSeats * kColumnLength)
    return engine::Format("the board has {0} points, not {1}", pointCount, kRing + kSeats * kColumnLength);
  if (static_cast<int>(starPoints.size()) != pointCount) return "the star flags do not cover every point";
  for (int s = 0; s < kSeats; ++s) {
    const SeatPoints& p = seats[s];
    if (!OnRing(p.start) || !OnRing(p.end)) return engine::Format("seat {0}: start or end point off the ring", s);
    // The route is 50 ring steps, then the column: the end must lie two behind the start.
    if ((p.start + 50) % kRing != p.end) return engine::Format("seat {0}: end point is not 50 steps after its start", s);
    if (p.home < kRing || p.home + kColumnLength > pointCount)
      return engine::Format("seat {0}: home column outside the point list", s);
    for (int o = 0; o < s; ++o) {
      if (seats[o].start == p.start) return engine::Format("seats {0} and {1} share a start point", o, s);
      // Columns are half-open ranges: those starting at 52 and 58 touch without sharing a point.
      if (seats[o].home < p.home + kColumnLength && p.home < seats[o].home + kColumnLength)
        return engine::Format("seats {0} and {1} share home column points", o, s);
    }
  }
  return {};
}

}  // namespace Ludo
