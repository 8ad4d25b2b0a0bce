/*
 * Checks which events reach the analytics service, when they do, and what is stored between runs.
 * A fake service records the events and answers the readiness check in the way the test chose.
 * AnalyticsRun boots a harness with that fake, builds the analytics scene and runs one frame; the
 * test then advances time and compares the recorded list. Values that start-up reads have to be
 * stored in the beforeScene step, ahead of the scene load.
 */
#include "hub/analytics/game_analytics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "engine/sdk/local_messaging.h"
#include "engine/sdk/services.h"
#include "engine/testing/harness.h"
#include "hub/analytics/analytics_constants.h"

namespace analytics_test {
namespace {

using QuorKit::Analytics::AnalyticsEventsCounter;
using QuorKit::Analytics::CustomEventsHandler;
using QuorKit::Analytics::GameAnalytics;

// One recorded event. The map makes comparison independent of parameter order, while an extra or
// missing parameter still counts as a difference.
struct Sent {
  std::string name;
  std::map<std::string, int64_t> params;
  bool operator==(const Sent&) const = default;
};

// Lets a failed comparison print readable events, for example abc_game_end{level=-1;}.
std::ostream& operator<<(std::ostream& os, const Sent& s) {
  os << s.name << "{";
  for (const auto& [k, v] : s.params) os << k << "=" << v << ";";
  return os << "}";
}

// Never and Later behave alike in the fake: both park the callback. The difference is that a Later
// test calls AnswerPending.
enum class Readiness { AtOnce, Never, Later, Failing };

// Answers the readiness check from a thread of its own, at once, never, or when the test says.
struct FakeAnalytics : engine::AnalyticsService {
  explicit FakeAnalytics(Readiness r) : readiness(r) {}
  void CheckReady(std::function<void(bool)> done) override {
    if (readiness == Readiness::AtOnce || readiness == Readiness::Failing) {
      // The answer comes from another thread, yet join makes it complete before CheckReady
      // returns, so tests need no waiting. A callback that waited for the calling thread would
      // hang here.
      std::thread([done, ok = readiness == Readiness::AtOnce] { done(ok); }).join();
    } else {
      pending.push_back(std::move(done));
    }
  }
  void SetUserId(std::string id) override {
    std::lock_guard lock(mutex);
    userId = std::move(id);
  }
  void LogEvent(std::string_view name, const std::vector<engine::AnalyticsParameter>& parameters) override {
    Sent s{std::string(name), {}};
    // std::get throws if the parameter holds another type, so the fake accepts integer parameters
    // only.
    for (const auto& p : parameters) s.params[p.name] = std::get<int64_t>(p.value);
    std::lock_guard lock(mutex);
    sent.push_back(s);
  }
  // Answers yes to the parked checks, each on its own thread, and has finished them on return.
  // Clearing the list keeps a second call from answering them again.
  void AnswerPending() {
    for (auto& done : pending) std::thread([done] { done(true); }).join();
    pending.clear();
  }

  Readiness readiness;
  std::vector<std::function<void(bool)>> pending;
  std::mutex mutex;
  std::string userId;
  std::vector<Sent> sent;
};

class AnalyticsRun {
 public:
  // fake_ is declared before h_ and so is set first; the harness options capture this, and their
  // boot step reads fake_.
  explicit AnalyticsRun(Readiness r, std::function<void()> beforeScene = nullptr)
      : fake_(new FakeAnalytics(r)), h_(Options(std::move(beforeScene))) {
    // One frame lets start-up happen, so tests can look at the first events right after
    // construction.
    h_.RunFrames(1);
  }
  engine::testing::Harness& h() { return h_; }
  FakeAnalytics& service() { return *fake_; }
  const std::vector<Sent>& sent() { return fake_->sent; }

 private:
  engine::testing::Harness::Options Options(std::function<void()> beforeScene) {
    engine::testing::Harness::Options o;
    o.boot = [this, beforeScene] {
      // The unique_ptr takes over the raw pointer, so boot may run only once per fake. The service
      // is in place before the scene's components are created.
      engine::Services::SetAnalytics(std::unique_ptr<engine::AnalyticsService>(fake_));
      // Runs before the scene is loaded, so stored preferences and a messaging service are there
      // when the components start.
      if (beforeScene) beforeScene();
      engine::SceneManager::Register("Persistent", [](engine::Scene&) {
        auto& go = engine::GameObject::Create("Analytics");
        go.AddComponent<GameAnalytics>();
        go.AddComponent<CustomEventsHandler>();
      });
      engine::SceneManager::LoadPersistentScene("Persistent");
    };
    return o;
  }
  FakeAnalytics* fake_;  // owned by the services once booted
  engine::testing::Harness h_;
};

// Plays the part of an earlier run that lasted 95 seconds.
void StoreLastRun() { engine::Preferences::SetInt(GameAnalytics::QUOR_STREAM_TIME, 95); }

TEST(StartUpEvents, AReadyServiceGetsTheLastRunAtOnceAndANewUserFiveSecondsLater) {
  AnalyticsRun run(Readiness::AtOnce, StoreLastRun);
  EXPECT_EQ(run.sent(), (std::vector<Sent>{{"QUOR_session_time", {{"time", 95}}}}));
  EXPECT_EQ(engine::Preferences::GetInt(GameAnalytics::QUOR_STREAM_TIME), 95) << "the stored length is kept";
  // 4.8 seconds is still short of the delay and the further 0.3 passes it, which pins the user
  // event to about five seconds after the start.
  run.h().RunFor(4.8f);
  EXPECT_EQ(run.sent().size(), 1u);
  run.h().RunFor(0.3f);
  ASSERT_EQ(run.sent().size(), 2u);
  EXPECT_EQ(run.sent()[1], (Sent{"create_user", {{"quor", 1}}}));
  EXPECT_TRUE(engine::Preferences::HasKey(QuorKit::Analytics::GameConstants::INSTALL_TIME_KEY));
  EXPECT_FALSE(run.service().userId.empty()) << "the device id is the analytics user";
}

// Once the service is ready the push-messaging handlers are in place; they only log.
TEST(PushMessaging, HandlersRegisteredOnReadinessLogTheTokenAndEachSender) {
  engine::LocalMessaging* messaging = nullptr;
  engine::LogCapture log;
  AnalyticsRun run(Readiness::AtOnce, [&] {
    auto local = std::make_unique<engine::LocalMessaging>();
    // Ownership moves to the services on the next line; the raw pointer is kept so the test can
    // deliver messages.
    messaging = local.get();
    engine::Services::SetMessaging(std::move(local));
  });
  // Polls for up to 2000 sleeps of at least one millisecond, since the line may be logged later
  // from another thread. It returns as soon as the text is there, and false if it does not come.
  auto waitFor = [&](const std::string& text) {
    for (int i = 0; i < 2000 && !log.Contains(text); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return log.Contains(text);
  };
  EXPECT_TRUE(waitFor("Received Registration Token"));
  messaging->Deliver({"quor-news", "m1", {{"offer", "spin"}}});
  EXPECT_TRUE(waitFor("Received new message from :: quor-news"));
  // The token itself must not appear in the log, only the notice that one was received.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(messaging->token()), std::string::npos) << line.text;
}

TEST(PushMessaging, ANotReadyServiceRegistersNoHandler) {
  engine::LocalMessaging* messaging = nullptr;
  engine::LogCapture log;
  AnalyticsRun run(Readiness::Failing, [&] {
    auto local = std::make_unique<engine::LocalMessaging>();
    messaging = local.get();
    engine::Services::SetMessaging(std::move(local));
  });
  messaging->Deliver({"quor-news", "m1", {}});
  // Absence can only be checked after a wait: this gives a wrongly registered handler time to log.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(log.Contains("Received"));
}

// A stored install time marks the user as known. The exact comparison also shows that no session
// event is sent when no earlier run length is stored.
TEST(StartUpEvents, AReturningUserIsReportedAsGetUser) {
  AnalyticsRun run(Readiness::AtOnce, [] {
    engine::Preferences::SetString(QuorKit::Analytics::GameConstants::INSTALL_TIME_KEY, "01/02/2025 10:00:00");
  });
  run.h().RunFor(5.1f);
  EXPECT_EQ(run.sent(), (std::vector<Sent>{{"get_user", {{"quor", 1}}}}));
}

// The install time is written even though no event goes out. The new user is therefore not
// reported later as new; that first report is lost rather than postponed.
TEST(StartUpEvents, ANotReadyServiceGetsNothingAndTheFirstRunIsNotRepeated) {
  for (Readiness r : {Readiness::Never, Readiness::Failing}) {
    engine::LogCapture logs;
    AnalyticsRun run(r, StoreLastRun);
    run.h().RunFor(5.1f);
    EXPECT_TRUE(run.sent().empty());
    EXPECT_TRUE(logs.Contains("new user detected"));
    EXPECT_TRUE(engine::Preferences::HasKey(QuorKit::Analytics::GameConstants::INSTALL_TIME_KEY))
        << "so the next run reports get_user";
    if (r == Readiness::Failing) {
      EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Analytics could not be initialised"));
    }
  }
}

// Start-up events are dropped, not queued: after the late answer two more seconds bring nothing.
// An event logged from then on is sent as usual.
TEST(StartUpEvents, AServiceReadyOnlyAfterTheStartQueuesNothing) {
  AnalyticsRun run(Readiness::Later, StoreLastRun);
  run.h().RunFor(5.1f);
  run.service().AnswerPending();
  run.h().RunFor(2);
  EXPECT_TRUE(run.sent().empty());
  GameAnalytics::LogEvent("late", "x", 1);
  EXPECT_EQ(run.sent(), (std::vector<Sent>{{"late", {{"x", 1}}}}));
}

// At ten times speed, 95.7 real seconds are about 957 game seconds. The stored 95 shows that real
// time is used and the fraction is cut off, not rounded.
TEST(RunLength, IsStoredInRealSecondsAtPauseEvenWhenTheGameIsFastForwarded) {
  AnalyticsRun run(Readiness::AtOnce);
  engine::Time::timeScale = 10;
  run.h().RunFor(95.7f);
  GameAnalytics::instance->OnApplicationPause(true);
  EXPECT_EQ(engine::Preferences::GetInt(GameAnalytics::QUOR_STREAM_TIME), 95);
}

// The ten seconds before the start time are left out, and 60.9 real seconds become 60 despite the
// time scale of 100. The second call sends nothing because the first has cleared the pending
// prefix and id.
TEST(GameSession, IsSentOnceForThePendingGameInRealSeconds) {
  AnalyticsRun run(Readiness::AtOnce);
  run.h().RunFor(10);
  GameAnalytics::SetPendingStreamFor("abc", "abcId");
  GameAnalytics::SetStreamStartTime(GameAnalytics::Clock());
  engine::Time::timeScale = 100;
  run.h().RunFor(60.9f);
  engine::LogCapture logs;
  GameAnalytics::CalculateAndSendStreamTime();
  GameAnalytics::CalculateAndSendStreamTime();
  ASSERT_FALSE(run.sent().empty());
  EXPECT_EQ(run.sent().back(), (Sent{"abc_session_time", {{"time", 60}}}));
  EXPECT_EQ(std::count_if(run.sent().begin(), run.sent().end(), [](const Sent& s) { return s.name == "abc_session_time"; }), 1);
  EXPECT_EQ(logs.Count("Sending Session Time for abc"), 1);
  EXPECT_TRUE(GameAnalytics::StreamPrefix.empty());
  EXPECT_TRUE(GameAnalytics::StreamGameId.empty());
}

// The arguments of one LogEvents call and what it should send; an empty list means nothing at all.
struct MappingCase {
  const char* counter;
  const char* kingdom;
  const char* phylum;
  const char* klass;
  std::vector<Sent> expected;
};

TEST(LogEvents, MapsEachCounterToItsEventOrToNothing) {
  AnalyticsRun run(Readiness::AtOnce);
  // For starts and ends the level is read from klass: "3" gives 3, while "" and "x7" give -1, and
  // the mode leaves no trace. Adverts are named klass_phylum with kingdom as the parameter, so an
  // empty kingdom sends nothing. Session time takes its number from phylum and needs one. The
  // remaining counters, and a null one, send nothing.
  const MappingCase cases[] = {
      {AnalyticsEventsCounter::GAME_START, "abc", "", "", {{"abc_game_start", {{"level", -1}}}}},
      {AnalyticsEventsCounter::GAME_START, "abc", "", "3", {{"abc_game_start", {{"level", 3}}}}},
      {AnalyticsEventsCounter::GAME_END, "abc", "2p", "x7", {{"abc_game_end", {{"level", -1}}}}},
      {AnalyticsEventsCounter::ADS, "abc", "ad_complete", "reward", {{"reward_ad_complete", {{"abc", 1}}}}},
      {AnalyticsEventsCounter::ADS, "", "ad_complete", "reward", {}},
      {AnalyticsEventsCounter::USER_LOAD, "get_user", "1.0", "dev", {{"get_user", {{"quor", 1}}}}},
      {AnalyticsEventsCounter::SESSION_TIME, "abc", "42", "", {{"abc_session_time", {{"time", 42}}}}},
      {AnalyticsEventsCounter::SESSION_TIME, "abc", "", "", {}},
      {AnalyticsEventsCounter::BTN_PRESS, "rate_us", "1", "", {}},
      {AnalyticsEventsCounter::FEATURED_GAME_INDEX, "abc", "1", "", {}},
      {AnalyticsEventsCounter::PLAYER_CHOICE, "abc", "1", "", {}},
      {AnalyticsEventsCounter::CARD_GAME_ROUND, "abc", "1", "", {}},
      {nullptr, "abc", "1", "1", {}},
  };
  for (const auto& c : cases) {
    // Emptied for each case, so neither start-up events nor the previous case count.
    run.service().sent.clear();
    GameAnalytics::LogEvents(true, c.counter, 1, c.kingdom, c.phylum, c.klass);
    EXPECT_EQ(run.sent(), c.expected) << (c.counter ? c.counter : "null") << " " << c.kingdom;
  }
}

TEST(LogEvents, SendsParametersOnlyUnderAName) {
  AnalyticsRun run(Readiness::AtOnce);
  GameAnalytics::LogEvent("LiveTV", "GameCreate_ludo", 1);
  GameAnalytics::LogEvent("two", "a", 1, "b", 2);
  // An empty first name drops the whole event, even though the second parameter has a name.
  GameAnalytics::LogEvent("none", "", 1, "b", 2);
  EXPECT_EQ(run.sent(), (std::vector<Sent>{{"LiveTV", {{"GameCreate_ludo", 1}}}, {"two", {{"a", 1}, {"b", 2}}}}));
}

TEST(LogEvents, ADisabledServiceSendsNothingAndWarnsEachTime) {
  AnalyticsRun run(Readiness::AtOnce);
  GameAnalytics::DisableAnalytics();
  engine::LogCapture logs;
  GameAnalytics::LogEvent("x", "a", 1);
  GameAnalytics::LogEvents(true, AnalyticsEventsCounter::GAME_START, 1, "abc");
  EXPECT_TRUE(run.sent().empty());
  // One warning per call: LogEvents does not warn a second time on its way to the service.
  EXPECT_EQ(logs.Count("Analtyics is disabled."), 2);
}

TEST(DayMargin, CountsDaysFromTheInstallHours) {
  AnalyticsRun run(Readiness::AtOnce);
  // The expected margins fit whole division of hours + 16 by 24: 8 gives 1, 32 gives 2, 168 gives
  // 7 and 330 gives 14. Results of 0 (7 hours), 8 (180 hours) and 15 (344 hours) are answered with
  // -1.
  const std::pair<int, int> cases[] = {{7, -1}, {8, 1},  {24, 1},   {32, 2},   {168, 7},
                                       {180, -1}, {330, 14}, {344, -1}, {345, -1}};
  for (auto [hours, margin] : cases) EXPECT_EQ(GameAnalytics::instance->GetEventMargin(hours), margin) << hours;
}

TEST(DayMargin, StoresTheMarginOfTheInstallTimeAndIgnoresAnUnreadableOne) {
  AnalyticsRun run(Readiness::AtOnce);
  // Fifty hours ago: (50 + 16) / 24 is 2 in whole numbers, the margin expected below. The text is
  // written in UTC to match the clock it is taken from.
  const std::time_t then = std::chrono::system_clock::to_time_t(engine::Time::UtcNow()) - 50 * 3600;
  std::tm utc{};
  gmtime_r(&then, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &utc);
  engine::Preferences::SetString(QuorKit::Analytics::GameConstants::INSTALL_TIME_KEY, text);
  GameAnalytics::instance->LogDayEvents();
  EXPECT_EQ(engine::Preferences::GetInt(GameAnalytics::DAY_COUNT_EVENT_NAME), 2);
  engine::Preferences::SetString(QuorKit::Analytics::GameConstants::INSTALL_TIME_KEY, "not a date");
  // Reset first, or the 2 stored by the valid date would hide whether the unreadable one changed
  // anything.
  engine::Preferences::SetInt(GameAnalytics::DAY_COUNT_EVENT_NAME, 0);
  GameAnalytics::instance->LogDayEvents();
  EXPECT_EQ(engine::Preferences::GetInt(GameAnalytics::DAY_COUNT_EVENT_NAME), 0);
  EXPECT_TRUE(run.sent().empty() || run.sent().back().name != "day");
}

// The event logged before readiness is lost: after the answer the list holds the second one alone.
// Custom events carry their name and no parameters.
TEST(CustomEvents, SendsNamedEventsOnlyOnceReady) {
  AnalyticsRun run(Readiness::Later);
  CustomEventsHandler::Instance->LogEvent("WatchRewardAds at Spin Wheel System");
  EXPECT_TRUE(run.sent().empty());
  run.service().AnswerPending();
  engine::LogCapture logs;
  CustomEventsHandler::Instance->LogEvent("WatchRewardAds");
  EXPECT_EQ(run.sent(), (std::vector<Sent>{{"WatchRewardAds", {}}}));
  EXPECT_TRUE(logs.Contains("Log event :WatchRewardAds"));
}

}  // namespace
}  // namespace analytics_test
