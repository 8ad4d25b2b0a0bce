/*
 * Runs the whole app to check when adverts appear, what they pay and which events reach the
 * analytics file. AdvertApp brings the app to its lobby with analytics ready; the tests then open
 * games, call the game hooks or tap, and read the outcome from the screen, the advert manager and
 * the file. Two clocks run side by side: frames advance a test clock, while the services answer in
 * real time, so a test has to choose between waiting with frames and waiting without them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <nlohmann/json.hpp>

#include "app/tests/app_fixture.h"
#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/sdk/local_adverts.h"
#include "engine/sdk/services.h"
#include "hub/ads/ad_manager.h"
#include "hub/ads/ad_overlay.h"
#include "hub/analytics/game_analytics.h"
#include "hub/analytics/system_analytics_handler.h"

namespace app_test {
namespace {

using QuorKit::AdsSystem::AdManager;
using QuorKit::Analytics::SystemAnalyticsHandler;
using json = nlohmann::json;

constexpr const char* kAdvert = "AdvertCanvas/Advertisement";
constexpr const char* kBanner = "AdBannerCanvas/Banner";

// What reached the analytics file, one event a line.
struct Line {
  std::string event;
  json params;
};

// Reads the whole file again at each call, so a later call also sees events written in the
// meantime. With no path for the file the result is empty.
std::vector<Line> Sent() {
  std::vector<Line> lines;
  auto path = engine::DataFolder::PathOf("analytics.jsonl");
  if (!path) return lines;
  std::ifstream in(*path);
  for (std::string text; std::getline(in, text);) {
    // Parsing without exceptions turns a broken or half-written line into a value that is not an
    // object, and the next line skips it.
    json j = json::parse(text, nullptr, false);
    if (j.is_object()) lines.push_back({j.value("event", ""), j.value("params", json::object())});
  }
  return lines;
}

// Keeps the order of the file, which tests rely on when they compare the first and the second
// event of one name.
std::vector<Line> SentNamed(const std::string& name) {
  std::vector<Line> out;
  for (auto& l : Sent())
    if (l.event == name) out.push_back(l);
  return out;
}

// Reads the shared instance without a check, so it may be called only while an app with its advert
// manager is running.
AdManager& Ads() { return *AdManager::Instance; }
bool Loaded(const std::unique_ptr<engine::FullScreenAd>& ad) { return ad && ad->IsLoaded(); }

// The service answers from its own thread in real time, while the test clock runs frames as fast
// as they go: wait for the answer without running frames, so the start-up timing stays exact.
void WaitForAnalytics() {
  // Gives up after 2000 sleeps of at least a millisecond each, so a service that stays silent
  // fails the test and does not hang it.
  for (int i = 0; i < 2000 && !QuorKit::Analytics::GameAnalytics::isFirebaseAvailable.load(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(QuorKit::Analytics::GameAnalytics::isFirebaseAvailable.load());
}

// The app in its lobby with analytics ready.
struct AdvertApp : App {
  AdvertApp() {
    // Comes before the lobby, whose Settle runs frames: from here on a missing event means it was
    // not sent, not that the service was still starting.
    WaitForAnalytics();
    gm().GoToLobby(nullptr);
    Settle();
  }
  // Fills are timed on the test clock, their callbacks come in real time: run frames, giving the
  // network's thread a moment between them, until the condition holds.
  void Await(const std::function<bool()>& condition, const char* what) {
    // Runs at most 600 frames. The condition is tested again after the loop, so one that comes
    // true on the last frame still passes.
    for (int i = 0; i < 600 && !condition(); ++i) {
      h().RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(condition()) << what;
  }
  // Callbacks come from the network's thread in real time: run a frame only when one is queued,
  // so the test clock does not run on while the thread is slow.
  void Deliver(const std::function<bool()>& condition, const char* what) {
    // Used where a countdown or a load on the test clock is still to be checked afterwards, which
    // the extra frames of Await would push forward.
    for (int i = 0; i < 2000 && !condition(); ++i) {
      if (Ads().AllEventActions->size() > 0)
        h().RunFrames(1);
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(condition()) << what;
  }
  bool HasSent(const std::string& name) { return !SentNamed(name).empty(); }
};

TEST(AdvertPolicy, TheGameSceneShowsItsBannerAndTheLobbyRemovesIt) {
  AdvertApp app;
  EXPECT_EQ(Ads()._bannerAd, nullptr) << "entering the lobby removed the start-up view";
  app.Open("direct");
  app.Await([] { return Ads().IsBannerLoaded; }, "the banner");
  app.Await([&] { return app.HasSent("banner_ad_complete"); }, "the banner event");
  EXPECT_TRUE(app.Visible(kBanner));
  EXPECT_EQ(app.Text(kBanner), "Advertisement");
  // The wait above proves at least one event; this proves there was no second. The parameter
  // carries the name of the open game as its key.
  ASSERT_EQ(SentNamed("banner_ad_complete").size(), 1u);
  EXPECT_EQ(SentNamed("banner_ad_complete")[0].params, (json{{"direct", 1}}));
  app.h().Screenshot(std::string(QUOR_SCREENS_DIR) + "/ads_banner_bottom.png");

  app.gm().RestartCurrentGameLevel();
  app.Settle();
  EXPECT_TRUE(Ads().IsBannerLoaded) << "a reload keeps the shown banner";

  // Set by hand so that finding it false later proves the lobby cleared it, and not that it had
  // never been true.
  Ads()._safeToShowInterstitialAd = true;
  app.gm().CloseGame();
  // One frame only: after the full Settle the banner would be gone in either case, and the check
  // for an early removal would prove nothing.
  app.h().RunFrames(1);
  EXPECT_FALSE(app.Visible(kBanner)) << "gone with the game, before the lobby shows through the fade";
  app.Settle();
  EXPECT_FALSE(Ads().IsBannerLoaded);
  EXPECT_FALSE(app.Visible(kBanner));
  EXPECT_FALSE(Ads()._safeToShowInterstitialAd) << "the lobby restarts the gap";
  EXPECT_EQ(engine::Time::targetFrameRate, 300);
}

TEST(AdvertPolicy, ALandscapeTopBannerIsSizedForLandscape) {
  AdvertApp app;
  app.Open("full");
  app.gm().LoadGameScene(0);
  app.Settle();
  app.Await([] { return Ads().IsBannerLoaded; }, "the banner");
  // The edge is checked apart from the size, so a banner of the right shape in the wrong place
  // still fails.
  EXPECT_TRUE(Ads().LastBannerAdPosOnTop);
  EXPECT_EQ(Ads().BannerViewSize.width, 400);
  EXPECT_EQ(Ads().BannerViewSize.height, 40);
  EXPECT_TRUE(app.Visible(kBanner));
  app.h().Screenshot(std::string(QUOR_SCREENS_DIR) + "/ads_banner_landscape_top.png");
}

// Covers both sides of the rule: the third finished match shows an advert although the gap has not
// passed, and with none loaded the count is kept until one can be shown.
TEST(AdvertPolicy, EveryThirdFinishedMatchForcesAnInterstitialPastTheGap) {
  AdvertApp app;
  app.Open("direct");
  app.Await([] { return Loaded(Ads()._interstitialAd); }, "the interstitial preloaded when the game opened");
  ASSERT_FALSE(Ads()._safeToShowInterstitialAd) << "well within the 120 s gap";
  int closed = 0;
  Ads().OnInterstitialAdClosed.Subscribe([&](engine::FullScreenAd*, const auto&) { ++closed; });
  SystemAnalyticsHandler::OnGameComplete(1);
  // The result passed in differs on purpose. Calls with 1, -1 and 1 together make three, so a
  // match counts whatever its result.
  SystemAnalyticsHandler::OnGameComplete(-1);
  app.h().RunFrames(1);
  EXPECT_FALSE(app.Visible(kAdvert));
  SystemAnalyticsHandler::OnGameComplete(1);
  EXPECT_TRUE(app.Visible(kAdvert));
  EXPECT_EQ(SystemAnalyticsHandler::InteristitialAdCounter, 0);
  // Frames run here only for queued callbacks, so the advert's own countdown has hardly moved when
  // the title is read and the picture is taken.
  app.Deliver([&] { return app.HasSent("interistitial_ad_complete"); }, "the interstitial event");
  EXPECT_EQ(app.Text(kAdvert + std::string("/Title")), "Advertisement");
  app.h().Screenshot(std::string(QUOR_SCREENS_DIR) + "/ads_interstitial.png");
  ASSERT_EQ(SentNamed("interistitial_ad_complete").size(), 1u);
  EXPECT_EQ(SentNamed("interistitial_ad_complete")[0].params, (json{{"direct", 1}}));

  // It ends by itself after its countdown; the next one is then being fetched.
  app.h().RunFor(5.1f);
  EXPECT_FALSE(app.Visible(kAdvert));
  app.Deliver([&] { return closed == 1; }, "the close handled");
  // The next advert has not arrived, so three more matches take the count to 3 and show nothing.
  // Once one is loaded a fourth match shows it at once, so the rule is three or more, not exact
  // multiples of three.
  for (int i = 0; i < 3; ++i) SystemAnalyticsHandler::OnGameComplete(1);
  EXPECT_EQ(SystemAnalyticsHandler::InteristitialAdCounter, 3) << "none loaded: the count waits";
  app.Await([] { return Loaded(Ads()._interstitialAd); }, "the next interstitial");
  SystemAnalyticsHandler::OnGameComplete(1);
  EXPECT_TRUE(app.Visible(kAdvert));
  EXPECT_EQ(SystemAnalyticsHandler::InteristitialAdCounter, 0);
}

// Two matches in one visit and one in the next would add up to three. The advert must stay away
// because leaving the game put the count back to 0.
TEST(AdvertPolicy, QuittingResetsTheCountSoGamesNeverAddUp) {
  AdvertApp app;
  app.Open("direct");
  SystemAnalyticsHandler::OnGameComplete(1);
  SystemAnalyticsHandler::OnGameComplete(1);
  app.gm().CloseGame();
  app.Settle();
  EXPECT_EQ(SystemAnalyticsHandler::InteristitialAdCounter, 0);
  app.Open("direct");
  // Without a loaded advert the last check would pass for the wrong reason. With one ready, only
  // the count of 1 can keep it off the screen.
  app.Await([] { return Loaded(Ads()._interstitialAd); }, "the interstitial");
  SystemAnalyticsHandler::OnGameComplete(1);
  EXPECT_FALSE(app.Visible(kAdvert));
}

TEST(RewardedAdvert, ClosedEarlyCancelsOnceAndPaysNothing) {
  AdvertApp app;
  app.Open("direct");
  int completed = 0, canceled = 0;
  // Stops the test here if nothing is loaded, since the steps below depend on an advert being
  // shown.
  ASSERT_TRUE(Loaded(Ads()._rewardedAd));
  Ads().ShowRewardedAd([&] { ++completed; }, [&] { ++canceled; });
  ASSERT_TRUE(app.Visible(kAdvert));
  EXPECT_EQ(app.Text(kAdvert + std::string("/Countdown")), "Reward in 10");
  app.h().RunFor(3.1f);
  // After 3.1 of the 10 seconds 6.9 are left, shown as 7 and not cut down to 6.
  EXPECT_EQ(app.Text(kAdvert + std::string("/Countdown")), "Reward in 7");
  app.h().Screenshot(std::string(QUOR_SCREENS_DIR) + "/ads_rewarded.png");
  app.h().Tap(kAdvert + std::string("/Close"));
  EXPECT_FALSE(app.Visible(kAdvert));
  app.Deliver([&] { return canceled > 0; }, "the cancel callback");
  EXPECT_EQ(canceled, 1);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(SentNamed("reward_ad_complete").empty());
  // Fetching the next advert runs further frames, which gives a repeated cancel the chance to turn
  // up before the count is checked again.
  app.Await([] { return Loaded(Ads()._rewardedAd); }, "the next rewarded advert");
  EXPECT_EQ(canceled, 1);
}

TEST(RewardedAdvert, WatchedToTheEndPaysOnceAndIsCountedOnlyWithAGameOpen) {
  AdvertApp app;
  int completed = 0, canceled = 0;
  ASSERT_TRUE(Loaded(Ads()._rewardedAd));
  Ads().ShowRewardedAd([&] { ++completed; }, [&] { ++canceled; });
  // Just past the countdown of 10 seconds, so the advert ends by itself without a tap on its close
  // button.
  app.h().RunFor(10.1f);
  EXPECT_FALSE(app.Visible(kAdvert));
  app.Deliver([&] { return completed == 1; }, "the reward");
  // Has to finish before the second showing further down, which needs a loaded advert of its own.
  app.Await([] { return Loaded(Ads()._rewardedAd); }, "the next rewarded advert");
  EXPECT_EQ(canceled, 0);
  EXPECT_TRUE(SentNamed("reward_ad_complete").empty()) << "no game is open in the lobby";

  app.Open("direct");
  Ads().ShowRewardedAd([&] { ++completed; }, [&] { ++canceled; });
  app.h().RunFor(10.1f);
  app.Deliver([&] { return completed == 2; }, "the second reward");
  EXPECT_EQ(canceled, 0);
  // Two rewards were paid but one event is expected: the one earned in the lobby has no game to be
  // counted under.
  ASSERT_EQ(SentNamed("reward_ad_complete").size(), 1u);
  EXPECT_EQ(SentNamed("reward_ad_complete")[0].params, (json{{"direct", 1}}));
}

TEST(GameAnalyticsEvents, AGameStartedEndedAndLeftForTheLobby) {
  AdvertApp app;
  app.Open("direct");
  SystemAnalyticsHandler::OnGameStarted();
  // The first start leaves out mode and level and is reported with level -1; this one passes level
  // 7. The two completions below use the same pair in reverse order, so a mix-up would show.
  SystemAnalyticsHandler::OnGameStarted(SystemAnalyticsHandler::GameModes::GMODE_2P, 7);
  // A fast-forwarded match: the session counts real seconds.
  engine::Time::timeScale = 20;
  // At a time scale of 20 these 30.4 seconds are 608 seconds of game time, far outside the range
  // of 30 to 32 accepted below.
  app.h().RunFor(30.4f);
  engine::Time::timeScale = 1;
  SystemAnalyticsHandler::OnGameComplete(1, SystemAnalyticsHandler::GameModes::GMODE_2P, 7);
  SystemAnalyticsHandler::OnGameComplete(-1);
  app.gm().CloseGame();
  app.Settle();

  auto starts = SentNamed("direct_game_start");
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0].params, (json{{"level", -1}}));
  EXPECT_EQ(starts[1].params, (json{{"level", 7}}));
  auto ends = SentNamed("direct_game_end");
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0].params, (json{{"level", 7}}));
  EXPECT_EQ(ends[1].params, (json{{"level", -1}}));
  auto sessions = SentNamed("direct_session_time");
  ASSERT_EQ(sessions.size(), 1u);
  const int seconds = sessions[0].params.value("time", -1);
  EXPECT_GE(seconds, 30);
  EXPECT_LE(seconds, 32) << "real seconds, not the game's scaled clock";
  EXPECT_EQ(SystemAnalyticsHandler::GamesStarted.size(), 2u);
  // Both starts are kept as entries of their own, while two completions of the same game count as
  // one unique game.
  EXPECT_EQ(SystemAnalyticsHandler::NumberOfUniqueGamesCompleted(), 1);

  app.gm().GoToLobby(nullptr);
  app.Settle();
  EXPECT_EQ(SentNamed("direct_session_time").size(), 1u) << "a second lobby entry sends nothing";
}

TEST(GameAnalyticsEvents, HooksWithoutAGameAndButtonsSendNothing) {
  AdvertApp app;
  // Starting the app may already have written events, so the check is that the number stays the
  // same, not that it is zero.
  const size_t before = Sent().size();
  engine::LogCapture logs;
  SystemAnalyticsHandler::OnGameStarted();
  SystemAnalyticsHandler::OnGameComplete(1);
  SystemAnalyticsHandler::OnLeadComplete();
  SystemAnalyticsHandler::OnButtonPress(SystemAnalyticsHandler::ButtonNames::RATEUS, 3);
  // Four calls but three messages: the three game hooks report that no game is open, and the
  // button press does not.
  EXPECT_EQ(logs.Count("Current Game is null !!! >>>>"), 3);
  EXPECT_EQ(Sent().size(), before);
  EXPECT_TRUE(SystemAnalyticsHandler::GamesStarted.empty());
}

TEST(GameAnalyticsEvents, EveryHandledStateIsRepublishedAndAnUnknownOneIsRejected) {
  AdvertApp app;
  int raised = 0;
  // Subscribed before the game opens, so both changes made by opening it are counted.
  SystemAnalyticsHandler::OnStateChange.Subscribe([&] { ++raised; });
  app.Open("direct");
  EXPECT_EQ(raised, 2) << "opened, then the game scene";
  engine::LogCapture logs;
  GameLifeCycleEventArgs bad;
  // The cast makes a command outside the handled ones. It must be logged as an error and must not
  // reach the subscribers, so the count stays at 2.
  bad.StateChangeCommand = static_cast<StateChangeCommand>(42);
  app.gm().ChangeGameState(bad);
  EXPECT_EQ(raised, 2);
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Game state out of range"));
}

TEST(StartUpAnalytics, AReadyServiceGetsCreateUserFiveSecondsAfterStart) {
  // The plain App is used because AdvertApp enters the lobby and runs frames, which would use up
  // part of the five seconds measured here.
  App app;
  WaitForAnalytics();
  app.h().RunFor(4.5f);
  EXPECT_TRUE(SentNamed("create_user").empty());
  // Together with the 4.5 seconds above this makes 5.0, so the event has to fall within the last
  // half second.
  app.h().RunFor(0.5f);
  ASSERT_EQ(SentNamed("create_user").size(), 1u);
  EXPECT_EQ(SentNamed("create_user")[0].params, (json{{"quor", 1}}));
}

}  // namespace
}  // namespace app_test
