// Bankruptcy and the end of a match: the settlement with the bank and the creditor, going out,
// and the ranking handed to the game-end panel.
#include <gtest/gtest.h>

#include "SubGames/property_trading/core/tests/property_test_util.h"

namespace {

using namespace property_test;

// Runs the bankruptcy of `seat` to `creditor` on its own turn, until the turn passes or the match ends.
void GoBankrupt(Game& g, int seat, int creditor) {
  g.match.CurrentTurnForPlayerNumber = seat;
  g.match.DeclareBankrupt(seat, creditor);
  g.view.RunUntil([&] { return g.match.IsOver() || g.match.CurrentTurnForPlayerNumber != seat; });
}

TEST(PropertyTradingBankruptcy, ARentBeyondTheWorthSettlesWithTheBankThenPaysTheCreditorEverything) {
  Game g;
  g.seats.idleActionPhase = true;
  g.Own(22, 2);
  g.match.CurrentRent[22] = 600;
  g.seat(1).CurrentMoney = 100;
  g.Own(1, 1, 0);
  g.Own(2, 1, 0, true);  // mortgaged: worth nothing
  g.LandOn(1, 22);
  g.view.RunUntil([&] { return g.match.CurrentTurnForPlayerNumber != 1; });
  ASSERT_EQ(g.view.transfers.size(), 2u);
  EXPECT_EQ(g.view.transfers[0].from, PaymentMakerType::BANK);
  EXPECT_EQ(g.view.transfers[0].amount, 30);
  EXPECT_EQ(g.view.transfers[1].end, 2);
  EXPECT_EQ(g.view.transfers[1].amount, 130);
  EXPECT_EQ(g.seat(1).CurrentMoney, 0);
  EXPECT_EQ(g.seat(2).CurrentMoney, 880);
  for (int p : {1, 2}) {
    EXPECT_EQ(g.place(p).OwnerIndex, -1);
    EXPECT_FALSE(g.place(p).IsMortgaged);
    EXPECT_EQ(g.match.CurrentRent[p], 0);
  }
  EXPECT_EQ(g.board.NumberOfCityDidNotBuyOfGroup[1][0], 2);
  EXPECT_EQ(g.board.NumberOfMortgagedPlaceInGroup[0], 0);
  EXPECT_FALSE(g.seat(1).IsActive);
  EXPECT_EQ(g.seat(1).CurrentPositionIndex, -1);
  EXPECT_EQ(g.match.BankruptPlayerList, (std::vector<int>{1, -1, -1}));
  // Two seats remain: the match goes on with the next one.
  EXPECT_FALSE(g.match.IsOver());
  EXPECT_EQ(g.match.CurrentTurnForPlayerNumber, 2);
}

TEST(PropertyTradingBankruptcy, ASeatWorthOnlyItsCashPaysItWithoutABankTransfer) {
  Game g;
  g.seat(1).CurrentMoney = 100;
  GoBankrupt(g, 1, 0);
  ASSERT_EQ(g.view.transfers.size(), 1u);
  EXPECT_EQ(g.view.transfers[0].from, PaymentMakerType::PLAYER);
  EXPECT_EQ(g.view.transfers[0].amount, 100);
  EXPECT_EQ(g.seat(0).CurrentMoney, 850);
}

TEST(PropertyTradingBankruptcy, TheRankingOfEveryWayAMatchEnds) {
  struct Out {
    int seat, creditor;
  };
  struct Case {
    const char* what;
    int players;
    std::vector<Out> outs;
    std::array<int, 3> cash;  // before the first seat goes out
    bool won;
    std::vector<int> ranks;
  };
  const std::vector<Case> cases = {
      {"two seats, the local player out", 2, {{0, 1}}, {100, 750, 0}, false, {1, 0}},
      {"two seats, the computer out", 2, {{1, 0}}, {750, 100, 0}, true, {0, 1}},
      // Seat 1 takes the local player's 100 and then holds as much as seat 2.
      {"local out first, equal worth", 3, {{0, 1}}, {100, 700, 800}, false, {1, 2, 0}},
      {"local out first, seat 2 richer", 3, {{0, 1}}, {100, 700, 900}, false, {2, 1, 0}},
      {"local out first, seat 1 richer", 3, {{0, 1}}, {100, 750, 800}, false, {1, 2, 0}},
      {"local out second", 3, {{2, 1}, {0, 1}}, {100, 750, 100}, false, {1, 0, 2}},
      {"both computers out", 3, {{1, 0}, {2, 0}}, {750, 100, 100}, true, {0, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g(BoardType::BIGBOARD, c.players);
    g.seats.idleActionPhase = true;
    for (int s = 0; s < c.players; ++s) g.seat(s).CurrentMoney = c.cash[s];
    for (const Out& o : c.outs) GoBankrupt(g, o.seat, o.creditor);
    ASSERT_TRUE(g.match.IsOver());
    ASSERT_TRUE(g.view.result);
    EXPECT_EQ(g.view.result->won, c.won);
    EXPECT_EQ(g.view.result->rankList, c.ranks);
    EXPECT_EQ(g.view.result->seats, c.players);
    EXPECT_TRUE(g.view.result->countsForAnalytics);
    EXPECT_EQ(g.match.ActiveBoardType, BoardType::NULL_);
    EXPECT_TRUE(g.view.timers.empty());
  }
}

}  // namespace
