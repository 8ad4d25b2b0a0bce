// Main-thread cost of a screen change through the hub, without its authored fades.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/persistent_scene.h"
#include "engine/backend/headless_backend.h"
#include "engine/core/engine.h"
#include "hub/game_management/catalogue.h"
#include "hub/game_management/game_manager.h"
#include "hub/scene_management/scene_loader.h"

namespace {

using namespace QuorKit::GameManagementSystem;

// The scene paths here must match the ones registered below, and m_MainLobby must repeat the name
// of an entry in lobbies.
const char* kCatalogue = R"({
  "m_PersistentScene": "Scenes/Persistent",
  "lobbies": [{"name": "MainLobby", "m_LobbyScene": "Scenes/MainLobby"}],
  "m_MainLobby": "MainLobby",
  "m_AllGames": [{"m_Id": "game", "m_DisplayName": "Game", "m_GameScenes": ["Scenes/Game"]}]
})";

// Stands in for both the lobby and the game, so a change in either direction builds the same 51
// objects: a root and its 50 parts.
void BuildScreen(engine::Scene& scene) {
  auto& root = engine::GameObject::Create(scene.name());
  for (int i = 0; i < 50; ++i) engine::GameObject::Create("Part", &root.transform());
}

// Gives up after 600 frames, ten simulated seconds, so a change that never completes returns false
// instead of hanging the run. The state is read after the frame, so at least one frame runs even
// if the state already holds.
bool RunUntil(engine::Runtime& runtime, StateChangeCommand state) {
  for (int frame = 0; frame < 600; ++frame) {
    runtime.Frame(1.0f / 60);
    if (GameManager::Instance->CurrentState == state) return true;
  }
  return false;
}

void BM_LobbyToGameAndBack(benchmark::State& state) {
  std::filesystem::path data = std::filesystem::temp_directory_path() / "quor-bench-hub";
  std::filesystem::create_directories(data);
  // Set before the runtime and the scenes exist, so nothing built below can pick up an earlier
  // value of the variable.
  setenv("QUOR_DATA_DIR", data.c_str(), 1);
  engine::Log::SetFilter(engine::LogLevel::Error);
  {
    engine::Runtime runtime(engine::Runtime::Options{.simulatedClock = true});
    engine::HeadlessBackend::Install();
    auto app = ParseAppTemplate(kCatalogue);
    engine::SceneManager::Register("Scenes/MainLobby", BuildScreen);
    engine::SceneManager::Register("Scenes/Game", BuildScreen);
    engine::SceneManager::Register("Scenes/Persistent",
                                   [app](engine::Scene& scene) { QuorApp::BuildPersistentScene(scene, app); });
    engine::SceneManager::LoadPersistentScene("Scenes/Persistent");
    // The fades are authored waits; what is measured is the work of the change itself.
    engine::SceneManager::FindObjectOfType<QuorKit::SceneManagementSystem::SceneLoader>()->m_HasSceneTransition = false;
    runtime.Frame(1.0f / 60);
    GameManager& gm = *GameManager::Instance;
    // The first entry to the lobby is untimed. Each iteration then starts in the lobby and returns
    // to it, which lets the loop repeat.
    gm.GoToLobby(nullptr);
    RunUntil(runtime, StateChangeCommand::IN_LOBBY);
    for (auto _ : state) {
      gm.OpenGame(gm.AllGames()->front());
      if (!RunUntil(runtime, StateChangeCommand::GAME_SCENE_LOADED)) state.SkipWithError("the game never loaded");
      gm.CloseGame();
      if (!RunUntil(runtime, StateChangeCommand::IN_LOBBY)) state.SkipWithError("the lobby never loaded");
    }
    // An iteration makes two changes, so the rate is 2 x iterations / time, and inverting it gives
    // seconds per change: 1000 iterations in 4 s make 500 changes a second, or 0.002 s each.
    state.counters["per_change_us"] =
        benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
  }
  // The inner block has ended, so the runtime is already destroyed when its data folder is
  // deleted.
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_LobbyToGameAndBack)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
