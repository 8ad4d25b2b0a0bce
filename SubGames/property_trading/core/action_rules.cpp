/*
 * Answers what a seat may do by reading place states and the board's group counters, without
 * changing the match. AvailableActions and RaisingActions give the panel's flags for a seat, while
 * PerformActionCondition tests a single place and ActionPlaces runs that test round the ring. The
 * counters must be kept by the board's own writers, since groups are judged from them and not
 * recounted here.
 */
#include "SubGames/property_trading/core/action_rules.h"

namespace PropertyTrading {

namespace {

// The counter falls as the seat buys, so a group of 3 with 1 still not bought means 2 cities
// owned.
int CitiesOf(const BoardModel& b, int seat, int group) {
  return b.PlaceGroupDictionary.at(group) - b.NumberOfCityDidNotBuyOfGroup[seat][group];
}

bool HotelFree(const BoardModel& b, int group) { return b.NumberOfCityHoldingHotelOfGroup[group] == 0; }

// An unmortgaged city of the seat's in a group without hotels.
bool MortgageableCityIn(const BoardModel& b, int seat, int group) {
  return HotelFree(b, group) && b.NumberOfMortgagedCityInGroupForPlayer[seat][group] < CitiesOf(b, seat, group);
}

}  // namespace

ActionFlags AvailableActions(const Match& match, int seat) {
  const BoardModel& b = match.board;
  ActionFlags f;
  for (const PlaceData& p : b.PlaceDataCollections) {
    if (p.OwnerIndex < 0) continue;
    // Set before the seat test on purpose: a service owned by another seat is enough to have
    // something to ask for.
    if (p.Type == PlaceType::SERVICE) f.trade = true;
    if (p.OwnerIndex != seat) continue;
    if (p.IsMortgaged) {
      f.reclaim = true;
    } else if (p.Type == PlaceType::SERVICE) {
      f.mortgage = true;
    } else if (p.Type == PlaceType::CITY && p.Level >= 1) {
      f.sell = true;
    }
  }
  for (const auto& [group, cities] : b.PlaceGroupDictionary) {
    const int mine = CitiesOf(b, seat, group);
    // mine == cities means the whole group is owned. One mortgaged city in it blocks building on
    // all of them.
    if (mine == cities && b.NumberOfCitiesThoseWithoutMaxLevelInGroup[group] > 0 && b.NumberOfMortgagedPlaceInGroup[group] == 0)
      f.build = true;
    if (!HotelFree(b, group)) continue;
    if (mine > 0) {
      f.trade = true;
      if (b.NumberOfMortgagedCityInGroupForPlayer[seat][group] < mine) f.mortgage = true;
      continue;
    }
    // Reached when the seat owns nothing in a hotel-free group: a count below the group's size
    // means that seat s owns a city there, which could be asked for.
    for (size_t s = 0; s < b.NumberOfCityDidNotBuyOfGroup.size(); ++s)
      if (b.NumberOfCityDidNotBuyOfGroup[s][group] < cities) f.trade = true;
  }
  f.trade = f.trade && match.PlayerScripts[seat].AbleToTrade;
  return f;
}

ActionFlags RaisingActions(const Match& match, int seat, int exceptionalIndex) {
  const BoardModel& b = match.board;
  ActionFlags f;
  bool service = false;
  for (const PlaceData& p : b.PlaceDataCollections) {
    if (p.Index == exceptionalIndex || p.OwnerIndex != seat || p.IsMortgaged) continue;
    if (p.Type == PlaceType::CITY && p.Level >= 1) f.sell = true;
    if (p.Type == PlaceType::SERVICE) service = f.mortgage = true;
  }
  // A free service already settles the mortgage flag, so the groups are searched only without one,
  // and the first match is enough.
  if (!service)
    for (const auto& [group, cities] : b.PlaceGroupDictionary)
      if (MortgageableCityIn(b, seat, group)) {
        f.mortgage = true;
        break;
      }
  return f;
}

bool PerformActionCondition(const Match& match, ActionType actionType, int seat, int index, int otherPlayerIndex) {
  const BoardModel& b = match.board;
  const PlaceData& p = b.Place(index);
  if (!p.IsProperty()) return false;
  const bool mine = p.OwnerIndex == seat;
  const bool city = p.Type == PlaceType::CITY;
  switch (actionType) {
    case ActionType::SELL: return mine && city && p.Level >= 1;
    case ActionType::MORTGAGE:
      // A city needs its whole group free of hotels, not just its own level at 0; a service may be
      // mortgaged with its stars on.
      return mine && !p.IsMortgaged && (!city || (p.Level == 0 && HotelFree(b, p.GroupNumber)));
    case ActionType::BUILD:
      return mine && city && p.Level < 3 && b.NumberOfCityDidNotBuyOfGroup[seat][p.GroupNumber] == 0 &&
             b.NumberOfMortgagedPlaceInGroup[p.GroupNumber] == 0;
    case ActionType::RECLAIM: return mine && p.IsMortgaged;
    default:
      // The check for otherPlayerIndex >= 0 keeps unowned places, whose owner is -1, from matching
      // a missing partner of -1.
      return (mine || (otherPlayerIndex >= 0 && p.OwnerIndex == otherPlayerIndex)) && (!city || HotelFree(b, p.GroupNumber));
  }
}

std::vector<int> ActionPlaces(const Match& match, ActionType actionType, int seat, int otherPlayerIndex) {
  std::vector<int> out;
  for (const PlaceData& p : match.board.PlaceDataCollections) {
    // WorkingIndex is -1 when no place is kept out, and then nothing is skipped.
    if (actionType == ActionType::MORTGAGE && match.WorkingIndex >= 0 && p.Index == match.WorkingIndex) continue;
    if (PerformActionCondition(match, actionType, seat, p.Index, otherPlayerIndex)) out.push_back(p.Index);
  }
  return out;
}

bool HoldsTradable(const Match& match, int seat) {
  for (const PlaceData& p : match.board.PlaceDataCollections)
    if (p.OwnerIndex == seat && (p.Type == PlaceType::SERVICE || (p.Type == PlaceType::CITY && HotelFree(match.board, p.GroupNumber))))
      return true;
  return false;
}

bool PartnerUsable(const Match& match, int seat, int partner) {
  return match.PlayerScripts[partner].IsActive && (HoldsTradable(match, seat) || HoldsTradable(match, partner));
}

}  // namespace PropertyTrading
