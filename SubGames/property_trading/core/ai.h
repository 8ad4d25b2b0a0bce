#pragma once
// The computer player's rules: whether to pay the jail fine, to buy a city or a service, to add a
// star to an own service, to take a trade the local player proposes, and the action-phase plan
// (reclaim the mortgaged services with stars, build hotels, reclaim the rest, end the turn).
// They keep no state: every answer comes from the seat's money, the places and the counters.
// A computer seat never proposes a trade, and sells or mortgages only to raise missing money.

#include <vector>

#include "SubGames/property_trading/core/match.h"

namespace PropertyTrading {

class AI : public SeatDecisions {
 public:
  // What the reclaim and build rules may spend: two jail fines always stay in cash. Purchases use
  // the whole money.
  static int MoneyForAction(const Match& match, int seat);

  bool RequestToPayForBell(const Match& match, int seat, int cost) override;
  bool PayForBuyingCity(const Match& match, int seat, int placeIndex) override;
  bool PayForBuyingService(const Match& match, int seat, int placeIndex) override;
  bool PayForUpgradingService(const Match& match, int seat, int placeIndex) override;
  bool TradeRequest(const Match& match, int seat, int requestedBy, int moneyTakeFromLocalPlayer, int moneyGive,
                    const std::vector<int>& placeList) override;
  // A traded place's worth to the asked seat: its price and upgrades, less the reclaim of a
  // mortgaged one; negative for a place it gives away.
  static int CostToMakeThePlaceState(const Match& match, int seat, int placeIndex);

  void PlayActionPhase(Match& match, int seat) override;
  // One step of the plan, RECLAIM or BUILD; it hands over with CheckTaskStack.
  static void PerformAction(Match& match, int seat, ActionType actionType, bool onlyToReclaimUpgradedService);

  // The places a reclaim step lifts with `budget`, in ring order.
  struct Reclaim {
    std::vector<int> places;
    int spent = 0;
  };
  static Reclaim ReclaimPlan(const Match& match, int seat, int budget, bool onlyToReclaimUpgradedService);
  // The cities a build step raises with `budget`: each candidate with its level now and planned,
  // in the order walked; `first` is the candidate raised first (-1 none).
  struct Candidate {
    int place = -1;
    int level = 0;
    int planned = 0;
  };
  struct Build {
    std::vector<Candidate> candidates;
    int first = -1;
    int spent = 0;
  };
  static Build BuildPlan(const Match& match, int seat, int budget);
};

}  // namespace PropertyTrading
