// The game screen through the hub: the board laid out on both boards at the window's two sizes,
// the money displays of a transfer, the jail with its panel, badge and $0 tags, a luck card with
// its notice, and a board with hotels, stars and a mortgage.
#include <gtest/gtest.h>

#include "SubGames/property_trading/core/board_layout.h"
#include "SubGames/property_trading/tests/property_app_fixture.h"

namespace {

using namespace property_app_test;

constexpr const char* kPanels = "PropertyCanvas/Screen/Panels/";
std::string Panel(const std::string& path) { return std::string(kPanels) + path; }

// The left and right edges of a rectangle on the screen.
std::pair<float, float> Span(const engine::Transform& t) {
  engine::Vector3 c[4];
  static_cast<const engine::RectTransform&>(t).GetWorldCorners(c);
  return {std::min(c[0].x, c[2].x), std::max(c[0].x, c[2].x)};
}

TEST(PropertyTradingScreen, ThePlacesStandWhereTheRingLaysThemInTheirDrawingOrder) {
  struct Case {
    BoardType board;
    int width, height;
    const char* shot;
    float placeHeight;
    std::vector<int> mirrored;
  };
  const std::vector<Case> cases = {
      {BoardType::BIGBOARD, 720, 1280, "property_trading_board", 111.25f, {12, 19}},
      {BoardType::BIGBOARD, 405, 720, "property_trading_board_small_window", 111.25f, {12, 19}},
      {BoardType::SMALLBOARD, 720, 1280, "property_trading_mini_board", 115, {10, 15}},
      {BoardType::SMALLBOARD, 405, 720, "property_trading_mini_board_small_window", 115, {10, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shot);
    PropertyApp app(c.width, c.height);
    app.Start(c.board, 3);
    GameData& data = app.data();
    const RingLayout ring(data.NumberOfElementsInAColumn, data.NumberOfElementsInARaw);
    auto* layer = app.gc().m_BoardManager->m_PlaceParentTransform.get();
    ASSERT_TRUE(layer);
    const auto order = ring.SiblingIndexes();
    for (int i = 0; i < data.TotalIndexes; ++i) {
      Place& place = app.place(i);
      EXPECT_EQ(place.transform().localPosition().x, data.PlacePositions[i].x) << i;
      EXPECT_EQ(place.transform().localPosition().y, data.PlacePositions[i].y) << i;
      EXPECT_FLOAT_EQ(place.m_RectTransform->sizeDelta().y, c.placeHeight);
      EXPECT_EQ(layer->GetChild(ring.DrawingPosition(i)), &place.transform()) << i;
      const bool mirrored = std::count(c.mirrored.begin(), c.mirrored.end(), i) == 1;
      if (ring.IsCorner(i)) {
        EXPECT_EQ(place.m_CornerImageBackground->transform().localScale().x, mirrored ? -1 : 1) << i;
      }
    }
    EXPECT_EQ(order.front(), data.NumberOfElementsInAColumn - 1);
    // A place's lines stay inside its drawn card (the card keeps a margin inside its rectangle),
    // and a seat's name stays clear of the timer ring round its picture.
    for (int i = 0; i < data.TotalIndexes; ++i) {
      Place& place = app.place(i);
      const auto [left, right] = Span(place.transform());
      const float margin = (right - left) * 0.05f;
      for (engine::Text* line : {place.m_CityTitle.get(), place.m_TaxTitle.get(), place.m_ServiceTitle.get()}) {
        const auto [l, r] = Span(line->transform());
        EXPECT_GE(l, left + margin) << i;
        EXPECT_LE(r, right - margin) << i;
      }
    }
    for (int s = 0; s < 3; ++s) {
      const auto ring = Span(app.seat(s).TimerImage->transform());
      const auto& name = *data.playerController->PlayerPropertiesCollection[s].PlayerName;
      EXPECT_GT(Span(name.transform()).first, ring.second) << s;
    }
    app.Shot(c.shot);
  }
}

// A rent of 60 from seat 1 to seat 0: both balances change at once, the displays count in eight
// steps from the amount shown, and the callback follows the payer's count.
TEST(PropertyTradingScreen, ATransferCountsTheDisplaysAndCallsBackOnceAfterThePayersCount) {
  PropertyApp app;
  app.Start(BoardType::BIGBOARD, 2);
  ASSERT_TRUE(app.AwaitLocalRoll());
  Match& m = app.match();
  m.PlayerScripts[0].CurrentMoney = m.PlayerScripts[1].CurrentMoney = 750;
  app.seat(0).UpdatePlayerMoney(nullptr);
  app.seat(1).UpdatePlayerMoney(nullptr);
  app.h().RunFor(1);
  app.seat(1).MoneyText->SetText("$ 750");
  int calls = 0;
  const float started = engine::Time::time;
  float calledAt = 0;
  m.MoneyTransaction(PaymentMakerType::PLAYER, PaymentMakerType::PLAYER, 1, 0, 60, [&] {
    ++calls;
    calledAt = engine::Time::time;
  });
  EXPECT_EQ(m.PlayerScripts[1].CurrentMoney, 690);
  EXPECT_EQ(m.PlayerScripts[0].CurrentMoney, 810);
  std::vector<std::string> shown = {app.seat(1).MoneyText->text()};
  // The coins have flown to the receiver's badge and the amount rises from it.
  app.h().RunFor(1.5f);
  EXPECT_EQ(app.seat(1).MoneyText->text(), "$ 750");
  app.Shot("property_trading_rent_coins");
  ASSERT_TRUE(app.h().RunUntil([&] {
    const std::string& now = app.seat(1).MoneyText->text();
    if (now != shown.back()) shown.push_back(now);
    return calls > 0;
  }, 6, "the transfer's callback"));
  app.h().RunFor(0.5f);
  EXPECT_EQ(shown, (std::vector<std::string>{"$ 750", "$739", "$732", "$725", "$718", "$711", "$704", "$697", "$690"}));
  EXPECT_EQ(app.seat(0).MoneyText->text(), "$810");
  EXPECT_EQ(calls, 1);
  // The finish step at 2.875 s, then the payer's eight steps of 0.1 s.
  EXPECT_NEAR(calledAt - started, 2.875f + 0.8f, 0.1f);

  // Two transfers on one seat at once: each count steps from the amount then shown, and the
  // display ends on the balance.
  m.MoneyTransaction(PaymentMakerType::BANK, PaymentMakerType::PLAYER, -1, 1, 100, nullptr);
  app.h().RunFor(0.5f);
  m.MoneyTransaction(PaymentMakerType::PLAYER, PaymentMakerType::BANK, 1, -1, 45, nullptr);
  app.h().RunFor(5);
  EXPECT_EQ(app.seat(1).MoneyText->text(), "$745");
  EXPECT_EQ(app.seat(1).ShownMoney(), 745);
}

TEST(PropertyTradingScreen, TheJailPanelThenTheBadgeZeroTagsAndASkippedTurn) {
  PropertyApp app;
  app.Start(BoardType::BIGBOARD, 3);
  ASSERT_TRUE(app.AwaitLocalRoll());
  app.Own(13, 0);
  app.Teleport(0, 9);
  app.RollLocalBy(3);
  ASSERT_TRUE(app.h().RunUntil([&] { return app.Shown(Panel("JailPanel/Window/PayButton")); }, 10, "the jail panel"));
  app.h().RunFor(0.5f);
  AnimationManager& a = *app.gc().m_AnimationManager;
  EXPECT_EQ(a.JailText->text(), "Pay $50 to get out now or spend 2 turns in prison");
  EXPECT_EQ(a.JailButtonText->text(), "Pay $50");
  app.Shot("property_trading_jail_panel");

  app.h().Tap(Panel("JailPanel/Window/JailButton"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.match().CurrentTurnForPlayerNumber != 0; }, 5, "the turn's end"));
  EXPECT_TRUE(app.seat(0).SkippingTurnIndicatorObj->activeSelf());
  EXPECT_EQ(app.seat(0).SkippingTurnIndicatorText->text(), "2");
  EXPECT_EQ(app.place(13).m_RentAmountText->text(), "$0");
  EXPECT_TRUE(app.gc().m_BoardManager->_lockedUp);
  app.Shot("property_trading_jailed");

  // Round the table and back: the local player's turn is skipped with the small notice.
  auto* lite = a.m_NoticeLiteText.get();
  ASSERT_TRUE(app.h().RunUntil([&] { return lite->gameObject().activeSelf() && lite->text() == "You skipped a turn in jail"; }, 60,
                               "the skipped turn"));
  EXPECT_EQ(app.seat(0).SkippingTurnIndicatorText->text(), "1");
  EXPECT_FALSE(app.match().NeedToRollDiceManually);
}

TEST(PropertyTradingScreen, ALuckCardIsAnnouncedThenShownThenApplied) {
  PropertyApp app(405, 720);
  app.Start(BoardType::BIGBOARD, 3);
  ASSERT_TRUE(app.AwaitLocalRoll());
  app.Teleport(0, 5);
  app.RollLocalBy(2);
  AnimationManager& a = *app.gc().m_AnimationManager;
  ASSERT_TRUE(app.h().RunUntil([&] { return a.m_NoticeObj->activeSelf() && a.m_NoticeText->text() == "You is drawing luck card"; },
                               10, "the luck card's notice"));
  app.h().RunFor(1);
  app.Shot("property_trading_notice");
  ASSERT_TRUE(app.h().RunUntil([&] { return a.LuckCardObj->activeSelf(); }, 5, "the luck card"));
  app.h().RunFor(0.6f);
  EXPECT_FALSE(a.m_LuckCardInstructionText->text().empty());
  app.Shot("property_trading_luck_card");
  ASSERT_TRUE(app.h().RunUntil([&] { return !a.LuckCardObj->activeSelf(); }, 6, "the card to go"));
}

// Hotels on a city, stars on a service, a mortgage, and the rent tags in their owners' colours.
TEST(PropertyTradingScreen, HotelsStarsAndAMortgageOnTheBoard) {
  for (auto [width, height] : {std::pair{720, 1280}, std::pair{405, 720}}) {
    PropertyApp app(width, height);
    app.Start(BoardType::BIGBOARD, 3);
    ASSERT_TRUE(app.AwaitLocalRoll());
    Match& m = app.match();
    for (int city : {4, 5, 6}) app.Own(city, 1);
    app.Own(8, 2);
    app.Own(17, 0);
    m.RentTag(8, nullptr);
    m.HotelOperation(4, true, 3, nullptr);
    m.HotelOperation(5, true, 1, nullptr);
    m.HotelOperation(6, true, 2, nullptr);
    m.MortgageOperation(17, true, nullptr);
    app.h().RunFor(1);
    for (int stars = 1; stars <= 2; ++stars) {
      app.data().ChangeLevel(8, stars);
      m.ServiceAnimation(8, nullptr);
      app.h().RunFor(1.5f);
    }
    app.h().RunFor(2.5f);
    EXPECT_EQ(app.place(4).HotelParent()->childCount(), 1);
    EXPECT_EQ(app.place(4).m_RentAmountText->text(), engine::Format("${0}", app.data().Place(4).Rents[3]));
    EXPECT_EQ(app.place(8).m_RentAmountText->text(), engine::Format("${0}", app.data().Place(8).Rents[2]));
    EXPECT_EQ(app.place(8).StarBarImage()->childCount(), 2);
    EXPECT_TRUE(app.place(17).m_LockerObj->activeSelf());
    EXPECT_TRUE(app.place(17).m_ChainObj->activeSelf());
    app.Shot(width == 720 ? "property_trading_properties" : "property_trading_properties_small_window");
  }
}

// The test dice fixes the next rolls: its button steps 1 to 6 and back to random. A player's
// build has no such button.
TEST(PropertyTradingScreen, TheTestDiceButtonIsInDevelopmentBuildsOnly) {
  const std::string button = std::string(kScreen) + "/TopBar/CustomDiceButton";
  {
    PropertyApp app;
    app.Start(BoardType::BIGBOARD, 2);
    auto& label = *app.gc().m_CustomDiceDisplayText;
    EXPECT_EQ(label.text(), "random");
    for (int n = 1; n <= 7; ++n) {
      app.h().Tap(button);
      app.h().RunFor(0.3f);
      EXPECT_EQ(app.match().CustomDicePoint, n % 7) << n;
      EXPECT_EQ(label.text(), n == 7 ? "random" : std::to_string(n)) << n;
    }
  }
  {
    PropertyApp app(720, 1280, false);
    app.Start(BoardType::BIGBOARD, 2);
    EXPECT_FALSE(app.gc().m_CustomDiceDisplayText);
    EXPECT_EQ(app.h().Find(button), nullptr);
  }
  engine::Build::SetDevelopment(true);
}

}  // namespace
