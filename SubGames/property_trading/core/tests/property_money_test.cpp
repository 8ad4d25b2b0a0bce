// Purchases and upgrades, the local player's shortfalls on the decision panels, the one-tap
// actions of a place's card, and the eight luck cards.
#include <gtest/gtest.h>

#include "SubGames/property_trading/core/tests/property_test_util.h"

namespace {

using namespace property_test;

TEST(PropertyTradingPurchase, ACityBoughtGoesToTheSeatAndItsRentTagLandsWorkedOut) {
  Game g;
  g.LandOn(0, 1);
  ASSERT_EQ(g.view.panels.back(), "City show 1 decision");
  g.match.BuyCity(true);
  EXPECT_EQ(g.place(1).OwnerIndex, 0);
  EXPECT_EQ(g.seat(0).CurrentMoney, 750 - g.place(1).Price);
  EXPECT_EQ(g.view.timers.count(0), 0u);
  g.Own(2, 0);
  g.view.Run();  // the coins, the floating tag, the group refresh, then the action phase
  EXPECT_EQ(g.view.rentTags[1], 2 * g.place(1).Rents[0]);
  EXPECT_TRUE(g.match.LocalPlayerInActionMood);
}

TEST(PropertyTradingPurchase, ServicesAreBoughtThenUpgradedStarByStarLiftingAMortgageOnTheWay) {
  Game g;
  const PlaceData& s = g.place(23);
  g.LandOn(0, 23);
  g.match.BuyService(true);
  g.view.Run();
  EXPECT_EQ(s.OwnerIndex, 0);
  EXPECT_EQ(g.view.rentTags[23], s.Rents[0]);
  // An own mortgaged service: the upgrade costs its reclaim too, and lifts the mortgage.
  g.board.ChangeMortgageStatus(23, true);
  const int before = g.seat(0).CurrentMoney;
  g.LandOn(0, 23);
  ASSERT_EQ(g.view.panels.back(), "Service show 23 decision");
  g.match.BuyService(true);
  g.view.Run();
  EXPECT_EQ(s.Level, 1);
  EXPECT_FALSE(s.IsMortgaged);
  EXPECT_EQ(before - g.seat(0).CurrentMoney, s.EachUpgradeCost + s.ReclaimCosts[0]);
  EXPECT_EQ(g.view.rentTags[23], s.Rents[1]);
  // At three stars its own service asks nothing.
  g.board.ChangeLevel(23, 3);
  const size_t panels = g.view.panels.size();
  g.LandOn(0, 23);
  EXPECT_EQ(g.view.panels.size(), panels + 1);  // only the action panel
  EXPECT_EQ(g.view.panels.back(), "Action show");
}

// The local player short of cash: with the whole worth below the price, the notice and then a
// pass, exactly once (the pass button and the timer are off meanwhile); otherwise the raising
// mode and the purchase tried again.
TEST(PropertyTradingShortfall, APriceAboveTheWholeWorthEndsInOnePassAfterTheNotice) {
  Game g;
  g.seat(0).CurrentMoney = 50;
  g.LandOn(0, 1);  // priced 60
  g.match.BuyCity(true);
  EXPECT_EQ(g.view.notices.back(), "Don't have enough money");
  EXPECT_EQ(g.view.panels.back(), "Decline off");
  EXPECT_EQ(g.view.timers.count(0), 0u);
  EXPECT_EQ(g.place(1).OwnerIndex, -1);
  g.view.Run();
  EXPECT_EQ(std::count(g.view.panels.begin(), g.view.panels.end(), "Action show"), 1);
  EXPECT_EQ(g.place(1).OwnerIndex, -1);
  EXPECT_EQ(g.seat(0).CurrentMoney, 50);
}

TEST(PropertyTradingShortfall, AFineAboveTheWholeWorthEndsInJailAfterTheNotice) {
  Game g;
  g.seat(0).CurrentMoney = 30;
  g.LandOn(0, 12);
  g.match.PayForBell(true);
  EXPECT_EQ(g.view.notices.back(), "Don't have enough money");
  EXPECT_EQ(g.view.timers.count(0), 0u);
  g.view.RunUntil([&] { return g.match.CurrentTurnForPlayerNumber != 0; });
  EXPECT_EQ(g.seat(0).NumberOfTurnsNeedToSkip, 2);
  EXPECT_EQ(g.seat(0).CurrentMoney, 30);
}

TEST(PropertyTradingShortfall, OtherwiseTheMissingMoneyIsRaisedAndThePaymentTriedAgain) {
  Game g;
  g.seat(0).CurrentMoney = 30;
  g.Own(1, 0);  // worth 30 more, so 60 in all
  g.LandOn(0, 12);
  g.match.PayForBell(true);
  ASSERT_EQ(g.view.raising, std::vector<int>{20});
  EXPECT_EQ(g.match.TaskStack.size(), 1u);  // the payment waits
  // The local player mortgages the city, as the action phase does, and the fine is then paid.
  g.match.MoneyTransaction(PaymentMakerType::BANK, PaymentMakerType::PLAYER, -1, 0, g.place(1).MortgageValues[0],
                           [&] { g.match.MortgageOperation(1, true, [&] { g.match.CheckTaskStack(); }); });
  g.view.RunUntil([&] { return g.match.CurrentTurnForPlayerNumber != 0; });
  EXPECT_TRUE(g.view.Saw("Collecting fine $50"));
  EXPECT_EQ(g.seat(0).CurrentMoney, 30 + 30 - 50);
  EXPECT_EQ(g.seat(0).NumberOfTurnsNeedToSkip, -1);
}

TEST(PropertyTradingShortfall, TheRaisingTimerRunningOutLetsTheComputerRulesRaiseIt) {
  Game g;
  g.seat(0).CurrentMoney = 100;
  g.Own(13, 0);  // its mortgage pays 80
  g.LandOn(0, 14);  // priced 160
  g.match.BuyCity(true);
  ASSERT_EQ(g.view.raising, std::vector<int>{60});
  g.view.ExpireTimer(0);
  EXPECT_TRUE(g.seat(0).PlayingAsBot);
  g.view.RunUntil([&] { return g.place(14).OwnerIndex == 0; });
  EXPECT_TRUE(g.place(13).IsMortgaged);
  EXPECT_EQ(g.seat(0).CurrentMoney, 100 + 80 - 160);
}

// Upgrading an own service whose cost only the service itself would cover: the worth without it
// decides, so the seat passes instead of raising for ever.
TEST(PropertyTradingShortfall, AServiceUpgradeCoveredOnlyByTheServiceItselfPasses) {
  for (bool human : {true, false}) {
    SCOPED_TRACE(human);
    Game g;
    g.seats.buy = 1;
    if (!human) g.match.AutoPanel(true);
    g.seat(0).CurrentMoney = 10;
    g.Own(23, 0);  // worth 75, more than the upgrade's 80 minus the cash
    g.LandOn(0, 23);
    if (human) g.match.BuyService(true);
    g.view.RunUntil([&] { return g.match.LocalPlayerInActionMood || g.match.CurrentTurnForPlayerNumber != 0; }, 5000);
    EXPECT_EQ(g.place(23).Level, 0);
    EXPECT_FALSE(g.place(23).IsMortgaged);
    EXPECT_EQ(g.seat(0).CurrentMoney, 10);
    EXPECT_TRUE(g.match.TaskStack.empty());
  }
}

TEST(PropertyTradingCard, TheCardsActionSellsMortgagesOrReclaimsInOneTap) {
  struct Case {
    int level;
    bool mortgaged;
    ActionType action;
    int cashChange;
  };
  // City 9 (price 120, upgrade 70, mortgage 60, reclaim 70 at level 0).
  for (const Case& c : {Case{2, false, ActionType::SELL, 70}, Case{0, false, ActionType::MORTGAGE, 60},
                        Case{0, true, ActionType::RECLAIM, -70}}) {
    SCOPED_TRACE(static_cast<int>(c.action));
    Game g;
    ASSERT_EQ(g.place(9).EachUpgradeCost, 70);
    g.Own(9, 0, c.level, c.mortgaged);
    g.match.ActionCanBePerformed(0);
    EXPECT_EQ(g.match.IndividualActionFor(9), c.action);
    g.match.DoIndividualAction(9, c.action);
    EXPECT_FALSE(g.match.LocalPlayerInActionMood);
    g.view.Run();
    EXPECT_EQ(g.seat(0).CurrentMoney - 750, c.cashChange);
    EXPECT_EQ(g.place(9).Level, 0);
    EXPECT_EQ(g.place(9).IsMortgaged, c.action == ActionType::MORTGAGE);
    EXPECT_TRUE(g.match.LocalPlayerInActionMood);
    EXPECT_EQ(g.view.timers.count(0), 1u);
  }
  Game g;
  g.Own(9, 0, 0, true);
  g.seat(0).CurrentMoney = 69;
  g.match.DoIndividualAction(9, ActionType::RECLAIM);
  EXPECT_EQ(g.view.notices.back(), "Don't have enough money");
  EXPECT_TRUE(g.place(9).IsMortgaged);
  EXPECT_TRUE(g.view.transfers.empty());
}

// Seat 1 draws on the luck place 7 of the big board; each card as it is applied.
TEST(PropertyTradingLuckCards, EachOfTheEightCards) {
  struct Case {
    const char* what;
    std::vector<int> draws;  // the card, then its amount, direction or place
    std::string instruction;
    std::array<int, 3> cashChange;
    int endsOn;
  };
  const std::vector<Case> cases = {
      {"jail", {0}, "Go to jail", {0, -50, 0}, 12},
      {"give", {1, 1}, "Give $25 to every player", {25, -50, 25}, 7},
      {"take", {2, 2}, "Take $50 from every player", {-50, 100, -50}, 7},
      {"charity", {3}, "Donate $100 for charity", {0, -100, 0}, 7},
      {"lottery", {4, 2}, "Collect $100 from bank", {0, 100, 0}, 7},
      {"no tax due", {5}, "Pay $0 to bank", {0, 0, 0}, 7},
      {"forward by the roll", {6, 0}, "Go to 1x forward", {0, 0, 0}, 10},
      {"a place", {7, 20}, "Go to WATER WORKS", {0, 0, 0}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    g.seats.buy = 0;
    g.seats.idleActionPhase = true;
    g.match.CurrentTurnForPlayerNumber = 1;
    g.seat(1).CurrentPositionIndex = 7;
    g.match.LastDicePoint = 3;
    for (int d : c.draws) g.range.script->push_back(d);
    g.match.CheckPlace();
    EXPECT_TRUE(g.view.Saw("Anna is drawing luck card"));
    g.view.RunUntil([&] { return g.match.CurrentTurnForPlayerNumber != 1; });
    ASSERT_EQ(g.view.cards.size(), 1u);
    EXPECT_NE(g.view.cards[0].find(": " + c.instruction), std::string::npos) << g.view.cards[0];
    for (int s = 0; s < 3; ++s) EXPECT_EQ(g.seat(s).CurrentMoney - 750, c.cashChange[s]) << s;
    EXPECT_EQ(g.seat(1).CurrentPositionIndex, c.endsOn);
  }
}

TEST(PropertyTradingLuckCards, WalksBackwardOnlyWhenShorterAndNeverBackToTheStart) {
  struct Case {
    BoardType board;
    int from, lastRoll;
    std::vector<int> draws;
    int destination, direction;
  };
  const std::vector<Case> cases = {
      {BoardType::SMALLBOARD, 2, 4, {6, 1}, 18, -1},  // card 6 backward by the roll, over the start
      {BoardType::BIGBOARD, 10, 3, {7, 2}, 2, -1},    // card 7: 8 back is shorter than 16 on
      {BoardType::BIGBOARD, 10, 3, {7, 13}, 13, 1},
      {BoardType::BIGBOARD, 10, 3, {7, 0}, 0, 1},     // the start: always forward
      {BoardType::BIGBOARD, 20, 3, {0}, 12, -1},      // card 0 from past the jail walks back
      {BoardType::BIGBOARD, 7, 3, {0}, 12, 1},
  };
  for (const Case& c : cases) {
    Game g(c.board);
    g.seat(0).CurrentPositionIndex = c.from;
    g.match.LastDicePoint = c.lastRoll;
    for (int d : c.draws) g.range.script->push_back(d);
    const LuckCardDraw card = g.match.DrawCard();
    EXPECT_EQ(card.destination, c.destination) << c.from << " card " << card.k;
    EXPECT_EQ(card.direction, c.direction) << c.from << " card " << card.k;
  }
}

TEST(PropertyTradingLuckCards, AForwardWalkOverTheStartEarnsTheSalaryAndABackwardOneDoesNot) {
  // From the luck place 15 of the mini board by a roll of 5: on to the start, or back to the jail.
  for (int direction : {1, -1}) {
    Game g(BoardType::SMALLBOARD, 2);
    g.seats.idleActionPhase = true;
    g.match.CurrentTurnForPlayerNumber = 1;
    g.seat(1).CurrentPositionIndex = 15;
    g.match.LastDicePoint = 5;
    for (int d : {6, direction > 0 ? 0 : 1}) g.range.script->push_back(d);
    g.match.CheckPlace();
    g.view.RunUntil([&] { return g.match.CurrentTurnForPlayerNumber != 1; });
    EXPECT_EQ(g.seat(1).CurrentPositionIndex, direction > 0 ? 0 : 10);
    EXPECT_EQ(g.view.Saw("$100 start salary"), direction > 0);
  }
}

// Which cards a draw may give: a card whose test fails is drawn again with a new amount.
TEST(PropertyTradingLuckCards, TheAffordabilityRules) {
  {
    // Card 1 counts every other seat, bankrupt ones too: 60 covers 25 twice but not 50 twice.
    Game g;
    g.seat(2).IsActive = false;
    g.match.NumberOfBankruptPlayer = 1;
    g.seat(0).CurrentMoney = 60;
    for (int d : {1, 2, 1, 1}) g.range.script->push_back(d);
    const LuckCardDraw card = g.match.DrawCard();
    EXPECT_EQ(card.k, 1);
    EXPECT_EQ(card.amount, 25);
    EXPECT_TRUE(g.range.script->empty());
  }
  {
    // Card 2 is drawn only while every other seat, in the game or not, holds the amount.
    Game g;
    g.seat(2).IsActive = false;
    g.seat(2).CurrentMoney = 30;
    for (int d : {2, 2, 2, 1}) g.range.script->push_back(d);
    const LuckCardDraw card = g.match.DrawCard();
    EXPECT_EQ(card.k, 2);
    EXPECT_EQ(card.amount, 25);
  }
  {
    // Card 3 needs 100 in hand.
    Game g;
    g.seat(0).CurrentMoney = 99;
    for (int d : {3, 4, 1}) g.range.script->push_back(d);
    const LuckCardDraw card = g.match.DrawCard();
    EXPECT_EQ(card.k, 4);
    EXPECT_EQ(card.amount, 60);
  }
  {
    // Card 7 draws at most ten places; the tenth stands even when it is a luck or tax place.
    Game g;
    g.range.script->push_back(7);
    for (int i = 0; i < 10; ++i) g.range.script->push_back(i % 2 ? 3 : 19);
    g.range.script->push_back(5);
    EXPECT_EQ(g.match.DrawCard().destination, 3);
    EXPECT_EQ(g.range.script->size(), 1u);
  }
}

TEST(PropertyTradingLuckCards, WithThreeSeatsAndOneOutAGiftGoesOnlyToTheRemainingSeat) {
  Game g;
  g.seats.idleActionPhase = true;
  g.seat(2).IsActive = false;
  g.match.NumberOfBankruptPlayer = 1;
  g.match.CurrentTurnForPlayerNumber = 1;
  g.seat(1).CurrentPositionIndex = 7;
  for (int d : {1, 1}) g.range.script->push_back(d);
  g.match.CheckPlace();
  g.view.RunUntil([&] { return g.match.CurrentTurnForPlayerNumber != 1; });
  EXPECT_EQ(g.seat(0).CurrentMoney, 775);
  EXPECT_EQ(g.seat(2).CurrentMoney, 750);
  EXPECT_EQ(g.seat(1).CurrentMoney, 725);
}

}  // namespace
