// A three-computer match of the property-trading game through the whole app, headless: opened
// from the hub, started from the game's own lobby on the big board, every seat under the computer
// rules (the local one in auto-play), fast-forwarded at a time scale of 100 to the end panel. It
// must take at most 30 s.

#include <benchmark/benchmark.h>

#include <memory>

#include "SubGames/property_trading/game_controller.h"
#include "SubGames/property_trading/lobby_manager.h"
#include "app/app.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "engine/testing/harness.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/game_management/game_manager.h"
#include "identity/player_profile.h"

namespace {

using QuorKit::GameManagementSystem::GameManager;
using QuorKit::GameManagementSystem::StateChangeCommand;

// The app as a guest, with the game's lobby on screen.
std::unique_ptr<engine::testing::Harness> OpenTheGame() {
  engine::testing::Harness::Options o;
  o.boot = [] { QuorApp::Boot(); };
  auto h = std::make_unique<engine::testing::Harness>(o);
  engine::Preferences::SetInt(IdentityAndSocial::PlayerProfile::LOGOUT_KEY_PRESSED, 1);
  h->RunFor(3);
  auto* hub = GameManager::Instance;
  if (!hub) return nullptr;
  for (const auto& g : *hub->AllGames())
    if (g->Id() == "property_trading") hub->OpenGame(g);
  if (!h->RunUntil([&] { return hub->CurrentState == StateChangeCommand::GAME_SCENE_LOADED; }, 10, "the game")) return nullptr;
  h->RunFor(1);
  return h;
}

void BM_PropertyComputerMatchInTheApp(benchmark::State& state) {
  engine::Log::SetFilter(engine::LogLevel::Error);
  long turns = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto h = OpenTheGame();
    auto* lobby = h ? engine::SceneManager::FindObjectOfType<PropertyTrading::LobbyManager>() : nullptr;
    if (!lobby) {
      state.SkipWithError("the game's lobby did not open");
      return;
    }
    state.ResumeTiming();
    lobby->SelectBoard(false);
    lobby->TryToStartGame();
    h->RunFor(1);
    auto& match = *PropertyTrading::GameController::Instance->match;
    match.AutoPanel(true);
    engine::Time::timeScale = 100;
    const bool ended = h->RunUntil(
        [] { return QuorKit::UI::GameEndPanel::Instance && QuorKit::UI::GameEndPanel::Instance->IsShown(); }, 60, "the end panel");
    state.PauseTiming();
    engine::Time::timeScale = 1;
    if (!ended) {
      state.SkipWithError("the match did not end");
      return;
    }
    turns += match.TurnsStarted();
    h.reset();
    state.ResumeTiming();
  }
  state.counters["turns"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PropertyComputerMatchInTheApp)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
