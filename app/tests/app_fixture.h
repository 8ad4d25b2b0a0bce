/*
 * Boots the persistent scene in a headless harness and gives tests short ways to reach the hub's
 * singletons, open a game by id and read what is on screen. The boot callback registers bare
 * scenes for the catalogue's games, loads the persistent scene and then subscribes to the game
 * manager, so state changes from there on are copied into a list that tests compare or clear.
 * Waits run frames for a fixed time, so a test opens a game, settles, and only then looks at the
 * result.
 */
#pragma once
// The app's persistent scene over the hub tests' catalogue, driven headless like a player.

#include <string>
#include <vector>

#include "app/persistent_scene.h"
#include "engine/testing/harness.h"
#include "hub/game_management/game_manager.h"
#include "hub/scene_management/loading_screen.h"
#include "hub/settings/settings_popup.h"
#include "hub/tests/hub_fixture.h"
#include "hub/toast/toast_notification.h"
#include "ui_kit/dialogs/confirmation_panel.h"
#include "ui_kit/widgets/ui_builder.h"

namespace app_test {

using namespace QuorKit::GameManagementSystem;
using hub_test::Recorded;

class App {
 public:
  // The settings pop-up hides itself over its first 0.2 s.
  App() : h_(Options()) { h_.RunFor(0.3f); }

  engine::testing::Harness& h() { return h_; }
  GameManager& gm() { return *GameManager::Instance; }
  SettingsPopup& popup() { return *SettingsPopup::Instance; }
  ConfirmationPanel& dialog() { return *ConfirmationPanel::instance; }
  QuorKit::SceneManagementSystem::LoadingScreen& loading() { return *QuorKit::SceneManagementSystem::LoadingScreen::Instance; }
  QuorKit::Utility::ToastNotification& toast() { return *QuorKit::Utility::ToastNotification::Instance; }

  // Gives null for an id that is not in the catalogue, and Open hands that on to OpenGame as it
  // is.
  std::shared_ptr<const Game> game(const std::string& id) {
    for (const auto& g : *gm().AllGames())
      if (g->Id() == id) return g;
    return nullptr;
  }
  // Opens a game and waits until its first screen is up and the overlay is down.
  void Open(const std::string& id) {
    gm().OpenGame(game(id));
    Settle();
  }
  void Settle() { h_.RunFor(1.5f); }
  bool Visible(const std::string& path) { return h_.Find(path) != nullptr; }
  std::string Text(const std::string& path) {
    auto* go = h_.Find(path);
    auto* t = go ? go->GetComponentInChildren<engine::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }

  std::vector<Recorded> states;

 private:
  engine::testing::Harness::Options Options() {
    engine::testing::Harness::Options o;
    o.boot = [this] {
      auto app = ParseAppTemplate(hub_test::kCatalogue);
      for (const char* path : {"Scenes/MainLobby", "Scenes/BoardLobby", "Scenes/Full/Loading", "Scenes/Full/Mode",
                               "Scenes/Full/Game0", "Scenes/Full/Game1", "Scenes/Empty/Mode", "Scenes/Empty/Game",
                               "Scenes/Direct/Game"})
        engine::SceneManager::Register(path, [](engine::Scene& s) { engine::GameObject::Create(s.name()); });
      engine::SceneManager::Register("Scenes/Persistent", [this, app](engine::Scene& scene) {
        QuorApp::BuildPersistentScene(scene, app);
      });
      engine::SceneManager::LoadPersistentScene("Scenes/Persistent");
      GameManager::Instance->OnGameStateChanged.Subscribe([this](GameManager*, const GameLifeCycleEventArgs& e) {
        states.push_back({e.StateChangeCommand, e.Game ? e.Game->Id() : "", e.Lobby ? e.Lobby->name : ""});
      });
    };
    return o;
  }
  // Declared after states, so that states is constructed before the boot callback can push into it
  // and is destroyed after the harness. The callback holds this App's address, so the object must
  // stay where it was built.
  engine::testing::Harness h_;
};

}  // namespace app_test
