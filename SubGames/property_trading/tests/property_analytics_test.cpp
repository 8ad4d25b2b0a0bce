// The game's own analytics: the install time on the first run, "app_open" and the day-count
// events at their hour boundaries once the service is ready, and events asked for earlier sent
// afterwards in order; and the small auxiliary components of the game's code.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "SubGames/property_trading/auxiliary_components.h"
#include "SubGames/property_trading/game_analytics.h"
#include "engine/core/engine.h"
#include "engine/core/utc_text.h"
#include "engine/platform/preferences.h"
#include "engine/sdk/services.h"
#include "engine/testing/harness.h"

namespace {

using PropertyTrading::GameAnalytics;

// Answers its readiness check from a thread of its own when the test says, and keeps the names sent.
struct HeldAnalytics : engine::AnalyticsService {
  // Only stores the callback, so a component stays unready for as long as the test likes. Several
  // can wait here at once, and one Answer serves them all.
  void CheckReady(std::function<void(bool)> done) override { pending.push_back(std::move(done)); }
  void SetUserId(std::string) override {}
  // Adds one entry to each list under the lock, so `sent[i]` and `params[i]` describe the same
  // event. Take empties `sent` alone, so the indices match only in a test that has not called it.
  void LogEvent(std::string_view name, const std::vector<engine::AnalyticsParameter>& parameters) override {
    std::lock_guard lock(mutex);
    sent.emplace_back(name);
    params.push_back(parameters.size());
  }
  // Each callback runs on a new thread that is joined before the next starts, so the component
  // hears the answer off the main thread, yet all callbacks have returned before `pending` is
  // cleared. A callback must not call CheckReady itself, as that would grow the list being walked.
  void Answer(bool ok) {
    for (auto& done : pending) std::thread([done, ok] { done(ok); }).join();
    pending.clear();
  }
  std::vector<std::function<void(bool)>> pending;
  std::mutex mutex;
  std::vector<std::string> sent;
  std::vector<size_t> params;
};

class AnalyticsRun {
 public:
  // `service_` must stay declared before `h_`: members are initialised in that order, and the boot
  // function given to the harness reads the pointer.
  AnalyticsRun() : service_(new HeldAnalytics), h_(Options()) { h_.RunFrames(1); }
  HeldAnalytics& service() { return *service_; }
  engine::testing::Harness& h() { return h_; }

  // A new component of the game's analytics, installed `hours` ago (and a minute).
  GameAnalytics& Open(int hours, bool answer = true) {
    // The extra minute puts the age just past the whole hour: 32 gives 32 h 1 min, over the second
    // day's boundary, while 31 gives 31 h 1 min, still 59 minutes short of it.
    const auto then = engine::Time::UtcNow() - std::chrono::hours(hours) - std::chrono::minutes(1);
    // Written before the component is added, because a component that finds no install time stores
    // the current one.
    engine::Preferences::SetString("app_install_time", engine::FormatUtc(then));
    auto& a = engine::GameObject::Create("Analytics").AddComponent<GameAnalytics>();
    if (answer) Ready(true);
    return a;
  }
  void Ready(bool ok) {
    service_->Answer(ok);
    // The answer came on another thread; these frames let work left to the main loop finish before
    // the test looks.
    h_.RunFrames(2);
  }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(service_->sent);
    return out;
  }

 private:
  engine::testing::Harness::Options Options() {
    engine::testing::Harness::Options o;
    o.boot = [this] {
      // Takes ownership of the raw pointer, so the boot may run only once per AnalyticsRun; a
      // second run would give the service two owners.
      engine::Services::SetAnalytics(std::unique_ptr<engine::AnalyticsService>(service_));
      engine::SceneManager::Register("Persistent", [](engine::Scene&) {});
      engine::SceneManager::LoadPersistentScene("Persistent");
    };
    return o;
  }
  HeldAnalytics* service_;  // the services own it once booted
  engine::testing::Harness h_;
};

TEST(PropertyTradingAnalytics, TheDayEventMarginByHoursSinceTheInstall) {
  // The cases fit a day n that starts at 8 + 24 * (n - 1) hours: 168 lies in day 7 (152 to 175)
  // and 343 is the last hour of day 14. Hours 180 and 200 fall in days 8 and 9, which have no
  // event.
  const std::pair<int, int> cases[] = {{7, -1}, {8, 1}, {31, 1}, {32, 2}, {168, 7}, {180, -1},
                                       {200, -1}, {343, 14}, {344, -1}, {345, -1}};
  for (auto [hours, day] : cases) EXPECT_EQ(GameAnalytics::GetEventMargin(hours), day) << hours;
}

TEST(PropertyTradingAnalytics, AppOpenThenAtMostOneDayEventPerDayNumberAtTheHourBoundaries) {
  AnalyticsRun run;
  // The opens share one set of preferences, so each builds on the day stored before it. At 31
  // hours it is still day 1, already sent; at 343 only d14 goes out, with no catching up on the
  // days skipped.
  const std::vector<std::pair<int, std::vector<std::string>>> opens = {
      {8, {"app_open", "d1"}}, {31, {"app_open"}}, {32, {"app_open", "d2"}},
      {343, {"app_open", "d14"}}, {344, {"app_open"}}};
  for (const auto& [hours, expected] : opens) {
    run.Open(hours);
    EXPECT_EQ(run.Take(), expected) << hours << " hours";
  }
  EXPECT_EQ(engine::Preferences::GetInt(GameAnalytics::DAY_COUNT_EVENT_NAME), 14);
}

TEST(PropertyTradingAnalytics, AStoredDayHoldsBackTheEarlierDaysAndAnUnreadableInstallTimeSendsNone) {
  AnalyticsRun run;
  engine::Preferences::SetInt(GameAnalytics::DAY_COUNT_EVENT_NAME, 3);
  // These ages are days 1, 2 and 3, none above the stored 3; 80 hours is the first hour of day 4.
  for (int hours : {8, 50, 72}) {
    run.Open(hours);
    EXPECT_EQ(run.Take(), std::vector<std::string>{"app_open"}) << hours;
  }
  run.Open(80);
  EXPECT_EQ(run.Take(), (std::vector<std::string>{"app_open", "d4"}));
  // With the stored day back at 0 it can hold nothing back, so only the unreadable time explains
  // the silence.
  engine::Preferences::SetInt(GameAnalytics::DAY_COUNT_EVENT_NAME, 0);
  engine::Preferences::SetString("app_install_time", "the day we met");
  GameAnalytics::Instance->LogDayEvents();
  EXPECT_TRUE(run.Take().empty());
}

TEST(PropertyTradingAnalytics, TheFirstRunStoresTheInstallTimeInTheAppsUtcForm) {
  AnalyticsRun run;
  ASSERT_FALSE(engine::Preferences::HasKey("app_install_time"));
  const auto before = engine::Time::UtcNow();
  engine::GameObject::Create("Analytics").AddComponent<GameAnalytics>();
  const auto stored = engine::ParseUtc(engine::Preferences::GetString("app_install_time"));
  ASSERT_TRUE(stored);
  EXPECT_LE(std::chrono::abs(*stored - before), std::chrono::seconds(2));
  // A later run keeps it.
  const std::string first = engine::Preferences::GetString("app_install_time");
  engine::GameObject::Create("Again").AddComponent<GameAnalytics>();
  EXPECT_EQ(engine::Preferences::GetString("app_install_time"), first);
}

TEST(PropertyTradingAnalytics, EventsAskedForBeforeTheServiceIsReadyGoOutInOrderAfterTheStartEvents) {
  AnalyticsRun run;
  // One hour is below the first boundary at 8, so "app_open" is the only start event expected.
  GameAnalytics& a = run.Open(1, false);
  a.LogEvent("first");
  // A zero number still counts as a parameter, unlike an empty text, hence the 2 for this event
  // below.
  GameAnalytics::LogEvent<int32_t>("second", {{"coins", 5}, {"none", 0}});
  GameAnalytics::LogEvent<std::string>("third", {{"board", "big"}, {"empty", ""}});
  run.h().RunFrames(3);
  EXPECT_TRUE(run.service().sent.empty());
  EXPECT_EQ(GameAnalytics::Pending(), 3u);
  run.Ready(true);
  EXPECT_EQ(run.service().sent, (std::vector<std::string>{"app_open", "first", "second", "third"}));
  EXPECT_EQ(run.service().params, (std::vector<size_t>{0, 0, 2, 1})) << "an empty text is no parameter";
  EXPECT_EQ(GameAnalytics::Pending(), 0u);
  // From then on at once.
  a.LogEvent("later");
  EXPECT_EQ(run.service().sent.back(), "later");
}

TEST(PropertyTradingAnalytics, AFailedCheckKeepsEverythingQueued) {
  AnalyticsRun run;
  // At 10 hours d1 would be due, but the start events are neither sent nor counted as pending
  // after a failed check: the one pending event is "waits".
  GameAnalytics& a = run.Open(10, false);
  a.LogEvent("waits");
  run.Ready(false);
  EXPECT_TRUE(run.service().sent.empty());
  EXPECT_FALSE(GameAnalytics::Ready());
  EXPECT_EQ(GameAnalytics::Pending(), 1u);
  // It never becomes ready: the queue keeps the newest sends, no more than its bound.
  for (int k = 0; k < 300; ++k) a.LogEvent("more");
  // 301 events were asked for in all, so this equality can hold only while the bound is no more
  // than 301.
  EXPECT_EQ(GameAnalytics::Pending(), GameAnalytics::kMaxPendingEvents);
}

// ---- The auxiliary components

TEST(PropertyTradingAuxiliary, RanksTakeTheEndingOfTheirLastDigit) {
  const std::pair<int, const char*> cases[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {10, "10th"}, {22, "22nd"}};
  for (auto [rank, text] : cases) EXPECT_EQ(PropertyTrading::Ordinal(rank), text);
}

TEST(PropertyTradingAuxiliary, TheVibrationServiceServesOnePulsePerSixHundredthsOfASecond) {
  // Used here just for its booted engine and frame control; no analytics component is created.
  AnalyticsRun run;
  auto& h = run.h();
  auto& v = engine::GameObject::Create("Vibration").AddComponent<PropertyTrading::VibrationSystem>();
  h.RunFrames(1);
  v.Vibrate(600);
  EXPECT_TRUE(v.isBusy);
  h.RunFrame(0.03f);
  v.Vibrate(50);  // 30 ms later: ignored
  // An accepted second pulse would have put the time back to 0, so 0.03 shows that it was dropped
  // without restarting the wait.
  EXPECT_NEAR(v.vibrationMonitor.timePassed, 0.03f, 1e-4f);
  h.RunFrame(0.04f);  // 70 ms since the first, whatever its length
  EXPECT_FALSE(v.isBusy);
  v.Vibrate(50);
  EXPECT_TRUE(v.isBusy);
  EXPECT_FLOAT_EQ(v.vibrationMonitor.timePassed, 0);
}

}  // namespace
