#pragma once

#include "engine/core/scene.h"
#include "engine/math/vector.h"

namespace SixteenBeads {

// The scene path of sixteen beads in the catalogue.
inline constexpr const char* kSixteenBeadsScenePath = "Scenes/SixteenBeads/SixteenBeadsGame";

// Where cell `index` of the 45-cell grid is drawn, in board units from the board's centre: the
// square's points `spacing` apart, the triangles widening from their apex to the square's width.
engine::Vector2 CellPosition(int index, float spacing);

// The home panel with its two ways to play, the board drawn with its 20 lines, beads, markers,
// glows and kill texts, the two-player header, and the components that run a game.
void BuildSixteenBeadsScene(engine::Scene& scene);

}  // namespace SixteenBeads
