#pragma once
// The pen fight's own analytics: match and round moments as "penfight_" events with text
// parameters, handed to the analytics service once it is ready and queued until then.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "SubGames/pen_fight/pen_fight_types.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace PenFight {

class Pen;

// One parameter of an event: a text, a whole number or a fraction, or nothing.
using ParamValue = std::variant<std::monostate, std::string, int32_t, float>;
template <typename T>
struct ParamPair {
  std::string Key;
  T Value;
};
using EventParam = ParamPair<ParamValue>;

namespace EventNames {
inline constexpr const char* MATCH_START = "penfight_match_start";
inline constexpr const char* MATCH_END = "penfight_match_end";
inline constexpr const char* ROUND_START = "penfight_round_start";
inline constexpr const char* ROUND_END = "penfight_round_end";
inline constexpr const char* MATCH_RESTART = "penfight_match_restart";
inline constexpr const char* MATCH_DISMISS = "penfight_match_dismiss";
}  // namespace EventNames

class AnalyticsManager : public engine::Component {
 public:
  static constexpr const char* INSTALL_TIME_KEY = "app_install_time";
  static constexpr const char* DAY_COUNT_EVENT_NAME = "day_count_event_margin";
  // Events asked for before the service is ready wait here, oldest first, at most this many.
  static constexpr size_t kMaxPendingEvents = 256;

  // Set once the analytics service has said it takes events; for the rest of the run.
  static inline bool IsAnalyticsReady = false;
  static inline std::deque<std::function<void()>> PendingEvents;

  void Init();
  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, const std::vector<EventParam>& pairs);
  void SendStartEvent();
  void LogDayEvents();
  int GetEventMargin(int hours) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  // Asks the service whether it is ready; once it is, the queue is sent in order.
  void SetUp();
  static void Queue(std::function<void()> send);
  static void SendPending();
};

class EventManager : public engine::Component {
 public:
  static inline EventManager* instance = nullptr;
  // The running match's id, whole seconds since 1970 UTC at its start; kept over its rounds.
  static inline int64_t currentMatchID = 0;

  engine::Ref<AnalyticsManager> analyticsManager;

  void OnMatchStart(GameType type);
  void OnRoundStart(GameType type, int roundNumber);
  void OnRoundEnd(const Pen* winnerPen, GameType type, int roundNumber);
  void OnMatchEnd(const Pen* winnerPen);
  void OnMatchRestart(GameType type);
  void OnMatchDismiss();
  void GenerateNewMatchID();
  void OnButtonClick(const std::string&) {}

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Send(const char* name, std::vector<EventParam> params);
};

}  // namespace PenFight
