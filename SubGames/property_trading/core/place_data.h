#pragma once
// One place of the ring and the authored table of one board, with the rules a table must meet
// before a match may be played on it.

#include <array>
#include <string>
#include <vector>

#include "SubGames/property_trading/core/property_types.h"
#include "engine/math/color.h"

namespace PropertyTrading {

// One board place. A match changes its owner, level and mortgage flag, and only through
// BoardModel's three writers.
struct PlaceData {
  std::string Name;  // the title; for a service it also picks the icon
  int Index = 0;     // its position on the ring
  int Price = 0;     // a city's or service's price; for a tax place the amount shown at first
  int GroupNumber = 0;
  int Level = 0;  // a city's hotel level, a service's stars: 0 to 3
  int OwnerIndex = -1;
  int EachUpgradeCost = 0;
  PlaceType Type = PlaceType::CORNER;
  engine::Color ColorData;
  std::array<int, 4> MortgageValues{};  // by level: the payout, and the place's worth to its owner
  std::array<int, 4> ReclaimCosts{};    // by level: what lifting the mortgage costs
  std::array<int, 4> Rents{};           // by level
  bool IsMortgaged = false;

  bool IsProperty() const { return Type == PlaceType::CITY || Type == PlaceType::SERVICE; }
  bool IsCorner() const { return Type == PlaceType::CORNER || Type == PlaceType::START || Type == PlaceType::JAIL || Type == PlaceType::LUCKCARD; }
};

// The board table of one board (the mini board's or the big board's).
struct PlaceDataStruct {
  std::vector<PlaceData> PlaceDataCollection;  // the ring in order
  int TaxAmountPercent = 0;                     // income tax as a percentage of the payer's worth
  int BoardRoundCompletionRewardAmount = 0;     // the start salary
  int FineForJail = 0;
  engine::Color ServiceColor, TaxColor, OtherPlaceColor;
  std::vector<engine::Color> GroupColors;  // by group number
};

// Places per vertical side (corners counted) of a board: 8 on the big board, 6 on the mini one;
// every board has 6 along a horizontal side.
int ElementsInAColumn(BoardType board);
constexpr int kElementsInARaw = 6;

// Why the table cannot be played on `board`, or empty when it meets every rule: the ring's
// length, the corners (the start at 0, one jail and two luck-card places), exactly two tax places
// between corners, the four services, groups of two or three cities numbered from 0 without gaps
// with a colour each, untouched places, and money values that keep a match sound and finite.
std::string TableProblem(const PlaceDataStruct& table, BoardType board);

}  // namespace PropertyTrading
