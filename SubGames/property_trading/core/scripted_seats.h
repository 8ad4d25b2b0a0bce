#pragma once
// Plain scripted answers for the seats the computer plays: pay the fine and buy whenever the
// cash covers it, and in the action phase reclaim or build one level while two jail fines stay
// in hand. They keep a match moving to its end where no finer computer rules are given.

#include "SubGames/property_trading/core/match.h"

namespace PropertyTrading {

class ScriptedSeats : public SeatDecisions {
 public:
  bool RequestToPayForBell(const Match& match, int seat, int cost) override;
  bool PayForBuyingCity(const Match& match, int seat, int placeIndex) override;
  bool PayForBuyingService(const Match& match, int seat, int placeIndex) override;
  bool PayForUpgradingService(const Match& match, int seat, int placeIndex) override;
  void PlayActionPhase(Match& match, int seat) override;

  // The first of the seat's mortgaged places its spare cash reclaims, or -1.
  static int PlaceToReclaim(const Match& match, int seat, int budget);
  // The first of the seat's cities one more level can go on (a whole group, nothing mortgaged in
  // it, below level 3) that the spare cash pays for, or -1.
  static int CityToBuild(const Match& match, int seat, int budget);
};

}  // namespace PropertyTrading
