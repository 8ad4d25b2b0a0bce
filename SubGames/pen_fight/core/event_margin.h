#pragma once

namespace PenFight {

// The day of the "d" events for the whole hours since install: days 1 to 7 and 14, a day
// counting from a third of it on; -1 for any other (and below 8 or above 344 hours).
int GetEventMargin(int hours);

}  // namespace PenFight
