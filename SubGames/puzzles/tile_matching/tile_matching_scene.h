#pragma once

#include <memory>
#include <string>
#include <vector>

#include "SubGames/puzzles/tile_matching/core/stackora_level.h"
#include "engine/core/scene.h"
#include "engine/render/sprite.h"

namespace Stackora {

// The scene paths of the puzzle and of its level editor (the game's second scene) in the catalogue.
inline constexpr const char* kTileMatchingScenePath = "Scenes/Puzzles/TileMatching";
inline constexpr const char* kLevelEditorScenePath = "Scenes/Puzzles/TileMatchingEditor";
inline constexpr const char* kLevelsPath = "Puzzles/TileMatching/levels.json";

// The tile icons, in type order: the puzzle's own drawings and the riddle pictures.
std::vector<std::shared_ptr<engine::Sprite>> LoadTileIcons();
// The authored levels; an empty list, and the reason in the log, when the file is missing or bad.
std::vector<Level> LoadAuthoredLevels();

// Builds the game: header, board, tray, tutorial hand, match burst and sounds; in development
// builds a button opens the level editor.
void BuildTileMatchingScene(engine::Scene& scene);
// Builds the level editor (and the level tester's list) over a switched-off board.
void BuildLevelEditorScene(engine::Scene& scene);

}  // namespace Stackora
