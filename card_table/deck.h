#pragma once
// The concrete game's cards, built once and shuffled for every deal.

#include "card_table/card.h"
#include "engine/core/component.h"

namespace MORVIK_KIT {

class Deck : public engine::Component {
 public:
  const CardList& Cards() const { return cards; }
  CardList& Cards() { return cards; }

  void Init() { cards = Build(); }
  // Sattolo's shuffle: every card moves, the deck becoming one cycle.
  virtual void ShuffleCards();
  void Swap(size_t i1, size_t i2) { std::swap(cards[i1], cards[i2]); }

 protected:
  virtual CardList Build() = 0;
  CardList cards;
};

}  // namespace MORVIK_KIT
