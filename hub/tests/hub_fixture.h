/*
 * Runs the hub without a display on made-up scenes. HubHarness hands the engine harness a boot
 * callback, which registers an empty scene for each path in the catalogue, then loads a persistent
 * scene that wires a GameManager to the parsed catalogue and a SceneLoader. From then on each
 * state change the manager raises is appended to `states`, so a test drives the manager, runs
 * frames and compares the list or the loaded scenes.
 */
#pragma once
// A small catalogue with every kind of game and lobby the hub handles, and a persistent scene
// holding the hub's managers, for tests that drive the hub headless.

#include <string>
#include <vector>

#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "hub/game_management/catalogue.h"
#include "hub/game_management/game_manager.h"
#include "hub/scene_management/scene_loader.h"

namespace hub_test {

using namespace QuorKit::GameManagementSystem;
using QuorKit::SceneManagementSystem::SceneLoader;

// Only "full" names a save file, and "direct" leaves out its loading and mode scenes. A scene path
// added here also needs registering in HubHarness::Options.
inline const char* kCatalogue = R"({
  "m_PersistentScene": "Scenes/Persistent",
  "lobbies": [
    {"name": "MainLobby", "m_LobbyScene": "Scenes/MainLobby", "m_Orientation": "Portrait", "m_AnalyticsPrefix": "main"},
    {"name": "BoardLobby", "m_LobbyScene": "Scenes/BoardLobby", "m_Orientation": "Portrait", "m_AnalyticsPrefix": "board"}
  ],
  "m_MainLobby": "MainLobby",
  "m_OtherLobbies": ["BoardLobby"],
  "m_AllGames": [
    {"m_Id": "full", "m_DisplayName": "Full", "m_LoadingScene": "Scenes/Full/Loading",
     "m_ModeSelectionScene": "Scenes/Full/Mode", "m_GameScenes": ["Scenes/Full/Game0", "Scenes/Full/Game1"],
     "m_GameSceneOrientation": "LandscapeLeft", "m_AssociatedLobby": "BoardLobby", "m_SaveFileName": "full",
     "m_AnalyticsPrefix": "full", "m_BannerAdPosition": "TOP", "m_InteristitialState": "ROUND_END"},
    {"m_Id": "emptyLoading", "m_DisplayName": "Empty Loading", "m_LoadingScene": "",
     "m_ModeSelectionScene": "Scenes/Empty/Mode", "m_GameScenes": ["Scenes/Empty/Game"]},
    {"m_Id": "direct", "m_DisplayName": "Direct", "m_GameScenes": ["Scenes/Direct/Game"],
     "m_AnalyticsPrefix": "direct", "m_BannerAdPosition": "BOTTOM", "m_InteristitialState": "GAME_END",
     "m_InteristitialCounter": 3},
    {"m_Id": "noScenes", "m_DisplayName": "Sceneless", "m_GameScenes": []}
  ]
})";

struct Recorded {
  StateChangeCommand state;
  std::string game;
  std::string lobby;
  bool operator==(const Recorded&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Recorded& r) {
  return os << ToString(r.state) << "(" << r.game << "," << r.lobby << ")";
}

// Boots a persistent scene holding only the manager and the loader.
class HubHarness {
 public:
  explicit HubHarness(bool transitions = false) : h_(Options(transitions)) {}

  engine::testing::Harness& h() { return h_; }
  // Needs the persistent scene to be up, since Instance is dereferenced unchecked; the save-file
  // tests run a frame first.
  GameManager& gm() { return *GameManager::Instance; }
  std::shared_ptr<const Game> game(const std::string& id) {
    for (const auto& g : *gm().AllGames())
      if (g->Id() == id) return g;
    // An id that is not in the catalogue gives null rather than a failure.
    return nullptr;
  }
  std::vector<Recorded> states;
  // The scenes loaded beside the persistent one.
  std::vector<std::string> screens() const {
    std::vector<std::string> out;
    // Starts at 1 because scene 0 is the persistent one.
    for (int i = 1; i < engine::SceneManager::sceneCount(); ++i)
      out.push_back(engine::SceneManager::GetSceneAt(i).path());
    return out;
  }

 private:
  engine::testing::Harness::Options Options(bool transitions) {
    engine::testing::Harness::Options o;
    o.boot = [this, transitions] {
      auto app = ParseAppTemplate(kCatalogue);
      // Each screen holds a single object named after its scene, enough for loading and unloading
      // to be observed.
      for (const char* path : {"Scenes/MainLobby", "Scenes/BoardLobby", "Scenes/Full/Loading", "Scenes/Full/Mode",
                               "Scenes/Full/Game0", "Scenes/Full/Game1", "Scenes/Empty/Mode", "Scenes/Empty/Game",
                               "Scenes/Direct/Game"})
        engine::SceneManager::Register(path, [](engine::Scene& s) { engine::GameObject::Create(s.name()); });
      engine::SceneManager::Register("Scenes/Persistent", [this, app, transitions](engine::Scene&) {
        auto& root = engine::GameObject::Create("Hub");
        auto& loader = root.AddComponent<SceneLoader>();
        loader.m_HasSceneTransition = transitions;
        auto& gm = root.AddComponent<GameManager>();
        gm.m_AppTemplate = app;
        gm.m_SceneLoader = &loader;
        gm.OnGameStateChanged.Subscribe([this](GameManager*, const GameLifeCycleEventArgs& e) {
          // A null game or lobby is recorded as an empty string, so whole records can be compared
          // without null checks.
          states.push_back({e.StateChangeCommand, e.Game ? e.Game->Id() : "", e.Lobby ? e.Lobby->name : ""});
        });
      });
      engine::SceneManager::LoadPersistentScene("Scenes/Persistent");
    };
    return o;
  }
  // Declared after `states` so that it is built later and destroyed first: the boot callback and
  // the event handler hold `this` and write to that list.
  engine::testing::Harness h_;
};

}  // namespace hub_test
