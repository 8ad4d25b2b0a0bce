#pragma once
// The board of a running match: the chosen table's places, its rules values and the per-group
// counters the rules consult. The three writers below are the only way a match changes a place's
// owner, level or mortgage flag, and they keep the counters.

#include <map>
#include <vector>

#include "SubGames/property_trading/core/place_data.h"

namespace PropertyTrading {

class BoardModel {
 public:
  std::vector<PlaceData> PlaceDataCollections;  // a fresh copy of the table's places per match
  int TotalIndexes = 0;
  // Places along a horizontal and a vertical side, corners counted; set when the ring is laid.
  int NumberOfElementsInARaw = 0;
  int NumberOfElementsInAColumn = 0;
  int NumberOfPlayer = 0;
  int BoardRoundCompletionRewardAmount = 0;
  int TaxAmountPercent = 0;
  int FineForJail = 0;
  std::map<int, int> PlaceGroupDictionary;  // group number to its number of cities
  engine::Color ServiceColor, TaxColor, OtherPlaceColor;
  std::vector<engine::Color> GroupColors;

  // By group; the two-dimensional ones by seat first.
  std::vector<int> NumberOfCityHoldingHotelOfGroup;            // cities at level 1 or more
  std::vector<int> NumberOfMortgagedPlaceInGroup;              // mortgaged cities
  std::vector<int> NumberOfCitiesThoseWithoutMaxLevelInGroup;  // cities below level 3
  std::vector<std::vector<int>> NumberOfCityDidNotBuyOfGroup;  // 0: the seat owns the whole group
  std::vector<std::vector<int>> NumberOfMortgagedCityInGroupForPlayer;

  // The table's places and values copied in (the board's data manager does this per match).
  void CopyTable(const PlaceDataStruct& table);
  // Place colours by kind and the counters reset for `numberOfPlayer` seats.
  void ResetCounters(int numberOfPlayer);
  void InitializeBoardData(const PlaceDataStruct& table, int numberOfPlayer) {
    CopyTable(table);
    ResetCounters(numberOfPlayer);
  }

  void ChangeOwner(int placeIndex, int newOwnerIndex);
  void ChangeLevel(int placeIndex, int newLevel);
  void ChangeMortgageStatus(int placeIndex, bool mortgage);

  int GroupCount() const { return static_cast<int>(PlaceGroupDictionary.size()); }
  PlaceData& Place(int index) { return PlaceDataCollections[index]; }
  const PlaceData& Place(int index) const { return PlaceDataCollections[index]; }
  // Indexes of the places of a kind, in ring order.
  std::vector<int> IndexesOf(PlaceType type) const;

 private:
  bool IsSeat(int index) const { return index >= 0 && index < static_cast<int>(NumberOfCityDidNotBuyOfGroup.size()); }
};

}  // namespace PropertyTrading
