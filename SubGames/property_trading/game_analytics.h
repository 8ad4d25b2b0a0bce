#pragma once
// The property-trading game's own analytics: it records the install time on the first run, waits
// for the analytics service to be ready, then sends "app_open" and at most one day-count event
// ("d1" to "d7", "d14"); whatever is asked for earlier waits in a queue and goes out in order once
// the service is ready. The board events of KelvaneAnalytics go through it.

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/sdk/analytics.h"

namespace PropertyTrading {

// One parameter of an event.
template <typename T>
struct ParamPair {
  std::string Key;
  T Value;
  ParamPair(std::string key, T value) : Key(std::move(key)), Value(std::move(value)) {}
};

class GameAnalytics : public engine::Component {
 public:
  // The component last created.
  static inline GameAnalytics* Instance = nullptr;
  std::string INSTALL_TIME_KEY = "app_install_time";
  static constexpr const char* DAY_COUNT_EVENT_NAME = "day_count_event_margin";
  // Sends asked for before the service is ready wait, oldest first, at most this many.
  static constexpr size_t kMaxPendingEvents = 256;

  // Whether the analytics service has said it is ready (for every component of the run).
  static bool Ready();
  static size_t Pending();

  void LogEvent(const std::string& eventName);
  template <typename T>
  static void LogEvent(const std::string& eventName, const std::vector<ParamPair<T>>& parameters) {
    std::vector<engine::AnalyticsParameter> out;
    for (const ParamPair<T>& p : parameters)
      if (auto parameter = Parameter(p.Key, p.Value)) out.push_back(std::move(*parameter));
    Send(eventName, std::move(out));
  }
  // One custom key of the crash reports.
  void SetCustomKey(const std::string& key, const std::string& value);

  void SendStartEvent();
  void LogDayEvents();
  // The day-count event due `hours` after the install: 1 to 7 or 14, else -1.
  static int GetEventMargin(int hours);
  // The game's time runs while it is shown and stands still while it is hidden.
  void OnGameVisibilityChanged(bool isGameShown);

  void Awake() override;
  void OnDestroy() override;

 private:
  void Init();
  static void StartEvents(const std::string& installTimeKey);
  static void DayEvents(const std::string& installTimeKey);
  static void Send(const std::string& eventName, std::vector<engine::AnalyticsParameter> parameters);
  // Runs `send` now when the service is ready, else queues it.
  static void SendOrQueue(std::function<void()> send);

  // A text, a 32-bit integer or a float makes a parameter; an empty text or any other type none.
  template <typename T>
  static std::optional<engine::AnalyticsParameter> Parameter(const std::string& key, const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string>) {
      std::string text(value);
      if (text.empty()) return std::nullopt;
      return engine::AnalyticsParameter::Text(key, std::move(text));
    } else if constexpr (std::is_same_v<T, int32_t>) {
      return engine::AnalyticsParameter::Int(key, value);
    } else if constexpr (std::is_same_v<T, float>) {
      return engine::AnalyticsParameter::Float(key, value);
    } else {
      return std::nullopt;
    }
  }
};

// The board events of the game; nothing of the app sends them.
struct KelvaneAnalytics {
  static void GameStart();
  static void GameEnd();
  static void SmallBoardStart();
  static void SmallBoardEnd();
  static void BigBoardStart();
  static void BigBoardEnd();
};

}  // namespace PropertyTrading
