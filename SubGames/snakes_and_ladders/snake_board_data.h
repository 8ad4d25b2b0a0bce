#pragma once
// The authored board: "SnakesAndLadders/board.json" lists the ladder and snake cells with where
// each leads and the waypoints along its drawn body (board units: a cell is 1, the origin the
// bottom-left corner). Checked before use: a board that could strand or chain a pawn is refused.

#include <optional>
#include <string>
#include <string_view>

#include "SubGames/snakes_and_ladders/core/snake_match.h"
#include "engine/math/vector.h"

namespace SnakesAndLadders {

// Null (with the reason in `error`) when the text is not a board a match can be played on.
std::optional<SnakeBoard> ParseSnakeBoard(std::string_view json, std::string* error = nullptr);
std::optional<SnakeBoard> LoadSnakeBoard(std::string_view resourcePath = "SnakesAndLadders/board.json");

// The centre of a cell (1 to 100, in rows that turn at each end, cell 1 bottom left) in board units.
engine::Vector2 CellCentre(int cell);

}  // namespace SnakesAndLadders
