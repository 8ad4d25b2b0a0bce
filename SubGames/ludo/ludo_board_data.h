#pragma once
// The authored board of the scene: the rules layout plus where every point, base and pawn
// spot sits, and the seat colours. Read from "Ludo/board.json" and checked before use.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SubGames/ludo/core/ludo_board_layout.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace Ludo {

struct BoardData {
  BoardLayout layout;
  int gridSize = 15;
  std::vector<engine::Vector2> positions;  // point centres in cells from the top-left, y down
  std::vector<int> layerNo;
  std::vector<float> time;
  std::array<engine::Vector2, kSeats> bases{};  // base centres, cells
  std::array<engine::Vector2, kPawnsPerSeat> pawnPositions{};  // spots inside a base, cells from its centre
  std::array<engine::Color, kSeats> colorList{};               // by ColorType
};

// Null (with the reason in `error`) when the text is not a board a match can be played on.
std::optional<BoardData> ParseBoardData(std::string_view json, std::string* error = nullptr);
// The built-in board; logs and gives nothing when it is missing or broken.
std::optional<BoardData> LoadBoardData(std::string_view resourcePath = "Ludo/board.json");

}  // namespace Ludo
