#include "app/app.h"

#include "engine/core/engine.h"

namespace QuorApp {

namespace {
constexpr const char* kPersistentScene = "Scenes/Persistent";
}

void Boot() {
  engine::SceneManager::Register(kPersistentScene, [](engine::Scene&) {
    engine::GameObject::Create("App");
  });
  engine::SceneManager::LoadPersistentScene(kPersistentScene);
}

}  // namespace QuorApp
