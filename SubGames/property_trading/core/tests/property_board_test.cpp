// The ring's layout on both boards, the group counters the three writers keep, the worth of a
// seat and the rent a place charges.
#include <gtest/gtest.h>

#include "SubGames/property_trading/core/board_layout.h"
#include "SubGames/property_trading/core/tests/property_test_util.h"
#include "engine/core/log.h"

namespace {

using namespace property_test;

TEST(PropertyTradingLayout, CornersSidesDrawingOrderAndSizesOfBothBoards) {
  struct Case {
    int columns;
    float height;
    std::array<int, 4> corners;
    std::vector<int> orderStart;
    std::array<int, 4> lastOfSide;  // the last place facing left, top, right and bottom
    std::vector<int> mirroredCorners;
    engine::Vector2 placeSize;
  };
  const std::vector<Case> cases = {
      {8, 940, {0, 7, 12, 19}, {7, 6, 5, 4, 3, 2, 1, 0, 8, 9}, {7, 12, 19, 23}, {12, 19}, {125, 111.25f}},
      {6, 740, {0, 5, 10, 15}, {5, 4, 3, 2, 1, 0, 6, 7}, {5, 10, 15, 19}, {10, 15}, {125, 115}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    const RingLayout ring(c.columns, 6);
    EXPECT_EQ(ring.Corners(), c.corners);
    const auto order = ring.SiblingIndexes();
    EXPECT_TRUE(std::equal(c.orderStart.begin(), c.orderStart.end(), order.begin()));
    EXPECT_EQ(order.back(), ring.TotalIndexes() - 1);
    const Direction sides[] = {Direction::LEFT, Direction::TOP, Direction::RIGHT, Direction::BOTTOM};
    int first = 0;
    for (int s = 0; s < 4; ++s) {
      for (int i = first; i <= c.lastOfSide[s]; ++i) EXPECT_EQ(ring.SideOf(i), sides[s]) << i;
      first = c.lastOfSide[s] + 1;
    }
    std::vector<int> mirrored;
    for (int corner : c.corners)
      if (ring.IsMirrored(corner)) mirrored.push_back(corner);
    EXPECT_EQ(mirrored, c.mirroredCorners);
    const engine::Vector2 size = ring.PlaceSize({800, c.height});
    EXPECT_FLOAT_EQ(size.x, c.placeSize.x);
    EXPECT_FLOAT_EQ(size.y, c.placeSize.y);
    // Clockwise from the bottom-left corner, each next place one place further along its side.
    const float w = size.x * 5 / 2, h = size.y * (c.columns - 1) / 2;
    const engine::Vector2 expect[] = {{-w, -h}, {-w, h}, {w, h}, {w, -h}};
    for (int k = 0; k < 4; ++k) {
      EXPECT_FLOAT_EQ(ring.Position(c.corners[k], size).x, expect[k].x);
      EXPECT_FLOAT_EQ(ring.Position(c.corners[k], size).y, expect[k].y);
    }
    EXPECT_FLOAT_EQ(ring.Position(1, size).y, -h + size.y);
    EXPECT_FLOAT_EQ(ring.Position(c.corners[1] + 1, size).x, -w + size.x);
    EXPECT_FLOAT_EQ(ring.Position(c.corners[2] + 1, size).y, h - size.y);
    EXPECT_FLOAT_EQ(ring.Position(ring.TotalIndexes() - 1, size).x, -w + size.x);
  }
}

struct Counters : ::testing::Test {
  BoardModel b;
  void SetUp() override { b.InitializeBoardData(Table(BoardType::BIGBOARD), 3); }
};

TEST_F(Counters, OwnerLevelAndMortgageKeepTheGroupCounters) {
  // Group 1 is the three cities 4, 5 and 6.
  EXPECT_EQ(b.PlaceGroupDictionary.at(1), 3);
  EXPECT_EQ(b.NumberOfCityDidNotBuyOfGroup[0][1], 3);
  for (int city : {4, 5, 6}) b.ChangeOwner(city, 0);
  EXPECT_EQ(b.NumberOfCityDidNotBuyOfGroup[0][1], 0);
  EXPECT_EQ(b.NumberOfCityDidNotBuyOfGroup[1][1], 3);
  b.ChangeOwner(5, 1);
  EXPECT_EQ(b.NumberOfCityDidNotBuyOfGroup[0][1], 1);
  EXPECT_EQ(b.NumberOfCityDidNotBuyOfGroup[1][1], 2);

  b.ChangeLevel(4, 2);
  b.ChangeLevel(6, 3);
  EXPECT_EQ(b.NumberOfCityHoldingHotelOfGroup[1], 2);
  EXPECT_EQ(b.NumberOfCitiesThoseWithoutMaxLevelInGroup[1], 2);
  b.ChangeLevel(6, 1);
  b.ChangeLevel(4, 0);
  EXPECT_EQ(b.NumberOfCityHoldingHotelOfGroup[1], 1);
  EXPECT_EQ(b.NumberOfCitiesThoseWithoutMaxLevelInGroup[1], 3);

  b.ChangeMortgageStatus(4, true);
  b.ChangeMortgageStatus(4, true);  // counted once
  EXPECT_EQ(b.NumberOfMortgagedPlaceInGroup[1], 1);
  EXPECT_EQ(b.NumberOfMortgagedCityInGroupForPlayer[0][1], 1);
  b.ChangeMortgageStatus(4, false);
  EXPECT_EQ(b.NumberOfMortgagedPlaceInGroup[1], 0);
  EXPECT_EQ(b.NumberOfMortgagedCityInGroupForPlayer[0][1], 0);

  engine::LogCapture log;
  b.ChangeLevel(4, 4);
  EXPECT_TRUE(log.Contains("undefined level 4"));
  EXPECT_EQ(b.Place(4).Level, 0);
}

TEST_F(Counters, AMortgagedCityChangingHandsTakesItsMortgageCountAlong) {
  b.ChangeOwner(9, 0);
  b.ChangeMortgageStatus(9, true);
  b.ChangeOwner(9, 2);
  EXPECT_EQ(b.NumberOfMortgagedCityInGroupForPlayer[0][2], 0);
  EXPECT_EQ(b.NumberOfMortgagedCityInGroupForPlayer[2][2], 1);
  // Lifting it now counts off the new owner, and nothing goes below zero.
  b.ChangeMortgageStatus(9, false);
  EXPECT_EQ(b.NumberOfMortgagedCityInGroupForPlayer[2][2], 0);
  EXPECT_EQ(b.NumberOfMortgagedCityInGroupForPlayer[0][2], 0);
  EXPECT_EQ(b.NumberOfMortgagedPlaceInGroup[2], 0);
}

TEST(PropertyTradingWorth, CashPlusWhatHotelsAndMortgagesWouldRaise) {
  Game g;
  PlaceData& city = g.place(9);
  city.MortgageValues[0] = 50;
  city.EachUpgradeCost = 30;
  g.seat(1).CurrentMoney = 100;
  g.Own(9, 1, 2);
  EXPECT_EQ(g.match.TotalPropertyValue(1, -1), 180);
  EXPECT_EQ(g.match.TotalPropertyValue(1, 9), 100);
  g.Own(23, 1, 2);  // a service at two stars is worth its mortgage value at that level
  EXPECT_EQ(g.match.TotalPropertyValue(1, -1), 180 + g.place(23).MortgageValues[2]);
  g.Own(23, 1, 2, true);
  EXPECT_EQ(g.match.TotalPropertyValue(1, -1), 180);
}

// A computer seat short of money sells hotels in ring order until the need is met, then
// mortgages only what is still missing.
TEST(PropertyTradingWorth, AComputerSeatSellsHotelsInRingOrderThenMortgages) {
  struct Case {
    int need;
    std::vector<int> levelsAfter;  // of cities 4 and 9
    int mortgaged;                 // places mortgaged
    int cashAfter;
  };
  // City 4's mortgage value at level 0 is 45.
  for (const Case& c : {Case{40, {0, 0}, 0, 90}, Case{25, {0, 2}, 0, 30}, Case{100, {0, 0}, 1, 90 + 45}}) {
    SCOPED_TRACE(c.need);
    Game g;
    ASSERT_EQ(g.place(4).MortgageValues[0], 45);
    g.seat(1).CurrentMoney = 0;
    g.place(4).EachUpgradeCost = 30;  // a hotel at level 2 sells for 30
    g.place(9).EachUpgradeCost = 60;  // and this one for 60
    g.Own(4, 1, 2);
    g.Own(9, 1, 2);
    g.Own(23, 1);  // a service, mortgaged last
    g.match.CurrentTurnForPlayerNumber = 1;
    g.match.ManageMoney(1, -1, c.need);
    EXPECT_EQ(g.place(4).Level, c.levelsAfter[0]);
    EXPECT_EQ(g.place(9).Level, c.levelsAfter[1]);
    EXPECT_EQ(static_cast<int>(g.place(4).IsMortgaged + g.place(9).IsMortgaged + g.place(23).IsMortgaged), c.mortgaged);
    EXPECT_EQ(g.seat(1).CurrentMoney, c.cashAfter);
    // Each hotel sale takes a coin slot of its own from 2 on; the mortgage money comes last.
    ASSERT_FALSE(g.view.transfers.empty());
    EXPECT_EQ(g.view.transfers[0].slot, 2);
    EXPECT_EQ(g.view.transfers.back().from, PaymentMakerType::BANK);
  }
}

TEST(PropertyTradingRent, ALevelZeroCityOfAWholeGroupChargesDoubleUntilTheRefreshAfterTheGroupBreaks) {
  Game g;
  g.Own(1, 2);
  g.Own(2, 2);
  const int base = g.place(1).Rents[0];
  g.match.UpdateRentsByGroupNumber();
  EXPECT_EQ(g.match.CurrentRent[1], 2 * base);
  // The group breaks; the tag (and so the rent) stays doubled until the next refresh.
  g.board.ChangeOwner(2, 0);
  EXPECT_EQ(g.match.CurrentRent[1], 2 * base);
  g.match.UpdateRentsByGroupNumber();
  EXPECT_EQ(g.match.CurrentRent[1], base);
  // With a hotel the plain rent of its level applies, also in a whole group.
  g.board.ChangeOwner(2, 2);
  g.match.HotelOperation(1, true, 1, nullptr);
  g.view.Run(1);
  EXPECT_EQ(g.match.CurrentRent[1], g.place(1).Rents[1]);
}

// Landing seat 1 on seat 2's city: rent, or nothing, by the place's and the owner's state.
TEST(PropertyTradingRent, NoRentOnAMortgagedPlaceNorWhileTheOwnerIsJailedOrDueToLeave) {
  struct Case {
    const char* what;
    bool mortgaged;
    int ownerSkip;
    bool charged;
  };
  for (const Case& c : {Case{"free owner", false, -1, true}, Case{"mortgaged", true, -1, false},
                        Case{"owner just jailed", false, 2, false}, Case{"owner skipped once", false, 1, false},
                        Case{"owner due to leave", false, 0, false}}) {
    SCOPED_TRACE(c.what);
    Game g;
    g.seats.idleActionPhase = true;
    g.Own(13, 2, 0, c.mortgaged);
    g.seat(2).NumberOfTurnsNeedToSkip = c.ownerSkip;
    const int before = g.seat(1).CurrentMoney;
    g.LandOn(1, 13);
    EXPECT_EQ(before - g.seat(1).CurrentMoney, c.charged ? g.place(13).Rents[0] : 0);
    EXPECT_EQ(g.seat(2).CurrentMoney - 750, c.charged ? g.place(13).Rents[0] : 0);
  }
}

TEST(PropertyTradingRent, ARentGoesSeatToSeatAtOnceAndCallsBackOnceAfterTheCount) {
  Game g;
  g.seats.idleActionPhase = true;
  g.Own(13, 0);
  g.match.CurrentRent[13] = 40;
  g.LandOn(1, 13);
  ASSERT_EQ(g.view.transfers.size(), 1u);
  const Transfer& t = g.view.transfers[0];
  EXPECT_EQ(t.from, PaymentMakerType::PLAYER);
  EXPECT_EQ(t.to, PaymentMakerType::PLAYER);
  EXPECT_EQ(t.start, 1);
  EXPECT_EQ(t.end, 0);
  // The balances change when the transfer starts; the turn goes on only from its callback.
  EXPECT_EQ(g.seat(1).CurrentMoney, 710);
  EXPECT_EQ(g.seat(0).CurrentMoney, 790);
  EXPECT_EQ(g.match.CurrentTurnForPlayerNumber, 1);
  EXPECT_TRUE(g.RunToNextSeat());
  EXPECT_EQ(g.match.CurrentTurnForPlayerNumber, 2);
}

}  // namespace
