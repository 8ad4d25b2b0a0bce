/*
 * Manages a banner, an interstitial and a rewarded advert, and turns the network's callbacks into
 * events on the main thread. Start picks the unit ids and creates the three objects, each with a
 * listener that only pushes items, stamped with the object's serial number, into a shared queue.
 * Update drains that queue, and Handle drops items whose serial is no longer current before
 * passing the rest to the handler of their kind. The handlers raise the events, retry failed loads
 * and load again after a close. A separate timer holds back interstitials requested through
 * ShowInterstitialAdIfAllowed.
 */
#include "hub/ads/ad_manager.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/sdk/services.h"

namespace QuorKit::AdsSystem {

namespace {

using engine::AdFormat;
using engine::Log;

const engine::AdvertSettings& Adverts() { return engine::Services::Settings().adverts; }

// A release build asks for its own unit, or the test unit where no own unit is set.
const std::string& UnitFor(AdFormat format, const engine::AdUnitIds& own) {
  if (engine::Build::IsDevelopment()) return Adverts().testUnits.For(format);
  const std::string& unit = own.For(format);
  return unit.empty() ? Adverts().testUnits.For(format) : unit;
}

// The callbacks of each kind in AdCallback order, so one listener builder serves all three.
constexpr int kLoaded = 0, kFailedToLoad = 1, kOpening = 2, kClosed = 3, kLeaving = 4;

}  // namespace

const std::string& Constants::DEBUG_BANNER_AD_ID() { return Adverts().testUnits.banner; }
const std::string& Constants::DEBUG_INTERSTITIAL_AD_ID() { return Adverts().testUnits.interstitial; }
const std::string& Constants::DEBUG_REWARD_AD_ID() { return Adverts().testUnits.rewarded; }
const std::string& Constants::BANNER_AD_ID() { return Adverts().units.banner; }
const std::string& Constants::INTERSTITIAL_AD_ID() { return Adverts().units.interstitial; }
const std::string& Constants::REWARD_AD_ID() { return Adverts().units.rewarded; }

void AdEventQueue::Push(AdEventAction item) {
  std::lock_guard lock(mutex_);
  items_.push_back(std::move(item));
}

std::vector<AdEventAction> AdEventQueue::TakeAll() {
  std::vector<AdEventAction> taken;
  std::lock_guard lock(mutex_);
  // Swapping under the lock keeps it held only briefly, and the caller handles the items unlocked.
  // A callback that fires during handling can therefore push without deadlocking on the
  // non-recursive mutex.
  taken.swap(items_);
  return taken;
}

size_t AdEventQueue::size() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

void AdManager::Awake() {
  Instance = this;
  m_TestDeviceIds.clear();
}

void AdManager::Start() {
  engine::Services::Adverts().Initialize([] { Log::Info("Mobile ads initialised"); });
  // The ids must be set before the three calls below, which use them to create the adverts.
  _bannerId = UnitFor(AdFormat::Banner, OwnUnits());
  _interstitialId = UnitFor(AdFormat::Interstitial, OwnUnits());
  _rewardedId = UnitFor(AdFormat::Rewarded, OwnUnits());
  // Only makes the view: no load is asked for here, so LoadAndShowBannerAd has to be called before
  // a banner appears. The other two adverts start loading now.
  CreateBannerView(false, ScreenOrientation::Portrait);
  LoadInterstitialAd();
  LoadRewardedAd();
}

void AdManager::Update() {
  // The flag starts false, so the gap also applies before the first interstitial: with the default
  // of 120, frame times must add up to 120 seconds. Draining comes after this step, so a gap
  // restarted by a closed advert begins counting in the next frame.
  if (!_safeToShowInterstitialAd) {
    _timer += engine::Time::deltaTime;
    if (_timer >= static_cast<float>(m_MinimumTimeBetweenIAds)) {
      _safeToShowInterstitialAd = true;
      _timer = 0;
    }
  }
  DrainEventActions();
}

void AdManager::OnDestroy() {
  // Serials go to 0 first, so items still queued, or pushed by the Destroy calls, match nothing.
  UnsubscribeFromAdEvents();
  if (_bannerAd) _bannerAd->Destroy();
  _bannerAd.reset();
  if (_interstitialAd) _interstitialAd->Destroy();
  if (_rewardedAd) _rewardedAd->Destroy();
  IsBannerLoaded = false;
  if (Instance == this) Instance = nullptr;
}

const engine::AdUnitIds& AdManager::OwnUnits() const { return Adverts().units; }

engine::AdListener AdManager::ListenerFor(AdCallback base, uint64_t source) {
  // The listener holds the queue weakly and does not capture the manager: a callback that arrives
  // after the queue is gone finds lock() empty and does nothing.
  std::weak_ptr<AdEventQueue> queue = AllEventActions;
  auto push = [queue, base, source](int offset, std::string message = {}, Reward reward = {}) {
    if (auto q = queue.lock())
      q->Push({static_cast<AdCallback>(static_cast<int>(base) + offset), source, std::move(message), std::move(reward)});
  };
  engine::AdListener l;
  l.loaded = [push] { push(kLoaded); };
  l.failedToLoad = [push](const std::string& reason) { push(kFailedToLoad, reason); };
  l.opening = [push] { push(kOpening); };
  l.closed = [push] { push(kClosed); };
  // Codes are the base plus an offset: for an interstitial, 5 plus kClosed 3 gives 8,
  // InterstitialClosed. The rewarded base is 10, so failed-to-show is 12, opening 13, closed 14
  // and the earned reward 15. The shared kOpening would give 12 here, so opening and closed are
  // set again. Reordering AdCallback breaks these sums.
  if (base == AdCallback::RewardedLoaded) {
    // The rewarded kind has failed-to-show between failed-to-load and opening.
    l.failedToShow = [push](const std::string& reason) { push(2, reason); };
    l.opening = [push] { push(3); };
    l.closed = [push] { push(4); };
    l.rewardEarned = [push](const engine::AdReward& r) { push(5, {}, Reward{r.type, r.amount}); };
  } else {
    l.leavingApp = [push] { push(kLeaving); };
  }
  return l;
}

void AdManager::CreateBannerView(bool isOnTop, ScreenOrientation orientation) {
  if (_bannerAd) {
    _bannerAd->Destroy();
    _bannerAd.reset();
  }
  // Portrait gets the full-width adaptive strip; other orientations a fixed 400 by 40.
  const bool portrait = orientation == ScreenOrientation::Portrait;
  const auto size = portrait ? engine::BannerSize::FullWidthAdaptive() : engine::BannerSize::Fixed(400, 40);
  // Set before the banner is created, because the overlay takes the strip's size from this field
  // when it is asked to draw.
  BannerViewSize = engine::DimensionsOf(size);
  bannerSource_ = ++lastSource_;
  _bannerAd = engine::Services::Adverts().CreateBanner(
      _bannerId, size, isOnTop ? engine::BannerPosition::Top : engine::BannerPosition::Bottom,
      ListenerFor(AdCallback::BannerLoaded, bannerSource_));
}

void AdManager::LoadAndShowBannerAd(bool isOnTop, ScreenOrientation orientation) {
  if (IsBannerLoaded) return;
  // Remembered for the retry after a failed load and the reload after a close, which repeat the
  // last request.
  LastBannerAdPosOnTop = isOnTop;
  LastSceneOrientation = orientation;
  // A held view keeps the size it was made with, so orientation counts only when a view has to be
  // created, as after HideBannerAd. The edge can change either way, hence SetPosition below.
  if (!_bannerAd) CreateBannerView(isOnTop, orientation);
  _bannerAd->Load();
  _bannerAd->SetPosition(isOnTop ? engine::BannerPosition::Top : engine::BannerPosition::Bottom);
}

void AdManager::HideBannerAd() {
  if (_bannerAd) {
    // With the serial at 0, callbacks of the old view are dropped, so a load finishing late cannot
    // mark the banner as loaded.
    bannerSource_ = 0;
    _bannerAd->Destroy();
    _bannerAd.reset();
  }
  IsBannerLoaded = false;
}

bool AdManager::LoadInterstitialAd() {
  // A load still under way does not count as loaded, so a second call drops it and starts over
  // under a new serial.
  if (_interstitialAd && _interstitialAd->IsLoaded()) return true;
  if (_interstitialAd) _interstitialAd->Destroy();
  interstitialSource_ = ++lastSource_;
  _interstitialAd = engine::Services::Adverts().CreateInterstitial(
      _interstitialId, ListenerFor(AdCallback::InterstitialLoaded, interstitialSource_));
  _interstitialAd->Load();
  return false;
}

bool AdManager::LoadRewardedAd() {
  if (_rewardedAd && _rewardedAd->IsLoaded()) return true;
  if (_rewardedAd) _rewardedAd->Destroy();
  UserGetsReward = false;
  rewardedSource_ = ++lastSource_;
  _rewardedAd =
      engine::Services::Adverts().CreateRewarded(_rewardedId, ListenerFor(AdCallback::RewardedLoaded, rewardedSource_));
  _rewardedAd->Load();
  return false;
}

void AdManager::ShowRewardedAd(std::function<void()> onRewardAdShown, std::function<void()> onRewardAdCanceled) {
  if (!_rewardedAd || !_rewardedAd->IsLoaded()) return;
  // Both callbacks stay stored until the next shown advert replaces them. Which one runs is
  // decided later, when the queued reward and close events are drained.
  OnRewardAdComplete = std::move(onRewardAdShown);
  OnRewardAdCanceled = std::move(onRewardAdCanceled);
  UserGetsReward = false;
  _rewardedAd->Show();
}

void AdManager::ShowInterstitialAdForced() {
  if (!_interstitialAd || !_interstitialAd->IsLoaded()) return;
  _interstitialAd->Show();
  // Only the timer goes back here; the flag is cleared by RestartGap once the closed event is
  // drained.
  _timer = 0;
}

void AdManager::ShowInterstitialAdIfAllowed() {
  if (_interstitialAd && _interstitialAd->IsLoaded() && _safeToShowInterstitialAd) _interstitialAd->Show();
}

void AdManager::ResetInteristitial() { RestartGap(); }

void AdManager::RestartGap() {
  _safeToShowInterstitialAd = false;
  _timer = 0;
}

void AdManager::RepositionBannerAd(engine::BannerPosition position) {
  if (_bannerAd) _bannerAd->SetPosition(position);
}

std::string AdManager::GetCurrentGameSceneName() const {
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
    const std::string& name = engine::SceneManager::GetSceneAt(i).name();
    if (name.find("game_scene") != std::string::npos) return name;
  }
  return "";
}

// The network cannot take a listener back, so a subscription is the serial number of the held
// object: work items from any other source are dropped when drained.
void AdManager::SubscribeToAdEvents() {
  if (_bannerAd && !bannerSource_) bannerSource_ = ++lastSource_;
  if (_interstitialAd && !interstitialSource_) interstitialSource_ = ++lastSource_;
  if (_rewardedAd && !rewardedSource_) rewardedSource_ = ++lastSource_;
}

void AdManager::UnsubscribeFromAdEvents() {
  bannerSource_ = 0;
  interstitialSource_ = 0;
  rewardedSource_ = 0;
}

void AdManager::DrainEventActions() {
  // Items pushed while these are handled wait for a later drain, so a load that fails at once is
  // not retried within this loop.
  for (const AdEventAction& item : AllEventActions->TakeAll()) Handle(item);
}

void AdManager::Handle(const AdEventAction& item) {
  // The range tests rely on the enum keeping banner, interstitial and rewarded codes in that
  // order. On a fresh manager Start hands out serials 1, 2 and 3; if the interstitial fails, its
  // retry gets 4, and a late item stamped 2 is dropped. Serial 0 means unsubscribed and matches
  // nothing.
  if (item.callback <= AdCallback::BannerLeavingApplication) {
    if (item.source != 0 && item.source == bannerSource_) HandleBanner(item);
  } else if (item.callback <= AdCallback::InterstitialLeavingApplication) {
    if (item.source != 0 && item.source == interstitialSource_) HandleInterstitial(item);
  } else if (item.source != 0 && item.source == rewardedSource_) {
    HandleRewarded(item);
  }
}

void AdManager::HandleBanner(const AdEventAction& item) {
  engine::BannerAd* sender = _bannerAd.get();
  const EventArgs none;
  switch (item.callback) {
    case AdCallback::BannerLoaded:
      Log::Info("BannerAdLoaded event received");
      if (_bannerAd) {
        IsBannerLoaded = true;
        _bannerLoadTryCount = 0;
        _bannerAd->Show();
      }
      OnBannerAdLoaded.Raise(sender, none);
      break;
    case AdCallback::BannerFailedToLoad:
      Log::Info("BannerAdFailedToLoad event received");
      IsBannerLoaded = false;
      // With the limit at 3, failures one to three raise the count to 1, 2 and 3 and load again;
      // the fourth finds 3 < 3 false, resets the count and raises the event. Subscribers hear of a
      // failure only once the retries are spent.
      if (_bannerLoadTryCount < _bannerLoadTryCountMax) {
        ++_bannerLoadTryCount;
        LoadAndShowBannerAd(LastBannerAdPosOnTop, LastSceneOrientation);
      } else {
        Log::Info(engine::Format("Failed to load banner ad after {0} trials", _bannerLoadTryCountMax));
        _bannerLoadTryCount = 0;
        OnBannerAdFailedToLoad.Raise(sender, AdFailedToLoadEventArgs{item.message});
      }
      break;
    case AdCallback::BannerOpening:
      Log::Info("BannerAdOpening event received");
      OnBannerAdOpening.Raise(sender, none);
      break;
    case AdCallback::BannerClosed:
      Log::Info("BannerAdClosed event received");
      // Must be false before the reload below, or LoadAndShowBannerAd would return without
      // loading.
      IsBannerLoaded = false;
      OnBannerAdClosed.Raise(sender, none);
      LoadAndShowBannerAd(LastBannerAdPosOnTop, LastSceneOrientation);
      break;
    default:
      Log::Info("BannerAdLeavingApplication event received");
      OnBannerAdLeavingApplication.Raise(sender, none);
      break;
  }
}

void AdManager::HandleInterstitial(const AdEventAction& item) {
  engine::FullScreenAd* sender = _interstitialAd.get();
  const EventArgs none;
  switch (item.callback) {
    case AdCallback::InterstitialLoaded:
      Log::Info("InterstitialAdLoaded event received");
      OnInterstitialAdLoaded.Raise(sender, none);
      break;
    case AdCallback::InterstitialFailedToLoad:
      Log::Info("InterstitialAdFailedToLoad event received");
      if (_interstitialLoadTryCount < _interstitialLoadTryCountMax) {
        ++_interstitialLoadTryCount;
        // This can replace _interstitialAd and leave sender pointing at a destroyed object, which
        // is why the closed case raises its event before it loads.
        LoadInterstitialAd();
      } else {
        Log::Info(engine::Format("Failed to load interstitial ad after {0} trials", _interstitialLoadTryCountMax));
        _interstitialLoadTryCount = 0;
        OnInterstitialAdFailedToLoad.Raise(sender, AdFailedToLoadEventArgs{item.message});
      }
      break;
    case AdCallback::InterstitialOpening:
      Log::Info("InterstitialAdOpening event received");
      OnInterstitialAdOpening.Raise(sender, none);
      break;
    case AdCallback::InterstitialClosed:
      Log::Info("InterstitialAdClosed event received");
      RestartGap();
      OnInterstitialAdClosed.Raise(sender, none);
      LoadInterstitialAd();
      break;
    default:
      Log::Info("InterstitialAdLeavingApplication event received");
      OnInterstitialAdLeavingApplication.Raise(sender, none);
      break;
  }
}

void AdManager::HandleRewarded(const AdEventAction& item) {
  engine::FullScreenAd* sender = _rewardedAd.get();
  const EventArgs none;
  switch (item.callback) {
    case AdCallback::RewardedLoaded:
      Log::Info("RewardedAdLoaded event received");
      OnRewardedAdLoaded.Raise(sender, none);
      break;
    case AdCallback::RewardedFailedToLoad:
      Log::Info("RewardedAdFailedToLoad event received");
      if (_rewardedLoadTryCount < _rewardedLoadTryCountMax) {
        ++_rewardedLoadTryCount;
        LoadRewardedAd();
      } else {
        Log::Info(engine::Format("Failed to load rewarded ad after {0} trials", _rewardedLoadTryCountMax));
        _rewardedLoadTryCount = 0;
        OnRewardedAdFailedToLoad.Raise(sender, AdErrorEventArgs{item.message});
      }
      break;
    case AdCallback::RewardedFailedToShow:
      Log::Info("RewardedAdFailedToShow event received");
      OnRewardedAdFailedToShow.Raise(sender, AdErrorEventArgs{item.message});
      break;
    case AdCallback::RewardedOpening:
      Log::Info("RewardedAdOpening event received");
      OnRewardedAdOpening.Raise(sender, none);
      break;
    case AdCallback::RewardedClosed: {
      Log::Info("RewardedAdClosed event received");
      // UserGetsReward is true here when the earned reward was drained before this close, so the
      // cancel callback runs only for an advert left without its reward.
      if (!UserGetsReward && OnRewardAdCanceled) {
        // Taken out first: the callback may ask for the next advert, which stores new callbacks.
        auto canceled = OnRewardAdCanceled;
        canceled();
      }
      OnRewardedAdClosed.Raise(sender, none);
      LoadRewardedAd();
      break;
    }
    default:
      Log::Info("Watched Rewarded AD >>>>>>>>>>>");
      Log::Info("RewardedAdUserEarnedReward event received");
      UserGetsReward = true;
      if (OnRewardAdComplete) {
        auto complete = OnRewardAdComplete;
        complete();
      }
      // An earned reward also restarts the interstitial gap, so ShowInterstitialAdIfAllowed shows
      // nothing until a full gap has passed.
      RestartGap();
      OnRewardedAdUserEarnedReward.Raise(sender, item.reward);
      break;
  }
}

}  // namespace QuorKit::AdsSystem
