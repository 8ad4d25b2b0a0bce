/*
 * Plays the spin wheel and the sign-up reward through the whole app, by tapping real buttons and
 * comparing the coin balance before and after. LobbyApp brings the app to its lobby and publishes
 * a coin label through a static that the reward code shares. The tests then advance app time in
 * steps long enough for each animation and read the wheel, the balance and the visible objects.
 * Saved preferences decide the starting state, so they are written before the panel that reads
 * them is opened.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/tests/app_fixture.h"
#include "engine/platform/preferences.h"
#include "engine/sdk/local_social.h"
#include "engine/sdk/services.h"
#include "hub/ads/ad_manager.h"
#include "hub/analytics/game_analytics.h"
#include "hub/coins/coin_database.h"
#include "hub/rewards/reward_system.h"
#include "hub/rewards/spin_wheel_system.h"
#include "hub/rewards/transfer_data.h"
#include "identity/player_profile.h"

namespace app_test {
namespace {

using QuorKit::UI::RewardSystem;
using QuorKit::UI::SpinWheelSystem;

constexpr const char* kWheel = "RewardCanvas/SpinWheel";
constexpr const char* kSpin = "RewardCanvas/SpinWheel/Window/SpinButton";
constexpr const char* kWatch = "RewardCanvas/SpinWheel/Window/WatchAdButton";
constexpr const char* kClose = "RewardCanvas/SpinWheel/Window/Close";
constexpr const char* kRewardPanel = "RewardCanvas/RewardPanel";

std::string Screen(const char* name) { return std::string(QUOR_SCREENS_DIR) + "/" + name; }

// The app in its lobby, with a header coin label as the lobby publishes it.
struct LobbyApp : App {
  // The label is filled with the current balance at once, so it is right before any reward changes
  // it. The last frame lets the new objects take their place.
  LobbyApp() {
    gm().GoToLobby(nullptr);
    Settle();
    auto& canvas = Ui::RootCanvas("TestLobbyHeader", 0);
    auto& header = Ui::Rect("Header", canvas.transform(), {0.5f, 1}, {0, -70}, {720, 140});
    Ui::Panel(header, Ui::Palette::Window());
    auto& coins = Ui::Rect("Coins", header, {1, 0.5f}, {-150, 0}, {200, 64});
    Ui::Panel(coins, engine::Color::Hex("#0E1A3D"), 32);
    TransferData::coinText = &Ui::Label(Ui::Fill("Amount", coins), std::to_string(CoinSystemHandler::CurrentCoin()), 30);
    h().RunFrames(1);
  }
  // The static outlives this app, so it is cleared here, before the base class takes the label's
  // objects down.
  ~LobbyApp() { TransferData::coinText.reset(); }
  // As the lobby's spin button does.
  static void OpenWheel() { SpinWheelSystem::instance->OpenSpinWheelPanel(); }
};

// The waits follow one spin: 3 s into the turning, 7.6 s more to the coins in flight, 3 s more for
// the balance and label to settle.
TEST(SpinWheelInTheApp, SpinFromTheLobbyPaysThePrizeAndStartsTheCoolDown) {
  LobbyApp app;
  const int before = CoinSystemHandler::CurrentCoin();
  LobbyApp::OpenWheel();
  app.h().RunFor(0.8f);
  ASSERT_TRUE(app.Visible(kSpin));
  app.h().Screenshot(Screen("rewards_spin_wheel.png"));

  ASSERT_TRUE(app.h().Tap(kSpin));
  app.h().RunFor(3);
  app.h().Screenshot(Screen("rewards_spinning.png"));
  app.h().RunFor(7.6f);
  app.h().Screenshot(Screen("rewards_coin_flight.png"));
  auto& wheel = *SpinWheelSystem::instance;
  // The prize is read from the slice the wheel landed on, so the test holds whichever slice that
  // is.
  const int prize = wheel.spinWheelPieceData[wheel.sliceIndex].value;
  app.h().RunFor(3);
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), before + prize);
  EXPECT_EQ(TransferData::coinText->text(), std::to_string(before + prize));
  EXPECT_TRUE(app.Visible(kWatch));
  EXPECT_FALSE(app.Visible(kSpin));
  // Seconds after the spin, the label already reads just under 24 hours.
  EXPECT_EQ(app.Text("RewardCanvas/SpinWheel/Window/TimerPanel/TimerText"), "23h 59m");
  app.h().Screenshot(Screen("rewards_cool_down.png"));

  ASSERT_TRUE(app.h().Tap(kClose));
  app.h().RunFor(0.6f);
  EXPECT_FALSE(app.Visible(kWheel));

  // Reopened, the wheel still waits.
  LobbyApp::OpenWheel();
  app.h().RunFor(0.8f);
  EXPECT_TRUE(app.Visible(kWatch));
}

TEST(SpinWheelInTheApp, WatchedAdvertGivesOneExtraSpin) {
  LobbyApp app;
  auto* events = QuorKit::Analytics::CustomEventsHandler::Instance;
  ASSERT_NE(events, nullptr);
  // Sleeps a millisecond at a time, at most 2000 times, until the analytics flag is up. No frames
  // run meanwhile, so the flag has to come from another thread.
  for (int i = 0; i < 2000 && !events->firebaseReady->load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // A spin time of now puts the wheel in its cool-down, so it opens with the advert button in
  // place of the spin button.
  engine::Preferences::SetString(SpinWheelSystem::instance->WHEEL_TIME_KEY,
                                 SpinWheelSystem::FormatSpinTime(std::chrono::system_clock::now()));
  LobbyApp::OpenWheel();
  app.h().RunFor(0.8f);
  ASSERT_TRUE(app.Visible(kWatch));
  auto* ads = QuorKit::AdsSystem::AdManager::Instance;
  // The advert pointer may still be null, so it is tested before IsLoaded.
  app.h().RunUntil([&] { return ads->_rewardedAd && ads->_rewardedAd->IsLoaded(); }, 3, "a rewarded advert");

  // Capturing starts just before the tap, so the count below covers this advert alone.
  engine::LogCapture log;
  ASSERT_TRUE(app.h().Tap(kWatch));
  app.h().RunFor(10.2f);
  // The reward comes from the advert network's thread.
  app.h().RunUntilReal([&] { return app.Visible(kSpin); }, 10, "the free spin");
  EXPECT_FALSE(app.Visible(kWatch));
  EXPECT_TRUE(SpinWheelSystem::instance->freeSpinAvailable);
  // Sent through the named-event handler; the analytics service itself refuses a name with spaces.
  EXPECT_EQ(log.Count("Log event :WatchRewardAds at Spin Wheel System"), 1);

  // The free spin restarts the cool-down from its own settling.
  ASSERT_TRUE(app.h().Tap(kSpin));
  // Long enough for the whole spin to end, which uses up the free spin and brings the advert
  // button back.
  app.h().RunFor(13);
  EXPECT_FALSE(SpinWheelSystem::instance->freeSpinAvailable);
  EXPECT_TRUE(app.Visible(kWatch));
}

TEST(SignUpRewardInTheApp, ALoggedInPlayerInTheLobbyIsOfferedItOnce) {
  LobbyApp app;
  app.h().RunFor(1);
  EXPECT_FALSE(app.Visible(kRewardPanel)) << "a guest is offered nothing";

  // Logged in: the marker gone and the backend open for this player.
  engine::Preferences::DeleteKey(IdentityAndSocial::PlayerProfile::LOGOUT_KEY_PRESSED);
  bool done = false;
  // The callback writes to a local by reference, so the wait below must see it finish while that
  // local is alive.
  engine::Services::Backend().LoginWithSocialToken(engine::LocalSocialNetwork::MakeToken("dana"), true,
                                                   [&](const engine::BackendLogin&) { done = true; }, nullptr);
  app.h().RunUntil([&] { return done; }, 2, "backend login");
  // Read after the login, so the difference below is the reward alone.
  const int before = CoinSystemHandler::CurrentCoin();
  // The lobby asks every 0.4 s while a logged-in player is there.
  app.h().RunUntil([&] {
    // Asking is part of the condition, so it is repeated at each check until the panel shows.
    RewardSystem::instance->GiveFbReward();
    return app.Visible(kRewardPanel);
  }, 2, "the reward panel");
  app.h().Screenshot(Screen("rewards_sign_up.png"));
  ASSERT_TRUE(app.h().Tap("RewardCanvas/RewardPanel/Window/CollectButton"));
  app.h().RunUntil([&] { return !app.Visible(kRewardPanel); }, 3, "the panel to close");
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), before + 3000);
  // Five more requests 0.4 s apart, 2 s in all, must leave the panel closed.
  for (int i = 0; i < 5; ++i) {
    RewardSystem::instance->GiveFbReward();
    app.h().RunFor(0.4f);
  }
  EXPECT_FALSE(app.Visible(kRewardPanel)) << "offered once";
}

}  // namespace
}  // namespace app_test
