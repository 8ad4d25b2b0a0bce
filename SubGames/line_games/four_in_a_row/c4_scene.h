#pragma once

#include "engine/core/scene.h"

namespace Connect4 {

// The scene path of four in a row in the catalogue.
inline constexpr const char* kFourInARowScenePath = "Scenes/FourInARow/FourInARowGame";

// Builds the four-in-a-row game scene: the header, the menu with the piece choice, the board
// areas and column strips, the result screens, and the manager that runs a game.
void BuildFourInARowScene(engine::Scene& scene);

}  // namespace Connect4
