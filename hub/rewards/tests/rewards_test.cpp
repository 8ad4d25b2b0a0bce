/*
 * Checks the prize wheel and the sign-up and daily rewards by running a built scene frame by frame
 * and looking at its panels, coins and stored preferences. The fixture boots a scene for each
 * test, supplies its own coin label and replaces the wheel's clock with now_, so a day's cool-down
 * is tested by assigning a time. Animations and backend answers still need scene time, so tests
 * run frames before they look.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/sdk/local_backend.h"
#include "engine/sdk/local_social.h"
#include "engine/sdk/services.h"
#include "engine/testing/harness.h"
#include "hub/backend/playfab_player_profile.h"
#include "hub/coins/coin_database.h"
#include "hub/rewards/reward_system.h"
#include "hub/rewards/rewards_scene.h"
#include "hub/rewards/spin_wheel_system.h"
#include "hub/rewards/transfer_data.h"
#include "ui_kit/widgets/ui_builder.h"

namespace QuorKit::UI {
namespace {

using engine::Preferences;
using Clock = std::chrono::system_clock;

// tm counts years from 1900 and months from 0, so 2026 and 3 become 126 and 2. timegm reads the
// fields as UTC, whereas mktime would make the result depend on the machine's time zone.
Clock::time_point Utc(int year, int month, int day, int hour, int minute, int second = 0) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return Clock::from_time_t(timegm(&t));
}

// The reward canvas on its own, with a coin label standing in for the lobby's.
class RewardsTest : public ::testing::Test {
 protected:
  RewardsTest() : h_(Options()) {
    h_.RunFrames(2);
    SpinWheelSystem::UtcNow = [this] { return now_; };
  }
  ~RewardsTest() override {
    // Both are statics that outlive the fixture, and UtcNow holds a lambda over this, which would
    // dangle in the next test.
    SpinWheelSystem::UtcNow = nullptr;
    TransferData::coinText.reset();
  }

  // Called while h_ is being constructed, before now_ has a value, so it must not read now_.
  engine::testing::Harness::Options Options() {
    engine::testing::Harness::Options o;
    o.boot = [] {
      engine::Services::Settings().backend.delaySeconds = 0.05f;
      BuildRewardParts();
      auto& canvas = Ui::RootCanvas("Lobby", 0);
      TransferData::coinText = &Ui::Label(Ui::Rect("Coins", canvas.transform(), {0.5f, 1}, {0, -70}, {200, 60}), "", 30);
    };
    return o;
  }

  SpinWheelSystem& wheel() { return *SpinWheelSystem::instance; }
  RewardSystem& reward() { return *RewardSystem::instance; }
  bool Shown(const char* path) { return h_.Find(path) != nullptr; }
  // Counts the coin objects under the holder, landed ones included until they are removed. A
  // missing holder gives -1, so that it cannot pass for an empty one.
  int CoinsFlying() {
    auto* holder = h_.Find("RewardCanvas/CoinHolder");
    return holder ? static_cast<int>(holder->transform().childCount()) : -1;
  }

  // Steps frames until the login answer arrives, since the callback writes the local done by
  // reference. A failed login leaves done false, so the wait never succeeds.
  void LogIn(const std::string& user) {
    bool done = false;
    engine::Services::Backend().LoginWithSocialToken(engine::LocalSocialNetwork::MakeToken(user), true,
                                                     [&](const engine::BackendLogin&) { done = true; }, nullptr);
    h_.RunUntil([&] { return done; }, 2, "login");
  }

  engine::testing::Harness h_;
  Clock::time_point now_ = Utc(2026, 3, 10, 12, 0);
};

TEST_F(RewardsTest, WeightedPickFollowsTheWeights) {
  const int weights[] = {10, 10, 10, 10, 10, 50};
  for (int j = 0; j < 6; ++j) wheel().spinWheelPieceData[j].probability = weights[j];
  engine::LogCapture log;
  int picked[6] = {};
  const int draws = 12000;
  for (int i = 0; i < draws; ++i) ++picked[wheel().GetWeightedRandomIndex()];
  // The weights add up to 100, so slice 5 expects 0.5 and slice 0 expects 0.1. Over 12000 draws
  // the standard deviations are about 0.0046 and 0.0027, well inside the tolerances.
  EXPECT_NEAR(picked[5] / double(draws), 0.5, 0.02);
  EXPECT_NEAR(picked[0] / double(draws), 0.1, 0.015);
  EXPECT_TRUE(log.Contains("RandomValue: "));
}

TEST_F(RewardsTest, WeightedPickEdges) {
  struct Case {
    std::vector<int> weights;
    int only;  // the one slice that can come out
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 0, 1}, 5},  // the last slice is reachable
      {{0, 7, 0, 0, 0, 0}, 1},  // weight 0 is never picked
      {{0, 0, 0, 0, 0, 0}, 0},  // nothing to weigh
  };
  for (const auto& c : cases) {
    for (int j = 0; j < 6; ++j) wheel().spinWheelPieceData[j].probability = c.weights[j];
    for (int i = 0; i < 200; ++i) ASSERT_EQ(wheel().GetWeightedRandomIndex(), c.only);
  }
  // Slices beyond the slice count never come out.
  for (int j = 0; j < 8; ++j) wheel().spinWheelPieceData[j].probability = 1;
  // sliceCount is 6 while the data vector holds 8 entries, all weighted here. If the pick weighed
  // all 8, about a quarter of the 500 draws would fall outside.
  for (int i = 0; i < 500; ++i) ASSERT_LT(wheel().GetWeightedRandomIndex(), 6);
}

TEST_F(RewardsTest, SpinTimeTextReadsBackAndRejectsOtherText) {
  const auto t = Utc(2026, 12, 31, 23, 59, 58);
  EXPECT_EQ(SpinWheelSystem::ParseSpinTime(SpinWheelSystem::FormatSpinTime(t)), t);
  // 02/31 must be refused and not roll over into March, 13 in first place is no month, and nothing
  // may follow the seconds.
  for (const char* bad : {"", "yesterday", "02/31/2026 10:00:00", "13/01/2026 10:00:00", "03/10/2026 12:00:00 extra",
                          "03/10/2026 25:00:00"})
    EXPECT_FALSE(SpinWheelSystem::ParseSpinTime(bad)) << bad;
}

TEST_F(RewardsTest, CoolDownLastsFourteenHundredThirtyNineMinutes) {
  Preferences::SetString(wheel().WHEEL_TIME_KEY, SpinWheelSystem::FormatSpinTime(Utc(2026, 3, 10, 12, 0)));
  struct Case {
    Clock::time_point now;
    bool coolingDown;
    int hour, min;
  };
  // The cool-down counts whole minutes gone. At 12:01 one is gone and 1438 are left, 23 h 58 min;
  // at 11:58:59 next day 1438 are gone, so 1 is shown though only a second remains; at 11:59 all
  // 1439 are gone.
  const Case cases[] = {
      {Utc(2026, 3, 10, 12, 1), true, 23, 58},
      {Utc(2026, 3, 11, 11, 58, 59), true, 0, 1},
      {Utc(2026, 3, 11, 11, 59), false, 0, 0},
      {Utc(2026, 3, 12, 9, 0), false, 0, 0},
      // A clock turned back waits one cool-down at most.
      {Utc(2026, 3, 9, 12, 0), true, 23, 59},
  };
  wheel().OpenSpinWheelPanel();
  h_.RunFor(0.8f);
  for (const auto& c : cases) {
    now_ = c.now;
    wheel().UpdateWheelTimer();
    h_.RunFrames(1);
    EXPECT_EQ(Shown("RewardCanvas/SpinWheel/Window/WatchAdButton"), c.coolingDown);
    EXPECT_EQ(Shown("RewardCanvas/SpinWheel/Window/TimerPanel"), c.coolingDown);
    EXPECT_EQ(Shown("RewardCanvas/SpinWheel/Window/SpinButton"), !c.coolingDown);
    if (c.coolingDown) {
      EXPECT_EQ(wheel().Hour, c.hour);
      EXPECT_EQ(wheel().Min, c.min);
    }
  }
}

TEST_F(RewardsTest, UnreadableSpinTimeOrPendingFreeSpinShowsTheSpinButton) {
  wheel().OpenSpinWheelPanel();
  Preferences::SetString(wheel().WHEEL_TIME_KEY, "not a time");
  wheel().UpdateWheelTimer();
  h_.RunFrames(1);
  EXPECT_TRUE(Shown("RewardCanvas/SpinWheel/Window/SpinButton"));

  Preferences::SetString(wheel().WHEEL_TIME_KEY, SpinWheelSystem::FormatSpinTime(now_));
  wheel().freeSpinAvailable = true;
  wheel().UpdateWheelTimer();
  h_.RunFrames(1);
  EXPECT_TRUE(Shown("RewardCanvas/SpinWheel/Window/SpinButton"));
}

TEST_F(RewardsTest, SpinLandsOnThePickedSliceAndPaysItsPrize) {
  CoinSystemHandler::SetCurrentCoin(1000);
  wheel().OpenSpinWheelPanel();
  h_.RunFor(0.8f);
  engine::LogCapture log;
  ASSERT_TRUE(h_.Tap("RewardCanvas/SpinWheel/Window/SpinButton"));
  EXPECT_TRUE(wheel().isSpinning);
  EXPECT_FALSE(Shown("RewardCanvas/SpinWheel/Window/SpinButton"));
  // The slice is picked at the tap, before the wheel turns, so the prize can be read here and
  // compared with the payout later.
  const int slice = wheel().sliceIndex;
  const int prize = wheel().spinWheelPieceData[slice].value;
  EXPECT_TRUE(log.Contains(engine::Format("Slice Index: {0}", slice)));

  // Mid-turn every prize still reads the right way up.
  h_.RunFor(2.0f);
  ASSERT_GT(std::fabs(std::fmod(wheel().center->localEulerAngles().z, 360.f)), 1.f) << "the wheel has turned";
  for (const auto& piece : wheel().spinnerPieces) {
    // For a turn about z, up.y is the cosine of the tilt: 1 when upright, and the 0.001 tolerance
    // lets through about 2.6 degrees.
    const engine::Vector3 up = piece->itemValueText->transform().rotation() * engine::Vector3::up();
    EXPECT_NEAR(up.y, 1, 1e-3f) << piece->itemValueText->text() << " is tilted";
  }
  // With the default spinDuration of 10 s the settling point is 9 s. The checks stand on either
  // side of it, at about 8.5 s and 9.5 s after the tap.
  h_.RunFor(6.5f);
  EXPECT_FALSE(Preferences::HasKey(wheel().WHEEL_TIME_KEY)) << "settles at 90 % of the turn";
  h_.RunFor(1.0f);
  EXPECT_TRUE(wheel().isSpinComplete);
  EXPECT_EQ(Preferences::GetString(wheel().WHEEL_TIME_KEY), SpinWheelSystem::FormatSpinTime(now_));
  EXPECT_TRUE(Shown("RewardCanvas/SpinWheel/Window/WatchAdButton")) << "the cool-down started";
  h_.RunFor(4);
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 1000 + prize);
  EXPECT_EQ(TransferData::coinText->text(), std::to_string(1000 + prize));
  // The wheel rests with the picked slice under the pointer.
  const float angle = wheel().center->localEulerAngles().z;
  // Six slices are 60 degrees each, so slice 2 rests at 120. Adding 360 before fmod brings a
  // slightly negative angle back into range.
  EXPECT_NEAR(std::fmod(angle + 360.f, 360.f), std::fmod(60.f * slice, 360.f), 0.5f);
}

// The number of coins that fly is the number counted, and together they pay exactly the prize.
TEST_F(RewardsTest, CoinFlightPaysExactlyThePrize) {
  struct Case {
    int prize, coins, perCoin;
  };
  // At most 50 coins fly, fewer when the prize is below 50, each worth a whole-number share. 73
  // gives 50 coins of 1 with 23 over, and 1234 gives 50 of 24 with 34 over; the balance check
  // proves that the remainder is paid too.
  const Case cases[] = {{500, 50, 10}, {30, 30, 1}, {500, 50, 10}, {73, 50, 1}, {1234, 50, 24}, {5, 5, 1}, {0, 0, 0}};
  wheel().OpenSpinWheelPanel();
  h_.RunFor(0.8f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prize);
    CoinSystemHandler::SetCurrentCoin(200);
    engine::LogCapture log;
    wheel().CoinFlyByAnimation({0, 0, 0}, c.prize, 200, 2, 0.01f, true);
    EXPECT_EQ(wheel().FlightCoinCount(), c.coins);
    EXPECT_EQ(wheel().perCoinValue, c.perCoin);
    h_.RunFor(0.6f);
    EXPECT_EQ(CoinsFlying(), c.coins);
    h_.RunFor(2.5f);
    EXPECT_EQ(wheel().coinReachedCount, c.coins);
    EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 200 + c.prize);
    EXPECT_EQ(wheel().initialCoinAmount, 200 + c.prize);
    EXPECT_EQ(TransferData::coinText->text(), std::to_string(200 + c.prize));
    EXPECT_TRUE(log.Contains(engine::Format("All coin animation finished {0}", c.prize)));
    h_.RunFor(3);  // every coin is gone 5 s after it was made
    EXPECT_EQ(CoinsFlying(), 0);
  }
}

TEST_F(RewardsTest, PanelClosesOnlyOnceTheFlightHasLanded) {
  wheel().OpenSpinWheelPanel();
  h_.RunFor(0.8f);
  ASSERT_TRUE(Shown("RewardCanvas/SpinWheel"));
  // Before any spin it closes at once.
  wheel().CloseSpinWheelPanel();
  h_.RunFor(0.6f);
  EXPECT_FALSE(Shown("RewardCanvas/SpinWheel"));

  wheel().OpenSpinWheelPanel();
  h_.RunFor(0.8f);
  wheel().coinReachedCount = 0;  // as a spin leaves it
  wheel().CoinFlyByAnimation({0, 0, 0}, 500, CoinSystemHandler::CurrentCoin(), 2, 0.01f, true);
  h_.RunFor(0.5f);
  wheel().CloseSpinWheelPanel();
  h_.RunFor(0.6f);
  EXPECT_TRUE(Shown("RewardCanvas/SpinWheel")) << "coins still flying";
  h_.RunFor(2.5f);
  wheel().CloseSpinWheelPanel();
  h_.RunFor(0.6f);
  EXPECT_FALSE(Shown("RewardCanvas/SpinWheel"));
  EXPECT_FALSE(wheel().canvasGroup->blocksRaycasts);
}

TEST_F(RewardsTest, InterruptedFlightStillPaysInFull) {
  CoinSystemHandler::SetCurrentCoin(0);
  wheel().CoinFlyByAnimation({0, 0, 0}, 500, 0, 2, 0.01f, true);
  h_.RunFor(1.2f);  // some coins have landed
  // Starting a second flight settles the first at once: the balance is 500 before another frame
  // runs, however many shares of 10 had landed. The new 30 come on top.
  wheel().CoinFlyByAnimation({0, 0, 0}, 30, CoinSystemHandler::CurrentCoin(), 2, 0.01f, true);
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 500);
  h_.RunFor(3);
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 530);
  EXPECT_TRUE(wheel().IsFlightFinished());
}

TEST_F(RewardsTest, SignUpRewardIsPaidOncePerAccountAndDevice) {
  CoinSystemHandler::SetCurrentCoin(500);
  LogIn("alice");
  reward().GiveFbReward();
  h_.RunFor(0.3f);
  ASSERT_TRUE(Shown("RewardCanvas/RewardPanel"));
  std::optional<PlayFabKit::UserDataResult> data;
  // The account's mark is already stored while the panel is only showing, before Collect is
  // tapped. Paying is guarded separately, by the device preference.
  PlayFabKit::PlayfabPlayerProfile::GetPlayerData({RewardSystem::kRewardGivenKey}, [&](const auto& r) { data = r; });
  h_.RunFor(0.3f);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->at(RewardSystem::kRewardGivenKey), "1");

  ASSERT_TRUE(h_.Tap("RewardCanvas/RewardPanel/Window/CollectButton"));
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 3500);
  EXPECT_EQ(Preferences::GetInt(RewardSystem::kSignUpCoinsPaidKey), 3000);
  h_.RunFor(1);
  EXPECT_FALSE(Shown("RewardCanvas/RewardPanel"));
  EXPECT_EQ(TransferData::coinText->text(), "3500");

  // The same account is never offered it again.
  reward().GiveFbReward();
  h_.RunFor(0.3f);
  EXPECT_FALSE(Shown("RewardCanvas/RewardPanel"));

  // Another account on this device sees the panel, and collecting pays nothing.
  LogIn("bob");
  reward().GiveFbReward();
  h_.RunFor(0.3f);
  ASSERT_TRUE(Shown("RewardCanvas/RewardPanel"));
  ASSERT_TRUE(h_.Tap("RewardCanvas/RewardPanel/Window/CollectButton"));
  h_.RunFor(1);
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 3500);
  EXPECT_FALSE(Shown("RewardCanvas/RewardPanel"));
}

TEST_F(RewardsTest, SignUpRewardWithoutBackendAnswer) {
  // Without a backend login the device marker decides.
  reward().GiveFbReward();
  h_.RunFrames(1);
  EXPECT_TRUE(Shown("RewardCanvas/RewardPanel"));
  wheel().HideRewardPanel();
  Preferences::SetInt(RewardSystem::kSignUpCoinsPaidKey, 3000);
  reward().GiveFbReward();
  h_.RunFrames(1);
  EXPECT_FALSE(Shown("RewardCanvas/RewardPanel"));

  // A failed read shows nothing and writes nothing.
  Preferences::DeleteKey(RewardSystem::kSignUpCoinsPaidKey);
  // The device marker was just deleted and carol has no mark of her own, so the failed read is
  // what keeps the panel away.
  LogIn("carol");
  dynamic_cast<engine::LocalBackend&>(engine::Services::Backend()).settings().failures["GetUserData"] = "down";
  reward().GiveFbReward();
  h_.RunFor(0.3f);
  EXPECT_FALSE(Shown("RewardCanvas/RewardPanel"));
}

TEST_F(RewardsTest, DailyRewardComesOncePerDay) {
  // The second call must see the day that the first one stored. Overwriting it with 0 makes it
  // differ from today whatever the date is.
  EXPECT_TRUE(reward().GetDailyRewardCoin());
  EXPECT_FALSE(reward().GetDailyRewardCoin());
  Preferences::SetInt(RewardSystem::TimeKey, 0);  // no month has a day 0
  EXPECT_TRUE(reward().GetDailyRewardCoin());
}

}  // namespace
}  // namespace QuorKit::UI
