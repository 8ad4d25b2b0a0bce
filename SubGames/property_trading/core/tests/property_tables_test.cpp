// The authored boards and the rules a table must meet: the ring's length and corners, the tax
// and luck-card places, the services, the colour groups and money values that keep a match sound.
#include <gtest/gtest.h>

#include <functional>

#include "SubGames/property_trading/core/board_layout.h"
#include "SubGames/property_trading/core/tests/property_test_util.h"
#include "engine/platform/json_record.h"
#include "engine/platform/resources.h"

namespace {

using namespace property_test;

// Checks the board data from three sides: the authored tables load with the expected layout,
// damaged copies are refused for the right reason, and playing on a table does not change it. The
// refusals start from the authored JSON text, alter one copy per case and send it back through
// ParseBoardTable as text. That makes the cases depend on the authored values: which place is a
// corner, which cities share a group and what place 4 costs.
TEST(PropertyTradingTables, BothAuthoredBoardsLoadWithTheirCornersTaxesAndGroups) {
  struct Case {
    BoardType board;
    int places;
    std::array<int, 4> corners;
    int groups;
  };
  for (const Case& c : {Case{BoardType::BIGBOARD, 24, {0, 7, 12, 19}, 6}, Case{BoardType::SMALLBOARD, 20, {0, 5, 10, 15}, 5}}) {
    SCOPED_TRACE(ToString(c.board));
    const auto table = LoadBoardTable(c.board);
    ASSERT_TRUE(table);
    // Fatal on purpose, because the corner indexes below are read without a bounds check.
    ASSERT_EQ(static_cast<int>(table->PlaceDataCollection.size()), c.places);
    std::vector<PlaceType> corners;
    for (int i : c.corners) corners.push_back(table->PlaceDataCollection[i].Type);
    EXPECT_EQ(corners[0], PlaceType::START);
    EXPECT_EQ(std::count(corners.begin(), corners.end(), PlaceType::JAIL), 1);
    // With the start, one jail and two luck cards fill all four corners, so no other type can
    // stand there.
    EXPECT_EQ(std::count(corners.begin(), corners.end(), PlaceType::LUCKCARD), 2);
    BoardModel model;
    model.InitializeBoardData(*table, 3);
    EXPECT_EQ(model.GroupCount(), c.groups);
    EXPECT_EQ(model.IndexesOf(PlaceType::TAX).size(), 2u);
    EXPECT_EQ(model.IndexesOf(PlaceType::SERVICE).size(), 4u);
  }
}

// Each breakage of the big board's table, with the words its refusal gives.
TEST(PropertyTradingTables, BrokenTablesAreRefusedWithTheirReason) {
  const auto text = engine::Resources::LoadText(kBigBoardTable);
  ASSERT_TRUE(text);
  using Json = engine::Json;
  const Json good = Json::parse(*text);
  struct Case {
    const char* what;
    std::function<void(Json&)> breakIt;
    const char* reason;
  };
  // Returns a reference into the table, so the cases edit the copy they are given. The cases
  // capture this helper by reference, so it has to outlive them.
  auto at = [](Json& t, int i) -> Json& { return t["PlaceDataCollection"][i]; };
  // Each case aims at one rule and keeps others satisfied where it can. Swapping the types of
  // places 0 and 12 keeps the number of starts and jails right, so only the start's position is
  // wrong. The city copied to 19 gets its Index corrected, or it would still say it is at 1.
  const std::vector<Case> cases = {
      {"a place missing", [](Json& t) { t["PlaceDataCollection"].erase(23); }, "23 places, not 24"},
      {"an index out of place", [&](Json& t) { at(t, 5)["Index"] = 6; }, "place 5 says it is at 6"},
      {"no start at 0", [&](Json& t) { std::swap(at(t, 0)["Type"], at(t, 12)["Type"]); }, "place 0 is not the start"},
      {"a tax on a corner", [&](Json& t) { at(t, 7)["Type"] = "TAX"; }, "stands on a corner"},
      {"a city on a corner", [&](Json& t) { at(t, 19) = at(t, 1); at(t, 19)["Index"] = 19; }, "stands on a corner"},
      {"a luck card off the corners", [&](Json& t) { at(t, 3)["Type"] = "LUCKCARD"; }, "stands off a corner"},
      {"two jails", [&](Json& t) { at(t, 7)["Type"] = "JAIL"; }, "one jail and two luck-card places"},
      {"a third tax", [&](Json& t) { at(t, 1)["Type"] = "TAX"; }, "3 tax places instead of two"},
      {"an unknown service", [&](Json& t) { at(t, 8)["Name"] = "FERRY"; }, "has no icon"},
      {"a service twice", [&](Json& t) { at(t, 8)["Name"] = "AIRWAYS"; }, "stands twice"},
      {"a gap in the groups", [&](Json& t) { at(t, 1)["GroupNumber"] = 7; at(t, 2)["GroupNumber"] = 7; }, "group numbers skip"},
      {"a lone city", [&](Json& t) { at(t, 1)["GroupNumber"] = 1; }, "cities, not two or three"},
      {"no group of three",
       [&](Json& t) {
         // The board has 14 cities in six groups, so two groups hold three. Taking one city from
         // each of those makes a seventh group, leaving seven pairs.
         at(t, 6)["GroupNumber"] = 6;
         at(t, 15)["GroupNumber"] = 6;
         // The new group needs a seventh colour, or the table would also break the rule that
         // groups and colours match in number.
         t["GroupColors"].push_back("#FFFFFF");
       },
       "no group of three cities"},
      {"a group without colour", [](Json& t) { t["GroupColors"].erase(5); }, "6 groups but 5 group colours"},
      {"a bad colour", [](Json& t) { t["TaxColor"] = "brown"; }, "is not #RRGGBB"},
      {"an owned place", [&](Json& t) { at(t, 4)["OwnerIndex"] = 1; }, "does not start unowned"},
      {"a mortgaged place", [&](Json& t) { at(t, 4)["IsMortgaged"] = true; }, "does not start unowned"},
      {"three rents", [&](Json& t) { at(t, 4)["Rents"].erase(3); }, "has 3 rents, not 4"},
      {"a rent that falls", [&](Json& t) { at(t, 4)["Rents"][2] = 5; }, "the rent at level 2 does not grow"},
      {"a mortgage above the price", [&](Json& t) { at(t, 4)["MortgageValues"][0] = 90; }, "mortgage value at level 0 is not below"},
      {"a reclaim no dearer than the mortgage", [&](Json& t) { at(t, 4)["ReclaimCosts"][0] = 45; }, "costs no more than the mortgage"},
      {"a free city", [&](Json& t) { at(t, 4)["Price"] = 0; }, "has no price"},
      {"a tax above the worth", [](Json& t) { t["TaxAmountPercent"] = 101; }, "not a percentage"},
      {"no jail fine", [](Json& t) { t["FineForJail"] = 0; }, "the jail fine is not above 0"},
      {"an unknown kind", [&](Json& t) { at(t, 4)["Type"] = "PARK"; }, "is of no kind \"PARK\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy each time, so that one case's damage cannot cause the refusal expected of the
    // next.
    Json broken = good;
    c.breakIt(broken);
    std::string error;
    EXPECT_FALSE(ParseBoardTable(broken.dump(), BoardType::BIGBOARD, &error));
    // Looks for the words anywhere in the message, since a message may also name the place
    // concerned.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::string error;
  // The unaltered table must pass the same dump and parse, which shows that the refusals above
  // come from the edits and not from the round trip.
  EXPECT_TRUE(ParseBoardTable(good.dump(), BoardType::BIGBOARD, &error)) << error;
  EXPECT_FALSE(ParseBoardTable("[1, 2]", BoardType::BIGBOARD, &error));
  EXPECT_EQ(error, "not a JSON object");
  // The big board's table is not a mini board.
  EXPECT_FALSE(ParseBoardTable(good.dump(), BoardType::SMALLBOARD, &error));
  EXPECT_EQ(error, "24 places, not 20");
}

TEST(PropertyTradingTables, ItsMatchStartCopyLeavesTheTableUntouched) {
  BoardModel model;
  model.InitializeBoardData(Table(BoardType::SMALLBOARD), 2);
  model.ChangeOwner(1, 0);
  model.ChangeLevel(1, 2);
  // Table hands out one static table shared by the tests in this program, so an owner written
  // through to it would leak into later matches.
  EXPECT_EQ(Table(BoardType::SMALLBOARD).PlaceDataCollection[1].OwnerIndex, -1);
  // Starting again on the same model must also clear the owner 0 and level 2 set above.
  model.InitializeBoardData(Table(BoardType::SMALLBOARD), 2);
  EXPECT_EQ(model.Place(1).OwnerIndex, -1);
  EXPECT_EQ(model.Place(1).Level, 0);
}

}  // namespace
