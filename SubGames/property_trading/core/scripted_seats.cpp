/*
 * Answers yes-or-no purchase questions from the seat's cash alone, and runs an action phase that
 * takes at most one paid step. The two finders scan the board in its stored order and return the
 * first match, so reclaiming wins over building. The phase's steps are chained through the match's
 * task stack, not by return values.
 */
#include "SubGames/property_trading/core/scripted_seats.h"

namespace PropertyTrading {

namespace {

// What the seat may spend in its action phase: two jail fines stay in cash.
int Spare(const Match& match, int seat) {
  // With a fine of 50 and 120 in cash this gives 20; below two fines it is negative, so no
  // positive cost fits.
  return match.PlayerScripts[seat].CurrentMoney - 2 * match.board.FineForJail;
}

}  // namespace

bool ScriptedSeats::RequestToPayForBell(const Match& match, int seat, int cost) {
  return match.PlayerScripts[seat].CurrentMoney >= cost;
}

bool ScriptedSeats::PayForBuyingCity(const Match& match, int seat, int placeIndex) {
  return match.PlayerScripts[seat].CurrentMoney >= match.board.Place(placeIndex).Price;
}

bool ScriptedSeats::PayForBuyingService(const Match& match, int seat, int placeIndex) {
  return match.PlayerScripts[seat].CurrentMoney >= match.board.Place(placeIndex).Price;
}

bool ScriptedSeats::PayForUpgradingService(const Match& match, int seat, int placeIndex) {
  const PlaceData& p = match.board.Place(placeIndex);
  // A mortgaged service must be reclaimed as well: a star of 80 and a reclaim of 85 need 165.
  const int cost = p.EachUpgradeCost + (p.IsMortgaged ? p.ReclaimCosts[p.Level] : 0);
  return match.PlayerScripts[seat].CurrentMoney >= cost;
}

int ScriptedSeats::PlaceToReclaim(const Match& match, int seat, int budget) {
  for (const PlaceData& p : match.board.PlaceDataCollections)
    if (p.OwnerIndex == seat && p.IsMortgaged && p.ReclaimCosts[p.Level] <= budget) return p.Index;
  return -1;
}

int ScriptedSeats::CityToBuild(const Match& match, int seat, int budget) {
  const BoardModel& b = match.board;
  for (const PlaceData& p : b.PlaceDataCollections) {
    if (p.Type != PlaceType::CITY || p.OwnerIndex != seat || p.Level >= 3 || p.EachUpgradeCost > budget) continue;
    // A zero first counter means the seat holds the whole group.
    if (b.NumberOfCityDidNotBuyOfGroup[seat][p.GroupNumber] == 0 && b.NumberOfMortgagedPlaceInGroup[p.GroupNumber] == 0)
      return p.Index;
  }
  return -1;
}

void ScriptedSeats::PlayActionPhase(Match& match, int seat) {
  // Pushed before any step, since every path below ends in CheckTaskStack, which goes on to this
  // task.
  match.PushTask([&match] { match.FinishPlayerTurn(); });
  const int budget = Spare(match, seat);
  if (const int place = PlaceToReclaim(match, seat, budget); place >= 0) {
    const PlaceData& p = match.board.Place(place);
    match.MoneyTransaction(PaymentMakerType::PLAYER, PaymentMakerType::BANK, seat, -1, p.ReclaimCosts[p.Level],
                           [&match, place] { match.MortgageOperation(place, false, [&match] { match.CheckTaskStack(); }); });
    return;
  }
  if (const int city = CityToBuild(match, seat, budget); city >= 0) {
    const PlaceData& p = match.board.Place(city);
    // Worked out now and captured by value, because the callback runs after the payment.
    const int level = p.Level + 1;
    match.MoneyTransaction(PaymentMakerType::PLAYER, PaymentMakerType::BANK, seat, -1, p.EachUpgradeCost,
                           [&match, city, level] { match.HotelOperation(city, true, level, [&match] { match.CheckTaskStack(); }); });
    return;
  }
  match.CheckTaskStack();
}

}  // namespace PropertyTrading
