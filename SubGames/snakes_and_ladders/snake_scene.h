#pragma once

#include "engine/core/scene.h"

namespace SnakesAndLadders {

inline constexpr const char* kSnakesAndLaddersScenePath = "Scenes/SnakesAndLadders/SnakeGame";

// Builds the snakes-and-ladders scene: the menu, the drawn 10 x 10 board with its ladders and
// snakes, the four seats with dice and badges, the colour picker and the game-over list.
void BuildSnakesAndLaddersScene(engine::Scene& scene);

}  // namespace SnakesAndLadders
