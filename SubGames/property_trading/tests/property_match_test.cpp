// A match through the hub, played as a person plays it: the local seat by taps on its dice and
// the panels, the other seats by their rules; from the first roll to a bankruptcy and the
// game-end panel with its ranking.
#include <gtest/gtest.h>

#include "SubGames/property_trading/tests/property_app_fixture.h"

namespace {

using namespace property_app_test;

constexpr const char* kPanels = "PropertyCanvas/Screen/Panels/";

std::string Panel(const std::string& path) { return std::string(kPanels) + path; }
std::string Controls(const std::string& path) { return "PropertyCanvas/Screen/BoardCanvas/GamePanel/Board/Controls/" + path; }

TEST(PropertyTradingMatch, ThePlayerPlaysByTapsFromTheFirstRollToABankruptcy) {
  PropertyApp app;
  app.Start(BoardType::BIGBOARD, 3);
  ASSERT_TRUE(app.AwaitLocalRoll());
  app.h().RunFor(0.5f);
  app.Shot("property_trading_first_roll");

  // A city ahead, bought on its panel.
  int steps = 1;
  while (steps < 6 && !(app.data().Place(app.Ahead(steps)).Type == PlaceType::CITY &&
                        app.data().Place(app.Ahead(steps)).OwnerIndex < 0))
    ++steps;
  const int city = app.Ahead(steps);
  ASSERT_EQ(app.data().Place(city).Type, PlaceType::CITY) << "no unowned city within a roll";
  const int cashBefore = app.match().PlayerScripts[0].CurrentMoney;
  app.RollLocalBy(steps);
  ASSERT_TRUE(app.h().RunUntil([&] { return app.Shown(Panel("CityPanel/Window/BuyButton")); }, 10, "the city panel"));
  app.h().RunFor(0.5f);
  app.Shot("property_trading_city_panel");
  const int price = app.data().Place(city).Price;
  app.h().Tap(Panel("CityPanel/Window/BuyButton"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.Shown(Controls("EndTurnButton")); }, 15, "the action phase"));
  EXPECT_EQ(app.data().Place(city).OwnerIndex, 0);
  EXPECT_EQ(app.match().PlayerScripts[0].CurrentMoney, cashBefore - price);
  EXPECT_EQ(app.place(city).m_RentAmountText->text(), engine::Format("${0}", app.match().CurrentRent[city]));
  app.Shot("property_trading_bought");

  // Its card, opened by a tap on the place, offers the one-tap mortgage.
  app.h().Tap(app.place(city).m_RectTransform->screenCenter());
  ASSERT_TRUE(app.h().RunUntil([&] { return app.Shown(Panel("CityPanel/Window/ActionButton")); }, 3, "the city's card"));
  app.h().RunFor(0.5f);
  EXPECT_EQ(app.gc().m_AnimationManager->m_CityActionButtonText->text(), "Mortgage");
  app.Shot("property_trading_card");
  app.h().Tap(Panel("CityPanel/Window/CloseButton"));
  app.h().RunFor(0.5f);
  app.h().Tap(Controls("EndTurnButton"));

  // The next time round the local player is poor and lands on seat 1's city with its hotels.
  ASSERT_TRUE(app.AwaitLocalRoll());
  const int target = app.Ahead(4);
  app.Own(target, 1, 3);
  app.match().CurrentRent[target] = 700;
  Match& m = app.match();
  // The local player's worth is its cash and the city; seat 2 ends as rich as seat 1.
  m.PlayerScripts[0].CurrentMoney = 40;
  const int localWorth = m.TotalPropertyValue(0, -1);
  m.PlayerScripts[1].CurrentMoney = 500;
  const int places2 = m.TotalPropertyValue(2, -1) - m.PlayerScripts[2].CurrentMoney;
  m.PlayerScripts[2].CurrentMoney = m.TotalPropertyValue(1, -1) + localWorth - places2;
  for (int s = 0; s < 3; ++s) app.seat(s).UpdatePlayerMoney(nullptr);
  app.RollLocalBy(4);
  ASSERT_TRUE(app.h().RunUntil([&] { return m.IsOver(); }, 20, "the bankruptcy"));
  EXPECT_EQ(m.BankruptPlayerList, (std::vector<int>{0, 2, 1}));
  auto* panel = QuorKit::UI::GameEndPanel::Instance;
  ASSERT_TRUE(panel);
  ASSERT_TRUE(app.h().RunUntil([&] { return panel->IsShown(); }, 5, "the end panel"));
  app.h().RunFor(2.5f);
  EXPECT_EQ(panel->m_PlayerRankText[1]->text(), "1st");
  EXPECT_EQ(panel->m_PlayerRankText[2]->text(), "2nd");
  EXPECT_EQ(panel->m_PlayerRankText[0]->text(), "3rd");
  const auto ends = app.Sent("property_trading_game_end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].value("level", 0), -1);
  EXPECT_TRUE(app.seat(0).MoneyText->text() == "Bankrupt");
  app.Shot("property_trading_end_panel");
}

// With the whole worth below the price, Buy shows the notice and passes when it ends: the Pass
// button and the decision timer are off meanwhile, so a tap on Pass, or the timer running out,
// cannot pass a second time.
TEST(PropertyTradingMatch, BuyingBeyondTheWorthPassesOnceAfterTheNotice) {
  PropertyApp app;
  app.Start(BoardType::BIGBOARD, 3);
  ASSERT_TRUE(app.AwaitLocalRoll());
  Match& m = app.match();
  app.Teleport(0, 0);
  m.PlayerScripts[0].CurrentMoney = 50;
  app.seat(0).UpdatePlayerMoney(nullptr);
  app.RollLocalBy(1);  // onto Tidewick, priced 60
  ASSERT_TRUE(app.h().RunUntil([&] { return app.Shown(Panel("CityPanel/Window/BuyButton")); }, 10, "the city panel"));
  app.h().RunFor(0.5f);
  engine::LogCapture log;
  app.h().Tap(Panel("CityPanel/Window/BuyButton"));
  app.h().RunFor(0.2f);
  EXPECT_EQ(app.gc().m_AnimationManager->m_NoticeLiteText->text(), "Don't have enough money");
  EXPECT_FALSE(app.gc().m_AnimationManager->m_CityPassButton->interactable());
  app.h().Tap(Panel("CityPanel/Window/PassButton"));
  app.h().RunFor(16);  // past the notice and past a decision timer's length
  EXPECT_EQ(log.Count("action can be performed for player number 0"), 1);
  EXPECT_EQ(app.data().Place(1).OwnerIndex, -1);
  EXPECT_EQ(m.PlayerScripts[0].CurrentMoney, 50);
}

}  // namespace
