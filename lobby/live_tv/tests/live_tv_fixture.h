/*
 * Boots the app for live TV tests and gives them short access to it. Making an App empties the
 * record of earlier runs, registers the scenes, loads the persistent one and runs for 0.3 s so
 * that it can start. When a test opens ludo or carrom, the live handed to that game lands in
 * g_taken for the test to read. The third game, direct, has a plain scene that asks for no live.
 */
#pragma once
// The app's persistent scene over a test catalogue that has stand-ins for the two games that
// take lives: each stand-in calls ProcessLive when its screen starts, as the games do, and
// carries the live banner, whose back event ends the live.

#include <string>
#include <utility>
#include <vector>

#include "app/persistent_scene.h"
#include "engine/testing/harness.h"
#include "hub/game_management/catalogue.h"
#include "hub/game_management/game_manager.h"
#include "engine/platform/preferences.h"
#include "identity/player_profile.h"
#include "lobby/live_tv/live_tv_manager.h"
#include "lobby/live_tv/live_tv_screens.h"

namespace live_tv_test {

using namespace QuorKit::GameManagementSystem;
using LiveTV::LivePtr;
using LiveTV::LiveTVManager;

// The ids ludo and carrom match the keys that DefaultLiveTVConfigs looks up, so both get an entry;
// direct is not among them and gives tests a game without lives. A scene path added here also
// needs a registration in Options.
inline const char* kCatalogue = R"({
  "m_PersistentScene": "Scenes/Persistent",
  "lobbies": [
    {"name": "MainLobby", "m_LobbyScene": "Scenes/MainLobby", "m_Orientation": "Portrait", "m_AnalyticsPrefix": "main"}
  ],
  "m_MainLobby": "MainLobby",
  "m_OtherLobbies": [],
  "m_AllGames": [
    {"m_Id": "ludo", "m_DisplayName": "Ludo", "m_GameScenes": ["Scenes/Ludo/Game"], "m_AnalyticsPrefix": "ludo"},
    {"m_Id": "carrom", "m_DisplayName": "Carrom", "m_GameScenes": ["Scenes/Carrom/Game"],
     "m_GameSceneOrientation": "LandscapeLeft", "m_AnalyticsPrefix": "carrom"},
    {"m_Id": "direct", "m_DisplayName": "Direct", "m_GameScenes": ["Scenes/Direct/Game"]}
  ]
})";

// What each stand-in game was handed when its screen started.
struct Taken {
  std::string game;
  LivePtr live;
};
inline std::vector<Taken> g_taken;

class StandInGame : public engine::Component {
 public:
  explicit StandInGame(std::string key) : key_(std::move(key)) {}
  void Start() override {
    // The callback captures a copy of the key and not the component, so it does not depend on the
    // component still existing. The live is recorded as given, even if null.
    std::string key = key_;
    LiveTVManager::Instance->ProcessLive(key, [key](LivePtr live) { g_taken.push_back({key, live}); });
  }

 private:
  std::string key_;
};

inline void BuildStandIn(const std::string& key) {
  auto& banner = LiveTV::UI::BuildLiveBanner();
  banner.OnBackClickObservers.Subscribe([] {
    if (LiveTVManager::Instance) LiveTVManager::Instance->ProcessLiveFinished();
  });
  engine::GameObject::Create(key + "Game").AddComponent<StandInGame>(key);
}

class App {
 public:
  // Options is called before h_ is constructed, so it must not use the harness.
  App() : h_(Options()) { h_.RunFor(0.3f); }

  engine::testing::Harness& h() { return h_; }
  GameManager& gm() { return *GameManager::Instance; }
  LiveTVManager& tv() { return *LiveTVManager::Instance; }
  std::shared_ptr<const Game> game(const std::string& id) {
    for (const auto& g : *gm().AllGames())
      if (g->Id() == id) return g;
    return nullptr;
  }
  // The scenes loaded beside the persistent one.
  std::vector<std::string> screens() const {
    // Index 0 is the persistent scene, so the result is empty when nothing else is loaded.
    std::vector<std::string> out;
    for (int i = 1; i < engine::SceneManager::sceneCount(); ++i)
      out.push_back(engine::SceneManager::GetSceneAt(i).path());
    return out;
  }
  void LogIn() { engine::Preferences::DeleteKey(IdentityAndSocial::PlayerProfile::LOGOUT_KEY_PRESSED); }
  void LogOut() { engine::Preferences::SetInt(IdentityAndSocial::PlayerProfile::LOGOUT_KEY_PRESSED, 1); }
  // Reads the first text on the object or beneath it. A missing object or text gives a marker
  // string, so a failed comparison shows that nothing was found.
  std::string Text(const std::string& path) {
    auto* go = h_.Find(path);
    auto* t = go ? go->GetComponentInChildren<engine::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }

 private:
  engine::testing::Harness::Options Options() {
    // Cleared before the harness boots, so a test sees only what its own App recorded.
    g_taken.clear();
    engine::testing::Harness::Options o;
    o.boot = [] {
      auto app = ParseAppTemplate(kCatalogue);
      // The scenes are registered before the persistent one is loaded below, so each path is known
      // by the time something opens it.
      for (const char* path : {"Scenes/MainLobby", "Scenes/Direct/Game"})
        engine::SceneManager::Register(path, [](engine::Scene& s) { engine::GameObject::Create(s.name()); });
      engine::SceneManager::Register("Scenes/Ludo/Game", [](engine::Scene&) { BuildStandIn("ludo"); });
      engine::SceneManager::Register("Scenes/Carrom/Game", [](engine::Scene&) { BuildStandIn("carrom"); });
      engine::SceneManager::Register("Scenes/Persistent",
                                     [app](engine::Scene& scene) { QuorApp::BuildPersistentScene(scene, app); });
      engine::SceneManager::LoadPersistentScene("Scenes/Persistent");
    };
    return o;
  }
  engine::testing::Harness h_;
};

}  // namespace live_tv_test
