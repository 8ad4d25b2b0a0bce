#pragma once
// The two authored board tables, read from assets/PropertyTrading/ and checked before a match
// may use them.

#include <optional>
#include <string>
#include <string_view>

#include "SubGames/property_trading/core/place_data.h"

namespace PropertyTrading {

inline constexpr const char* kBigBoardTable = "PropertyTrading/big_board.json";
inline constexpr const char* kMiniBoardTable = "PropertyTrading/mini_board.json";

// A table as JSON text, refused with the reason when it is not a sound table of `board`.
std::optional<PlaceDataStruct> ParseBoardTable(std::string_view json, BoardType board, std::string* error = nullptr);
// The authored table of a board; a missing or broken one is logged with its reason.
std::optional<PlaceDataStruct> LoadBoardTable(BoardType board);

}  // namespace PropertyTrading
