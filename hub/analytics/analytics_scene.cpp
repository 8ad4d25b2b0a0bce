#include "hub/analytics/analytics_scene.h"

#include "engine/core/game_object.h"
#include "hub/ads/ads_scene.h"
#include "hub/analytics/game_analytics.h"
#include "hub/analytics/system_analytics_handler.h"

namespace QuorKit::Analytics {

void BuildAnalyticsParts() {
  AdsSystem::BuildAdvertParts();
  auto& root = engine::GameObject::Create("Analytics");
  root.AddComponent<GameAnalytics>();
  root.AddComponent<CustomEventsHandler>();
  root.AddComponent<UI::FirebaseRemoteConfigSetup>();
  // Wired last, when the game manager and the advert manager exist.
  root.AddComponent<SystemAnalyticsHandler>();
}

}  // namespace QuorKit::Analytics
