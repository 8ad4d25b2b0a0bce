#pragma once

#include <memory>

#include "engine/sdk/adverts.h"

namespace engine {

// The advert network on this machine: it fills after settings.fillDelaySeconds, fails to fill
// at settings.loadFailureRate, and shows its adverts through an AdPresenter. Events come from one
// network thread, in the order they happened.
class LocalAdNetwork : public AdNetwork {
 public:
  explicit LocalAdNetwork(AdvertSettings settings, std::shared_ptr<AdPresenter> presenter = nullptr);
  ~LocalAdNetwork() override;

  void Initialize(std::function<void()> done) override;
  std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId, BannerSize size, BannerPosition position,
                                         AdListener listener) override;
  std::unique_ptr<FullScreenAd> CreateInterstitial(const std::string& unitId, AdListener listener) override;
  std::unique_ptr<FullScreenAd> CreateRewarded(const std::string& unitId, AdListener listener) override;

  // The UI toolkit plugs its overlay in here. Main thread.
  void SetPresenter(std::shared_ptr<AdPresenter> presenter);
  AdvertSettings& settings();

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace engine
