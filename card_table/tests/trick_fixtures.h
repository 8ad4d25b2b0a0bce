/*
 * Builds the records that the saved-match tests write, read and compare: an untouched one and one
 * stopped in the middle of a deal. Small helpers make hands, tricks and seat maps, MidDeal
 * assembles them, and Fixtures names each record. Values and insertion order both count, because
 * the written bytes are compared with files made elsewhere.
 */
#pragma once
// Saved matches the interop program builds too (same values, same order).

#include <map>
#include <string>

#include "card_table/tests/trick_records.h"

namespace TrickTest {

inline CardListRef Hand(std::initializer_list<CardRef> cards) { return std::make_shared<CardList>(cards); }

// Each play becomes a one-card list under its seat, added in the order given, so the first pair is
// the lead.
inline RoundDataRef Trick(int winner, std::initializer_list<std::pair<int, CardRef>> plays) {
  auto t = std::make_shared<RoundData>();
  for (const auto& [seat, card] : plays) t->playedCards.Add(seat, Hand({card}));
  t->winnerPlayerIndex = winner;
  return t;
}

inline SeatMap<int> Ints(std::initializer_list<std::pair<int, int>> entries) {
  SeatMap<int> m;
  for (const auto& [k, v] : entries) m.Add(k, v);
  return m;
}

// Seats 0 and 1 have played into the third trick; their cards are still in their hands.
inline std::shared_ptr<TrickGameData> MidDeal() {
  using T = CardType;
  auto r = std::make_shared<TrickGameData>();
  // These two cards are kept in variables because they go into both a hand and the current trick
  // as the same objects; making them twice would lose the sharing the reader test checks.
  CardRef aceOfSpades = Card(T::SPADE, 14), tenOfDiamonds = Card(T::DIAMOND, 10);
  r->nonPlayedCards.Add(0, Hand({aceOfSpades, Card(T::HEART, 12), Card(T::CLUB, 7)}));
  r->nonPlayedCards.Add(1, Hand({tenOfDiamonds, Card(T::SPADE, 2)}));
  r->nonPlayedCards.Add(2, Hand({Card(T::HEART, 5), Card(T::CLUB, 13), Card(T::DIAMOND, 3)}));
  r->nonPlayedCards.Add(3, Hand({Card(T::SPADE, 9)}));
  r->previousRoundData.push_back(
      Trick(2, {{0, Card(T::CLUB, 2)}, {1, Card(T::CLUB, 9)}, {2, Card(T::CLUB, 11)}, {3, Card(T::CLUB, 4)}}));
  r->previousRoundData.push_back(
      Trick(3, {{2, Card(T::HEART, 2)}, {3, Card(T::HEART, 14)}, {0, Card(T::HEART, 3)}, {1, Card(T::HEART, 8)}}));
  r->currentRoundData = Trick(0, {{0, aceOfSpades}, {1, tenOfDiamonds}});
  auto first = std::make_shared<GameData>();
  first->scoreOfAllPlayers = Ints({{0, 3}, {1, -2}, {2, 5}, {3, 1}});
  auto second = std::make_shared<GameData>();
  second->scoreOfAllPlayers = Ints({{0, 4}, {1, 0}, {2, -3}, {3, 2}});
  // Only the second deal gets extra data, so both the absent and the present case are covered.
  auto& extra = second->extraDataOfAllPlayers.emplace();
  extra.Add(0, 1.5f);
  extra.Add(1, 0.0f);
  extra.Add(2, -0.25f);
  extra.Add(3, 2.0f);
  r->allGameData->push_back(first);
  r->allGameData->push_back(second);
  r->allPlayerCallsInLastGame = Ints({{0, 3}, {1, 2}, {2, 4}, {3, 1}});
  r->allPlayerAvatarIndices = Ints({{0, -1}, {1, 12}, {2, 40}, {3, 7}});
  r->allPlayerAvatarNames.Add(0, "You");
  r->allPlayerAvatarNames.Add(1, "Aria");
  r->allPlayerAvatarNames.Add(2, "Bo");
  r->allPlayerAvatarNames.Add(3, "Aria");
  return r;
}

// The keys double as file names, with ".sav" added by the tests. Every call builds new records.
inline std::map<std::string, std::shared_ptr<TrickGameData>> Fixtures() {
  return {{"fresh", std::make_shared<TrickGameData>()}, {"mid_deal", MidDeal()}};
}

// The record as text, for comparing two records by value.
std::string Describe(TrickGameData& r);

}  // namespace TrickTest
