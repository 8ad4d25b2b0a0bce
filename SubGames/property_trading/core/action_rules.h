#pragma once
// What the local player may do in the action phase and while raising missing money: which of the
// five actions the action panel offers, which places an action applies to, and who may be asked
// to trade.

#include <vector>

#include "SubGames/property_trading/core/match.h"

namespace PropertyTrading {

struct ActionFlags {
  bool sell = false, mortgage = false, build = false, reclaim = false, trade = false;
  bool operator==(const ActionFlags&) const = default;
};

// The action phase's offer to `seat`: reclaim with a mortgaged place; mortgage with an
// unmortgaged service, or an unmortgaged city in a group without hotels; sell with a hotel; build
// in a whole group of its own below the top level with nothing mortgaged; trade while some
// service or some hotel-free group's city has an owner, and the seat has not asked this turn.
ActionFlags AvailableActions(const Match& match, int seat);

// While raising money only selling and mortgaging count, `exceptionalIndex` left out: sell with a
// hotel, mortgage with a service, else with an unmortgaged city in a group without hotels.
ActionFlags RaisingActions(const Match& match, int seat, int exceptionalIndex);

// Whether the place `index` takes part in the action for `seat` (the trade partner for TRADE).
bool PerformActionCondition(const Match& match, ActionType actionType, int seat, int index, int otherPlayerIndex);

// The places the highlight layer lifts for the action, in ring order: those the action applies
// to, but, in a mortgage, the place whose payment the money is being raised for.
std::vector<int> ActionPlaces(const Match& match, ActionType actionType, int seat, int otherPlayerIndex);

// Whether the seat owns a service or a city of a group in which no city holds a hotel.
bool HoldsTradable(const Match& match, int seat);
// Whether `partner` may be asked: still in the match, and either side holds something tradable.
bool PartnerUsable(const Match& match, int seat, int partner);

}  // namespace PropertyTrading
