#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/core/component.h"

namespace QuorKit::Analytics {

// The hub's road to the analytics service: waits for it to be ready, reports the last run's
// length and a start event, keeps the session clock of the game being played and turns the
// hub's counters into events. Nothing is queued: an event asked for before the service is
// ready is dropped. Lengths are measured in unscaled time, so a fast-forwarded match counts
// its real seconds.
class GameAnalytics : public engine::Component {
 public:
  static inline GameAnalytics* instance = nullptr;
  static constexpr const char* DAY_COUNT_EVENT_NAME = "day_count_event_margin";
  static constexpr const char* QUOR_STREAM_TIME = "QUOR_STREAM";

  static inline std::string StreamPrefix;
  static inline std::string StreamGameId;
  static inline float StreamTimeStart = 0;
  static float StreamStartTime() { return StreamTimeStart; }
  static void SetStreamStartTime(float seconds) { StreamTimeStart = seconds; }

  bool IsPIDSet = false;
  float QUORStartTime = 0;

  // Written once by the readiness check on the service's thread.
  static inline std::atomic<bool> isFirebaseAvailable{false};
  static inline bool isFacebookAvailable = false;
  static inline bool isAnalyticsEnabled = false;

  static void LogEvents(bool isRegularEvent, const char* _counter, int _count = 1, const std::string& _kingdom = "",
                        const std::string& _phylum = "", const std::string& _class = "",
                        const std::string& _family = "", const std::string& _genus = "",
                        bool _dispatchImmediate = false);
  static void LogEvent(const std::string& _eventName, const std::string& _param1Name, int _param1Value,
                       const std::string& _param2Name = "", int _param2Value = 0);
  static bool IsFirebaseEnabled();
  static void CalculateAndSendStreamTime();
  static void SetPendingStreamFor(const std::string& prefixName, const std::string& gameID = "");
  static void DisableAnalytics() { isAnalyticsEnabled = false; }
  static bool IsFacebookEnabled();
  static void LogLevelData(int) {}
  // The clock sessions and runs are measured with.
  static float Clock();

  void SendStartEvent();
  void LogDayEvents();
  static int GetEventMargin(int _hours);
  void SetMFSDKpid(const std::string& id);
  void CheckFacebook() {}
  void CalculateAndSetQUORStreamTime();

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  // Tells a readiness answer of an earlier instance from this one's.
  static inline std::atomic<unsigned> generation_{0};
};

// Sends named events without parameters, once its own readiness check has passed.
class CustomEventsHandler : public engine::Component {
 public:
  static inline CustomEventsHandler* Instance = nullptr;
  // Shared with the readiness check, which may answer after this component is gone.
  std::shared_ptr<std::atomic<bool>> firebaseReady = std::make_shared<std::atomic<bool>>(false);

  void LogEvent(const std::string& msg);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace QuorKit::Analytics

namespace QuorKit::UI {

// Assembles default remote values and hands them to nobody.
class FirebaseRemoteConfigSetup : public engine::Component {
 public:
  std::string prefix_coin = "coin_";
  std::string win_percetage_key = "win_percetage";
  std::string average_gamePlayed_key = "average_game_played";

  void InitializeFirebase();
};

}  // namespace QuorKit::UI
