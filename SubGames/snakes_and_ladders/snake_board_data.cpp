/*
 * Turns the text of a board file into a checked SnakeBoard and maps cell numbers to points on the
 * board. The loader fetches the text and hands it to the parser, which stops at the first problem
 * and gives its reason; the loader logs that reason. The caller gets a complete board or none,
 * never a half-filled one.
 */
#include "SubGames/snakes_and_ladders/snake_board_data.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/resources.h"

namespace SnakesAndLadders {

// Odd rows run right to left, so their column is mirrored: cell 11 gives row 1, column 0 turned to
// 9, so (9.5, 1.5); cell 20 gives (0.5, 1.5), right above cell 1.
engine::Vector2 CellCentre(int cell) {
  const int row = (cell - 1) / 10;
  int col = (cell - 1) % 10;
  if (row % 2) col = 9 - col;
  return {col + 0.5f, row + 0.5f};
}

std::optional<SnakeBoard> ParseSnakeBoard(std::string_view json, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<SnakeBoard> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  const auto doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("cells") || !doc["cells"].is_array())
    return fail("not a board: a JSON object with a list of cells is expected");
  SnakeBoard board;
  for (const auto& c : doc["cells"]) {
    if (!c.is_object() || !c.contains("cell") || !c["cell"].is_number_integer() || !c.contains("nextPoint") ||
        !c["nextPoint"].is_number_integer() || !c.contains("pointType") || !c["pointType"].is_string())
      return fail("a cell needs its number, its type and where it leads");
    const int at = c["cell"].get<int>();
    const int to = c["nextPoint"].get<int>();
    if (at < 1 || at > kCells || to < 1 || to > kCells) return fail("cell " + std::to_string(at) + " is off the board");
    const std::string type = c["pointType"].get<std::string>();
    // Indexed by the cell number itself, so the range test has to come first.
    SnakeCell& cell = board.cells[at];
    // A type already set marks a repeated cell, which is why the type is tested before it is
    // written.
    if (cell.pointType != PointType::none) return fail("cell " + std::to_string(at) + " is listed twice");
    if (type == "Ladder")
      cell.pointType = PointType::Ladder;
    else if (type == "Snake")
      cell.pointType = PointType::Snake;
    else
      return fail("cell " + std::to_string(at) + " has an unknown type");
    cell.nextPoint = to;
    // Waypoints may be absent, but one malformed pair refuses the whole board.
    if (c.contains("waypoints") && c["waypoints"].is_array())
      for (const auto& w : c["waypoints"]) {
        if (!w.is_array() || w.size() != 2 || !w[0].is_number() || !w[1].is_number())
          return fail("a waypoint of cell " + std::to_string(at) + " is not a point");
        cell.waypoints.push_back({w[0].get<float>(), w[1].get<float>()});
      }
  }
  // Runs after the loop because a rule across cells needs them all read, whatever their order in
  // the list.
  if (std::string why = board.Check(); !why.empty()) return fail(why);
  return board;
}

std::optional<SnakeBoard> LoadSnakeBoard(std::string_view resourcePath) {
  const auto text = engine::Resources::LoadText(resourcePath);
  if (!text) {
    engine::Log::Error("Snakes and ladders board missing: " + std::string(resourcePath));
    return std::nullopt;
  }
  std::string why;
  auto board = ParseSnakeBoard(*text, &why);
  if (!board) engine::Log::Error("Snakes and ladders board " + std::string(resourcePath) + " refused: " + why);
  return board;
}

}  // namespace SnakesAndLadders
