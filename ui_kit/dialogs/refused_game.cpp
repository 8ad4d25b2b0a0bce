#include "ui_kit/dialogs/refused_game.h"

#include <memory>

#include "engine/core/engine.h"
#include "hub/game_management/game_manager.h"
#include "hub/toast/toast_notification.h"

namespace QuorUI {

void CloseRefusedGame(const std::string& gameName) {
  engine::GameObject::Create("RefusedGame").AddComponent<RefusedGame>().gameName = gameName;
}

void RefusedGame::Start() {
  const std::string message = gameName + " cannot open: its game data is damaged.";
  auto* gm = QuorKit::GameManagementSystem::GameManager::Instance;
  if (!gm) {
    QuorKit::Utility::ToastNotification::Post(message, true, 3);
    return;
  }
  // A toast ends with the scenes it was shown over, so it is shown once this game's is gone.
  auto handler = std::make_shared<engine::HandlerId>();
  *handler = engine::SceneManager::sceneUnloaded().Subscribe(
      [path = gameObject().scene().path(), message, handler](engine::Scene& scene) {
        if (scene.path() != path) return;
        engine::SceneManager::sceneUnloaded().Unsubscribe(*handler);
        QuorKit::Utility::ToastNotification::Post(message, true, 3);
      });
  gm->CloseGame();
}

}  // namespace QuorUI
