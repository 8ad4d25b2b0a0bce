/*
 * Maps suits and card values to short text through two stateless switches, with a fallback for
 * input outside their cases.
 */
#include "card_table/card.h"

namespace MORVIK_KIT {

const char* SuitName(CardType type) {
  switch (type) {
    case CardType::CLUB: return "CLUB";
    case CardType::DIAMOND: return "DIAMOND";
    case CardType::HEART: return "HEART";
    case CardType::SPADE: return "SPADE";
    case CardType::NONE: break;
  }
  return "NONE";
}

std::string CardValueText(int value) {
  switch (value) {
    case 0: return " ";
    case 11: return "J";
    case 12: return "Q";
    case 13: return "K";
    case 14: return "A";
    // 10 gives "10", while 1 and 15 give an empty string.
    default: return IsNumberCard(value) ? std::to_string(value) : std::string();
  }
}

}  // namespace MORVIK_KIT
