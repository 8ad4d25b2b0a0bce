#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/service_settings.h"

namespace engine {

enum class BannerPosition { Top, Bottom };

// Size in points of a banner slot; a width of 0 spans the screen.
struct BannerDimensions {
  int width;
  int height;
};

// The banner slot asked of the network: a fixed width by height in points, or the full-width
// anchored adaptive strip, as wide as the screen with the height the network picks for it.
struct BannerSize {
  bool adaptive = false;
  int width = 320;
  int height = 50;

  static BannerSize FullWidthAdaptive() { return {true, 0, 0}; }
  static BannerSize Fixed(int width, int height) { return {false, width, height}; }
  bool operator==(const BannerSize&) const = default;
};
// The adaptive strip's height on this network.
inline constexpr int kAdaptiveBannerHeight = 50;
BannerDimensions DimensionsOf(BannerSize size);

struct AdReward {
  std::string type;
  double amount = 0;
};

// What an advert tells the app. Every callback runs on an advert network thread, never on the
// main thread; the app queues what it needs under its own lock.
struct AdListener {
  std::function<void()> loaded;
  std::function<void(const std::string& reason)> failedToLoad;
  std::function<void(const std::string& reason)> failedToShow;
  std::function<void()> opening;
  std::function<void()> closed;
  std::function<void()> leavingApp;
  std::function<void(const AdReward&)> rewardEarned;
};

// Main thread, as are the other advert calls. Destroy (or dropping the object) stops its events.
class BannerAd {
 public:
  virtual ~BannerAd() = default;
  virtual void Load() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetPosition(BannerPosition position) = 0;
  virtual void Destroy() = 0;
};

// An interstitial or rewarded advert. Showing uses up the loaded advert; load again for the next.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual void Load() = 0;
  // Any thread.
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  // `done` runs on a network thread once the network is ready.
  virtual void Initialize(std::function<void()> done) = 0;
  virtual std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId, BannerSize size, BannerPosition position,
                                                 AdListener listener) = 0;
  virtual std::unique_ptr<FullScreenAd> CreateInterstitial(const std::string& unitId, AdListener listener) = 0;
  virtual std::unique_ptr<FullScreenAd> CreateRewarded(const std::string& unitId, AdListener listener) = 0;
};

// How the local network puts its adverts on screen. The UI toolkit supplies one that draws the
// full-screen "Advertisement" overlay (countdown, close button) and the banner strip; without it
// a headless presenter times the countdown and closes. Main thread.
class AdPresenter {
 public:
  struct FullScreen {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    float countdownSeconds = 0;
  };
  // The presenter calls countdownEnded when the countdown has run out, clicked when the player
  // taps the advert itself, and closed exactly once when the overlay goes.
  struct FullScreenEvents {
    std::function<void()> countdownEnded;
    std::function<void()> clicked;
    std::function<void()> closed;
  };
  struct Banner {
    int id = 0;
    std::string unitId;
    BannerSize size;
    BannerPosition position = BannerPosition::Bottom;
    bool visible = false;
  };

  virtual ~AdPresenter() = default;
  virtual void ShowFullScreen(const FullScreen& advert, FullScreenEvents events) = 0;
  // Called whenever a loaded banner is shown, hidden or moved.
  virtual void UpdateBanner(const Banner& banner) = 0;
  virtual void RemoveBanner(int id) = 0;
};

// Counts the countdown down in real time and closes the advert as soon as it ends.
class HeadlessAdPresenter : public AdPresenter {
 public:
  void ShowFullScreen(const FullScreen& advert, FullScreenEvents events) override;
  void UpdateBanner(const Banner& banner) override;
  void RemoveBanner(int id) override;

  // What is on screen now, for tests.
  int fullScreenShown() const { return fullScreenShown_; }
  const std::vector<Banner>& banners() const { return banners_; }

 private:
  int fullScreenShown_ = 0;
  std::vector<Banner> banners_;
};

}  // namespace engine
