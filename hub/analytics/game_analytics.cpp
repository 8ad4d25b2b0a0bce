/*
 * Maps the hub's counters to analytics events and measures the length of runs and game sessions.
 * Awake starts a readiness check whose answer, on the service's thread, opens the gate that
 * LogEvents and LogEvent test before sending. A run's length is saved on pause and quit, and the
 * Start of the next run reports it. CustomEventsHandler sends by a separate path, with a readiness
 * check and flag of its own.
 */
#include "hub/analytics/game_analytics.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <map>
#include <variant>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/single_instance.h"
#include "engine/core/time.h"
#include "engine/core/utc_text.h"
#include "engine/device/device.h"
#include "engine/platform/preferences.h"
#include "engine/sdk/services.h"
#include "hub/analytics/analytics_constants.h"
#include "hub/coins/coin_database.h"

namespace QuorKit::Analytics {

namespace {

using engine::Log;
using engine::Preferences;

// Whole decimal text only; anything else is no level.
bool ParseInt(const std::string& text, int& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  // Parsing stops at the first character that does not fit, so "12a" leaves ptr before the end and
  // is refused. The output may already hold 12 by then, so callers must not use it after a false
  // result.
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Gives -1 for empty, malformed or overflowing text, so a game event is still sent when its level
// is unknown.
int LevelOf(const std::string& text) {
  int level = -1;
  return ParseInt(text, level) ? level : -1;
}

void StartReadinessCheck(std::function<void(bool)> onReady) {
  engine::Services::Analytics().CheckReady(std::move(onReady));
}

}  // namespace

float GameAnalytics::Clock() { return engine::Time::unscaledTime; }

void GameAnalytics::Awake() {
  isAnalyticsEnabled = true;
  // A later copy leaves here, before it can reset the session fields or make the first instance's
  // pending answer look outdated.
  if (!engine::KeepFirstInstance(instance, *this)) return;
  // A new run of the component starts with nothing known about the service.
  isFirebaseAvailable.store(false, std::memory_order_release);
  StreamPrefix.clear();
  StreamGameId.clear();
  StreamTimeStart = 0;
  const unsigned generation = ++generation_;
  // Everything the answer needs is gathered here and captured by value, because it arrives on
  // another thread and perhaps after this component is gone.
  engine::AnalyticsService* service = &engine::Services::Analytics();
  engine::MessagingService* messaging = &engine::Services::Messaging();
  const std::string deviceId = engine::Device::DeviceId();
  StartReadinessCheck([generation, service, messaging, deviceId](bool ready) {
    // Destroying the instance or starting a new one raises the number, so an answer meant for an
    // earlier run changes nothing.
    if (generation != generation_.load()) return;
    if (!ready) {
      Log::Error("Analytics could not be initialised: status unavailable");
      return;
    }
    // The release store pairs with the acquire load in IsFirebaseEnabled, which reads the flag
    // from other threads.
    isFirebaseAvailable.store(true, std::memory_order_release);
    // The handlers only log; the token is not printed, since it addresses this install.
    messaging->AddTokenHandler([](const std::string&) { Log::Info("Received Registration Token"); });
    messaging->AddMessageHandler(
        [](const engine::PushMessage& message) { Log::Info("Received new message from :: " + message.from); });
    service->SetUserId(deviceId);
  });
}

void GameAnalytics::Start() {
  RegisterInvokable("SendStartEvent", [this] { SendStartEvent(); });
  // Read before a pause or quit of this run overwrites it. A stored 95 becomes "QUOR_session_time"
  // with time 95; a missing or zero value sends nothing.
  const int lastRun = Preferences::GetInt(QUOR_STREAM_TIME, 0);
  if (lastRun > 0) LogEvents(true, AnalyticsEventsCounter::SESSION_TIME, 1, "QUOR", std::to_string(lastRun));
  QUORStartTime = Clock();
  Invoke("SendStartEvent", 5);
}

void GameAnalytics::OnDestroy() {
  // Tested before the instance is released, and only for the kept one: a removed duplicate must
  // not cancel the first one's readiness check.
  if (instance == this) ++generation_;
  engine::ReleaseInstance(instance, *this);
}

void GameAnalytics::OnApplicationPause(bool) { CalculateAndSetQUORStreamTime(); }
void GameAnalytics::OnApplicationQuit() { CalculateAndSetQUORStreamTime(); }

void GameAnalytics::CalculateAndSetQUORStreamTime() {
  // Overwrites the total since Start each time, so repeated pauses do not add up. Fractions are
  // cut: 95.9 s is stored as 95.
  Preferences::SetInt(QUOR_STREAM_TIME, static_cast<int>(Clock() - QUORStartTime));
}

void GameAnalytics::SendStartEvent() {
  std::string name = "get_user";
  if (!Preferences::HasKey(GameConstants::INSTALL_TIME_KEY)) {
    Log::Info("new user detected");
    // Stored before the event is tried, so a dropped first-run event is never repeated.
    Preferences::SetString(GameConstants::INSTALL_TIME_KEY, engine::FormatUtc(engine::Time::UtcNow()));
    name = "create_user";
  }
  LogEvents(true, AnalyticsEventsCounter::USER_LOAD, 1, name, engine::Device::Version(), engine::Device::DeviceId());
  Log::Info("Sending user_mode Event >>>>>>>>>>>>>>>");
}

bool GameAnalytics::IsFirebaseEnabled() {
  if (!isAnalyticsEnabled) {
    Log::Warning("Analtyics is disabled.");
    return false;
  }
  if (!isFirebaseAvailable.load(std::memory_order_acquire)) {
    Log::Error("Analytics SDK is not initialised yet");
    return false;
  }
  return true;
}

bool GameAnalytics::IsFacebookEnabled() {
  if (!isAnalyticsEnabled) {
    Log::Warning("Analytics is diabled");
    return false;
  }
  return isFacebookAvailable;
}

void GameAnalytics::LogEvents(bool, const char* _counter, int, const std::string& _kingdom, const std::string& _phylum,
                              const std::string& _class, const std::string&, const std::string&, bool) {
  // The gate is tested before any mapping, so a null counter or an unready service ends the call
  // at once.
  if (!_counter || !IsFirebaseEnabled()) return;
  const std::string counter = _counter;
  if (counter == AnalyticsEventsCounter::SESSION_TIME) {
    int seconds = 0;
    // Unlike a level, a session length that does not parse drops the event.
    if (_phylum.empty() || !ParseInt(_phylum, seconds)) return;
    LogEvent(_kingdom + "_" + AnalyticsEventsCounter::SESSION_TIME, "time", seconds);
  } else if (counter == AnalyticsEventsCounter::GAME_START || counter == AnalyticsEventsCounter::GAME_END) {
    // Kingdom "x" with class "7" on game_start gives the event "x_game_start" with level 7.
    LogEvent(_kingdom + "_" + counter, "level", LevelOf(_class));
  } else if (counter == AnalyticsEventsCounter::ADS) {
    // Here the kingdom becomes the parameter name, and class and phylum form the event name: "a",
    // "b" and "c" as kingdom, phylum and class give "c_b" with a = 1.
    LogEvent(_class + "_" + _phylum, _kingdom, 1);
  } else if (counter == AnalyticsEventsCounter::USER_LOAD) {
    LogEvent(_kingdom, "quor", 1);
  }
}

void GameAnalytics::LogEvent(const std::string& _eventName, const std::string& _param1Name, int _param1Value,
                             const std::string& _param2Name, int _param2Value) {
  // Tested again because this function can also be called directly, without LogEvents.
  if (!IsFirebaseEnabled() || _param1Name.empty()) return;
  std::vector<engine::AnalyticsParameter> parameters{engine::AnalyticsParameter::Int(_param1Name, _param1Value)};
  if (!_param2Name.empty()) parameters.push_back(engine::AnalyticsParameter::Int(_param2Name, _param2Value));
  engine::Services::Analytics().LogEvent(_eventName, parameters);
}

void GameAnalytics::SetPendingStreamFor(const std::string& prefixName, const std::string& gameID) {
  StreamPrefix = prefixName;
  StreamGameId = gameID;
}

void GameAnalytics::CalculateAndSendStreamTime() {
  const int seconds = static_cast<int>(Clock() - StreamTimeStart);
  if (!StreamPrefix.empty()) {
    LogEvents(true, AnalyticsEventsCounter::SESSION_TIME, 1, StreamPrefix, std::to_string(seconds));
    Log::Info("Sending Session Time for " + StreamPrefix);
  }
  // Clearing the prefix makes the report one-time: another call sends nothing until
  // SetPendingStreamFor names a game again.
  StreamPrefix.clear();
  StreamGameId.clear();
}

void GameAnalytics::LogDayEvents() {
  const auto installedAt = engine::ParseUtc(Preferences::GetString(GameConstants::INSTALL_TIME_KEY));
  // Without a readable install time there is no age to compute, so the stored margin stays as it
  // is.
  if (!installedAt) return;
  const std::time_t installed = std::chrono::system_clock::to_time_t(*installedAt);
  const std::time_t now = std::chrono::system_clock::to_time_t(engine::Time::UtcNow());
  const int hours = static_cast<int>(std::difftime(now, installed) / 3600.0);
  Log::Info(engine::Format("total lifetime in hours :: {0}", hours));
  const int margin = GetEventMargin(hours);
  // Only a higher day replaces the stored one, so the value never goes back.
  if (margin > 0 && Preferences::GetInt(DAY_COUNT_EVENT_NAME, 0) < margin) Preferences::SetInt(DAY_COUNT_EVENT_NAME, margin);
}

int GameAnalytics::GetEventMargin(int _hours) {
  if (_hours < 8 || _hours > 344) return -1;
  const float d = static_cast<float>(_hours) / 24.0f;
  const int a = static_cast<int>(d);
  // A day counts from eight hours before it is complete: 8 h is 0.333 days and gives 1, 31 h is
  // 1.29 and still gives 1, 32 h is 1.333 and gives 2. At 176 h the result is day 8, which is not
  // on the list, so -1 is returned.
  const int day = d - static_cast<float>(a) > 0.33f ? a + 1 : a;
  return (day >= 1 && day <= 7) || day == 14 ? day : -1;
}

void GameAnalytics::SetMFSDKpid(const std::string& id) { IsPIDSet = !id.empty(); }

void CustomEventsHandler::Awake() { engine::KeepFirstInstance(Instance, *this); }

void CustomEventsHandler::Start() {
  if (Instance != this) return;
  // The component owns the flag and the callback only watches it, so an answer that comes after
  // the component is destroyed finds nothing to set.
  std::weak_ptr<std::atomic<bool>> flag = firebaseReady;
  StartReadinessCheck([flag](bool ready) {
    if (!ready) {
      Log::Error("Analytics could not be initialised: status unavailable");
      return;
    }
    if (auto f = flag.lock()) f->store(true, std::memory_order_release);
  });
}

void CustomEventsHandler::OnDestroy() { engine::ReleaseInstance(Instance, *this); }

void CustomEventsHandler::LogEvent(const std::string& msg) {
  if (!firebaseReady->load(std::memory_order_acquire)) {
    Log::Info("Analytics SDK is not ready; event dropped: " + msg);
    return;
  }
  Log::Info("Log event :" + msg);
  engine::Services::Analytics().LogEvent(msg);
}

}  // namespace QuorKit::Analytics

namespace QuorKit::UI {

void FirebaseRemoteConfigSetup::InitializeFirebase() {
  std::map<std::string, std::variant<int, GameMode>> defaults;
  const auto& coins = CoinDatabase::Instance();
  // Coin keys get the prefix, so "a" is filed as "coin_a", while game modes keep their plain key
  // and are skipped when they have no value.
  for (const auto& [key, amount] : coins.CoinData()) defaults[prefix_coin + key] = amount;
  for (const auto& [key, mode] : coins.GameModes())
    if (mode) defaults[key] = *mode;
}

}  // namespace QuorKit::UI
