#pragma once
// The enumerations of classic ludo, stored as 32-bit integers with their fixed values.

#include <array>
#include <cstdint>

namespace Ludo {

enum class ColorType : int32_t { RED = 0, YELLOW = 1, GREEN = 2, BLUE = 3 };
enum class PlayerType : int32_t { CLIENT = 0, AI = 1 };
enum class PawnStatus : int32_t { DEATH = 0, RUN = 1, HOME = 2 };
enum class GameType : int32_t { COMPUTER = 0, PVP = 1, AI_VS_AI = 2 };
enum class PlayerPosition : int32_t { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };

constexpr int kSeats = 4;
constexpr int kPawnsPerSeat = 4;

const char* ToString(ColorType c);
const char* ToString(PlayerType t);
const char* ToString(PawnStatus s);
const char* ToString(GameType t);
const char* ToString(PlayerPosition p);

// The colours of positions 0 to 3 when the person plays `clientColor` (an integer, since any
// value may arrive from a menu).
std::array<ColorType, kSeats> GetBoardColorType(int clientColor);

// "1st" to "4th" for places 1 to 4; empty otherwise.
const char* PlaceText(int place);

}  // namespace Ludo
