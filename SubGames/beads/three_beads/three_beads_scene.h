#pragma once

#include "engine/core/scene.h"

namespace ThreeBeads {

// The scene path of three beads in the catalogue.
inline constexpr const char* kThreeBeadsScenePath = "Scenes/ThreeBeads/ThreeBeadsGame";

// The home screen with its two modes, the 3 by 3 board with its eight lines, the beads, the turn
// banners, the two-player header, and the components that run a game.
void BuildThreeBeadsScene(engine::Scene& scene);

}  // namespace ThreeBeads
