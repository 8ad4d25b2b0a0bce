// The rate-us prompt's day counter and automatic check, and the desktop share.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "lobby/side_panels.h"

namespace QuorLobbyV2 {
namespace {

std::tm Day(int year, int month, int day) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  return t;
}

// One run of the app: a fresh dialog that counts the day when it starts.
NewRateUs& StartRun(engine::testing::Harness& h, const std::tm& today) {
  NewRateUs::Today = [today] { return today; };
  auto& go = engine::GameObject::Create("RateUs");
  go.AddComponent<engine::CanvasGroup>();
  auto& rate = go.AddComponent<NewRateUs>();
  h.RunFrames(1);
  return rate;
}

TEST(RateUs, CountsEachNewDayOnceAndAsksAfterTheThirdUntilAFiveStarRating) {
  engine::testing::Harness h;
  struct Run {
    std::tm day;
    int count;     // the day counter after the run's start
    bool asked;    // DayCheck shows the dialog
    int stored;    // the counter kept after DayCheck
  };
  const Run runs[] = {
      {Day(2026, 3, 1), 1, false, 1},
      {Day(2026, 3, 1), 1, false, 1},  // the same day again counts nothing
      {Day(2026, 3, 2), 2, false, 2},
      {Day(2026, 3, 4), 3, false, 3},  // the days need not follow each other
      {Day(2026, 3, 5), 4, true, 0},   // more than three: asked, and the count starts over
      {Day(2026, 3, 5), 0, false, 0},
      {Day(2026, 3, 6), 1, false, 1},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(NewRateUs::FormatDay(r.day));
    auto& rate = StartRun(h, r.day);
    EXPECT_EQ(rate.newRateDayCount, r.count);
    EXPECT_EQ(engine::Preferences::GetString(NewRateUs::kDayKey, ""), NewRateUs::FormatDay(r.day));
    rate.DayCheck();
    EXPECT_EQ(rate.shown(), r.asked);
    EXPECT_EQ(engine::Preferences::GetInt(NewRateUs::kDayCountKey, -1), r.stored);
    engine::Destroy(rate.gameObject());
    h.RunFrames(1);
  }
}

TEST(RateUs, AFiveStarRatingIsNeverAskedAgain) {
  engine::testing::Harness h;
  engine::Preferences::SetInt(NewRateUs::kStarCountKey, 4);
  engine::Preferences::SetInt(NewRateUs::kDayCountKey, 9);
  auto& rate = StartRun(h, Day(2026, 4, 1));
  rate.DayCheck();
  EXPECT_FALSE(rate.shown());
  EXPECT_EQ(engine::Preferences::GetInt(NewRateUs::kDayCountKey, -1), 10) << "the counter is left as it is";
}

// On the desktop the share opens the app's address in the browser and does nothing else. The
// browser opener is kept out of reach so the test starts no program.
TEST(Share, OnTheDesktopOnlyTheBrowserOpensTheAppsAddress) {
  engine::testing::Harness h;
  const char* path = std::getenv("PATH");
  const std::string kept = path ? path : "";
  setenv("PATH", "/nonexistent", 1);
  auto& share = engine::GameObject::Create("Share").AddComponent<AndroidShare>();
  engine::LogCapture log;
  share.OnAndroidShareButtonClicked();
  share.OnAndroidShareButtonClicked();  // ignored while the first runs
  h.RunFrames(2);
  setenv("PATH", kept.c_str(), 1);
  EXPECT_EQ(log.Count("No program to open " + share.m_AppUrl), 1);
  EXPECT_FALSE(log.Contains("Share: "));
  EXPECT_FALSE(share.shareProcessRunning);
}

}  // namespace
}  // namespace QuorLobbyV2
