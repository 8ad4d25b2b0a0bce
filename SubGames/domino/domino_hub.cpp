/*
 * Binds the three static hooks to the hub's calls, replacing whatever they held; the advert hook
 * looks up AdManager at each call and does nothing while there is none.
 */
#include "SubGames/domino/domino_hub.h"

#include "hub/ads/ad_manager.h"
#include "hub/analytics/system_analytics_handler.h"

namespace Domino {

void DominoHub::UseHub() {
  using QuorKit::Analytics::SystemAnalyticsHandler;
  using Modes = SystemAnalyticsHandler::GameModes;
  OnGameStarted = [](int level) { SystemAnalyticsHandler::OnGameStarted(Modes::GMODE_1P, level); };
  OnGameComplete = [](int userPos, int level) { SystemAnalyticsHandler::OnGameComplete(userPos, Modes::GMODE_1P, level); };
  ShowInterstitialAdForced = [] {
    if (auto* ads = QuorKit::AdsSystem::AdManager::Instance) ads->ShowInterstitialAdForced();
  };
}

}  // namespace Domino
