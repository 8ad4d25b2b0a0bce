/*
 * Hands the manager thin advert objects whose calls are written into shared FakeAd records, which
 * the test reads through FakeLog. No request is answered by itself: after a Load the test has to
 * call FireLoaded, FireFailed or a listener directly. Because the log shares ownership of the
 * records, they can still be read after the manager has dropped its adverts.
 */
#pragma once
// An advert network the test drives by hand: it records what the manager asks for and delivers
// the callbacks the test fires, as a real network does, on a thread of its own.

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/sdk/adverts.h"

namespace ads_test {

// Outlives the advert object the manager holds. The loaded flag rises in FireLoaded and falls on a
// full-screen Load or Show.
struct FakeAd {
  engine::AdFormat format = engine::AdFormat::Banner;
  std::string unitId;
  engine::BannerSize size;
  engine::BannerPosition position = engine::BannerPosition::Bottom;
  engine::AdListener listener;
  int loads = 0;
  int shows = 0;
  bool loaded = false;
  bool destroyed = false;
};

struct FakeLog {
  // Kept in creation order, which is what lets Last take the final match as the newest.
  std::vector<std::shared_ptr<FakeAd>> ads;

  std::vector<std::shared_ptr<FakeAd>> Of(engine::AdFormat format) const {
    std::vector<std::shared_ptr<FakeAd>> out;
    for (const auto& a : ads)
      if (a->format == format) out.push_back(a);
    return out;
  }
  std::shared_ptr<FakeAd> Last(engine::AdFormat format) const {
    auto all = Of(format);
    return all.empty() ? nullptr : all.back();
  }
  // Sums over all adverts of the format, replaced ones included: one with 3 loads and its
  // successor with 1 give 4.
  int Loads(engine::AdFormat format) const {
    int n = 0;
    for (const auto& a : Of(format)) n += a->loads;
    return n;
  }
};

// Runs `call` on a thread of its own and waits for it, as a network's callback arrives.
template <typename F>
void FromNetworkThread(F call) {
  // Joining keeps the caller's captured references valid while the call runs, and makes its writes
  // visible to the test once this returns.
  std::thread t(call);
  t.join();
}

inline void FireLoaded(FakeAd& ad) {
  // Raised before the callback, so a listener that asks IsLoaded at once gets true.
  ad.loaded = true;
  FromNetworkThread([&] { ad.listener.loaded(); });
}
inline void FireFailed(FakeAd& ad, const std::string& reason = "No fill") {
  FromNetworkThread([&] { ad.listener.failedToLoad(reason); });
}

class FakeBanner : public engine::BannerAd {
 public:
  explicit FakeBanner(std::shared_ptr<FakeAd> ad) : ad_(std::move(ad)) {}
  void Load() override { ++ad_->loads; }
  void Show() override { ++ad_->shows; }
  void Hide() override {}
  void SetPosition(engine::BannerPosition position) override { ad_->position = position; }
  void Destroy() override { ad_->destroyed = true; }

 private:
  std::shared_ptr<FakeAd> ad_;
};

class FakeFullScreen : public engine::FullScreenAd {
 public:
  explicit FakeFullScreen(std::shared_ptr<FakeAd> ad) : ad_(std::move(ad)) {}
  void Load() override {
    ++ad_->loads;
    ad_->loaded = false;
  }
  // A destroyed advert never counts as loaded, even if a late FireLoaded sets its flag.
  bool IsLoaded() const override { return ad_->loaded && !ad_->destroyed; }
  // Counts each call, even with nothing loaded, so a test can catch an unwanted show. One load is
  // good for one show.
  void Show() override {
    ++ad_->shows;
    ad_->loaded = false;
  }
  void Destroy() override { ad_->destroyed = true; }

 private:
  std::shared_ptr<FakeAd> ad_;
};

class FakeAdNetwork : public engine::AdNetwork {
 public:
  explicit FakeAdNetwork(std::shared_ptr<FakeLog> log) : log_(std::move(log)) {}
  void Initialize(std::function<void()> done) override {
    // The callback has finished on its own thread by the time Initialize returns. An empty one is
    // skipped, since calling it would throw.
    if (done) FromNetworkThread(done);
  }
  std::unique_ptr<engine::BannerAd> CreateBanner(const std::string& unitId, engine::BannerSize size,
                                                 engine::BannerPosition position, engine::AdListener listener) override {
    auto ad = Record(engine::AdFormat::Banner, unitId, std::move(listener));
    ad->size = size;
    ad->position = position;
    return std::make_unique<FakeBanner>(ad);
  }
  std::unique_ptr<engine::FullScreenAd> CreateInterstitial(const std::string& unitId,
                                                           engine::AdListener listener) override {
    return std::make_unique<FakeFullScreen>(Record(engine::AdFormat::Interstitial, unitId, std::move(listener)));
  }
  std::unique_ptr<engine::FullScreenAd> CreateRewarded(const std::string& unitId, engine::AdListener listener) override {
    return std::make_unique<FakeFullScreen>(Record(engine::AdFormat::Rewarded, unitId, std::move(listener)));
  }

 private:
  // The record joins the log before the manager receives its advert, so creation alone can be seen
  // with loads still at 0.
  std::shared_ptr<FakeAd> Record(engine::AdFormat format, const std::string& unitId, engine::AdListener listener) {
    auto ad = std::make_shared<FakeAd>();
    ad->format = format;
    ad->unitId = unitId;
    ad->listener = std::move(listener);
    log_->ads.push_back(ad);
    return ad;
  }
  std::shared_ptr<FakeLog> log_;
};

}  // namespace ads_test
