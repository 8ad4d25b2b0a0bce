#pragma once

#include "engine/core/scene.h"

namespace ChessGame {

// The scene path of chess in the catalogue.
inline constexpr const char* kChessScenePath = "Scenes/Chess/ChessGame";

// Builds the chess scene: the menu with the two modes, the header with the two badges, the board
// with its 64 square places, pieces, marks and edge labels, the turn and check texts, the undo
// and level buttons, the level panel, the promotion chooser and the end menus.
void BuildChessScene(engine::Scene& scene);

}  // namespace ChessGame
