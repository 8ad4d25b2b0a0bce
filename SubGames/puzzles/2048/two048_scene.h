#pragma once

#include "engine/core/scene.h"

namespace Two048 {

// The scene path of 2048 in the catalogue.
inline constexpr const char* k2048ScenePath = "Scenes/Puzzles/2048";

// Builds the 2048 scene: the header with the scores, the grid with its swipe area, and the
// game-over panel.
void Build2048Scene(engine::Scene& scene);

}  // namespace Two048
