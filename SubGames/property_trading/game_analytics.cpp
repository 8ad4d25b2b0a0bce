/*
 * Sends analytics events and crash-report keys, holding them back until the analytics service
 * reports ready. Awake starts the readiness check, whose answer is posted to the main thread;
 * there the start events go out first and then the queue is flushed. Everything sent passes
 * through SendOrQueue, which either runs the closure or stores it. The ready flag and the queue
 * belong to the file, not to a component, so they survive a change of component and are reset when
 * the engine runtime shuts down.
 */
#include "SubGames/property_trading/game_analytics.h"

#include <chrono>

#include "engine/core/engine.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"
#include "engine/core/utc_text.h"
#include "engine/platform/preferences.h"
#include "engine/sdk/services.h"
#include "hub/analytics/game_analytics.h"

namespace PropertyTrading {

namespace {

using engine::Log;
using engine::Preferences;

// Both live for the run: a later component finds the service ready, and sends asked for by an
// earlier one still go out.
bool ready = false;
std::vector<std::function<void()>> PendingEvents;

// The queue is swapped into a local first, so a send that queues something new appends to the
// emptied list instead of invalidating the one being walked.
void Flush() {
  std::vector<std::function<void()>> queued;
  queued.swap(PendingEvents);
  for (auto& send : queued) send();
}

}  // namespace

bool GameAnalytics::Ready() { return ready; }
size_t GameAnalytics::Pending() { return PendingEvents.size(); }

void GameAnalytics::Awake() {
  Instance = this;
  Init();
}

void GameAnalytics::OnDestroy() { engine::ReleaseInstance(Instance, *this); }

void GameAnalytics::Init() {
  // A new run of the app knows nothing of the service yet.
  static engine::Runtime* run = nullptr;
  // Hooks the shutdown once per runtime. Clearing the pointer there matters as well: a later
  // runtime created at the same address would otherwise pass for the old one.
  if (run != &engine::Runtime::Get()) {
    run = &engine::Runtime::Get();
    run->AtShutdown([] {
      run = nullptr;
      ready = false;
      PendingEvents.clear();
    });
  }
  // Written only when the key is missing, so later launches keep the first install time that the
  // day count is measured from.
  if (!Preferences::HasKey(INSTALL_TIME_KEY)) {
    Log::Info("new user detected");
    Preferences::SetString(INSTALL_TIME_KEY, engine::FormatUtc(engine::Time::UtcNow()));
  }
  // The answer comes on the service's thread; everything after it happens on the main thread.
  engine::Services::Analytics().CheckReady([key = INSTALL_TIME_KEY](bool ok) {
    // Captures the key by value and calls static functions only, so the callback needs no living
    // component.
    engine::MainThread::Post([key, ok] {
      if (!ok) {
        Log::Error("analytics is not available: status unavailable");
        return;
      }
      Log::Info("analytics is ready");
      // Set before StartEvents, which would otherwise queue its own events behind the waiting
      // ones.
      ready = true;
      StartEvents(key);
      Flush();
    });
  });
}

void GameAnalytics::SendOrQueue(std::function<void()> send) {
  if (ready) {
    send();
    return;
  }
  // A service that never becomes ready keeps the newest sends only.
  if (PendingEvents.size() >= kMaxPendingEvents) PendingEvents.erase(PendingEvents.begin());
  PendingEvents.push_back(std::move(send));
  Log::Error("analytics is not ready yet; the event waits");
}

void GameAnalytics::Send(const std::string& eventName, std::vector<engine::AnalyticsParameter> parameters) {
  SendOrQueue([eventName, parameters = std::move(parameters)] { engine::Services::Analytics().LogEvent(eventName, parameters); });
}

void GameAnalytics::LogEvent(const std::string& eventName) { Send(eventName, {}); }

void GameAnalytics::SetCustomKey(const std::string& key, const std::string& value) {
  SendOrQueue([key, value] { engine::Services::CrashReports().SetCustomKey(key, value); });
}

void GameAnalytics::SendStartEvent() { StartEvents(INSTALL_TIME_KEY); }

void GameAnalytics::LogDayEvents() { DayEvents(INSTALL_TIME_KEY); }

void GameAnalytics::StartEvents(const std::string& installTimeKey) {
  Send("app_open", {});
  DayEvents(installTimeKey);
}

void GameAnalytics::DayEvents(const std::string& installTimeKey) {
  const auto installed = engine::ParseUtc(Preferences::GetString(installTimeKey));
  // An install time that cannot be parsed gives no day event.
  if (!installed) return;
  const int hours =
      static_cast<int>(std::chrono::duration_cast<std::chrono::hours>(engine::Time::UtcNow() - *installed).count());
  Log::Info(engine::Format("total lifetime in hours :: {0}", hours));
  const int day = GetEventMargin(hours);
  // The stored value is the highest day already sent. With 3 stored, day 3 stops here, while day 4
  // sends "d4" and stores 4.
  if (day <= 0 || Preferences::GetInt("day_count_event_margin", 0) >= day) return;
  const std::string name = engine::Format("d{0}", day);
  Send(name, {});
  Log::Info("event_name :: " + name);
  Preferences::SetInt("day_count_event_margin", day);
}

int GameAnalytics::GetEventMargin(int hours) { return QuorKit::Analytics::GameAnalytics::GetEventMargin(hours); }

void GameAnalytics::OnGameVisibilityChanged(bool isGameShown) { engine::Time::timeScale = isGameShown ? 1.0f : 0.0f; }

namespace {

// With no component alive the event is dropped, not queued.
void Board(const char* name) {
  if (auto* a = GameAnalytics::Instance) a->LogEvent(name);
}

}  // namespace

void KelvaneAnalytics::GameStart() { Board("total_game_start"); }
void KelvaneAnalytics::GameEnd() { Board("total_game_end"); }
void KelvaneAnalytics::SmallBoardStart() { Board("small_board_start"); }
void KelvaneAnalytics::SmallBoardEnd() { Board("small_board_end"); }
void KelvaneAnalytics::BigBoardStart() { Board("big_board_start"); }
void KelvaneAnalytics::BigBoardEnd() { Board("big_board_end"); }

}  // namespace PropertyTrading
