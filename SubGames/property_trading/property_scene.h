#pragma once

#include "engine/core/scene.h"

namespace PropertyTrading {

// The scene path of the property-trading game.
inline constexpr const char* kPropertyTradingScenePath = "Scenes/PropertyTrading/PropertyGame";

// Builds the game screen: the board with its places, the seats' panels, the money layer, the
// decision panels, the luck card and the notices, and the menu with exit and settings. A match
// starts with GameController::StartGame.
void BuildPropertyTradingScene(engine::Scene& scene);

}  // namespace PropertyTrading
