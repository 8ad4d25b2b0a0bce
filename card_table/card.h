#pragma once
// What a card is to the card table: a suit and a value, implemented by the concrete game's card
// class. A card object is identified by itself: two objects of equal suit and value are two cards.

#include <memory>
#include <string>
#include <vector>

namespace MORVIK_KIT {

enum class CardType { NONE = -1, CLUB = 0, DIAMOND = 1, HEART = 2, SPADE = 3 };

enum class CardStyle { SIMPLE = 0, DETAILED = 1 };

class ICard {
 public:
  virtual ~ICard() = default;
  virtual CardType GetCardType() const = 0;
  virtual void SetCardType(CardType type) = 0;
  virtual int GetValue() const = 0;
  virtual void SetValue(int value) = 0;
};

using CardRef = std::shared_ptr<ICard>;
using CardList = std::vector<CardRef>;
// A seat's hand as the match shares it: the saved match holds the seat's list itself.
using CardListRef = std::shared_ptr<CardList>;

// 0 is the joker, 2 to 10 the number cards, 11 jack, 12 queen, 13 king, 14 ace.
inline bool IsCardValue(int value) { return value == 0 || (value >= 2 && value <= 14); }
inline bool IsNumberCard(int value) { return value >= 2 && value <= 10; }

// "CLUB", "DIAMOND", "HEART", "SPADE" or "NONE", as the table's log lines name suits.
const char* SuitName(CardType type);
// The corner text: " " for the joker, the number, "J", "Q", "K", "A"; empty for a non-value.
std::string CardValueText(int value);

}  // namespace MORVIK_KIT
