#pragma once

#include <string>

#include "engine/core/object.h"
#include "hub/ads/ad_manager.h"

namespace Quillon2D {

// The older advert units: the network's test units and the app's earlier own units.
struct Constants {
  static const std::string& DEBUG_BANNER_AD_ID();
  static const std::string& DEBUG_INTERSTITIAL_AD_ID();
  static const std::string& DEBUG_REWARD_AD_ID();
  static const std::string& BANNER_AD_ID();
  static const std::string& INTERSTITIAL_AD_ID();
  static const std::string& REWARD_AD_ID();
};

// The app's older advert manager, kept for scenes that carry it. It works as the hub's manager
// does, with its own units; the first copy stays and later copies remove their objects, and
// it switches its test object off once started.
class AdManager : public QuorKit::AdsSystem::AdManager {
 public:
  static inline AdManager* Instance = nullptr;

  engine::Ref<engine::GameObject> m_TestAD;

  // Shows the interstitial (when loaded) after delayTime seconds; a later call replaces a
  // pending one.
  void ShowShowInterstitialAdDelay(float delayTime);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  const engine::AdUnitIds& OwnUnits() const override;

 private:
  bool duplicate_ = false;
};

}  // namespace Quillon2D
