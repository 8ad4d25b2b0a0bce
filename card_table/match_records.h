#pragma once
// The records of a match: one trick, one finished deal, and the whole saved-match record that the
// concrete game implements.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "card_table/card.h"
#include "card_table/seat_map.h"

namespace MORVIK_KIT {

// One trick: what each seat played into it, and who won it once it is complete.
class RoundData {
 public:
  SeatMap<CardListRef> playedCards;
  int winnerPlayerIndex = 0;
};
using RoundDataRef = std::shared_ptr<RoundData>;
using RoundDataList = std::vector<RoundDataRef>;

// One finished deal.
class GameData {
 public:
  SeatMap<int> scoreOfAllPlayers;
  // Any further per-seat figure a game keeps; absent when it keeps none.
  std::optional<SeatMap<float>> extraDataOfAllPlayers;
};
using GameDataRef = std::shared_ptr<GameData>;
// Shared: the deal in progress holds the record's list of finished deals itself.
using GameDataList = std::vector<GameDataRef>;
using GameDataListRef = std::shared_ptr<GameDataList>;

// The saved-match record's seven properties.
enum class GameDataField {
  NonPlayedCards,
  PreviousRoundData,
  CurrentRoundData,
  AllGameData,
  AllPlayerCallsInLastGame,
  AllPlayerAvatarIndices,
  AllPlayerAvatarNames,
};
enum class CardField { Suit, Value };

// How a concrete game's record and card classes are laid out in the saved match: their type
// names in the formatter's form, and their members in declaration order.
struct SavedMatchLayout {
  std::string library = "Assembly-CSharp";
  std::string recordClass;
  std::vector<std::pair<std::string, GameDataField>> recordMembers;
  std::string cardClass;
  std::vector<std::pair<std::string, CardField>> cardMembers;
  std::function<CardRef()> makeCard;
};

// The whole saved match, implemented by a class of the concrete game.
class IGameData {
 public:
  virtual ~IGameData() = default;
  // Seat to the cards still in its hand (only seats with cards left).
  virtual SeatMap<CardListRef>& NonPlayedCards() = 0;
  // The completed tricks of the deal in progress, in order.
  virtual RoundDataList& PreviousRoundData() = 0;
  // The trick in progress; may be absent.
  virtual RoundDataRef& CurrentRoundData() = 0;
  // The finished deals of the match, in order.
  virtual GameDataListRef& AllGameData() = 0;
  virtual SeatMap<int>& AllPlayerCallsInLastGame() = 0;
  // Kept for the concrete game; the kit neither reads nor writes them.
  virtual SeatMap<int>& AllPlayerAvatarIndices() = 0;
  virtual SeatMap<std::string>& AllPlayerAvatarNames() = 0;
  virtual const SavedMatchLayout& Layout() const = 0;
  // A new, empty record of the same class.
  virtual std::shared_ptr<IGameData> MakeEmpty() const = 0;
};
using IGameDataRef = std::shared_ptr<IGameData>;

}  // namespace MORVIK_KIT
