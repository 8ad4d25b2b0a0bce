#include "hub/ads/ads_scene.h"

#include "engine/core/game_object.h"
#include "engine/sdk/local_adverts.h"
#include "engine/sdk/services.h"
#include "hub/ads/ad_manager.h"
#include "hub/ads/ad_overlay.h"

namespace QuorKit::AdsSystem {

void BuildAdvertParts() {
  BuildAdOverlay();
  // Another network put in place by a test draws its adverts itself.
  if (auto* local = dynamic_cast<engine::LocalAdNetwork*>(&engine::Services::Adverts()))
    local->SetPresenter(std::make_shared<AdOverlayPresenter>());
  engine::GameObject::Create("AdManager").AddComponent<AdManager>();
}

}  // namespace QuorKit::AdsSystem
