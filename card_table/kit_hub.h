#pragma once
// The hub's operations the card table calls, in one place. Each runs the hub's own; tests replace
// them to see what a match reports.

#include <functional>
#include <memory>
#include <string>

namespace MORVIK_KIT {

struct KitHub {
  // SystemAnalyticsHandler.OnGameStarted with GMODE_1P and no level.
  static inline std::function<void()> OnGameStarted;
  // SystemAnalyticsHandler.OnGameComplete with GMODE_1P and no level: 1 won, -1 lost.
  static inline std::function<void(int userPos)> OnGameComplete;
  static inline std::function<void()> OnLeadComplete;
  // GameAnalytics.LogEvents(true, counter, count, prefix, "", "", random id, game id).
  static inline std::function<void(const std::string& counter, int count, const std::string& prefix,
                                   const std::string& randomId, const std::string& gameId)>
      LogEvents;
  static inline std::function<void()> CloseGame;
  static inline std::function<void()> RestartCurrentGameLevel;
  // The current hub game's analytics prefix and id (empty without one).
  static inline std::function<std::pair<std::string, std::string>()> CurrentGame;

  // Puts back the hub's own implementations.
  static void UseHub();
};

}  // namespace MORVIK_KIT
