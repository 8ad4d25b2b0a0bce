/*
 * Backs the kit's card and match interfaces with plain members. The record hands its members out
 * by reference, so whatever the kit assigns through an accessor lands in the record itself. The
 * layout at the end ties a text name to each field and can make a blank card.
 */
#pragma once
// The test game's card and saved-match record, as a concrete game on the kit declares them.

#include <memory>

#include "card_table/match_records.h"

namespace TrickTest {

using namespace MORVIK_KIT;

class TrickCard : public ICard {
 public:
  // Needed by makeCard in the layout, which builds a card without arguments; it holds suit NONE
  // and value 0 until the setters fill it.
  TrickCard() = default;
  TrickCard(CardType s, int v) : suit(s), value(v) {}
  CardType GetCardType() const override { return suit; }
  void SetCardType(CardType t) override { suit = t; }
  int GetValue() const override { return value; }
  void SetValue(int v) override { value = v; }

  CardType suit = CardType::NONE;
  int value = 0;
};

inline CardRef Card(CardType s, int v) { return std::make_shared<TrickCard>(s, v); }

class TrickGameData : public IGameData {
 public:
  SeatMap<CardListRef>& NonPlayedCards() override { return nonPlayedCards; }
  RoundDataList& PreviousRoundData() override { return previousRoundData; }
  RoundDataRef& CurrentRoundData() override { return currentRoundData; }
  GameDataListRef& AllGameData() override { return allGameData; }
  SeatMap<int>& AllPlayerCallsInLastGame() override { return allPlayerCallsInLastGame; }
  SeatMap<int>& AllPlayerAvatarIndices() override { return allPlayerAvatarIndices; }
  SeatMap<std::string>& AllPlayerAvatarNames() override { return allPlayerAvatarNames; }
  const SavedMatchLayout& Layout() const override { return LayoutOfTheClass(); }
  std::shared_ptr<IGameData> MakeEmpty() const override { return std::make_shared<TrickGameData>(); }

  static const SavedMatchLayout& LayoutOfTheClass() {
    // Built on the first call and shared by every record, so the reference returned by Layout()
    // outlives the record. The names are plain text: renaming a C++ member does not change them.
    static const SavedMatchLayout layout{
        .recordClass = "TrickTest.TrickGameData",
        .recordMembers = {{"nonPlayedCards", GameDataField::NonPlayedCards},
                          {"previousRoundData", GameDataField::PreviousRoundData},
                          {"currentRoundData", GameDataField::CurrentRoundData},
                          {"allGameData", GameDataField::AllGameData},
                          {"allPlayerCallsInLastGame", GameDataField::AllPlayerCallsInLastGame},
                          {"allPlayerAvatarIndices", GameDataField::AllPlayerAvatarIndices},
                          {"allPlayerAvatarNames", GameDataField::AllPlayerAvatarNames}},
        .cardClass = "TrickTest.TrickCard",
        .cardMembers = {{"suit", CardField::Suit}, {"value", CardField::Value}},
        .makeCard = [] { return std::make_shared<TrickCard>(); }};
    return layout;
  }

  SeatMap<CardListRef> nonPlayedCards;
  RoundDataList previousRoundData;
  RoundDataRef currentRoundData;
  // Starts as an empty list, not null, because TrickController::ProceedToNextGame reads its size
  // without a check: with no deals stored, 0 < 3 lets the match go on.
  GameDataListRef allGameData = std::make_shared<GameDataList>();
  SeatMap<int> allPlayerCallsInLastGame;
  SeatMap<int> allPlayerAvatarIndices;
  SeatMap<std::string> allPlayerAvatarNames;
};

}  // namespace TrickTest
