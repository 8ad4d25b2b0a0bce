/*
 * Turns amounts and enum values into text; the place and board names here also serve the table
 * checks' messages.
 */
#include "SubGames/property_trading/core/property_types.h"

namespace PropertyTrading {

// The sign follows the dollar mark: -5 gives "$-5", or "$ -5" when spaced.
std::string Dollars(int amount, bool spaced) {
  std::string text = spaced ? "$ " : "$";
  text += std::to_string(amount);
  return text;
}

const char* ToString(PlaceType t) {
  switch (t) {
    case PlaceType::CORNER: return "CORNER";
    case PlaceType::SERVICE: return "SERVICE";
    case PlaceType::TAX: return "TAX";
    case PlaceType::CITY: return "CITY";
    case PlaceType::START: return "START";
    case PlaceType::LUCKCARD: return "LUCKCARD";
    case PlaceType::JAIL: return "JAIL";
  }
  // Reached only by a number cast to the enum that matches no enumerator.
  return "?";
}

const char* ToString(BoardType t) {
  switch (t) {
    case BoardType::NULL_: return "NULL";
    case BoardType::SMALLBOARD: return "SMALLBOARD";
    case BoardType::BIGBOARD: return "BIGBOARD";
  }
  return "?";
}

}  // namespace PropertyTrading
