/*
 * Turns a board's JSON text into the table the game plays on, or refuses it with a reason. The
 * text is first read into plain records whose defaults reveal what was left out, then converted
 * field by field into the game's types, and last checked as a whole against the chosen board. Each
 * step stops at the first problem and passes its message up through an optional error string. A
 * caller gets a complete table or none.
 */
#include "SubGames/property_trading/board_tables.h"

#include <map>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/platform/json_record.h"
#include "engine/platform/resources.h"

namespace PropertyTrading {

namespace {

// The places' fields as written; untouched ones (owner, level, mortgage) may be left out.
struct PlaceRecord {
  std::string Name;
  // Stays -1 when the table gives no index, as 0 could be a real one.
  int Index = -1;
  std::string Type;
  int Price = 0;
  int GroupNumber = 0;
  int Level = 0;
  int OwnerIndex = -1;
  int EachUpgradeCost = 0;
  // Vectors, not the fixed arrays of the game's type, so a missing list and one of the wrong
  // length can be told apart later.
  std::vector<int> MortgageValues, ReclaimCosts, Rents;
  bool IsMortgaged = false;
  QUOR_FIELDS(Name, Index, Type, Price, GroupNumber, Level, OwnerIndex, EachUpgradeCost, MortgageValues, ReclaimCosts, Rents,
              IsMortgaged)
};

struct TableRecord {
  std::vector<PlaceRecord> PlaceDataCollection;
  // The three amounts start at -1 so that a missing one is noticed; a written 0 is accepted.
  int TaxAmountPercent = -1;
  int BoardRoundCompletionRewardAmount = -1;
  int FineForJail = -1;
  std::string ServiceColor, TaxColor, OtherPlaceColor;
  std::vector<std::string> GroupColors;
  QUOR_FIELDS(PlaceDataCollection, TaxAmountPercent, BoardRoundCompletionRewardAmount, FineForJail, ServiceColor, TaxColor,
              OtherPlaceColor, GroupColors)
};

// The spellings must match exactly, capitals included; another word makes the whole table refused.
const std::map<std::string, PlaceType> kTypes = {
    {"CORNER", PlaceType::CORNER}, {"SERVICE", PlaceType::SERVICE}, {"TAX", PlaceType::TAX},
    {"CITY", PlaceType::CITY},     {"START", PlaceType::START},     {"LUCKCARD", PlaceType::LUCKCARD},
    {"JAIL", PlaceType::JAIL}};

// Returns false so that a check can report and leave in one statement. The error pointer may be
// null when the caller doesn't want the reason.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// Writes to the output only when the text parses; `what` names the colour in the message.
bool Colour(const std::string& text, const std::string& what, engine::Color& out, std::string* error) {
  const auto c = engine::Color::ParseHex(text);
  if (!c) return Fail(error, engine::Format("{0} \"{1}\" is not #RRGGBB", what, text));
  out = *c;
  return true;
}

bool Levels(const std::vector<int>& values, const char* what, const PlaceRecord& r, std::array<int, 4>& out,
            std::string* error) {
  // A list left out is allowed and keeps the output's defaults, as for places that have no rents.
  if (values.empty()) return true;
  // A list that is given needs one value for each of the four levels: three rents are refused with
  // "has 3 rents, not 4".
  if (values.size() != out.size())
    return Fail(error, engine::Format("place {0} \"{1}\" has {2} {3}, not 4", r.Index, r.Name, values.size(), what));
  std::copy(values.begin(), values.end(), out.begin());
  return true;
}

// Fills the output as it goes, so after a failure it may be half filled and must be thrown away,
// as ParseBoardTable does.
bool Fill(const TableRecord& r, PlaceDataStruct& out, std::string* error) {
  if (r.TaxAmountPercent < 0 || r.BoardRoundCompletionRewardAmount < 0 || r.FineForJail < 0)
    return Fail(error, "the tax percentage, the start salary or the jail fine is missing");
  out.TaxAmountPercent = r.TaxAmountPercent;
  out.BoardRoundCompletionRewardAmount = r.BoardRoundCompletionRewardAmount;
  out.FineForJail = r.FineForJail;
  if (!Colour(r.ServiceColor, "the service colour", out.ServiceColor, error) ||
      !Colour(r.TaxColor, "the tax colour", out.TaxColor, error) ||
      !Colour(r.OtherPlaceColor, "the corner colour", out.OtherPlaceColor, error))
    return false;
  for (const std::string& text : r.GroupColors) {
    engine::Color c;
    if (!Colour(text, "a group colour", c, error)) return false;
    out.GroupColors.push_back(c);
  }
  // Places keep the order of the JSON list; they aren't sorted by Index here.
  for (const PlaceRecord& p : r.PlaceDataCollection) {
    PlaceData place;
    const auto type = kTypes.find(p.Type);
    if (type == kTypes.end()) return Fail(error, engine::Format("place {0} \"{1}\" is of no kind \"{2}\"", p.Index, p.Name, p.Type));
    place.Type = type->second;
    place.Name = p.Name;
    place.Index = p.Index;
    place.Price = p.Price;
    place.GroupNumber = p.GroupNumber;
    place.Level = p.Level;
    place.OwnerIndex = p.OwnerIndex;
    place.EachUpgradeCost = p.EachUpgradeCost;
    place.IsMortgaged = p.IsMortgaged;
    if (!Levels(p.MortgageValues, "mortgage values", p, place.MortgageValues, error) ||
        !Levels(p.ReclaimCosts, "reclaim costs", p, place.ReclaimCosts, error) ||
        !Levels(p.Rents, "rents", p, place.Rents, error))
      return false;
    out.PlaceDataCollection.push_back(std::move(place));
  }
  return true;
}

}  // namespace

std::optional<PlaceDataStruct> ParseBoardTable(std::string_view json, BoardType board, std::string* error) {
  TableRecord record;
  if (!engine::FromJson(json, record)) {
    Fail(error, "not a JSON object");
    return std::nullopt;
  }
  PlaceDataStruct table;
  if (!Fill(record, table, error)) return std::nullopt;
  // Runs only on a fully converted table; an empty string means that no problem was found.
  if (std::string problem = TableProblem(table, board); !problem.empty()) {
    Fail(error, std::move(problem));
    return std::nullopt;
  }
  return table;
}

// Logs the reason for a failure itself, so callers only have to handle the empty result.
// ParseBoardTable merely hands its reason back.
std::optional<PlaceDataStruct> LoadBoardTable(BoardType board) {
  // Any board type other than BIGBOARD loads the mini table.
  const char* path = board == BoardType::BIGBOARD ? kBigBoardTable : kMiniBoardTable;
  const auto text = engine::Resources::LoadText(path);
  if (!text) {
    engine::Log::Error(engine::Format("Board table \"{0}\" is missing", path));
    return std::nullopt;
  }
  std::string error;
  auto table = ParseBoardTable(*text, board, &error);
  if (!table) engine::Log::Error(engine::Format("Board table \"{0}\" is refused: {1}", path, error));
  return table;
}

}  // namespace PropertyTrading
