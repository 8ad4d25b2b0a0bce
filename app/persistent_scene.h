#pragma once

#include <memory>

#include "engine/core/scene.h"
#include "hub/game_management/game.h"

namespace QuorApp {

// The scene that lives for the whole run: the hub's managers, the loading overlay, the settings
// pop-up, the yes/no dialog and the toast strip.
void BuildPersistentScene(engine::Scene& scene, std::shared_ptr<const QuorKit::GameManagementSystem::AppTemplate> app);

}  // namespace QuorApp
