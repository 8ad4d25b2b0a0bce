// The local player's action phase as the rules see it: which actions the panel offers, which
// places each applies to, what raising money may use; and a trade with a computer seat from the
// request to the hand-over of the places.
#include <gtest/gtest.h>

#include "SubGames/property_trading/core/action_rules.h"
#include "SubGames/property_trading/core/tests/property_test_util.h"

namespace {

using namespace property_test;

// The local player holds group 0 whole with a hotel on 1, one city of group 1 (the partner the
// other), group 2 whole with 9 mortgaged, group 4 whole at levels 3 and 1, a service with a star
// and a mortgaged one; seat 1 holds 13 and the service 20.
void Holdings(Game& g) {
  g.Own(1, 0, 2);
  g.Own(2, 0);
  g.Own(4, 0);
  g.Own(5, 1);
  g.Own(9, 0, 0, true);
  g.Own(10, 0);
  g.Own(17, 0, 3);
  g.Own(18, 0, 1);
  g.Own(8, 0, 1);
  g.Own(11, 0, 0, true);
  g.Own(13, 1);
  g.Own(20, 1);
}

TEST(PropertyTradingActions, WhichPlacesEachActionAppliesTo) {
  Game g;
  Holdings(g);
  struct Case {
    ActionType action;
    std::vector<int> places;
  };
  const std::vector<Case> cases = {
      {ActionType::SELL, {1, 17, 18}},
      // A hotel-free group's unmortgaged city at level 0, or an unmortgaged service.
      {ActionType::MORTGAGE, {4, 8, 10}},
      // A whole group of its own with nothing mortgaged, each city up to level 3.
      {ActionType::BUILD, {1, 2, 18}},
      {ActionType::RECLAIM, {9, 11}},
      // With seat 1: services and hotel-free groups' cities of either side.
      {ActionType::TRADE, {4, 5, 8, 9, 10, 11, 13, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.action));
    EXPECT_EQ(ActionPlaces(g.match, c.action, 0, 1), c.places);
  }
  EXPECT_EQ(ActionPlaces(g.match, ActionType::TRADE, 0, 2), (std::vector<int>{4, 8, 9, 10, 11}));
}

TEST(PropertyTradingActions, WhatTheActionPanelOffers) {
  struct Case {
    const char* what;
    std::function<void(Game&)> setUp;
    ActionFlags flags;
  };
  const std::vector<Case> cases = {
      {"nothing owned", [](Game&) {}, {}},
      {"a service of another seat makes trade possible", [](Game& g) { g.Own(23, 2); }, {.trade = true}},
      {"only a mortgaged city: reclaim, and trade in its hotel-free group",
       [](Game& g) { g.Own(9, 0, 0, true); }, {.reclaim = true, .trade = true}},
      {"a mortgaged city of a group with a hotel elsewhere",
       [](Game& g) {
         g.Own(4, 0, 0, true);
         g.Own(5, 1, 1);
       },
       {.reclaim = true}},
      {"a whole group without hotels", [](Game& g) {
         g.Own(1, 0);
         g.Own(2, 0);
       }, {.mortgage = true, .build = true, .trade = true}},
      {"a whole group at the top", [](Game& g) {
         g.Own(1, 0, 3);
         g.Own(2, 0, 3);
       }, {.sell = true}},
      {"a whole group with a city mortgaged", [](Game& g) {
         g.Own(1, 0);
         g.Own(2, 0, 0, true);
       }, {.mortgage = true, .reclaim = true, .trade = true}},
      {"after a trade request this turn", [](Game& g) {
         g.Own(23, 0);
         g.seat(0).AbleToTrade = false;
       }, {.mortgage = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    c.setUp(g);
    const ActionFlags f = AvailableActions(g.match, 0);
    EXPECT_EQ(f.sell, c.flags.sell);
    EXPECT_EQ(f.mortgage, c.flags.mortgage);
    EXPECT_EQ(f.build, c.flags.build);
    EXPECT_EQ(f.reclaim, c.flags.reclaim);
    EXPECT_EQ(f.trade, c.flags.trade);
  }
}

TEST(PropertyTradingActions, RaisingMoneyOffersSellingAndMortgagingButNotThePlaceItIsFor) {
  struct Case {
    const char* what;
    std::vector<std::array<int, 3>> owned;  // place, level, mortgaged
    bool sell, mortgage;
    std::vector<int> mortgageable;
  };
  // Money is raised for an upgrade of the service 23.
  const std::vector<Case> cases = {
      {"only the service being upgraded", {{23, 0, 0}}, false, false, {}},
      {"and another service", {{23, 0, 0}, {8, 0, 0}}, false, true, {8}},
      {"and a hotel-free city", {{23, 0, 0}, {4, 0, 0}}, false, true, {4}},
      {"and only a mortgaged city", {{23, 0, 0}, {4, 0, 1}}, false, false, {}},
      {"and a hotel", {{23, 0, 0}, {1, 2, 0}, {2, 0, 0}}, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    for (auto [place, level, mortgaged] : c.owned) g.Own(place, 0, level, mortgaged != 0);
    g.match.ManageMoney(0, 23, 50);
    const ActionFlags f = RaisingActions(g.match, 0, g.match.WorkingIndex);
    EXPECT_EQ(f.sell, c.sell);
    EXPECT_EQ(f.mortgage, c.mortgage);
    EXPECT_EQ(ActionPlaces(g.match, ActionType::MORTGAGE, 0, -1), c.mortgageable);
  }
}

TEST(PropertyTradingActions, PartnersWithNothingToTradeOrOutOfTheMatchCannotBeAsked) {
  Game g;
  EXPECT_FALSE(PartnerUsable(g.match, 0, 1));
  g.Own(13, 1);
  EXPECT_TRUE(PartnerUsable(g.match, 0, 1));
  EXPECT_FALSE(PartnerUsable(g.match, 0, 2));
  g.Own(23, 0);
  EXPECT_TRUE(PartnerUsable(g.match, 0, 2));
  g.seat(2).IsActive = false;
  EXPECT_FALSE(PartnerUsable(g.match, 0, 2));
  // A city of a group with a hotel is nothing to trade.
  Game h;
  h.Own(1, 1, 1);
  h.Own(2, 1);
  EXPECT_FALSE(PartnerUsable(h.match, 0, 1));
}

// ---- Trade

struct TradeCase {
  const char* what;
  int give, take;  // the local player's money and the partner's
  std::vector<int> places;
  bool accepted;
  std::array<int, 2> cashChange;  // seats 0 and 1
  std::vector<int> owners;        // of the places afterwards
};

TEST(PropertyTradingTrade, TheRequestIsAnsweredThenTheMoneyMovesThenThePlaces) {
  const std::vector<TradeCase> cases = {
      {"a city of 200 for 300", 300, 0, {17}, true, {-300, 300}, {0}},
      {"a city of 200 for 290", 290, 0, {17}, false, {0, 0}, {1}},
      {"50 against 30 with two cities: the difference moves", 50, 30, {1, 2}, true, {-20, 20}, {1, 1}},
      {"equal amounts: no coins", 40, 40, {17, 1, 2}, false, {0, 0}, {1, 0, 0}},
      {"equal amounts, accepted", 200, 200, {1, 2}, true, {0, 0}, {1, 1}},
  };
  for (const TradeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    g.Own(17, 1);
    g.Own(1, 0);
    g.Own(2, 0);
    g.match.ActionCanBePerformed(0);
    g.match.PauseActionPhase();
    g.view.notices.clear();
    g.view.ops.clear();
    g.match.SendTradeRequest(1, c.give, c.take, c.places);
    EXPECT_FALSE(g.seat(0).AbleToTrade);
    EXPECT_EQ(g.view.notices, std::vector<std::string>{"Trade request has sent"});
    EXPECT_EQ(g.view.ops, std::vector<std::string>{"wait 2.0"});
    g.view.RunUntil([&] { return g.match.LocalPlayerInActionMood; });
    EXPECT_EQ(g.view.notices.back(), c.accepted ? "request accepted" : "Anna has declined your request");
    EXPECT_EQ(g.seat(0).CurrentMoney - 750, c.cashChange[0]);
    EXPECT_EQ(g.seat(1).CurrentMoney - 750, c.cashChange[1]);
    for (size_t k = 0; k < c.places.size(); ++k) EXPECT_EQ(g.place(c.places[k]).OwnerIndex, c.owners[k]) << c.places[k];
    // The money before the places, and the trade not offered again this turn.
    std::vector<std::string> moves;
    for (const std::string& op : g.view.ops)
      if (op.rfind("pay", 0) == 0 || op.rfind("trade", 0) == 0) moves.push_back(op);
    if (c.accepted && c.give != c.take) {
      EXPECT_EQ(moves.front(), "pay " + std::to_string(std::abs(c.give - c.take)));
    }
    if (c.accepted && c.give == c.take) {
      EXPECT_EQ(moves.front().rfind("trade", 0), 0u);
    }
    EXPECT_EQ(std::count(g.view.panels.begin(), g.view.panels.end(), "Completion on"), 1);
    EXPECT_FALSE(AvailableActions(g.match, 0).trade);
  }
}

TEST(PropertyTradingTrade, ATradedPlaceKeepsItsMortgageAndTheCountersAndTagsFollowItsNewOwner) {
  Game g;
  g.Own(17, 1, 0, true);
  g.Own(18, 0);
  g.Own(23, 1);
  g.seat(1).inJail = true;
  g.seat(1).NumberOfTurnsNeedToSkip = 2;
  g.match.UpdateRents(1, 0, nullptr);
  g.match.ActionCanBePerformed(0);
  g.match.PauseActionPhase();
  // 17 is worth 200 - 115 to seat 1, the service 150: 235 and 100 more.
  g.match.SendTradeRequest(1, 335, 0, {17, 23});
  g.view.RunUntil([&] { return g.match.LocalPlayerInActionMood; });
  ASSERT_EQ(g.place(17).OwnerIndex, 0);
  EXPECT_TRUE(g.place(17).IsMortgaged);
  EXPECT_EQ(g.board.NumberOfMortgagedCityInGroupForPlayer[0][4], 1);
  EXPECT_EQ(g.board.NumberOfMortgagedCityInGroupForPlayer[1][4], 0);
  EXPECT_EQ(g.board.NumberOfCityDidNotBuyOfGroup[0][4], 0);
  // The whole group doubles 18's rent; the service bought from a jailed seat charges its rent.
  EXPECT_EQ(g.view.rentTags[18], 2 * g.place(18).Rents[0]);
  EXPECT_EQ(g.view.rentTags[23], g.place(23).Rents[0]);
  EXPECT_EQ(g.match.CurrentRent[23], g.place(23).Rents[0]);
}

}  // namespace
