/*
 * Rounds an hour count to a day number, then keeps only the days that have an event.
 */
#include "SubGames/pen_fight/core/event_margin.h"

namespace PenFight {

int GetEventMargin(int hours) {
  if (hours < 8 || hours > 344) return -1;
  const float x = static_cast<float>(hours) / 24;
  const int d = static_cast<int>(x);
  // 31 hours are 1.29 days and stay day 1; 32 are 1.33, just past the cut, and become day 2.
  const int day = x - static_cast<float>(d) > 0.33f ? d + 1 : d;
  return (day >= 1 && day <= 7) || day == 14 ? day : -1;
}

}  // namespace PenFight
