// The turn engine: the task stack's order, rolls with the six rules and the re-roll, the tax
// worked out at each playing turn, and the jail's two ways out.
#include <gtest/gtest.h>

#include "SubGames/property_trading/core/tests/property_test_util.h"
#include "engine/core/log.h"

namespace {

using namespace property_test;

TEST(PropertyTradingTaskStack, TasksRunLastInFirstOutAndAnEmptyOneIsSkipped) {
  Game g;
  std::vector<std::string> ran;
  engine::LogCapture log;
  auto task = [&](const char* name) {
    return [&, name] {
      ran.push_back(name);
      g.match.CheckTaskStack();
    };
  };
  g.match.PushTask(task("first"));
  g.match.PushTask(nullptr);
  g.match.PushTask(task("second"));
  g.match.PushTask(task("third"));
  g.match.CheckTaskStack();
  EXPECT_EQ(ran, (std::vector<std::string>{"third", "second", "first"}));
  EXPECT_EQ(log.Count("null callback found"), 1);
  // With nothing left the seat's action phase opens.
  EXPECT_TRUE(log.Contains("action can be performed for player number 0"));
  EXPECT_TRUE(g.match.LocalPlayerInActionMood);
}

// Seat 1 stands on place 2 of the big board and rolls three sixes: places 8 and 14, then the jail
// (place 12) backward, without the roll's move and without a salary, and no roll after it.
TEST(PropertyTradingDice, TheThirdSixSendsThePawnToJailWithNoSalaryAndNoFurtherRoll) {
  Game g(BoardType::BIGBOARD, 3, 1);
  g.seats.buy = 0;
  g.seat(1).CurrentPositionIndex = 2;
  g.Rolls({6, 6, 6});
  engine::LogCapture log;
  std::vector<int> path;
  ASSERT_TRUE(g.view.RunUntil([&] {
    if (path.empty() || path.back() != g.seat(1).CurrentPositionIndex) path.push_back(g.seat(1).CurrentPositionIndex);
    return g.match.CurrentTurnForPlayerNumber != 1;
  }));
  EXPECT_TRUE(g.view.Saw("Go to jail for getting 6 point 3 times"));
  EXPECT_EQ(g.seat(1).CurrentPositionIndex, 12);
  ASSERT_GE(path.size(), 3u);
  EXPECT_EQ(std::vector<int>(path.end() - 3, path.end()), (std::vector<int>{14, 13, 12}));
  EXPECT_FALSE(g.view.Saw("$100 start salary"));
  // The scripted seat pays the fine, which ends its turn at once: no action phase, no roll.
  EXPECT_TRUE(g.view.Saw("Collecting fine $50"));
  EXPECT_EQ(g.seat(1).CurrentMoney, 700);
  EXPECT_FALSE(log.Contains("action can be performed for player number 1"));
  EXPECT_EQ(g.match.CurrentTurnForPlayerNumber, 2);
}

TEST(PropertyTradingDice, AfterASixTheSameSeatRollsAgainWithNoActionPhaseBetween) {
  Game g;
  g.Rolls({6});
  g.match.LocalPlayerDice();
  g.view.Run();  // the roll, the re-roll window closing on its own, the move to place 6
  EXPECT_EQ(g.seat(0).CurrentPositionIndex, 6);
  ASSERT_EQ(g.view.panels.back(), "City show 6 decision");
  g.match.BuyCity(false);
  EXPECT_EQ(std::count(g.view.panels.begin(), g.view.panels.end(), "Action show"), 0);
  EXPECT_EQ(g.match.CurrentTurnForPlayerNumber, 0);
  EXPECT_TRUE(g.match.NeedToRollDiceManually);
  EXPECT_EQ(g.match.TotalPointsOfCurrentTurn, 6);
}

TEST(PropertyTradingDice, TheOneReRollIsFinalAndTheDiceStaysDeadUntilTheNextRollIsDue) {
  Game g;
  g.Rolls({6, 4});
  g.match.LocalPlayerDice();
  g.view.Run(1);  // the dice stops on 6 and the re-roll window opens
  ASSERT_TRUE(g.match.UndoAvailable);
  g.match.ReRoll();
  // Neither button does anything now, and the first window's end rolls nothing.
  g.match.ReRoll();
  g.match.LocalPlayerDice();
  g.view.Run();
  EXPECT_EQ(g.match.LastDicePoint, 4);
  EXPECT_EQ(g.seat(0).CurrentPositionIndex, 4);
  EXPECT_FALSE(g.match.NeedToRollDiceManually);
  EXPECT_FALSE(g.match.UndoAvailable);
}

TEST(PropertyTradingDice, TheRollTimerRunningOutTurnsAutoPlayOnAndRollsForTheSeat) {
  Game g;
  g.Rolls({3});
  g.view.ExpireTimer(0);
  EXPECT_TRUE(g.seat(0).PlayingAsBot);
  EXPECT_FALSE(g.match.NeedToRollDiceManually);
  g.view.RunUntil([&] { return g.seat(0).CurrentPositionIndex == 3; });
  EXPECT_EQ(g.seat(0).CurrentPositionIndex, 3);
  g.match.LocalPlayerDice();  // the dice button is dead in auto-play
  EXPECT_FALSE(g.match.UndoAvailable);
}

TEST(PropertyTradingTax, TheTaxIsWorkedOutFromTheRollersWorthAtEveryPlayingTurn) {
  Game g;
  // Seat 0's turn: 10 % of 750 on both tax places.
  EXPECT_EQ(g.match.CurrentTax, 75);
  EXPECT_EQ(g.view.taxShown[3], 75);
  EXPECT_EQ(g.view.taxShown[16], 75);
  // Seat 1's worth, in whole units: 10 % of 759 is 75.
  g.seat(1).CurrentMoney = 729;
  g.Own(1, 1);  // worth 30 more
  g.seats.idleActionPhase = true;
  g.match.FinishPlayerTurn();
  EXPECT_EQ(g.match.CurrentTurnForPlayerNumber, 1);
  EXPECT_EQ(g.match.CurrentTax, 75);
  EXPECT_EQ(g.view.taxShown[16], 75);
  // Landing on it pays the tax to the bank.
  g.LandOn(1, 16);
  EXPECT_TRUE(g.view.Saw("Income tax $75"));
  EXPECT_EQ(g.seat(1).CurrentMoney, 654);
  EXPECT_EQ(g.view.transfers.back().to, PaymentMakerType::BANK);
}

TEST(PropertyTradingTax, NoTaxIsANoticeAndNoMoneyMoves) {
  Game g;
  g.board.TaxAmountPercent = 0;
  g.match.UpdateTax();
  EXPECT_EQ(g.view.taxShown[3], 0);
  g.LandOn(0, 3);
  EXPECT_TRUE(g.view.Saw("Currently no tax for You"));
  EXPECT_TRUE(g.view.transfers.empty());
  g.view.Run();
  EXPECT_TRUE(g.match.LocalPlayerInActionMood);
  EXPECT_EQ(g.seat(0).CurrentMoney, 750);
}

TEST(PropertyTradingTax, ATaxTheCashDoesNotCoverIsRaisedFirstThenPaid) {
  Game g;
  g.seats.idleActionPhase = true;
  g.match.CurrentTurnForPlayerNumber = 1;
  g.seat(1).CurrentMoney = 20;
  g.Own(13, 1);
  g.match.UpdateTax();  // 10 % of 20 + 80
  ASSERT_EQ(g.match.CurrentTax, 10);
  g.seat(1).CurrentMoney = 5;
  g.LandOn(1, 16);
  g.view.RunUntil([&] { return g.view.Saw("Income tax $10"); });
  EXPECT_TRUE(g.place(13).IsMortgaged);
  EXPECT_EQ(g.seat(1).CurrentMoney, 5 + 80 - 10);
}

// Seat 2 refuses the fine: two skipped turns with the badge counting down and its tags at $0,
// then it leaves the jail at the start of its third turn and plays it, its rents worked out again.
TEST(PropertyTradingJail, TwoSkippedTurnsWithTagsAtZeroThenTheThirdIsPlayed) {
  Game g;
  g.seats.buy = 0;
  g.seats.fine = 0;
  g.seats.idleActionPhase = true;
  g.Own(1, 2);
  g.Own(2, 2);
  g.Own(23, 2);
  g.match.UpdateRents(2, -1, nullptr);
  g.LandOn(2, 12);
  g.view.Run();  // back at seat 0's roll
  EXPECT_EQ(g.seat(2).NumberOfTurnsNeedToSkip, 2);
  EXPECT_TRUE(g.seat(2).inJail);
  EXPECT_EQ(g.match.NumberOfPlayerInJail, 1);
  for (int p : {1, 2, 23}) EXPECT_EQ(g.view.rentTags[p], 0) << p;

  // Seat 1 walks over seat 2's cities meanwhile and pays nothing.
  g.Rolls({1, 1, 2, 3});  // seat 1 to places 1, 2 and 4; seat 2 out of the jail to 15
  for (int skipped = 1; skipped <= 2; ++skipped) {
    g.match.FinishPlayerTurn();  // seat 0 passes its roll
    g.view.Run();
    EXPECT_EQ(g.seat(2).NumberOfTurnsNeedToSkip, 2 - skipped);
    EXPECT_EQ(std::count(g.view.notices.begin(), g.view.notices.end(), "Bert skipped a turn in jail"), skipped);
  }
  EXPECT_EQ(g.seat(1).CurrentMoney, 750);
  g.match.FinishPlayerTurn();
  g.view.Run();
  EXPECT_EQ(g.seat(2).NumberOfTurnsNeedToSkip, -1);
  EXPECT_FALSE(g.seat(2).inJail);
  EXPECT_EQ(g.match.NumberOfPlayerInJail, 0);
  EXPECT_EQ(g.seat(2).CurrentPositionIndex, 15);  // it rolled 3 from the jail
  EXPECT_EQ(g.view.rentTags[1], 2 * g.place(1).Rents[0]);
  EXPECT_EQ(g.view.rentTags[23], g.place(23).Rents[0]);
}

TEST(PropertyTradingJail, AComputerSeatPaysTheFineWithItInCashAndGoesToJailWithOneLess) {
  for (int cash : {50, 49}) {
    SCOPED_TRACE(cash);
    Game g;
    g.seat(1).CurrentMoney = cash;
    g.LandOn(1, 12);
    g.view.RunUntil([&] { return g.match.CurrentTurnForPlayerNumber != 1; });
    EXPECT_EQ(g.seat(1).NumberOfTurnsNeedToSkip, cash == 50 ? -1 : 2);
    EXPECT_EQ(g.seat(1).CurrentMoney, cash == 50 ? 0 : 49);
  }
}

TEST(PropertyTradingJail, TheLocalPlayerChoosesOnTheJailPanelOrItsTimerChoosesForIt) {
  for (bool waits : {false, true}) {
    SCOPED_TRACE(waits);
    Game g;
    g.LandOn(0, 12);
    ASSERT_EQ(g.view.panels.back(), "Jail show 50");
    EXPECT_FALSE(g.match.ExtraPanelCanBeShown);
    if (waits) {
      g.view.ExpireTimer(0);  // auto-play pays, as the computer rules would
      EXPECT_TRUE(g.seat(0).PlayingAsBot);
    } else {
      g.match.PayForBell(false);
    }
    g.view.RunUntil([&] { return g.match.CurrentTurnForPlayerNumber != 0; });
    EXPECT_EQ(g.seat(0).NumberOfTurnsNeedToSkip, waits ? -1 : 2);
    EXPECT_EQ(g.seat(0).CurrentMoney, waits ? 700 : 750);
  }
}

}  // namespace
