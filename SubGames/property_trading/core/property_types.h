#pragma once
// The enumerations of the property-trading game, stored as 32-bit integers with their fixed
// values.

#include <cstdint>
#include <string>

namespace PropertyTrading {

enum class PlaceType : int32_t { CORNER = 0, SERVICE = 1, TAX = 2, CITY = 3, START = 4, LUCKCARD = 5, JAIL = 6 };
enum class BoardType : int32_t { NULL_ = 0, SMALLBOARD = 1, BIGBOARD = 2 };
// The side of the ring a place stands on.
enum class Direction : int32_t { NULL_ = 0, LEFT = 1, RIGHT = 2, TOP = 3, BOTTOM = 4 };
// One end of a money transfer: a seat (by seat index), the bank (index ignored), a place.
enum class PaymentMakerType : int32_t { PLAYER = 0, BANK = 1, PLACE = 2 };
// What a tap on a place means while the highlight layer is open; the action buttons pass these.
enum class ActionType : int32_t { NULL_ = 0, SELL = 33, MORTGAGE = 34, BUILD = 35, RECLAIM = 36, TRADE = 37 };
// Bits of the seat arrows.
enum class ArrowType : int32_t { NULL_ = 0, DICE = 1, SELL = 2, MORTGAGE = 4 };
enum class ValueForActionType : int32_t { NULL_ = 0, SELL = 1, MORTGAGE = 2, ALL = 511 };

// An amount as the game shows it: "$60", or "$ 60" where the game spaces it (set-up texts, tags).
std::string Dollars(int amount, bool spaced = false);

const char* ToString(PlaceType t);
const char* ToString(BoardType t);

}  // namespace PropertyTrading
