#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/sdk/adverts.h"
#include "engine/ui/text.h"

namespace QuorKit::AdsSystem {

// What the local advert network shows on screen: a full-screen "Advertisement" over everything,
// with a countdown and a close button, and a banner strip at the top or bottom. A rewarded
// advert pays only when its countdown ran out; closing it earlier forfeits the reward.
class AdOverlay : public engine::Component {
 public:
  static inline AdOverlay* Instance = nullptr;

  engine::Ref<engine::GameObject> m_FullScreen;
  engine::Ref<engine::Text> m_CountdownText;
  engine::Ref<engine::GameObject> m_Banner;

  void ShowFullScreen(const engine::AdPresenter::FullScreen& advert, engine::AdPresenter::FullScreenEvents events);
  void UpdateBanner(const engine::AdPresenter::Banner& banner);
  void RemoveBanner(int id);
  // Ends the advert on screen as the close button does.
  void Close();
  // A tap on the advert itself.
  void Tapped();

  bool IsShowingFullScreen() const { return showing_; }
  int ShownBannerId() const { return bannerId_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Finish();
  void ShowCountdown();

  engine::AdPresenter::FullScreen advert_;
  engine::AdPresenter::FullScreenEvents events_;
  bool showing_ = false;
  bool countdownEnded_ = false;
  float remaining_ = 0;
  int bannerId_ = 0;
};

// Hands the network's adverts to the overlay; with no overlay (at shutdown) it falls back to the
// headless presenter, so an advert always closes.
class AdOverlayPresenter : public engine::AdPresenter {
 public:
  void ShowFullScreen(const FullScreen& advert, FullScreenEvents events) override;
  void UpdateBanner(const Banner& banner) override;
  void RemoveBanner(int id) override;

 private:
  engine::HeadlessAdPresenter fallback_;
};

// Builds the overlay's two canvases in the current scene.
AdOverlay& BuildAdOverlay();

}  // namespace QuorKit::AdsSystem
