#pragma once

#include "engine/core/scene.h"

namespace CARROM {

// The scene path of carrom in the catalogue.
inline constexpr const char* kCarromScenePath = "Scenes/Carrom/CarromGame";

// Builds the carrom scene: the entry screen with its two modes, back and settings, the table
// with its playing screen, the win and lose screens and the live-TV banner.
void BuildCarromScene(engine::Scene& scene);

}  // namespace CARROM
