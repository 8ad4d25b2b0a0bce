#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/sdk/adverts.h"
#include "hub/game_management/game.h"

namespace QuorKit::AdsSystem {

// The advert unit identifiers: the network's test units and the app's own, read from the
// advert settings of the services file.
struct Constants {
  static const std::string& DEBUG_BANNER_AD_ID();
  static const std::string& DEBUG_INTERSTITIAL_AD_ID();
  static const std::string& DEBUG_REWARD_AD_ID();
  static const std::string& BANNER_AD_ID();
  static const std::string& INTERSTITIAL_AD_ID();
  static const std::string& REWARD_AD_ID();
};

// Argument records of the manager's events, as the advert network delivered them.
struct EventArgs {};
struct AdFailedToLoadEventArgs {
  std::string Message;
};
struct AdErrorEventArgs {
  std::string Message;
};
struct Reward {
  std::string Type;
  double Amount = 0;
};

// Which network callback a queued work item carries.
enum class AdCallback {
  BannerLoaded,
  BannerFailedToLoad,
  BannerOpening,
  BannerClosed,
  BannerLeavingApplication,
  InterstitialLoaded,
  InterstitialFailedToLoad,
  InterstitialOpening,
  InterstitialClosed,
  InterstitialLeavingApplication,
  RewardedLoaded,
  RewardedFailedToLoad,
  RewardedFailedToShow,
  RewardedOpening,
  RewardedClosed,
  RewardedUserEarnedReward,
};

// One network callback handed from the network's thread to the main thread. `source` names the
// advert object it came from; items of an object the manager no longer holds are dropped.
struct AdEventAction {
  AdCallback callback = AdCallback::BannerLoaded;
  uint64_t source = 0;
  std::string message;
  Reward reward;
};

// The lock-guarded hand-over. Push is safe from any thread; TakeAll empties the queue at once.
class AdEventQueue {
 public:
  void Push(AdEventAction item);
  std::vector<AdEventAction> TakeAll();
  size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::vector<AdEventAction> items_;
};

// The one component that talks to the advert network: a banner view, an interstitial and a
// rewarded advert, bounded load retries, and the network's callbacks re-raised on the main thread.
class AdManager : public engine::Component {
 public:
  using ScreenOrientation = GameManagementSystem::ScreenOrientation;
  using BannerEvent = engine::Event<engine::BannerAd*, const EventArgs&>;
  using FullScreenEvent = engine::Event<engine::FullScreenAd*, const EventArgs&>;

  int m_MinimumTimeBetweenIAds = 120;
  std::vector<std::string> m_TestDeviceIds;

  // The newest instance replaces an older one.
  static inline AdManager* Instance = nullptr;

  std::unique_ptr<engine::BannerAd> _bannerAd;
  std::unique_ptr<engine::FullScreenAd> _interstitialAd;
  std::unique_ptr<engine::FullScreenAd> _rewardedAd;
  std::string _bannerId, _interstitialId, _rewardedId;
  int _bannerLoadTryCount = 0, _interstitialLoadTryCount = 0, _rewardedLoadTryCount = 0;
  int _bannerLoadTryCountMax = 3, _interstitialLoadTryCountMax = 3, _rewardedLoadTryCountMax = 3;
  bool _safeToShowInterstitialAd = false;
  float _timer = 0;
  bool LastBannerAdPosOnTop = false;
  bool IsBannerLoaded = false;
  ScreenOrientation LastSceneOrientation = ScreenOrientation::Portrait;
  // The size the banner view was made with, in density-independent units; width 0 means the
  // full screen width (the adaptive banner). The network's own sizes cannot say either.
  engine::BannerDimensions BannerViewSize{0, 50};

  BannerEvent OnBannerAdLoaded;
  engine::Event<engine::BannerAd*, const AdFailedToLoadEventArgs&> OnBannerAdFailedToLoad;
  BannerEvent OnBannerAdOpening;
  BannerEvent OnBannerAdClosed;
  BannerEvent OnBannerAdLeavingApplication;
  FullScreenEvent OnInterstitialAdLoaded;
  engine::Event<engine::FullScreenAd*, const AdFailedToLoadEventArgs&> OnInterstitialAdFailedToLoad;
  FullScreenEvent OnInterstitialAdOpening;
  FullScreenEvent OnInterstitialAdClosed;
  FullScreenEvent OnInterstitialAdLeavingApplication;
  FullScreenEvent OnRewardedAdLoaded;
  engine::Event<engine::FullScreenAd*, const AdErrorEventArgs&> OnRewardedAdFailedToLoad;
  engine::Event<engine::FullScreenAd*, const AdErrorEventArgs&> OnRewardedAdFailedToShow;
  FullScreenEvent OnRewardedAdOpening;
  FullScreenEvent OnRewardedAdClosed;
  engine::Event<engine::FullScreenAd*, const Reward&> OnRewardedAdUserEarnedReward;

  std::function<void()> OnRewardAdComplete;
  std::function<void()> OnRewardAdCanceled;
  bool UserGetsReward = false;

  // Shared with the network's callbacks, so one arriving during tear-down still has a queue.
  std::shared_ptr<AdEventQueue> AllEventActions = std::make_shared<AdEventQueue>();

  // A shown banner is neither moved nor re-sized.
  void LoadAndShowBannerAd(bool isOnTop = false, ScreenOrientation orientation = ScreenOrientation::Portrait);
  void HideBannerAd();
  // True when an interstitial is loaded; otherwise starts a fresh load and returns false.
  bool LoadInterstitialAd();
  // The same for the rewarded advert; a fresh load also clears UserGetsReward.
  bool LoadRewardedAd();
  // Without a loaded rewarded advert nothing happens and neither callback ever runs.
  void ShowRewardedAd(std::function<void()> onRewardAdShown, std::function<void()> onRewardAdCanceled);
  // Shows a loaded interstitial whatever the gap says.
  void ShowInterstitialAdForced();
  void ShowInterstitialAdIfAllowed();
  void ResetInteristitial();
  void RepositionBannerAd(engine::BannerPosition position);
  std::string GetCurrentGameSceneName() const;
  void SubscribeToAdEvents();
  void UnsubscribeFromAdEvents();
  void AddTestDevices() {}

  // Runs every queued network callback, in arrival order; Update calls it after the gap step.
  void DrainEventActions();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  // The app's own units; the three asked for at start are the test units in development
  // builds, else these, each replaced by its test unit when unset.
  virtual const engine::AdUnitIds& OwnUnits() const;

 private:
  void CreateBannerView(bool isOnTop, ScreenOrientation orientation);
  engine::AdListener ListenerFor(AdCallback base, uint64_t source);
  void Handle(const AdEventAction& item);
  void HandleBanner(const AdEventAction& item);
  void HandleInterstitial(const AdEventAction& item);
  void HandleRewarded(const AdEventAction& item);
  void RestartGap();

  // Serial numbers of the held objects; 0 when unsubscribed.
  uint64_t bannerSource_ = 0, interstitialSource_ = 0, rewardedSource_ = 0;
  uint64_t lastSource_ = 0;
};

}  // namespace QuorKit::AdsSystem
