// Main-thread cost of one frame's drain of the advert callbacks queued by the network's thread.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/sdk/services.h"
#include "hub/ads/ad_manager.h"
#include "hub/ads/tests/fake_ad_network.h"

namespace {

using engine::AdFormat;
using QuorKit::AdsSystem::AdManager;

// The first argument is the number of callbacks queued for a drain, the second the logging mode.
void BM_DrainOneFrameOfAdvertCallbacks(benchmark::State& state) {
  const int queued = static_cast<int>(state.range(0));
  std::filesystem::path data = std::filesystem::temp_directory_path() / "quor-bench-ads";
  std::filesystem::create_directories(data);
  // Set before the runtime is made, so that it starts with this folder.
  setenv("QUOR_DATA_DIR", data.c_str(), 1);
  // Second argument 0: a release build's filter, the manager's debug lines dropped; 1: a
  // development build's, every line written to the log (stderr muted).
  const bool development = state.range(1) != 0;
  engine::Log::SetQuiet(development);
  engine::Log::SetFilter(development ? engine::LogLevel::Info : engine::LogLevel::Error);
  {
    // The runtime lives in its own block, so it is gone before the data folder is removed.
    engine::Runtime runtime(engine::Runtime::Options{.simulatedClock = true});
    auto log = std::make_shared<ads_test::FakeLog>();
    // The fake network goes in before the manager exists, and the shared log keeps its adverts
    // within reach here.
    engine::Services::SetAdverts(std::make_unique<ads_test::FakeAdNetwork>(log));
    engine::SceneManager::Register("Persistent", [](engine::Scene&) {
      engine::GameObject::Create("Ads").AddComponent<AdManager>();
    });
    engine::SceneManager::LoadPersistentScene("Persistent");
    // One frame lets the manager start up and ask for its adverts; the listeners below come from
    // those requests.
    runtime.Frame(1.0f / 60);
    engine::Log::SetFilter(development ? engine::LogLevel::Info : engine::LogLevel::Error);
    AdManager& ads = *AdManager::Instance;
    int handled = 0;
    // Generic parameters let one lambda serve five events with different argument types.
    auto count = [&handled](auto*, const auto&) { ++handled; };
    ads.OnBannerAdOpening.Subscribe(count);
    ads.OnInterstitialAdLoaded.Subscribe(count);
    ads.OnInterstitialAdOpening.Subscribe(count);
    ads.OnRewardedAdLoaded.Subscribe(count);
    ads.OnRewardedAdOpening.Subscribe(count);
    const auto& banner = log->Last(AdFormat::Banner)->listener;
    const auto& interstitial = log->Last(AdFormat::Interstitial)->listener;
    const auto& rewarded = log->Last(AdFormat::Rewarded)->listener;

    for (auto _ : state) {
      state.PauseTiming();
      // Queued from another thread, as the network delivers them.
      ads_test::FromNetworkThread([&] {
        // Each round queues five callbacks, so the count must be a multiple of five: 1000 gives
        // 200 rounds, while 1001 would give 201 rounds and 1005 callbacks.
        for (int i = 0; i < queued; i += 5) {
          interstitial.loaded();
          rewarded.loaded();
          banner.opening();
          interstitial.opening();
          rewarded.opening();
        }
      });
      // Cleared for each drain, so the check after the loop compares one drain's count with the
      // number queued.
      handled = 0;
      // Only the drain is timed; the thread and the queueing stay outside.
      state.ResumeTiming();
      ads.DrainEventActions();
      benchmark::DoNotOptimize(handled);
    }
    if (handled != queued) state.SkipWithError("not every queued callback was handled");
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_DrainOneFrameOfAdvertCallbacks)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
