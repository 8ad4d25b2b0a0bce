#pragma once

#include "engine/core/scene.h"

namespace TrickyPuzzle {

// The scene path of the riddles in the catalogue.
inline constexpr const char* kRiddlesScenePath = "Scenes/Puzzles/Riddles";

// Builds the riddles scene: the header with the level, the riddle card, the answer with its
// keypad, the right and wrong marks and the win panel; one riddle object per authored riddle.
void BuildRiddlesScene(engine::Scene& scene);

}  // namespace TrickyPuzzle
