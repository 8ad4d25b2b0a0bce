/*
 * Passes the deck's own card list to the shared shuffle utility.
 */
#include "card_table/deck.h"

#include "card_table/card_sounds.h"

namespace MORVIK_KIT {

void Deck::ShuffleCards() { CardTable::Util::Shuffle(cards); }

}  // namespace MORVIK_KIT
