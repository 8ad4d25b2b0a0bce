/*
 * Decides for a computer seat from the match as it stands. The purchase and trade answers are
 * plain comparisons of money and worth. PlayActionPhase puts the steps of a turn on the match's
 * task stack, and PerformAction carries out one step at a time: it plans with ReclaimPlan or
 * BuildPlan, pays the plan's total, applies it, and calls CheckTaskStack so that the next step
 * starts.
 */
#include "SubGames/property_trading/core/ai.h"

#include <algorithm>

namespace PropertyTrading {

// With 300 in cash and a fine of 50, 200 may be spent. The result can be negative, which the
// callers treat as nothing to spend.
int AI::MoneyForAction(const Match& match, int seat) {
  return match.PlayerScripts[seat].CurrentMoney - 2 * match.board.FineForJail;
}

bool AI::RequestToPayForBell(const Match& match, int seat, int cost) { return match.PlayerScripts[seat].CurrentMoney >= cost; }

bool AI::PayForBuyingCity(const Match& match, int seat, int placeIndex) {
  const int price = match.board.Place(placeIndex).Price;
  // A price of 100 is accepted outright from 301 in cash; at 300 the test below decides.
  if (price * 3 < match.PlayerScripts[seat].CurrentMoney) return true;
  // Otherwise only where the group may still be its own, and when raising could pay for it.
  return match.LessThanTwoOwner(placeIndex) && match.TotalPropertyValue(seat, -1) >= price;
}

bool AI::PayForBuyingService(const Match& match, int seat, int placeIndex) {
  return match.TotalPropertyValue(seat, -1) >= match.board.Place(placeIndex).Price;
}

bool AI::PayForUpgradingService(const Match& match, int seat, int placeIndex) {
  const PlaceData& p = match.board.Place(placeIndex);
  // The upgrade also lifts the mortgage, and the service itself cannot pay for it.
  const int cost = p.EachUpgradeCost + (p.IsMortgaged ? p.ReclaimCosts[p.Level] : 0);
  // Leaving placeIndex out of the worth matches BuyService, which keeps the same service out when
  // it raises the money.
  return match.TotalPropertyValue(seat, placeIndex) >= cost;
}

int AI::CostToMakeThePlaceState(const Match& match, int seat, int placeIndex) {
  const PlaceData& p = match.board.Place(placeIndex);
  const int reclaim = p.IsMortgaged ? p.ReclaimCosts[p.Level] : 0;
  const int sign = p.OwnerIndex == seat ? -1 : 1;
  // Price 200 with one upgrade of 100 and a reclaim cost of 110 gives 190, or -190 when the asked
  // seat is the one giving it away.
  return sign * (p.Price + p.EachUpgradeCost * p.Level - reclaim);
}

bool AI::TradeRequest(const Match& match, int seat, int, int moneyTakeFromLocalPlayer, int moneyGive,
                      const std::vector<int>& placeList) {
  int worth = moneyTakeFromLocalPlayer - moneyGive;
  for (int p : placeList) worth += CostToMakeThePlaceState(match, seat, p);
  // The seat wants a gain of at least 100: to give up a place worth 200 it must be paid 300 net.
  return worth >= 100;
}

void AI::PlayActionPhase(Match& match, int seat) {
  // Pushed first so that it runs last; with no spare money it is the only task, and the turn
  // simply ends.
  match.PushTask([&match] { match.FinishPlayerTurn(); });
  if (MoneyForAction(match, seat) > 0) {
    // Last in, first out: the starred services, the hotels, then every other mortgaged place.
    match.PushTask([&match, seat] { PerformAction(match, seat, ActionType::RECLAIM, false); });
    match.PushTask([&match, seat] { PerformAction(match, seat, ActionType::BUILD, false); });
    match.PushTask([&match, seat] { PerformAction(match, seat, ActionType::RECLAIM, true); });
  }
  match.CheckTaskStack();
}

AI::Reclaim AI::ReclaimPlan(const Match& match, int seat, int budget, bool onlyToReclaimUpgradedService) {
  Reclaim plan;
  for (const PlaceData& p : match.board.PlaceDataCollections) {
    if (p.OwnerIndex != seat || !p.IsMortgaged) continue;
    if (onlyToReclaimUpgradedService && !(p.Type == PlaceType::SERVICE && p.Level > 0)) continue;
    const int cost = p.ReclaimCosts[p.Level];
    // A place too dear is passed over, but cheaper ones after it still count: costs of 60, 50 and
    // 40 on a budget of 100 take the first and the third.
    if (cost > budget - plan.spent) continue;
    plan.places.push_back(p.Index);
    plan.spent += cost;
  }
  return plan;
}

AI::Build AI::BuildPlan(const Match& match, int seat, int budget) {
  const BoardModel& b = match.board;
  Build plan;
  // Per group: the cities the seat does not own, and whether it mortgaged one of its own.
  std::vector<int> notOwned(b.GroupCount(), 0);
  // Both vectors are indexed by group number, so the numbers must run from 0 to GroupCount() - 1.
  std::vector<bool> mortgaged(b.GroupCount(), false);
  for (const auto& [group, cities] : b.PlaceGroupDictionary) notOwned[group] = cities;
  for (const PlaceData& p : b.PlaceDataCollections) {
    if (p.Type != PlaceType::CITY || p.OwnerIndex != seat) continue;
    --notOwned[p.GroupNumber];
    if (p.IsMortgaged) mortgaged[p.GroupNumber] = true;
  }
  for (const PlaceData& p : b.PlaceDataCollections)
    if (p.Type == PlaceType::CITY && p.OwnerIndex == seat && notOwned[p.GroupNumber] == 0 && !mortgaged[p.GroupNumber] &&
        p.Level <= 2)
      plan.candidates.push_back({p.Index, p.Level, p.Level});
  // Higher cities come first, and the stable sort keeps ring order among equal levels.
  std::stable_sort(plan.candidates.begin(), plan.candidates.end(),
                   [](const Candidate& a, const Candidate& c) { return a.level > c.level; });

  // Levels rise in passes. Three cities at level 0 with upgrades of 50 and a budget of 200 all
  // reach 1 in the first pass, and the last 50 lifts the first city to 2.
  int left = budget;
  for (int target = 1; target <= 3; ++target) {
    for (Candidate& c : plan.candidates) {
      if (c.planned >= target || left < 1) break;
      const int cost = b.Place(c.place).EachUpgradeCost * (target - c.planned);
      if (cost > left) continue;
      c.planned = target;
      left -= cost;
      if (plan.first < 0) plan.first = c.place;
    }
  }
  plan.spent = budget - left;
  return plan;
}

void AI::PerformAction(Match& match, int seat, ActionType actionType, bool onlyToReclaimUpgradedService) {
  if (actionType != ActionType::RECLAIM && actionType != ActionType::BUILD) return;
  // Worked out anew at each step, because the step before may have spent part of the money.
  const int budget = MoneyForAction(match, seat);
  if (budget < 1) {
    match.CheckTaskStack();
    return;
  }
  // Each way out below reaches CheckTaskStack once, directly or through a callback. Without it the
  // turn would stop here; with two calls it would run on twice.
  if (actionType == ActionType::RECLAIM) {
    const Reclaim plan = ReclaimPlan(match, seat, budget, onlyToReclaimUpgradedService);
    if (plan.places.empty()) {
      match.CheckTaskStack();
      return;
    }
    // The first is lifted once paid for; the others at once.
    for (size_t k = 1; k < plan.places.size(); ++k) match.MortgageOperation(plan.places[k], false, nullptr);
    const int first = plan.places[0];
    match.MoneyTransaction(PaymentMakerType::PLAYER, PaymentMakerType::BANK, seat, -1, plan.spent,
                           [&match, first] { match.MortgageOperation(first, false, [&match] { match.CheckTaskStack(); }); });
    return;
  }
  const Build plan = BuildPlan(match, seat, budget);
  if (plan.first < 0) {
    match.CheckTaskStack();
    return;
  }
  match.MoneyTransaction(PaymentMakerType::PLAYER, PaymentMakerType::BANK, seat, -1, plan.spent, [&match, seat, plan] {
    if (seat == Match::LocalPlayerIndex) match.view.Play(Cue::WIN);
    // The first city raised carries the turn on; the others are built beside it.
    for (const Candidate& c : plan.candidates)
      if (c.place == plan.first) match.HotelOperation(c.place, true, c.planned, [&match] { match.CheckTaskStack(); });
    for (const Candidate& c : plan.candidates)
      if (c.place != plan.first && c.planned != c.level) match.HotelOperation(c.place, true, c.planned, nullptr);
  });
}

}  // namespace PropertyTrading
