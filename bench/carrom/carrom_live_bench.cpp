// A watched carrom live in the whole app, headless: the live-TV corner's fast-forward (200 s of
// game time at a time scale of 100, the physics taking every step of it) while the two computer
// seats play on the physics table.

#include <benchmark/benchmark.h>

#include <memory>

#include "SubGames/carrom/carrom_board_manager.h"
#include "SubGames/carrom/carrom_striker.h"
#include "app/app.h"
#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/testing/harness.h"
#include "hub/game_management/game_manager.h"
#include "identity/player_profile.h"
#include "lobby/live_tv/live_tv_manager.h"

namespace {

using LiveTV::LiveTVManager;
using QuorKit::GameManagementSystem::GameManager;
using QuorKit::GameManagementSystem::StateChangeCommand;

std::unique_ptr<engine::testing::Harness> Boot() {
  engine::testing::Harness::Options o;
  o.boot = [] { QuorApp::Boot(); };
  auto h = std::make_unique<engine::testing::Harness>(o);
  engine::Preferences::DeleteKey(IdentityAndSocial::PlayerProfile::LOGOUT_KEY_PRESSED);
  h->RunFor(3);
  return h;
}

// Hands the corner's first carrom live to the carrom scene, as its watch button does, and
// waits for the table to start playing it fast-forwarded.
bool WatchACarromLive(engine::testing::Harness& h) {
  auto* tv = LiveTVManager::Instance;
  auto* hub = GameManager::Instance;
  if (!tv || !hub) return false;
  h.RunUntil([&] {
    for (const auto& l : tv->Lives)
      if (l->GameName == "carrom") return true;
    return false;
  }, 10, "a carrom live");
  LiveTV::LivePtr live;
  for (const auto& l : tv->Lives)
    if (l->GameName == "carrom") live = l;
  std::shared_ptr<const QuorKit::GameManagementSystem::Game> carrom;
  for (const auto& g : *hub->AllGames())
    if (g->Id() == "carrom") carrom = g;
  if (!live || !carrom) return false;
  tv->PushLive(live);
  hub->OpenGame(carrom);
  return h.RunUntil([&] { return tv->IsInGame() && tv->IsFastForwarding() && CARROM::BoardManager::instance; }, 10,
                    "the watched live");
}

void BM_WatchedCarromLiveFastForward(benchmark::State& state) {
  int shots = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto h = Boot();
    if (!WatchACarromLive(*h)) {
      state.SkipWithError("the carrom live did not start");
      return;
    }
    int strikes = 0;
    const auto id = CARROM::Striker::OnStrike.Subscribe([&] { ++strikes; });
    state.ResumeTiming();
    h->RunUntil([] { return !LiveTVManager::Instance->IsFastForwarding(); }, 30, "the fast-forward's end");
    state.PauseTiming();
    CARROM::Striker::OnStrike.Unsubscribe(id);
    shots += strikes;
    h.reset();
    engine::Time::timeScale = 1;
    state.ResumeTiming();
  }
  state.counters["shots"] = benchmark::Counter(shots, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WatchedCarromLiveFastForward)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole watched match: the fast-forward, then the rest at the normal pace until the match's
// end hands the viewer back to the corner.
void BM_WatchedCarromLiveToItsEnd(benchmark::State& state) {
  int shots = 0;
  float gameSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto h = Boot();
    if (!WatchACarromLive(*h)) {
      state.SkipWithError("the carrom live did not start");
      return;
    }
    int strikes = 0;
    const auto id = CARROM::Striker::OnStrike.Subscribe([&] { ++strikes; });
    const float start = engine::Time::time;
    state.ResumeTiming();
    h->RunUntil([] { return !LiveTVManager::Instance->IsInGame(); }, 3600, "the match's end");
    state.PauseTiming();
    gameSeconds += engine::Time::time - start;
    CARROM::Striker::OnStrike.Unsubscribe(id);
    shots += strikes;
    h.reset();
    engine::Time::timeScale = 1;
    state.ResumeTiming();
  }
  state.counters["shots"] = benchmark::Counter(shots, benchmark::Counter::kAvgIterations);
  state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WatchedCarromLiveToItsEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
