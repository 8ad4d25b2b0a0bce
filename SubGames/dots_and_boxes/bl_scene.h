#pragma once

#include "engine/core/scene.h"

namespace BoxLine {

// The scene path of dots and boxes in the catalogue.
inline constexpr const char* kDotsAndBoxesScenePath = "Scenes/DotsAndBoxes/DotsAndBoxesGame";

// Builds the game scene: the home screen with mode and grid choice, the header with the two
// badges, the board drawn from "DotsAndBoxes/board.json", and the components that run a game.
void BuildDotsAndBoxesScene(engine::Scene& scene);

}  // namespace BoxLine
