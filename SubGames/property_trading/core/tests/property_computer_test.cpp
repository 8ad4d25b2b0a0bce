// The computer player's rules: the budget that keeps two jail fines in cash, the purchase and
// upgrade answers with the group test, the trade answer, the build walks and the order of the
// action-phase plan; and its timers, which never end its plan nor hand the local seat to auto-play.
#include <gtest/gtest.h>

#include "SubGames/property_trading/core/tests/property_test_util.h"

namespace {

using namespace property_test;

// The big board: groups 0 (1, 2), 1 (4, 5, 6), 2 (9, 10), 3 (13, 14, 15), 4 (17, 18), 5 (21, 22);
// the services 8, 11, 20 and 23. The jail fine is 50.
struct Owned {
  int place, owner, level = 0;
  bool mortgaged = false;
};

void Give(Game& g, const std::vector<Owned>& places) {
  for (const Owned& o : places) g.Own(o.place, o.owner, o.level, o.mortgaged);
}

TEST(PropertyTradingComputer, WithAFineOf50And120InCashTheBudgetIs20) {
  for (auto [cost, taken] : {std::pair{25, false}, std::pair{20, true}}) {
    SCOPED_TRACE(cost);
    Game g;
    g.seat(1).CurrentMoney = 120;
    g.Own(9, 1, 0, true);
    g.place(9).ReclaimCosts[0] = cost;
    EXPECT_EQ(AI::MoneyForAction(g.match, 1), 20);
    g.match.CurrentTurnForPlayerNumber = 1;
    g.match.PushTask([] {});  // where the reclaim hands over to
    AI::PerformAction(g.match, 1, ActionType::RECLAIM, false);
    g.view.Run();
    EXPECT_EQ(!g.place(9).IsMortgaged, taken);
    EXPECT_EQ(g.seat(1).CurrentMoney, taken ? 100 : 120);
  }
}

TEST(PropertyTradingComputer, BelowTwiceTheFinePlusOneItGoesStraightToTheEndOfItsTurn) {
  Game g;
  g.match.CurrentTurnForPlayerNumber = 1;
  g.seat(1).CurrentMoney = 100;
  Give(g, {{9, 1, 0, true}, {1, 1}, {2, 1}});
  g.place(9).ReclaimCosts[0] = 1;
  g.match.ActionCanBePerformed(1);
  ASSERT_TRUE(g.RunToNextSeat());
  EXPECT_TRUE(g.view.transfers.empty());
  EXPECT_TRUE(g.place(9).IsMortgaged);
  EXPECT_EQ(g.place(1).Level, 0);
}

TEST(PropertyTradingComputer, ItBuysACityAtOnceWithMoreThanThreeTimesItsPriceElseByTheGroupTestAndItsWorth) {
  struct Case {
    const char* what;
    int cash;
    std::vector<Owned> owned;
    bool buys;
  };
  // Seat 1 on Amberlyn (6, priced 100) of the group of three 4, 5, 6.
  const std::vector<Case> cases = {
      {"more than three times the price", 301, {{4, 0}, {5, 2}}, true},
      {"three times, the group unowned", 300, {}, true},
      {"three times, two seats in the group", 300, {{4, 0}, {5, 2}}, false},
      {"three times, one seat in the group", 300, {{4, 2}, {5, 2}}, true},
      {"short, but worth it with a city", 90, {{13, 1}}, true},
      {"short and worth less", 90, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    g.seat(1).CurrentMoney = c.cash;
    Give(g, c.owned);
    EXPECT_EQ(g.seats.PayForBuyingCity(g.match, 1, 6), c.buys);
  }
}

TEST(PropertyTradingComputer, TheGroupTestCountsTheSeatsOwningCitiesOfAGroupOfThreeWhileThreeSeatsPlay) {
  struct Case {
    const char* what;
    BoardType board;
    int players, bankrupt;
    std::vector<Owned> owned;
    int place;
    bool passes;
  };
  const std::vector<Case> cases = {
      {"two owners", BoardType::BIGBOARD, 3, 0, {{4, 1}, {5, 2}}, 6, false},
      {"one owner", BoardType::BIGBOARD, 3, 0, {{4, 1}, {5, 1}}, 6, true},
      {"the asking seat and another", BoardType::BIGBOARD, 3, 0, {{4, 0}, {5, 1}}, 6, false},
      {"two owners, one seat out", BoardType::BIGBOARD, 3, 1, {{4, 1}, {5, 2}}, 6, true},
      {"two seats in the match", BoardType::BIGBOARD, 2, 0, {{4, 0}, {5, 1}}, 6, true},
      {"a group of two", BoardType::BIGBOARD, 3, 0, {{9, 2}}, 10, true},
      {"the mini board", BoardType::SMALLBOARD, 3, 0, {{1, 0}}, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g(c.board, c.players);
    g.match.NumberOfBankruptPlayer = c.bankrupt;
    Give(g, c.owned);
    EXPECT_EQ(g.match.LessThanTwoOwner(c.place), c.passes);
  }
  // On the mini board a seat buys when its worth covers the price, whoever holds the group.
  Game mini(BoardType::SMALLBOARD, 3);
  mini.Own(1, 0);
  mini.seat(1).CurrentMoney = 100;
  EXPECT_TRUE(mini.seats.PayForBuyingCity(mini.match, 1, 2));
}

TEST(PropertyTradingComputer, ServicesAreBoughtAndUpgradedByWhatRaisingCouldPayTheServiceLeftOut) {
  struct Case {
    const char* what;
    int cash;
    std::vector<Owned> owned;
    bool buys, upgrades;
  };
  // Service 23: priced 150, a star 80, reclaimed at 85.
  const std::vector<Case> cases = {
      {"worth below the price", 100, {{1, 1}}, false, true},
      {"worth covers the price", 100, {{13, 1}}, true, true},
      {"cash just short of a star", 79, {}, false, false},
      {"cash for a star", 80, {}, false, true},
      {"a star and the reclaim", 165, {{23, 1, 0, true}}, true, true},
      {"a star but not the reclaim", 164, {{23, 1, 0, true}}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    g.seat(1).CurrentMoney = c.cash;
    Give(g, c.owned);
    if (g.place(23).OwnerIndex < 0) {
      EXPECT_EQ(g.seats.PayForBuyingService(g.match, 1, 23), c.buys);
      g.Own(23, 1);
    }
    EXPECT_EQ(g.seats.PayForUpgradingService(g.match, 1, 23), c.upgrades);
  }
  Game g;
  g.seat(1).CurrentMoney = 50;
  EXPECT_TRUE(g.seats.RequestToPayForBell(g.match, 1, 50));
  g.seat(1).CurrentMoney = 49;
  EXPECT_FALSE(g.seats.RequestToPayForBell(g.match, 1, 50));
}

TEST(PropertyTradingComputer, ATradeWorthAtLeast100ToTheAskedSeatIsTaken) {
  struct Case {
    const char* what;
    std::vector<Owned> owned;
    int take, give;
    std::vector<int> places;
    bool accepts;
  };
  // Seat 1 is asked; `take` is what the local player pays it, `give` what it pays.
  const std::vector<Case> cases = {
      {"its city of 200 for 300", {{17, 1}}, 300, 0, {17}, true},
      {"its city of 200 for 290", {{17, 1}}, 290, 0, {17}, false},
      {"worth exactly 100", {}, 150, 50, {}, true},
      {"worth 99", {}, 149, 50, {}, false},
      {"its mortgaged city counts its reclaim off", {{17, 1, 0, true}}, 185, 0, {17}, true},
      {"its mortgaged city for one less", {{17, 1, 0, true}}, 184, 0, {17}, false},
      {"a city it receives counts for it", {{1, 0}, {2, 0}}, 0, 20, {1, 2}, true},
      {"its service counts its stars", {{23, 1, 2}}, 410, 0, {23}, true},
      {"its service for less than its stars", {{23, 1, 2}}, 409, 0, {23}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    Give(g, c.owned);
    EXPECT_EQ(g.seats.TradeRequest(g.match, 1, 0, c.take, c.give, c.places), c.accepts);
  }
}

TEST(PropertyTradingComputer, BuildWalksRaiseEveryCandidateToALevelBeforeAnyGoesHigher) {
  struct Case {
    const char* what;
    std::vector<Owned> owned;
    int budget;
    std::map<int, int> levels;  // planned, by place
    int first;
  };
  // Group 1: 4 and 5 cost 55 a level, 6 costs 60.
  const std::vector<Case> cases = {
      {"0, 0, 0: all to 1", {{4, 1}, {5, 1}, {6, 1}}, 170, {{4, 1}, {5, 1}, {6, 1}}, 4},
      {"0, 0, 0: to 1 and no further for 30 more", {{4, 1}, {5, 1}, {6, 1}}, 200, {{4, 1}, {5, 1}, {6, 1}}, 4},
      {"0, 0, 0: one to 2 for 60 more", {{4, 1}, {5, 1}, {6, 1}}, 230, {{4, 2}, {5, 1}, {6, 1}}, 4},
      {"0, 0, 0: the dearest skipped, the walk to 2 goes on", {{4, 1}, {5, 1}, {6, 1}}, 169, {{4, 2}, {5, 1}, {6, 0}}, 4},
      {"1, 0, 0: nothing to 1, then all to 2", {{4, 1, 1}, {5, 1}, {6, 1}}, 300, {{4, 2}, {5, 2}, {6, 2}}, 4},
      {"1, 0, 0: to 2 as far as the budget goes", {{4, 1, 1}, {5, 1}, {6, 1}}, 200, {{4, 2}, {5, 2}, {6, 0}}, 4},
      {"a mortgaged city blocks its group", {{9, 1}, {10, 1, 0, true}}, 1000, {}, -1},
      {"a group not whole", {{9, 1}, {10, 2}}, 1000, {}, -1},
      {"a city at the top stays", {{17, 1, 3}, {18, 1, 2}}, 1000, {{18, 3}}, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    Give(g, c.owned);
    const AI::Build plan = AI::BuildPlan(g.match, 1, c.budget);
    std::map<int, int> planned;
    for (const AI::Candidate& k : plan.candidates) planned[k.place] = k.planned;
    EXPECT_EQ(planned, c.levels);
    EXPECT_EQ(plan.first, c.first);
    EXPECT_LE(plan.spent, c.budget);
  }
  // 1, 0, 0 to 2 with enough: 55 for the first, 110 and 120 for the others at 0, then level 3
  // from the top candidate on.
  Game g;
  Give(g, {{4, 1, 1}, {5, 1}, {6, 1}});
  EXPECT_EQ(AI::BuildPlan(g.match, 1, 285).spent, 55 + 110 + 120);
}

// The plan as it runs: the mortgaged services with stars are reclaimed, then hotels are built,
// then every other mortgaged place is reclaimed, and the turn ends; each step pays once.
TEST(PropertyTradingComputer, ItsActionPhaseReclaimsStarredServicesThenBuildsThenReclaimsTheRestThenEnds) {
  Game g;
  g.match.CurrentTurnForPlayerNumber = 1;
  g.seat(1).CurrentMoney = 2000;
  Give(g, {{8, 1, 1, true}, {11, 1, 0, true}, {1, 1}, {2, 1}, {13, 1, 0, true}});
  g.view.ops.clear();
  g.match.ActionCanBePerformed(1);
  ASSERT_TRUE(g.RunToNextSeat());
  std::vector<std::string> steps;
  for (const std::string& op : g.view.ops)
    if (op.rfind("wait", 0) != 0) steps.push_back(op);
  EXPECT_EQ(steps, (std::vector<std::string>{"pay 130", "mortgage 8 off",                    // the starred service
                                             "pay 210", "hotel 1 3", "hotel 2 3",            // group 0 to the top
                                             "mortgage 13 off", "pay 175", "mortgage 11 off"}));  // the rest
  EXPECT_EQ(g.seat(1).CurrentMoney, 2000 - 130 - 210 - 175);
  EXPECT_EQ(g.match.CurrentTurnForPlayerNumber, 2);
}

// A plan of several transfers and hotels outlasts the 15 s timer; the timer stops as it begins.
TEST(PropertyTradingComputer, ItsTimerNeitherEndsItsPlanNorHandsTheLocalSeatToAutoPlay) {
  Game g;
  g.match.CurrentTurnForPlayerNumber = 1;
  g.seat(1).CurrentMoney = 2000;
  Give(g, {{1, 1}, {2, 1}});
  g.match.ActionCanBePerformed(1);
  ASSERT_EQ(g.view.timers.count(1), 1u);
  g.view.Run(1);  // the thinking delay, then the plan
  EXPECT_EQ(g.view.timers.count(1), 0u);

  Game roll(BoardType::BIGBOARD, 3, 1);
  ASSERT_EQ(roll.view.timers.count(1), 1u);  // its roll, 0.8 s away
  roll.view.ExpireTimer(1);
  EXPECT_FALSE(roll.seat(0).PlayingAsBot);
  EXPECT_TRUE(roll.view.RunUntil([&] { return roll.match.LastDicePoint > 0; }));
}

// Auto-play turned on while the local player's roll waits: the roll's timer still rolls for it.
TEST(PropertyTradingComputer, ALocalSeatInAutoPlayIsRolledForWhenItsPendingRollTimesOut) {
  Game g;
  ASSERT_TRUE(g.match.NeedToRollDiceManually);
  g.match.AutoPanel(true);
  EXPECT_FALSE(g.match.NeedToRollDiceManually);
  g.view.ExpireTimer(0);
  EXPECT_TRUE(g.view.RunUntil([&] { return g.match.LastDicePoint > 0; }));
}

// The local player's timer hands the seat to the computer rules; the rules raise what is still
// missing of the target, the place it is raised for kept out.
TEST(PropertyTradingComputer, GoingOnRaisingKeepsTheTargetAndItsPlaceANewTargetBringsItsOwn) {
  Game g;
  g.match.ManageMoney(0, 23, 60);
  g.match.ManageMoney(0, -1, -1);
  g.match.ManageMoney(0, -1, 40);
  EXPECT_EQ(g.view.raising, (std::vector<int>{60, 60, 40}));
  EXPECT_EQ(g.view.raisingExcept, (std::vector<int>{23, 23, -1}));

  Game h;
  h.seat(0).CurrentMoney = 0;
  Give(h, {{23, 0}, {1, 0}, {2, 0}});
  h.match.NeededMoney = 20;
  h.match.WorkingIndex = 23;
  h.match.ManageMoney(0, -1, -1);
  h.view.ExpireTimer(0);
  EXPECT_TRUE(h.seat(0).PlayingAsBot);
  EXPECT_FALSE(h.place(23).IsMortgaged);
  EXPECT_TRUE(h.place(1).IsMortgaged);
  EXPECT_FALSE(h.place(2).IsMortgaged) << "30 covers the 20 still missing";
}

}  // namespace
