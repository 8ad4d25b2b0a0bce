#include "app/app.h"

#include "app/main_lobby.h"
#include "app/persistent_scene.h"
#include "engine/core/engine.h"
#include "hub/game_management/catalogue.h"
#include "hub/game_management/game_manager.h"

namespace QuorApp {

namespace {

using QuorKit::GameManagementSystem::GameManager;

// Shows the main lobby once, after the hub has started.
class FirstLobby : public engine::Component {
 public:
  void Start() override {
    if (GameManager::Instance) GameManager::Instance->GoToLobby(nullptr);
  }
};

}  // namespace

void Boot() {
  auto app = QuorKit::GameManagementSystem::LoadAppTemplate();
  const std::string persistent = app && app->PersistentScene().IsSet() ? app->PersistentScene().path : "Scenes/Persistent";
  engine::SceneManager::Register(persistent, [app](engine::Scene& scene) {
    BuildPersistentScene(scene, app);
    engine::GameObject::Create("FirstLobby").AddComponent<FirstLobby>();
  });
  if (app && app->MainLobby()) engine::SceneManager::Register(app->MainLobby()->LobbyScene().path, BuildMainLobby);
  engine::SceneManager::LoadPersistentScene(persistent);
}

}  // namespace QuorApp
