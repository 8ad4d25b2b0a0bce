/*
 * Runs the hub manager's logic with the legacy unit ids, as a single instance where the first one
 * stays, and can also show an interstitial after a delay.
 */
#include "hub/ads/quillon_ad_manager.h"

#include "engine/core/game_object.h"
#include "engine/sdk/services.h"

namespace Quillon2D {

namespace {

const engine::AdvertSettings& Adverts() { return engine::Services::Settings().adverts; }

}  // namespace

const std::string& Constants::DEBUG_BANNER_AD_ID() { return Adverts().testUnits.banner; }
const std::string& Constants::DEBUG_INTERSTITIAL_AD_ID() { return Adverts().testUnits.interstitial; }
const std::string& Constants::DEBUG_REWARD_AD_ID() { return Adverts().testUnits.rewarded; }
const std::string& Constants::BANNER_AD_ID() { return Adverts().legacyUnits.banner; }
const std::string& Constants::INTERSTITIAL_AD_ID() { return Adverts().legacyUnits.interstitial; }
const std::string& Constants::REWARD_AD_ID() { return Adverts().legacyUnits.rewarded; }

void AdManager::Awake() {
  if (Instance && Instance != this) {
    // Start and OnDestroy can still run on the copy being removed; the flag stops it from
    // requesting adverts or tearing anything down.
    duplicate_ = true;
    engine::Destroy(gameObject());
    return;
  }
  // The base Awake is not called, so the hub manager's own Instance is left as it is.
  Instance = this;
  m_TestDeviceIds.clear();
  // Invoke finds the action by this name, so it must match the string in
  // ShowShowInterstitialAdDelay.
  RegisterInvokable("ShowInterstitialAdForced", [this] { ShowInterstitialAdForced(); });
}

void AdManager::Start() {
  if (duplicate_) return;
  QuorKit::AdsSystem::AdManager::Start();
  if (m_TestAD) m_TestAD->SetActive(false);
}

void AdManager::OnDestroy() {
  if (duplicate_) return;
  QuorKit::AdsSystem::AdManager::OnDestroy();
  if (Instance == this) Instance = nullptr;
}

const engine::AdUnitIds& AdManager::OwnUnits() const { return Adverts().legacyUnits; }

void AdManager::ShowShowInterstitialAdDelay(float delayTime) {
  CancelInvoke("ShowInterstitialAdForced");
  Invoke("ShowInterstitialAdForced", delayTime);
}

}  // namespace Quillon2D
