#pragma once

#include "engine/core/scene.h"

namespace TicTacToe {

// The scene path of tic-tac-toe in the catalogue.
inline constexpr const char* kTicTacToeScenePath = "Scenes/TicTacToe/TicTacToeGame";

// Builds the tic-tac-toe game scene: the header, the mode menu, the board with its cell buttons
// and drawn pieces, the round texts, and the engine, screens, sounds and analytics components.
void BuildTicTacToeScene(engine::Scene& scene);

}  // namespace TicTacToe
