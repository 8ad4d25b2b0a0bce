#pragma once

#include <string>
#include <vector>

#include "SubGames/puzzles/polygon_merge/core/pm_rules.h"
#include "engine/core/scene.h"
#include "engine/math/vector.h"

namespace PolygonMarge {

inline constexpr const char* kPolygonMergeScenePath = "Scenes/Puzzles/PolygonMerge";
inline constexpr const char* kBoardPath = "Puzzles/PolygonMerge/board.json";

struct BoardCell {
  std::string name;
  engine::Vector2 position;
  std::vector<int> neighbours;
};
// The authored cells; empty, with the reason, when the file is missing or a cell is malformed
// (a repeated name, a neighbour that is no cell or not mutual).
std::vector<BoardCell> LoadBoard(std::string* error = nullptr);
std::vector<BoardCell> ParseBoard(const std::string& json, std::string* error);
BoardShape ShapeOf(const std::vector<BoardCell>& cells);

// Builds the game: its camera, the board of cells, the card supply, the screens.
void BuildPolygonMergeScene(engine::Scene& scene);

}  // namespace PolygonMarge
