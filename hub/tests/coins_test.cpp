/*
 * Checks the coin balance and the table of stakes. The balance tests read and write through
 * CoinSystemHandler and compare with the stored preference, dropping the cached balance wherever a
 * new run has to be imitated. The stake tests look up CoinDatabase records by balance and by name.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/platform/preferences.h"
#include "engine/testing/harness.h"
#include "hub/coins/coin_database.h"

namespace {

// The balance is cached outside the fixture, so it is dropped before and after each test;
// otherwise one test's coins would show up in the next.
class Coins : public ::testing::Test {
 protected:
  void SetUp() override { CoinSystemHandler::ResetCache(); }
  void TearDown() override { CoinSystemHandler::ResetCache(); }
  engine::testing::Harness h;
};

TEST_F(Coins, FirstRunStartsAtTheDefaultAndStoresOnlyOnChange) {
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 2000);
  // Reading the default must not write it: the key appears with the first change, 2000 - 200 =
  // 1800.
  EXPECT_FALSE(engine::Preferences::HasKey(CoinSystemHandler::coinSysKey));
  CoinSystemHandler::ChangeCoin(-200);
  EXPECT_EQ(engine::Preferences::GetInt(CoinSystemHandler::coinSysKey), 1800);
}

TEST_F(Coins, FirstChangeOfARunStartsFromTheStoredBalance) {
  // Stored before the handler is first used, so ChangeCoin has to load the 750 itself; starting
  // from the default would give 2050 instead of 800.
  engine::Preferences::SetInt(CoinSystemHandler::coinSysKey, 750);
  CoinSystemHandler::ChangeCoin(50);
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 800);
}

struct ClampCase {
  int start;
  int change;
  int expected;
};

class CoinClamp : public Coins, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(CoinClamp, BalanceStaysWithinZeroAndTheLargestInteger) {
  CoinSystemHandler::SetCurrentCoin(GetParam().start);
  CoinSystemHandler::ChangeCoin(GetParam().change);
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), GetParam().expected);
  // Dropping the cache forces the second read to come from storage, which shows that the clamp was
  // applied before saving.
  CoinSystemHandler::ResetCache();
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), GetParam().expected) << "what is stored is the clamped value";
}

// 100 - 500 would be -400 and becomes 0. The sums beyond INT_MAX would overflow a plain int
// addition, so they must be caught before they wrap. 2000 + 400 passes through unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, CoinClamp,
                         ::testing::Values(ClampCase{100, -500, 0}, ClampCase{INT_MAX - 10, 10000, INT_MAX},
                                           ClampCase{INT_MAX, INT_MAX, INT_MAX}, ClampCase{0, INT_MIN, 0},
                                           ClampCase{2000, 400, 2400}));

TEST_F(Coins, WritingANegativeBalanceStoresZero) {
  CoinSystemHandler::SetCurrentCoin(-5);
  // The fallback of -1 tells a stored zero from a missing key.
  EXPECT_EQ(engine::Preferences::GetInt(CoinSystemHandler::coinSysKey, -1), 0);
}

struct StakeCase {
  int coins;
  const char* stage;  // nullptr: none affordable
};

class StakeForBalance : public ::testing::TestWithParam<StakeCase> {};

TEST_P(StakeForBalance, PicksTheDearestAffordableStake) {
  auto& db = CoinDatabase::Instance();
  auto mode = db.GetCurrentGameMode(GetParam().coins);
  if (!GetParam().stage) {
    EXPECT_EQ(mode, nullptr);
  } else {
    // Compares pointers, so a copy with equal contents would fail.
    EXPECT_EQ(mode, db.GetGameMode(GetParam().stage)) << "the shared record itself";
  }
}

// Each stake is tried at its threshold and one coin below the next: 499 still gives Stage1, 500
// gives Stage2. 199 is below the cheapest stake and gives none.
INSTANTIATE_TEST_SUITE_P(Cases, StakeForBalance,
                         ::testing::Values(StakeCase{199, nullptr}, StakeCase{200, "Stage1"}, StakeCase{499, "Stage1"},
                                           StakeCase{500, "Stage2"}, StakeCase{1799, "Stage2"},
                                           StakeCase{1800, "Stage3"}, StakeCase{2599, "Stage3"},
                                           StakeCase{2600, "Stage4"}, StakeCase{5499, "Stage4"},
                                           StakeCase{5500, "Stage5"}, StakeCase{10000, "Stage5"}));

TEST(CoinTable, HoldsTheFixedAmountsAndStakesInOrder) {
  auto& db = CoinDatabase::Instance();
  EXPECT_EQ(db.GetData("loginBonus"), 3000);
  EXPECT_EQ(db.GetData("rewardAdBonus"), 250);
  // An assertion that stops the test, because the lines below index the fifth entry.
  ASSERT_EQ(db.GameModes().size(), 5u);
  EXPECT_EQ(db.GameModes()[4].first, "Stage5");
  EXPECT_EQ(db.GameModes()[4].second->WinAmount, 10000);
  engine::LogCapture log;
  // An unknown name gives 0 and an error that contains the name.
  EXPECT_EQ(db.GetData("nope"), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nope"));
}

}  // namespace
