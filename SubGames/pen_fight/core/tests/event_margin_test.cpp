/*
 * Checks the day on either side of the cut-offs and at the ends of the range.
 */
#include "SubGames/pen_fight/core/event_margin.h"

#include <gtest/gtest.h>

namespace PenFight {
namespace {

TEST(PenFightEventMargin, HoursSinceInstallGiveDaysOneToSevenAndFourteen) {
  struct Case {
    int hours, day;
  };
  // 176 hours are 7.33 days and round up to day 8, which has no event; 320 are 13.33 and round up
  // to day 14.
  for (const Case& c : {Case{-5, -1}, Case{0, -1}, Case{7, -1}, Case{8, 1}, Case{31, 1}, Case{32, 2}, Case{168, 7},
                        Case{176, -1}, Case{200, -1}, Case{320, 14}, Case{336, 14}, Case{344, -1}, Case{345, -1}}) {
    EXPECT_EQ(GetEventMargin(c.hours), c.day) << c.hours << " hours";
  }
}

}  // namespace
}  // namespace PenFight
