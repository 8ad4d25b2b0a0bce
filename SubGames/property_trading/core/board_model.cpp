/*
 * Holds the places of a match and keeps the group counters in step with them. CopyTable must come
 * before ResetCounters, which counts the cities it brought in. After that each writer compares a
 * place's old state with the new one, adjusts the counters by the difference and stores the new
 * state last.
 */
#include "SubGames/property_trading/core/board_model.h"

#include <string>

#include "engine/core/log.h"

namespace PropertyTrading {

void BoardModel::CopyTable(const PlaceDataStruct& table) {
  PlaceDataCollections = table.PlaceDataCollection;
  TotalIndexes = static_cast<int>(PlaceDataCollections.size());
  TaxAmountPercent = table.TaxAmountPercent;
  BoardRoundCompletionRewardAmount = table.BoardRoundCompletionRewardAmount;
  FineForJail = table.FineForJail;
  ServiceColor = table.ServiceColor;
  TaxColor = table.TaxColor;
  OtherPlaceColor = table.OtherPlaceColor;
  GroupColors = table.GroupColors;
}

void BoardModel::ResetCounters(int numberOfPlayer) {
  NumberOfPlayer = numberOfPlayer;
  PlaceGroupDictionary.clear();
  for (PlaceData& p : PlaceDataCollections) {
    switch (p.Type) {
      case PlaceType::SERVICE: p.ColorData = ServiceColor; break;
      case PlaceType::TAX: p.ColorData = TaxColor; break;
      case PlaceType::CITY:
        p.ColorData = p.GroupNumber < static_cast<int>(GroupColors.size()) ? GroupColors[p.GroupNumber] : OtherPlaceColor;
        ++PlaceGroupDictionary[p.GroupNumber];
        break;
      default: p.ColorData = OtherPlaceColor; break;
    }
  }
  // The counters start as if each city were unowned, unmortgaged and at level 0, so the table's
  // places must be in that state. Group numbers serve as indexes and must run from 0 without gaps.
  const int groups = GroupCount();
  NumberOfCityHoldingHotelOfGroup.assign(groups, 0);
  NumberOfMortgagedPlaceInGroup.assign(groups, 0);
  NumberOfCitiesThoseWithoutMaxLevelInGroup.assign(groups, 0);
  for (const auto& [group, cities] : PlaceGroupDictionary) NumberOfCitiesThoseWithoutMaxLevelInGroup[group] = cities;
  // Each seat starts with the full group sizes still to buy; ChangeOwner counts them down to 0 for
  // a whole group.
  NumberOfCityDidNotBuyOfGroup.assign(numberOfPlayer, NumberOfCitiesThoseWithoutMaxLevelInGroup);
  NumberOfMortgagedCityInGroupForPlayer.assign(numberOfPlayer, std::vector<int>(groups, 0));
}

void BoardModel::ChangeOwner(int placeIndex, int newOwnerIndex) {
  PlaceData& p = Place(placeIndex);
  if (p.Type == PlaceType::CITY) {
    const int g = p.GroupNumber;
    // An owner of -1 is no seat and has no row, so buying from the bank or giving up a place
    // touches one seat only.
    if (IsSeat(p.OwnerIndex)) {
      ++NumberOfCityDidNotBuyOfGroup[p.OwnerIndex][g];
      if (p.IsMortgaged) --NumberOfMortgagedCityInGroupForPlayer[p.OwnerIndex][g];
    }
    if (IsSeat(newOwnerIndex)) {
      --NumberOfCityDidNotBuyOfGroup[newOwnerIndex][g];
      // A mortgaged city changing hands takes its mortgage count along.
      if (p.IsMortgaged) ++NumberOfMortgagedCityInGroupForPlayer[newOwnerIndex][g];
    }
  }
  p.OwnerIndex = newOwnerIndex;
}

void BoardModel::ChangeLevel(int placeIndex, int newLevel) {
  PlaceData& p = Place(placeIndex);
  if (newLevel < 0 || newLevel > 3) {
    engine::Log::Error("undefined level " + std::to_string(newLevel));
    return;
  }
  if (p.Type == PlaceType::CITY) {
    const int g = p.GroupNumber;
    // The tests compare the old level with the new, so repeating a level changes no count. Going
    // from 3 to 0 takes away a hotel city and adds one below the top level.
    if (p.Level == 0 && newLevel > 0) ++NumberOfCityHoldingHotelOfGroup[g];
    if (p.Level > 0 && newLevel == 0) --NumberOfCityHoldingHotelOfGroup[g];
    if (p.Level == 3 && newLevel < 3) ++NumberOfCitiesThoseWithoutMaxLevelInGroup[g];
    if (p.Level < 3 && newLevel == 3) --NumberOfCitiesThoseWithoutMaxLevelInGroup[g];
  }
  p.Level = newLevel;
}

void BoardModel::ChangeMortgageStatus(int placeIndex, bool mortgage) {
  PlaceData& p = Place(placeIndex);
  // The comparison makes a repeated call harmless to the counts: DeclareBankrupt clears the same
  // mortgage twice, yet the group drops by 1.
  if (p.Type == PlaceType::CITY && p.IsMortgaged != mortgage) {
    const int d = mortgage ? 1 : -1;
    if (IsSeat(p.OwnerIndex)) NumberOfMortgagedCityInGroupForPlayer[p.OwnerIndex][p.GroupNumber] += d;
    NumberOfMortgagedPlaceInGroup[p.GroupNumber] += d;
  }
  p.IsMortgaged = mortgage;
}

std::vector<int> BoardModel::IndexesOf(PlaceType type) const {
  std::vector<int> out;
  for (const PlaceData& p : PlaceDataCollections)
    if (p.Type == type) out.push_back(p.Index);
  return out;
}

}  // namespace PropertyTrading
