#pragma once

#include "engine/core/scene.h"

namespace PenFight {

// The scene path of the pen fight in the catalogue.
inline constexpr const char* kPenFightScenePath = "Scenes/PenFight/PenFightGame";

// Physics layers: the game-over stage's own objects, seen only by its camera.
inline constexpr int kStageLayer = 9;

// Builds the pen fight's scene: the table with its floor, its knock-out zones and the camera
// above it; the table controller, pens, aiming, bot, camera follow, line-up, analytics and
// match flow; the playing screen with the arrow and the teaching hand, the seats' cards, the
// home screen and the game-over stage.
void BuildPenFightScene(engine::Scene& scene);

}  // namespace PenFight
