#pragma once

#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"

namespace Ludo {

// The scene path of classic ludo in the catalogue.
inline constexpr const char* kLudoScenePath = "Scenes/Ludo/LudoGame";

// Builds the classic ludo game scene: the board drawn from "Ludo/board.json", seats with dice
// and badges, the menus, and the components that run a match.
void BuildLudoScene(engine::Scene& scene);

class LudoUiManager;
// The theme menu's heading and list, with one entry template per authored theme.
void BuildThemeMenu(engine::RectTransform& menu, LudoUiManager& ui);

}  // namespace Ludo
