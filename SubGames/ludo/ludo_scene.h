#pragma once

#include "engine/core/scene.h"

namespace Ludo {

// The scene path of classic ludo in the catalogue.
inline constexpr const char* kLudoScenePath = "Scenes/Ludo/LudoGame";

// Builds the classic ludo game scene: the board drawn from "Ludo/board.json", seats with dice
// and badges, the menus, and the components that run a match.
void BuildLudoScene(engine::Scene& scene);

}  // namespace Ludo
