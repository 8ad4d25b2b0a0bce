#pragma once
// The hub's analytics and advert calls a domino match makes, in one place. Each runs the hub's
// own; tests replace them to count what a match reports.

#include <functional>

namespace Domino {

struct DominoHub {
  // SystemAnalyticsHandler.OnGameStarted with GMODE_1P and a level.
  static inline std::function<void(int level)> OnGameStarted;
  // SystemAnalyticsHandler.OnGameComplete with GMODE_1P: 1 won, -1 lost.
  static inline std::function<void(int userPos, int level)> OnGameComplete;
  static inline std::function<void()> ShowInterstitialAdForced;

  // Puts back the hub's own implementations.
  static void UseHub();
};

}  // namespace Domino
