// The local player's action phase on the game screen, played by taps: raising missing money in
// the highlight layer (selling, then mortgaging what is still missing), building with the level
// panels, trade with a computer seat through the partner list and the trade panel, and the
// auto-play panel that hands the seat back.
#include <gtest/gtest.h>

#include "SubGames/property_trading/action_script.h"
#include "SubGames/property_trading/highlight_manager.h"
#include "SubGames/property_trading/player_list_unit.h"
#include "SubGames/property_trading/tests/property_app_fixture.h"

namespace {

engine::Vector2 Centre(const engine::Component& c) { return static_cast<const engine::RectTransform&>(c.transform()).screenCenter(); }

using namespace property_app_test;

constexpr const char* kLocalPanel = "PropertyCanvas/Screen/BoardCanvas/GamePanel/LocalPlayerPanel/";
constexpr const char* kLayer = "PropertyCanvas/Screen/Panels/Highlight/";

std::string Local(const std::string& path) { return std::string(kLocalPanel) + path; }
std::string Layer(const std::string& path) { return std::string(kLayer) + path; }
std::string Controls(const std::string& path) { return "PropertyCanvas/Screen/BoardCanvas/GamePanel/Board/Controls/" + path; }

ActionScript& Actions() { return *GameData::GetInstance().actionScript; }
HighlightManager& Highlight() { return *GameData::GetInstance().highlightManager; }

// Lands the local player on a place of its own (two places on from where it is put), so the
// action phase follows at once.
bool ToTheActionPhase(PropertyApp& app, int ownPlace) {
  if (!app.AwaitLocalRoll()) return false;
  app.Teleport(0, ownPlace - 2);
  app.RollLocalBy(2);
  return app.h().RunUntil([&] { return app.match().LocalPlayerInActionMood; }, 15, "the action phase");
}

void TapPlace(PropertyApp& app, int place) { app.h().Tap(app.place(place).m_RectTransform->screenCenter()); }

TEST(PropertyTradingActionPhase, MissingMoneyIsRaisedBySellingThenByMortgagingWhatIsStillMissing) {
  PropertyApp app;
  app.Start(BoardType::BIGBOARD, 3);
  ASSERT_TRUE(app.AwaitLocalRoll());
  Match& m = app.match();
  // Seat 1's city two places ahead charges 150; the local player holds 30 and a city whose two
  // hotels sell for 100 (its mortgage pays 60).
  app.Teleport(0, 7);
  const int city = 9, target = 10;
  app.data().Place(city).EachUpgradeCost = 100;
  app.Own(city, 0, 2);
  app.Own(target, 1);
  m.CurrentRent[target] = 150;
  m.PlayerScripts[0].CurrentMoney = 30;
  app.RollLocalBy(3);
  ASSERT_TRUE(app.h().RunUntil([&] { return Actions()._sellFlag; }, 10, "the raising mode"));
  EXPECT_FALSE(Actions()._mortgageFlag);
  EXPECT_EQ(Actions().NeededMoney(), 120);
  EXPECT_TRUE(app.Shown(Local("ActionPanel/SellButton/ArrowHolder/Arrow")));

  app.h().Tap(Local("ActionPanel/SellButton"));
  ASSERT_TRUE(Highlight().Shown());
  EXPECT_EQ(Highlight().m_InstructionText->text(), "Tap on hotels to sell");
  EXPECT_EQ(Highlight().m_AmountText->text(), "$0/120");
  TapPlace(app, city);
  EXPECT_EQ(Highlight().m_AmountText->text(), "$100/120");
  app.h().RunFor(0.3f);
  app.Shot("property_trading_raising_money");
  app.h().Tap(Layer("MiddlePanel/DoButton"));
  EXPECT_FALSE(Highlight().Shown());
  EXPECT_EQ(Actions().NeededMoney(), 20);

  // The hotels go once the coins are in; 3 s later the mode opens again for the 20 still missing.
  ASSERT_TRUE(app.h().RunUntil([&] { return app.data().Place(city).Level == 0; }, 6, "the hotels sold"));
  const float sold = engine::Time::time;
  ASSERT_TRUE(app.h().RunUntil([&] { return Actions()._mortgageFlag; }, 5, "the raising mode again"));
  EXPECT_NEAR(engine::Time::time - sold, 3, 0.1f);
  EXPECT_EQ(m.PlayerScripts[0].CurrentMoney, 130);
  app.h().Tap(Local("ActionPanel/MortgageButton"));
  EXPECT_EQ(Highlight().m_AmountText->text(), "$0/20");
  app.h().RunFor(0.3f);
  app.Shot("property_trading_raising_again");
  TapPlace(app, city);
  EXPECT_EQ(Highlight().m_AmountText->text(), "$60/20");
  app.h().Tap(Layer("MiddlePanel/DoButton"));

  // Then the rent is paid.
  ASSERT_TRUE(app.h().RunUntil([&] { return m.PlayerScripts[1].CurrentMoney >= 750 + 150; }, 15, "the rent"));
  EXPECT_TRUE(app.data().Place(city).IsMortgaged);
  ASSERT_TRUE(app.h().RunUntil([&] { return m.LocalPlayerInActionMood; }, 10, "the action phase"));
  EXPECT_EQ(m.PlayerScripts[0].CurrentMoney, 30 + 100 + 60 - 150);
}

TEST(PropertyTradingActionPhase, TheServiceRaisedForIsNotOfferedForMortgage) {
  PropertyApp app;
  app.Start(BoardType::BIGBOARD, 3);
  ASSERT_TRUE(app.AwaitLocalRoll());
  Match& m = app.match();
  app.Own(23, 0);
  app.Own(20, 0);
  m.PlayerScripts[0].CurrentMoney = 10;
  m.CurrentTurnForPlayerNumber = 0;
  m.PlayerScripts[0].CurrentPositionIndex = 23;
  m.NeedToRollDiceManually = false;
  m.CheckPlace();
  app.h().RunFor(0.6f);
  app.h().Tap("PropertyCanvas/Screen/Panels/ServicePanel/Window/BuyButton");
  ASSERT_TRUE(app.h().RunUntil([&] { return Actions()._mortgageFlag; }, 5, "the raising mode"));
  EXPECT_EQ(Actions().WorkingIndex(), 23);
  app.h().Tap(Local("ActionPanel/MortgageButton"));
  EXPECT_EQ(app.place(20).transform().parent(), Highlight().HighlightPanelTransform.get());
  EXPECT_NE(app.place(23).transform().parent(), Highlight().HighlightPanelTransform.get());
  app.h().RunFor(0.3f);
  app.Shot("property_trading_mortgage_layer");
  // Nothing marked: the layer closes and the mode stays as it was.
  app.h().Tap(Layer("MiddlePanel/DoButton"));
  EXPECT_FALSE(Highlight().Shown());
  EXPECT_TRUE(Actions()._mortgageFlag);
  EXPECT_EQ(app.gc().m_BoardManager->m_PlaceParentTransform.get(), app.place(20).transform().parent());
}

TEST(PropertyTradingActionPhase, BuildingSetsEachCitysLevelOnItsPanelAndPaysForAllAtOnce) {
  PropertyApp app;
  app.Start(BoardType::BIGBOARD, 3);
  app.Own(1, 0);
  app.Own(2, 0, 1);
  ASSERT_TRUE(ToTheActionPhase(app, 2));
  Match& m = app.match();
  ASSERT_TRUE(Actions()._buildFlag);
  app.h().Tap(Local("ActionPanel/BuildButton"));
  ASSERT_TRUE(Highlight().Shown());
  EXPECT_EQ(Highlight().m_InstructionText->text(), "Select hotel level on your property");
  // The do-button with nothing chosen only closes the layer: the action phase and its timer go on.
  const int money = m.PlayerScripts[0].CurrentMoney;
  app.h().Tap(Layer("MiddlePanel/DoButton"));
  EXPECT_FALSE(Highlight().Shown());
  EXPECT_TRUE(m.LocalPlayerInActionMood);
  EXPECT_EQ(m.PlayerScripts[0].CurrentMoney, money);
  const float timer = app.seat(0).TimerImage->fillAmount();
  app.h().RunFor(0.5f);
  EXPECT_GT(timer, 0);
  EXPECT_LT(app.seat(0).TimerImage->fillAmount(), timer);
  app.h().Tap(Local("ActionPanel/BuildButton"));
  ASSERT_TRUE(Highlight().Shown());
  Place& one = app.place(1);
  Place& two = app.place(2);
  EXPECT_TRUE(one.m_LevelChangingPanel->activeSelf());
  EXPECT_EQ(one.m_LevelText->text(), "Level 0");
  EXPECT_FALSE(two.m_LevelButtons[0]->interactable()) << "no lower than its own level";
  for (int k = 0; k < 3; ++k) app.h().Tap(Centre(*one.m_LevelButtons[1]));
  EXPECT_EQ(one.m_LevelText->text(), "Level 3");
  EXPECT_FALSE(one.m_LevelButtons[1]->interactable()) << "no higher than 3";
  app.h().Tap(Centre(*two.m_LevelButtons[1]));
  EXPECT_EQ(Highlight().m_AmountText->text(), "$140");  // 3 levels and 1 at 35
  app.h().RunFor(0.3f);
  app.Shot("property_trading_build_layer");

  // Short of it: the notice, and the layer stays for another choice.
  m.PlayerScripts[0].CurrentMoney = 139;
  app.h().Tap(Layer("MiddlePanel/DoButton"));
  EXPECT_TRUE(Highlight().Shown());
  EXPECT_EQ(app.gc().m_AnimationManager->m_NoticeLiteText->text(), "Don't have enough money");
  m.PlayerScripts[0].CurrentMoney = 500;
  app.h().Tap(Layer("MiddlePanel/DoButton"));
  EXPECT_FALSE(Highlight().Shown());
  EXPECT_FALSE(m.LocalPlayerInActionMood) << "the action phase waits for the hotels";
  EXPECT_EQ(m.PlayerScripts[0].CurrentMoney, 500 - 140);
  ASSERT_TRUE(app.h().RunUntil([&] { return m.LocalPlayerInActionMood; }, 10, "the action phase again"));
  EXPECT_EQ(app.data().Place(1).Level, 3);
  EXPECT_EQ(app.data().Place(2).Level, 2);
  EXPECT_EQ(one.HotelParent()->childCount(), 1);
  EXPECT_FALSE(one.m_LevelChangingPanel->activeSelf());
  app.Shot("property_trading_built");
}

// Asking seat 1 for its city of 200: 290 is declined, and the trade button stays dead for the
// turn; the next turn 300 is accepted 2 s after the request, the money first, then the city.
TEST(PropertyTradingActionPhase, ATradeWithAComputerSeatThroughThePartnerListAndTheTradePanel) {
  PropertyApp app;
  app.Start(BoardType::BIGBOARD, 3);
  app.Own(17, 1);
  app.Own(18, 2);  // so that no one builds on 17's group meanwhile
  app.Own(2, 0);
  for (int offer : {290, 300}) {
    SCOPED_TRACE(offer);
    ASSERT_TRUE(ToTheActionPhase(app, 2));
    Match& m = app.match();
    const int before = m.PlayerScripts[0].CurrentMoney;
    ASSERT_TRUE(Actions()._tradeFlag);
    app.h().Tap(Local("ActionPanel/TradeButton"));
    ASSERT_TRUE(Actions().PlayerListShown());
    ASSERT_EQ(Actions()._playerListUnits.size(), 3u);
    EXPECT_TRUE(Actions()._playerListUnits[1]->m_Button->interactable());
    if (offer == 290) {
      app.h().RunFor(0.3f);
      app.Shot("property_trading_partner_list");
    }
    app.h().Tap(Centre(*Actions()._playerListUnits[1]));
    ASSERT_TRUE(Highlight().Shown());
    EXPECT_FALSE(Actions().PlayerListShown());
    EXPECT_TRUE(Highlight().TradePanel->activeSelf());
    TapPlace(app, 17);
    EXPECT_TRUE(app.place(17).MarkShown());
    if (offer == 290) {
      // An amount stays between 0 and what its payer holds.
      app.h().Tap(Layer("TradePanel/LeftMinus"));
      EXPECT_EQ(Highlight().m_TradeAmountLeftText->text(), "$ 0");
      const int partners = m.PlayerScripts[1].CurrentMoney;
      m.PlayerScripts[1].CurrentMoney = 25;
      for (int k = 0; k < 3; ++k) app.h().Tap(Layer("TradePanel/RightPlus"));
      EXPECT_EQ(Highlight().m_TradeAmountRightText->text(), "$ 25");
      for (int k = 0; k < 3; ++k) app.h().Tap(Layer("TradePanel/RightMinus"));
      EXPECT_EQ(Highlight().m_TradeAmountRightText->text(), "$ 0");
      m.PlayerScripts[1].CurrentMoney = partners;
    }
    for (int k = 0; k < offer / 10; ++k) app.h().Tap(Layer("TradePanel/LeftPlus"));
    EXPECT_EQ(Highlight().m_TradeAmountLeftText->text(), "$ " + std::to_string(offer));
    app.h().RunFor(0.3f);
    if (offer == 300) app.Shot("property_trading_trade_panel");
    app.h().Tap(Layer("TradePanel/DoButton"));
    const float sent = engine::Time::time;
    AnimationManager& a = *app.gc().m_AnimationManager;
    EXPECT_EQ(a.m_NoticeLiteText->text(), "Trade request has sent");
    EXPECT_FALSE(app.Shown(Controls("EndTurnButton")));
    const std::string answer = offer == 300 ? "request accepted" : m.PlayerScripts[1].Name + " has declined your request";
    ASSERT_TRUE(app.h().RunUntil([&] { return a.m_NoticeObj->activeSelf() && a.m_NoticeText->text() == answer; }, 4, "the answer"));
    EXPECT_NEAR(engine::Time::time - sent, 2, 0.1f);
    if (offer == 300) {
      EXPECT_EQ(m.PlayerScripts[0].CurrentMoney, before - 300);
      EXPECT_EQ(app.data().Place(17).OwnerIndex, 1) << "the money first";
      app.h().RunFor(1.5f);
      app.Shot("property_trading_trade_accepted");
      ASSERT_TRUE(app.h().RunUntil([&] { return app.data().Place(17).OwnerIndex == 0; }, 6, "the city handed over"));
    } else {
      EXPECT_EQ(app.data().Place(17).OwnerIndex, 1);
    }
    ASSERT_TRUE(app.h().RunUntil([&] { return m.LocalPlayerInActionMood; }, 10, "the action phase again"));
    EXPECT_FALSE(Actions()._tradeFlag) << "one request a turn";
    app.h().Tap(Local("ActionPanel/TradeButton"));
    EXPECT_FALSE(Actions().PlayerListShown());
    app.h().Tap(Controls("EndTurnButton"));
  }
}

TEST(PropertyTradingActionPhase, ARollTimerRunningOutTurnsAutoPlayOnUntilThePanelsButton) {
  PropertyApp app;
  app.Start(BoardType::BIGBOARD, 2);
  ASSERT_TRUE(app.AwaitLocalRoll());
  app.h().RunFor(15.2f);
  Match& m = app.match();
  EXPECT_TRUE(m.PlayerScripts[0].PlayingAsBot);
  EXPECT_TRUE(app.Shown(Local("AutoPanel")));
  EXPECT_FALSE(app.Shown(Local("ActionPanel")));
  app.h().RunFor(0.5f);
  app.Shot("property_trading_auto_play");
  // The computer rules play the seat's turn; the seat is the player's again from its next turn.
  ASSERT_TRUE(app.h().RunUntil([&] { return m.IsOver() || m.CurrentTurnForPlayerNumber == 1; }, 60, "the other seat's turn"));
  EXPECT_FALSE(m.NeedToRollDiceManually);
  app.h().Tap(Local("AutoPanel/PlayMyselfButton"));
  EXPECT_FALSE(m.PlayerScripts[0].PlayingAsBot);
  EXPECT_FALSE(app.Shown(Local("AutoPanel")));
  EXPECT_TRUE(app.Shown(Local("ActionPanel")));
  ASSERT_TRUE(app.AwaitLocalRoll());
  EXPECT_FALSE(m.PlayerScripts[0].PlayingAsBot);
  EXPECT_TRUE(app.gc().m_LocalPlayerScript->m_DiceButton->interactable());
}

}  // namespace
