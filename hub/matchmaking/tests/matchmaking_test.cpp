/*
 * Drives the matchmaking screen inside an engine harness whose boot scene holds just a profile
 * handler and the screen. The Screen fixture sets the seat count, balance and stake, calls
 * StartGame and counts the two callbacks, so a test can tell a started match from a declined one.
 * Tests then run the harness forward and read the widgets, the line-up and the coin balance. Seat
 * count, balance and stake are static, so they outlive a fixture and each test sets the ones it
 * depends on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "engine/testing/harness.h"
#include "hub/coins/coin_database.h"
#include "hub/matchmaking/match_making_system.h"
#include "hub/matchmaking/matchmaking_scene.h"
#include "hub/matchmaking/screen_art.h"
#include "hub/profile/user_profile_handler.h"

namespace {

using namespace engine;
using namespace QuorKit::UI;

const std::string kScreens = QUOR_SCREENS_DIR;

// Keeps the arguments the reveal passes to its icon fixer. The count starts at -1 so that a fixer
// that was never called cannot pass for a real seat count.
class RecordingFixer : public NewMatchmakingUserIconFixer {
 public:
  int count = -1;
  UIImage* first = nullptr;
  UIImage* fourth = nullptr;
  void FixProfileIcon(int playerCount, UIImage* p0, UIImage* p3) override {
    count = playerCount;
    first = p0;
    fourth = p3;
  }
};

// The matchmaking screen alone, without an advert manager.
class Screen {
 public:
  // The short run lets the scene's components start, which hides both parts, before a test touches
  // them.
  explicit Screen(int avatars = 8) : h_(Options(avatars)) { h_.RunFor(0.1f); }
  engine::testing::Harness& h() { return h_; }
  MatchMakingSystem& mm() { return *MatchMakingSystem::Instance; }
  NewMatchMakigSystem& reveal() { return *NewMatchMakigSystem::Instance; }
  UserProfileHandler& profiles() { return *UserProfileHandler::Instance; }
  int started = 0, closed = 0;

  // The seat count has to be set after the fixture is built, because starting the screen resets it
  // to zero. The stake must be in place before StartGame, which otherwise hands back as declined.
  void Start(int seats, int balance, std::vector<ProfileOverride> overrides = {}) {
    MatchMakingSystem::PlayerCount = seats;
    CoinSystemHandler::SetCurrentCoin(balance);
    CoinSystemHandler::CurrrentBet = CoinDatabase::Instance().GetGameMode("Stage1");
    mm().StartGame([this] { ++started; }, Art::Arena(0), [this] { ++closed; }, std::move(overrides));
  }
  bool Done() { return !mm().IsShown(); }
  void RunToEnd() { h_.RunUntil([this] { return Done(); }, 8, "the reveal to end"); }

 private:
  static engine::testing::Harness::Options Options(int avatars) {
    engine::testing::Harness::Options o;
    // Captured by value, since the harness runs this after Options has returned and its parameter
    // is gone.
    o.boot = [avatars] {
      SceneManager::Register("Scenes/Persistent", [avatars](Scene&) {
        auto& profiles = GameObject::Create("Hub").AddComponent<UserProfileHandler>();
        // File names count from 1 while the loop counts from 0, so the default of 8 loads 1.svg to
        // 8.svg.
        for (int i = 0; i < avatars; ++i) profiles.AvaterList.push_back(LoadPicture("avatars/" + std::to_string(i + 1) + ".svg"));
        BuildMatchmakingScreen();
      });
      SceneManager::LoadPersistentScene("Scenes/Persistent");
    };
    return o;
  }
  engine::testing::Harness h_;
};

TEST(MatchMakingSystem, BothPartsStartHiddenAndTheSeatCountAtZero) {
  // Set before the screen exists, to show that the screen's own start clears it.
  MatchMakingSystem::PlayerCount = 3;
  Screen s;
  EXPECT_FALSE(s.mm().IsShown());
  EXPECT_FALSE(s.reveal().gameObject().activeSelf());
  EXPECT_EQ(s.reveal().m_Group->alpha, 0);
  EXPECT_EQ(MatchMakingSystem::PlayerCount, 0);
}

TEST(MatchMakingSystem, ABalanceEqualToTheFeeRevealsThenTakesItAndStartsOnce) {
  Screen s;
  // 200 is exactly the fee of Stage1, the lowest balance that must skip the refill offer.
  s.Start(2, 200);
  EXPECT_FALSE(s.mm().IsOfferOpen());
  EXPECT_EQ(s.reveal().m_BetText->text(), "400");
  EXPECT_EQ(s.reveal().m_Arena->sprite, Art::Arena(0));
  // The fee is not taken when the reveal opens: the balance is still 200 here and reaches 0 once
  // the reveal has ended.
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 200);
  EXPECT_TRUE(s.mm().m_PlayersProfile[1]->activeSelf());
  EXPECT_FALSE(s.mm().m_PlayersProfile[2]->activeSelf());
  s.RunToEnd();
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 0);
  EXPECT_EQ(s.started, 1);
  EXPECT_EQ(s.closed, 0);
  EXPECT_FALSE(s.reveal().gameObject().activeSelf());
  // Four more seconds would expose a second, late start callback.
  s.h().RunFor(4);
  EXPECT_EQ(s.started, 1);
}

TEST(MatchMakingSystem, TheRevealWaitsTwoOrThreeSecondsBeforeFinding) {
  Screen s;
  s.Start(2, 1000);
  // The two checks bracket the switch to the Found state: not there 2.4 seconds after the start,
  // there by 3.6 seconds.
  s.h().RunFor(2.4f);
  s.h().Screenshot(kScreens + "/matchmaking_searching.png");
  EXPECT_TRUE(s.reveal().EngageForIdle);
  EXPECT_FALSE(s.reveal().m_Animator->GetCurrentStateInfo().IsName("Found"));
  s.h().RunFor(1.2f);
  EXPECT_TRUE(s.reveal().m_Animator->GetCurrentStateInfo().IsName("Found"));
}

TEST(MatchMakingSystem, SlotsFollowTheSeatCount) {
  // slotOfSeat is indexed by seat and gives the widget slot, or -1 for a seat not in play; the
  // other two lists are indexed by slot. With three seats, seat 0 goes to slot 3 and seats 1 and 2
  // to slots 0 and 1, so slot 2 has its seat object off. In each case the one slot without a
  // placeholder is seat 0's.
  struct Case {
    int seats;
    std::vector<int> slotOfSeat;
    std::vector<bool> seatObjectShown, placeholderShown;
  };
  const Case cases[] = {{4, {0, 1, 2, 3}, {true, true, true, true}, {false, true, true, true}},
                        {3, {3, 0, 1, -1}, {true, true, false, true}, {true, true, true, false}},
                        {2, {0, 1, -1, -1}, {true, true, false, false}, {false, true, true, true}}};
  for (const auto& c : cases) {
    Screen s;
    // Added before Start because the reveal calls the fixer during StartGame; the checks below run
    // without any time passing.
    auto& fixer = s.reveal().gameObject().AddComponent<RecordingFixer>();
    s.Start(c.seats, 5000);
    for (int seat = 0; seat < 4; ++seat) {
      const int slot = c.slotOfSeat[seat];
      EXPECT_EQ(NewMatchMakigSystem::SlotOfSeat(c.seats, seat), slot);
      // An unused seat has no widgets, and -1 must not reach the arrays below.
      if (slot < 0) continue;
      EXPECT_EQ(s.reveal().m_Names[slot]->text(), s.profiles().PlayersName[seat]) << c.seats << " seats, seat " << seat;
      EXPECT_EQ(s.reveal().m_ProfileImages[slot]->sprite, s.profiles().PlayersSprite[seat]);
    }
    for (int slot = 0; slot < 4; ++slot) {
      EXPECT_EQ(s.reveal().m_ProfileObjects[slot]->activeSelf(), c.seatObjectShown[slot]) << c.seats << " seats";
      EXPECT_EQ(s.reveal().m_ProfileObjectsSearching[slot]->activeSelf(), c.placeholderShown[slot]) << c.seats;
    }
    EXPECT_EQ(fixer.count, c.seats);
    EXPECT_EQ(fixer.first, s.reveal().m_ProfileImages[0].get());
    EXPECT_EQ(fixer.fourth, s.reveal().m_ProfileImages[3].get());
    if (c.seats != 2) {
      s.h().RunUntil([&] { return s.reveal().m_Animator->GetCurrentStateInfo().IsName("Found"); }, 4, "found");
      s.h().RunFor(1.8f);
      s.h().Screenshot(kScreens + "/matchmaking_found_" + std::to_string(c.seats) + "_seats.png");
    }
  }
}

TEST(MatchMakingSystem, OverridesReplaceTheLineUpAndMoreThanFourAreCutWithALogLine) {
  Screen s;
  // Opened before StartGame so that it catches the line logged during that call.
  LogCapture log;
  std::vector<ProfileOverride> overrides;
  // Six entries against four seats: "Live 4" and "Live 5" are the ones to be cut. The remainder
  // keeps the stage within the five arena pictures, so entry 5 reuses picture 0.
  for (int k = 0; k < 6; ++k) overrides.push_back({Art::Arena(k % 5), "Live " + std::to_string(k)});
  s.Start(4, 5000, overrides);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "6 line-up overrides given, the screen has 4 seats"));
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(s.profiles().PlayersName[k], "Live " + std::to_string(k));
    EXPECT_EQ(s.reveal().m_Names[k]->text(), "Live " + std::to_string(k));
  }
  EXPECT_EQ(s.profiles().PlayersName.size(), 4u);
  s.RunToEnd();
  EXPECT_EQ(s.started, 1);
}

TEST(MatchMakingSystem, AnExhaustedAvatarPoolShowsTheFallbackOnTheEmptySeats) {
  // One avatar for four seats: slot 0 gets the picture and slots 1 to 3 the fallback. The match
  // must still start.
  Screen s(1);
  s.Start(4, 5000);
  EXPECT_NE(s.reveal().m_ProfileImages[0]->sprite, nullptr);
  for (int slot = 1; slot < 4; ++slot) EXPECT_EQ(s.reveal().m_ProfileImages[slot]->sprite, s.reveal().m_FallbackAvatar);
  s.RunToEnd();
  EXPECT_EQ(s.started, 1);
}

TEST(MatchMakingSystem, WithoutAStakeTheScreenLogsAndHandsBackAsDeclined) {
  Screen s;
  LogCapture log;
  MatchMakingSystem::PlayerCount = 2;
  CoinSystemHandler::CurrrentBet = nullptr;
  // Calls StartGame directly, because the fixture's helper would set a stake. The decline arrives
  // within the call, with no time run.
  s.mm().StartGame([&] { ++s.started; }, nullptr, [&] { ++s.closed; }, {});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "StartGame needs CoinSystemHandler::CurrrentBet"));
  EXPECT_FALSE(s.mm().IsShown());
  EXPECT_EQ(s.closed, 1);
  EXPECT_EQ(s.started, 0);
}

TEST(MatchMakingSystem, TheOfferWithoutAnAdvertManagerStaysUpAndNoClosesItOnce) {
  Screen s;
  // 150 is below the fee of 200, so the offer opens instead of the reveal, and its background
  // takes the touches.
  s.Start(2, 150);
  ASSERT_TRUE(s.mm().IsOfferOpen());
  EXPECT_TRUE(s.mm().m_BackgroundImageForAdsPopUp->raycastTarget);
  EXPECT_FALSE(s.mm().m_BackgroundImageForMatchmaking->raycastTarget);
  EXPECT_FALSE(s.reveal().gameObject().activeSelf());
  s.mm().YesButtonPressToWatchAds();
  EXPECT_TRUE(s.mm().IsOfferOpen());
  s.mm().NoButtonPressToCloseWindow();
  // The second press checks that the closing callback does not fire again once the offer is
  // closed.
  s.mm().NoButtonPressToCloseWindow();
  EXPECT_EQ(s.closed, 1);
  EXPECT_FALSE(s.mm().IsShown());
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 150);
}

TEST(MatchMakingSystem, AWonMatchPaysThePrizeEachCallAndNothingWithoutAStake) {
  Screen s;
  CoinSystemHandler::SetCurrentCoin(100);
  CoinSystemHandler::CurrrentBet = CoinDatabase::Instance().GetGameMode("Stage2");
  // The Stage2 prize is 1000, so 100 becomes 1100 and then 2100. Nothing limits the payment to one
  // per match, so the caller must call once for each win.
  s.mm().CoinAddWhenGameWin();
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 1100);
  s.mm().CoinAddWhenGameWin();
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 2100);
  CoinSystemHandler::CurrrentBet = nullptr;
  s.mm().CoinAddWhenGameWin();
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 2100);
}

}  // namespace
