/*
 * Plays out the life of banner and full-screen adverts with timers and seeded chance. An advert
 * object and the callbacks it leaves behind share one AdState, while Core holds what a network's
 * adverts have in common: settings, presenter and event thread. StartLoad waits out the fill
 * delay, then marks the state loaded or reports a failure; a presenter draws the loaded advert and
 * reports back through callbacks. Listener calls go through Emit to the event thread. Adverts hold
 * Core weakly, so they may outlive the network.
 */
#include "engine/sdk/local_adverts.h"

#include <atomic>
#include <mutex>
#include <random>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/net/delay.h"
#include "engine/net/worker_pool.h"

namespace engine {

BannerDimensions DimensionsOf(BannerSize size) {
  if (size.adaptive) return {0, kAdaptiveBannerHeight};
  return {size.width, size.height};
}

void HeadlessAdPresenter::ShowFullScreen(const FullScreen& advert, FullScreenEvents events) {
  ++fullScreenShown_;
  // The countdown's end is reported before the close, since a rewarded advert pays out at the
  // close only if its countdown has ended by then.
  PostAfter(advert.countdownSeconds, [events = std::move(events)] {
    if (events.countdownEnded) events.countdownEnded();
    if (events.closed) events.closed();
  });
}

void HeadlessAdPresenter::UpdateBanner(const Banner& banner) {
  for (auto& b : banners_) {
    if (b.id == banner.id) {
      b = banner;
      return;
    }
  }
  banners_.push_back(banner);
}

void HeadlessAdPresenter::RemoveBanner(int id) {
  std::erase_if(banners_, [id](const Banner& b) { return b.id == id; });
}

struct LocalAdNetwork::Core {
  // random is seeded from the member settings, which works because settings is declared, and so
  // built, first.
  explicit Core(AdvertSettings s) : settings(std::move(s)), random(settings.seed) {}

  bool Chance(float rate) {
    // Rates at or beyond the ends are certain and draw no number, so they leave the seeded
    // sequence where it was. A rate of 0.25 succeeds when the draw is below 0.25.
    if (rate <= 0) return false;
    if (rate >= 1) return true;
    return std::uniform_real_distribution<float>(0, 1)(random) < rate;
  }

  AdvertSettings settings;
  std::shared_ptr<AdPresenter> presenter;
  std::mt19937 random;
  bool fullScreenShowing = false;
  int nextBannerId = 1;
  // Declared last: stopped and joined first, while everything its jobs read still exists.
  WorkerPool events{1, WorkerPool::Kind::LocalService};
};

namespace {

using Core = LocalAdNetwork::Core;

struct AdState {
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  // Held while a listener runs, so Destroy waits for a callback in flight and none starts after.
  std::recursive_mutex mutex;
  AdListener listener;
  // Read by Emit's job under the mutex. The mutex is recursive so that a listener can destroy its
  // own advert: MarkDestroyed then locks it again on the same thread.
  bool destroyed = false;
  std::atomic<bool> loaded{false};
  bool loading = false;
  // Banners only.
  AdPresenter::Banner banner;
};

// Queues a listener call for the event thread. The job owns a share of the state, so the state
// outlives an advert deleted meanwhile. It looks at destroyed when it runs: an event queued before
// Destroy is dropped if its turn comes after.
void Emit(Core& core, const std::shared_ptr<AdState>& state, std::function<void(const AdListener&)> call) {
  core.events.Post([state, call = std::move(call)] {
    std::lock_guard lock(state->mutex);
    if (!state->destroyed) call(state->listener);
  });
}

void MarkDestroyed(AdState& state) {
  std::lock_guard lock(state.mutex);
  state.destroyed = true;
}

// Starts a fill; `filled` runs on the main thread once it succeeded.
void StartLoad(const std::shared_ptr<Core>& core, const std::shared_ptr<AdState>& state, std::function<void()> filled) {
  // A second Load during a fill is ignored, so one fill gives one answer. A loaded advert may be
  // loaded again, and counts as not loaded until the new fill succeeds.
  if (state->destroyed || state->loading) return;
  state->loading = true;
  state->loaded = false;
  std::weak_ptr<Core> weakCore = core;
  std::weak_ptr<AdState> weakState = state;
  PostAfter(core->settings.fillDelaySeconds, [weakCore, weakState, filled = std::move(filled)] {
    auto core = weakCore.lock();
    auto state = weakState.lock();
    if (!core || !state) return;
    // Cleared before the result is posted, so a listener told of a failure can call Load again at
    // once.
    state->loading = false;
    if (state->unitId.empty()) {
      Emit(*core, state, [](const AdListener& l) { if (l.failedToLoad) l.failedToLoad("No advert unit was given"); });
    } else if (core->Chance(core->settings.loadFailureRate)) {
      Emit(*core, state, [](const AdListener& l) { if (l.failedToLoad) l.failedToLoad("No fill"); });
    } else {
      state->loaded = true;
      Emit(*core, state, [](const AdListener& l) { if (l.loaded) l.loaded(); });
      if (filled) filled();
    }
  });
}

class LocalBanner : public BannerAd {
 public:
  LocalBanner(std::shared_ptr<Core> core, std::shared_ptr<AdState> state) : core_(core), state_(std::move(state)) {}
  ~LocalBanner() override { Destroy(); }

  void Load() override {
    auto core = core_.lock();
    if (!core) return;
    std::weak_ptr<Core> weakCore = core;
    std::weak_ptr<AdState> weakState = state_;
    // A banner shown before its fill has nothing on screen yet; this puts it up once the fill
    // succeeds. The callback holds weak pointers, not this, because the banner object may be gone
    // by then.
    StartLoad(core, state_, [weakCore, weakState] {
      auto core = weakCore.lock();
      auto state = weakState.lock();
      if (core && state && state->banner.visible) Present(*core, *state);
    });
  }
  void Show() override { Set([](AdPresenter::Banner& b) { b.visible = true; }); }
  void Hide() override { Set([](AdPresenter::Banner& b) { b.visible = false; }); }
  void SetPosition(BannerPosition position) override {
    Set([position](AdPresenter::Banner& b) { b.position = position; });
  }
  void Destroy() override {
    if (state_->destroyed) return;
    MarkDestroyed(*state_);
    if (auto core = core_.lock(); core && core->presenter) core->presenter->RemoveBanner(state_->banner.id);
  }

 private:
  static void Present(Core& core, const AdState& state) {
    if (core.presenter) core.presenter->UpdateBanner(state.banner);
  }
  // Records the change whether or not the banner is filled, and passes it to the presenter if it
  // is. Show and then SetPosition before the fill lead to one update at the fill, with both
  // applied.
  void Set(const std::function<void(AdPresenter::Banner&)>& change) {
    if (state_->destroyed) return;
    change(state_->banner);
    auto core = core_.lock();
    if (core && state_->loaded) Present(*core, *state_);
  }

  std::weak_ptr<Core> core_;
  std::shared_ptr<AdState> state_;
};

class LocalFullScreenAd : public FullScreenAd {
 public:
  LocalFullScreenAd(std::shared_ptr<Core> core, std::shared_ptr<AdState> state) : core_(core), state_(std::move(state)) {}
  ~LocalFullScreenAd() override { Destroy(); }

  void Load() override {
    if (auto core = core_.lock()) StartLoad(core, state_, nullptr);
  }
  bool IsLoaded() const override { return state_->loaded; }
  void Destroy() override { MarkDestroyed(*state_); }

  void Show() override {
    auto core = core_.lock();
    if (!core || state_->destroyed) return;
    auto fail = [&](std::string reason) {
      Emit(*core, state_, [reason](const AdListener& l) { if (l.failedToShow) l.failedToShow(reason); });
    };
    // The order of the checks decides what a refusal costs. With another advert on screen, this
    // one stays loaded for a later try; the random show failure comes after loaded is cleared, so
    // it uses the fill up.
    if (!state_->loaded) return fail("The advert is not loaded");
    if (core->fullScreenShowing) return fail("Another advert is on screen");
    state_->loaded = false;
    if (core->Chance(core->settings.showFailureRate)) return fail("The advert could not be shown");

    const bool rewarded = state_->format == AdFormat::Rewarded;
    AdPresenter::FullScreen advert{state_->format, state_->unitId,
                                   rewarded ? core->settings.rewardedCountdownSeconds : core->settings.interstitialCountdownSeconds};
    // Stays set until the presenter calls closed; until then this network refuses other
    // full-screen adverts.
    core->fullScreenShowing = true;
    Emit(*core, state_, [](const AdListener& l) { if (l.opening) l.opening(); });

    struct Showing {
      bool countdownEnded = false;
      bool closed = false;
    };
    auto showing = std::make_shared<Showing>();
    std::weak_ptr<Core> weakCore = core;
    std::weak_ptr<AdState> weakState = state_;
    AdPresenter::FullScreenEvents events;
    events.countdownEnded = [showing] { showing->countdownEnded = true; };
    events.clicked = [weakCore, weakState] {
      auto core = weakCore.lock();
      auto state = weakState.lock();
      if (core && state) Emit(*core, state, [](const AdListener& l) { if (l.leavingApp) l.leavingApp(); });
    };
    events.closed = [weakCore, weakState, showing, rewarded] {
      // A repeated close is ignored, so it can neither pay the reward twice nor free the screen
      // while a later advert is up.
      if (showing->closed) return;
      showing->closed = true;
      auto core = weakCore.lock();
      if (!core) return;
      // The screen is freed before the advert's state is looked at, so an advert deleted while
      // showing does not keep others off.
      core->fullScreenShowing = false;
      auto state = weakState.lock();
      if (!state) return;
      // The reward is earned only by watching to the end.
      if (rewarded && showing->countdownEnded) {
        AdReward reward{core->settings.rewardType, core->settings.rewardAmount};
        Emit(*core, state, [reward](const AdListener& l) { if (l.rewardEarned) l.rewardEarned(reward); });
      }
      Emit(*core, state, [](const AdListener& l) { if (l.closed) l.closed(); });
    };
    if (core->presenter) {
      core->presenter->ShowFullScreen(advert, std::move(events));
    } else {
      events.closed();
    }
  }

 private:
  std::weak_ptr<Core> core_;
  std::shared_ptr<AdState> state_;
};

std::shared_ptr<AdState> MakeState(AdFormat format, const std::string& unitId, AdListener listener) {
  auto state = std::make_shared<AdState>();
  state->format = format;
  state->unitId = unitId;
  state->listener = std::move(listener);
  return state;
}

}  // namespace

LocalAdNetwork::LocalAdNetwork(AdvertSettings settings, std::shared_ptr<AdPresenter> presenter)
    : core_(std::make_shared<Core>(std::move(settings))) {
  core_->presenter = presenter ? std::move(presenter) : std::make_shared<HeadlessAdPresenter>();
}

LocalAdNetwork::~LocalAdNetwork() { core_->events.Stop(); }

void LocalAdNetwork::Initialize(std::function<void()> done) {
  std::weak_ptr<Core> weakCore = core_;
  PostAfter(core_->settings.initializeDelaySeconds, [weakCore, done = std::move(done)] {
    auto core = weakCore.lock();
    if (!core) return;
    Log::Info("Local advert network ready");
    if (done) core->events.Post(done);
  });
}

std::unique_ptr<BannerAd> LocalAdNetwork::CreateBanner(const std::string& unitId, BannerSize size, BannerPosition position,
                                                       AdListener listener) {
  auto state = MakeState(AdFormat::Banner, unitId, std::move(listener));
  // Ids count up from 1 within a network, as the presenter tells banners apart by them. The banner
  // starts hidden until Show.
  state->banner = {core_->nextBannerId++, unitId, size, position, false};
  return std::make_unique<LocalBanner>(core_, std::move(state));
}

std::unique_ptr<FullScreenAd> LocalAdNetwork::CreateInterstitial(const std::string& unitId, AdListener listener) {
  return std::make_unique<LocalFullScreenAd>(core_, MakeState(AdFormat::Interstitial, unitId, std::move(listener)));
}

std::unique_ptr<FullScreenAd> LocalAdNetwork::CreateRewarded(const std::string& unitId, AdListener listener) {
  return std::make_unique<LocalFullScreenAd>(core_, MakeState(AdFormat::Rewarded, unitId, std::move(listener)));
}

void LocalAdNetwork::SetPresenter(std::shared_ptr<AdPresenter> presenter) {
  // Null falls back to a headless presenter, as in the constructor, so adverts still run their
  // course without a UI.
  core_->presenter = presenter ? std::move(presenter) : std::make_shared<HeadlessAdPresenter>();
}

AdvertSettings& LocalAdNetwork::settings() { return core_->settings; }

}  // namespace engine
