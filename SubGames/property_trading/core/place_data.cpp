/*
 * Checks an authored board table and returns the first problem found as text, or an empty string
 * when it passes. TableProblem runs the checks from narrow to wide: the ring's length, each place
 * alone, the ring's composition, the city groups, then the table-wide amounts. The order matters,
 * because the length check lets the later ones index the ring, and the place check proves that
 * each Index equals its position, which the corner lookup relies on.
 */
#include "SubGames/property_trading/core/place_data.h"

#include <algorithm>
#include <map>
#include <set>

#include "SubGames/property_trading/core/board_layout.h"
#include "engine/core/format.h"

namespace PropertyTrading {

using engine::Format;

namespace {

// The services a board holds; their names pick the icons.
const std::set<std::string> kServiceNames = {"AIRWAYS", "ELECTRICITY", "WATER WORKS", "RAILWAYS"};

// Levels are tested from 0 up, so the text names the lowest failing one. With a price of 100 and
// an upgrade cost of 50, the mortgage value at level 2 must lie from 1 to 199.
std::string MoneyProblem(const PlaceData& p) {
  const std::string at = Format("place {0} \"{1}\"", p.Index, p.Name);
  if (p.Price <= 0) return at + " has no price";
  if (p.EachUpgradeCost <= 0) return at + " has no upgrade cost";
  for (int l = 0; l < 4; ++l) {
    if (p.Rents[l] <= 0) return Format("{0} has no rent at level {1}", at, l);
    if (l > 0 && p.Rents[l] <= p.Rents[l - 1]) return Format("{0}: the rent at level {1} does not grow", at, l);
    // What a mortgage pays stays below what the place and its levels cost, and grows with them.
    if (p.MortgageValues[l] <= 0 || p.MortgageValues[l] >= p.Price + l * p.EachUpgradeCost)
      return Format("{0}: the mortgage value at level {1} is not below the price paid", at, l);
    // Equal neighbours pass here, whereas rents must strictly rise.
    if (l > 0 && p.MortgageValues[l] < p.MortgageValues[l - 1]) return Format("{0}: the mortgage value falls at level {1}", at, l);
    // The strict gap makes each round of mortgaging and reclaiming at one level cost the owner
    // money, so it cannot be repeated for gain.
    if (p.ReclaimCosts[l] <= p.MortgageValues[l]) return Format("{0}: reclaiming at level {1} costs no more than the mortgage paid", at, l);
  }
  return {};
}

// A tax place may show 0 but not less; corner places get no money check at all.
std::string PlaceProblem(const PlaceData& p, int position) {
  if (p.Index != position) return Format("place {0} says it is at {1}", position, p.Index);
  if (p.Name.empty()) return Format("place {0} has no name", position);
  if (p.OwnerIndex != -1 || p.Level != 0 || p.IsMortgaged)
    return Format("place {0} \"{1}\" does not start unowned, at level 0 and free of mortgage", position, p.Name);
  if (p.IsProperty()) return MoneyProblem(p);
  if (p.Type == PlaceType::TAX && p.Price < 0) return Format("place {0} shows a negative tax", position);
  return {};
}

// Reads ring[0] unchecked, so the ring must already be known to have places.
std::string RingProblem(const PlaceDataStruct& table, BoardType board) {
  const int columns = ElementsInAColumn(board);
  const auto corners = RingLayout(columns, kElementsInARaw).Corners();
  const auto& ring = table.PlaceDataCollection;
  if (ring[0].Type != PlaceType::START) return "place 0 is not the start";
  int jails = 0, lucks = 0, taxes = 0;
  std::set<std::string> services;
  for (const PlaceData& p : ring) {
    const bool corner = std::find(corners.begin(), corners.end(), p.Index) != corners.end();
    // CORNER is refused everywhere, even on a corner. It is also the default type, so a place
    // whose type was left unset is caught here.
    if (corner != p.IsCorner() || p.Type == PlaceType::CORNER)
      return Format("place {0} \"{1}\" ({2}) stands {3} a corner", p.Index, p.Name, ToString(p.Type), corner ? "on" : "off");
    if (p.Type == PlaceType::START && p.Index != 0) return Format("place {0} is a second start", p.Index);
    jails += p.Type == PlaceType::JAIL;
    lucks += p.Type == PlaceType::LUCKCARD;
    taxes += p.Type == PlaceType::TAX;
    if (p.Type == PlaceType::SERVICE) {
      if (!kServiceNames.count(p.Name)) return Format("service {0} \"{1}\" has no icon", p.Index, p.Name);
      if (!services.insert(p.Name).second) return Format("service \"{0}\" stands twice", p.Name);
    }
  }
  if (jails != 1 || lucks != 2) return "the corners are not the start, one jail and two luck-card places";
  if (taxes != 2) return Format("{0} tax places instead of two", taxes);
  // Names outside the set and repeats were refused in the loop, so equal sizes mean that every
  // service is present.
  if (services.size() != kServiceNames.size()) return "the four services are not all on the board";
  return {};
}

// Cities are counted per group in an ordered map, so the walk below meets group numbers in
// ascending order.
std::string GroupProblem(const PlaceDataStruct& table, BoardType board) {
  std::map<int, int> groups;
  for (const PlaceData& p : table.PlaceDataCollection)
    if (p.Type == PlaceType::CITY) ++groups[p.GroupNumber];
  if (groups.empty()) return "the board has no cities";
  int expected = 0, threes = 0;
  for (const auto& [group, cities] : groups) {
    // With groups 0, 1 and 3, the third pass expects 2, finds 3 and reports 2 as skipped.
    if (group != expected++) return Format("group numbers skip {0}", expected - 1);
    if (cities < 2 || cities > 3) return Format("group {0} has {1} cities, not two or three", group, cities);
    threes += cities == 3;
  }
  if (board == BoardType::BIGBOARD && threes == 0) return "the big board has no group of three cities";
  // Numbers are gapless from 0 by now, so this size test gives every group number a valid colour
  // index. Spare colours are allowed.
  if (table.GroupColors.size() < groups.size()) return Format("{0} groups but {1} group colours", groups.size(), table.GroupColors.size());
  return {};
}

}  // namespace

// Any value other than BIGBOARD, NULL_ included, gets the mini board's 6.
int ElementsInAColumn(BoardType board) { return board == BoardType::BIGBOARD ? 8 : 6; }

std::string TableProblem(const PlaceDataStruct& table, BoardType board) {
  const int length = RingLayout(ElementsInAColumn(board), kElementsInARaw).TotalIndexes();
  const auto& ring = table.PlaceDataCollection;
  if (static_cast<int>(ring.size()) != length) return Format("{0} places, not {1}", ring.size(), length);
  for (int i = 0; i < length; ++i)
    if (std::string problem = PlaceProblem(ring[i], i); !problem.empty()) return problem;
  if (std::string problem = RingProblem(table, board); !problem.empty()) return problem;
  if (std::string problem = GroupProblem(table, board); !problem.empty()) return problem;
  // A tax never exceeds the payer's worth, so a tax shortfall can always be raised.
  if (table.TaxAmountPercent < 0 || table.TaxAmountPercent > 100) return "the tax is not a percentage from 0 to 100";
  if (table.BoardRoundCompletionRewardAmount < 0) return "the start salary is negative";
  if (table.FineForJail <= 0) return "the jail fine is not above 0";
  return {};
}

}  // namespace PropertyTrading
