/*
 * Runs the hub's advert manager, and at the end the older one, against a scripted network inside
 * an engine harness. Tests fire a network callback, run a frame so the manager drains its queue,
 * then compare the network's record with the manager's public state. Nothing reacts before that
 * frame, so the place of each Frame call decides what a test proves. The fixture's tests begin
 * with the start-up requests made but unanswered: every load, failure or close after that comes
 * from the test itself.
 */
#include "hub/ads/ad_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/sdk/services.h"
#include "engine/testing/harness.h"
#include "hub/ads/quillon_ad_manager.h"
#include "hub/ads/tests/fake_ad_network.h"

namespace ads_test {
namespace {

using engine::AdFormat;
using QuorKit::AdsSystem::AdManager;
using QuorKit::GameManagementSystem::ScreenOrientation;

// Each test gets its own log, harness and manager, so counts start from the same start-up state:
// one banner not yet requested, and one interstitial and one rewarded request.
class AdManagerTest : public ::testing::Test {
 protected:
  // The frame run here completes start-up, so test bodies can read the first requests without
  // running a frame of their own.
  AdManagerTest() : h_(Options()) { h_.RunFrames(1); }

  AdManager& ads() { return *AdManager::Instance; }
  // Needs at least one advert of the format on record, since Last returns null otherwise. The
  // newest advert is looked up on every call, so after a close this names the next advert and no
  // longer the one that was shown.
  FakeAd& last(AdFormat f) { return *log_->Last(f); }
  // One frame: the gap step and the drain of what the network delivered.
  void Frame() { h_.RunFrames(1); }

  // Must stay declared before h_: members are built in declaration order, and the boot function
  // handed to the harness passes this log to the network. Swapping the two would hand over a
  // pointer that is not built yet.
  std::shared_ptr<FakeLog> log_ = std::make_shared<FakeLog>();
  engine::testing::Harness h_;

 private:
  engine::testing::Harness::Options Options() {
    engine::testing::Harness::Options o;
    // The network is installed before the scene is loaded, because the manager created by that
    // scene asks for its adverts as it starts.
    o.boot = [this] {
      engine::Services::SetAdverts(std::make_unique<FakeAdNetwork>(log_));
      engine::SceneManager::Register("Persistent", [](engine::Scene&) {
        engine::GameObject::Create("Ads").AddComponent<AdManager>();
      });
      engine::SceneManager::LoadPersistentScene("Persistent");
    };
    return o;
  }
};

TEST_F(AdManagerTest, StartsWithAnUnrequestedBottomBannerViewAndFetchesBothFullScreenAdverts) {
  ASSERT_EQ(log_->Of(AdFormat::Banner).size(), 1u);
  EXPECT_EQ(last(AdFormat::Banner).position, engine::BannerPosition::Bottom);
  EXPECT_EQ(last(AdFormat::Banner).loads, 0);
  EXPECT_EQ(last(AdFormat::Banner).size, engine::BannerSize::FullWidthAdaptive()) << "the network sizes a portrait strip";
  EXPECT_EQ(ads().BannerViewSize.width, 0) << "portrait banners span the screen";
  EXPECT_EQ(log_->Loads(AdFormat::Interstitial), 1);
  EXPECT_EQ(log_->Loads(AdFormat::Rewarded), 1);
  // Tests run as development builds, which ask for the test units only.
  EXPECT_EQ(last(AdFormat::Banner).unitId, QuorKit::AdsSystem::Constants::DEBUG_BANNER_AD_ID());
  EXPECT_EQ(last(AdFormat::Rewarded).unitId, QuorKit::AdsSystem::Constants::DEBUG_REWARD_AD_ID());
}

// Pairs an advert kind with the exact log line expected once its retries are used up.
struct RetryCase {
  AdFormat format;
  const char* line;
};

class RetryLimit : public AdManagerTest, public ::testing::WithParamInterface<RetryCase> {};

// Start-up already requested the full-screen kinds, while the banner has to be asked for first.
// After that all three follow the same count: request 1 fails, requests 2, 3 and 4 are retries,
// and the fourth failure ends the series.
TEST_P(RetryLimit, RetriesThreeTimesThenLogsOnceRaisesOnceAndStops) {
  const RetryCase c = GetParam();
  int gaveUp = 0;
  // All three failure events feed one counter, so the final value of 1 also shows that no other
  // kind reported a failure.
  ads().OnBannerAdFailedToLoad.Subscribe([&](engine::BannerAd*, const auto&) { ++gaveUp; });
  ads().OnInterstitialAdFailedToLoad.Subscribe([&](engine::FullScreenAd*, const auto&) { ++gaveUp; });
  ads().OnRewardedAdFailedToLoad.Subscribe([&](engine::FullScreenAd*, const auto&) { ++gaveUp; });
  if (c.format == AdFormat::Banner) ads().LoadAndShowBannerAd();
  engine::LogCapture logs;
  // The check comes before each failure: passes 0 to 3 see 1, 2, 3 and 4 loads. The failure fired
  // in the last pass is the one that must not lead to a fifth.
  for (int attempt = 0; attempt < 4; ++attempt) {
    EXPECT_EQ(log_->Loads(c.format), attempt + 1);
    FireFailed(last(c.format));
    Frame();
  }
  EXPECT_EQ(log_->Loads(c.format), 4) << "the first request and three retries";
  EXPECT_EQ(logs.Count(c.line), 1);
  EXPECT_EQ(gaveUp, 1);
  // A further second of frames would expose a retry that was merely postponed.
  h_.RunFor(1);
  EXPECT_EQ(log_->Loads(c.format), 4) << "no attempt of its own after giving up";

  // A caller starts a fresh series, retried again.
  if (c.format == AdFormat::Banner) ads().LoadAndShowBannerAd();
  if (c.format == AdFormat::Interstitial) ads().LoadInterstitialAd();
  if (c.format == AdFormat::Rewarded) ads().LoadRewardedAd();
  FireFailed(last(c.format));
  Frame();
  // The new request is load 5 and its single failure brings retry 6. Had the used-up count carried
  // over, the total would have stayed at 5 and gaveUp would have risen to 2.
  EXPECT_EQ(log_->Loads(c.format), 6);
  EXPECT_EQ(gaveUp, 1);
}

// Supplies the suffix of each generated test name. The test library requires these to be unique
// and made of letters, digits and underscores, so two cases of one format would clash.
std::string KindName(const ::testing::TestParamInfo<RetryCase>& info) {
  switch (info.param.format) {
    case AdFormat::Banner: return "Banner";
    case AdFormat::Interstitial: return "Interstitial";
    default: return "Rewarded";
  }
}

INSTANTIATE_TEST_SUITE_P(EachKind, RetryLimit,
                         ::testing::Values(RetryCase{AdFormat::Banner, "Failed to load banner ad after 3 trials"},
                                           RetryCase{AdFormat::Interstitial,
                                                     "Failed to load interstitial ad after 3 trials"},
                                           RetryCase{AdFormat::Rewarded, "Failed to load rewarded ad after 3 trials"}),
                         KindName);

// A successful load does not clear the interstitial's failure count, unlike the banner's.
// Start-up, two retries and the fetch after the close make 4 loads; failure three brings load 5,
// and failure four gives up although it is only the second since the success.
TEST_F(AdManagerTest, InterstitialFailuresBeforeASuccessCountAgainstLaterRetries) {
  int gaveUp = 0;
  ads().OnInterstitialAdFailedToLoad.Subscribe([&](engine::FullScreenAd*, const auto&) { ++gaveUp; });
  FireFailed(last(AdFormat::Interstitial));
  Frame();
  FireFailed(last(AdFormat::Interstitial));
  Frame();
  FireLoaded(last(AdFormat::Interstitial));
  Frame();
  // Showing and closing the advert makes the manager fetch another, which gives the later failures
  // a request to belong to.
  ads().ShowInterstitialAdForced();
  FromNetworkThread([&] { last(AdFormat::Interstitial).listener.closed(); });
  Frame();
  const int before = log_->Loads(AdFormat::Interstitial);
  FireFailed(last(AdFormat::Interstitial));
  Frame();
  EXPECT_EQ(log_->Loads(AdFormat::Interstitial), before + 1) << "the third failure is still retried";
  FireFailed(last(AdFormat::Interstitial));
  Frame();
  EXPECT_EQ(log_->Loads(AdFormat::Interstitial), before + 1);
  EXPECT_EQ(gaveUp, 1);
}

// Two failures leave the count above zero, so reading 0 afterwards proves that the load cleared
// it. The single show also tells that a banner appears on loading, without a second call.
TEST_F(AdManagerTest, BannerLoadResetsItsRetryCount) {
  ads().LoadAndShowBannerAd();
  FireFailed(last(AdFormat::Banner));
  Frame();
  FireFailed(last(AdFormat::Banner));
  Frame();
  FireLoaded(last(AdFormat::Banner));
  Frame();
  EXPECT_TRUE(ads().IsBannerLoaded);
  EXPECT_EQ(ads()._bannerLoadTryCount, 0);
  EXPECT_EQ(last(AdFormat::Banner).shows, 1);
}

TEST_F(AdManagerTest, AShownBannerIsNeitherMovedNorResized) {
  ads().LoadAndShowBannerAd();
  FireLoaded(last(AdFormat::Banner));
  Frame();
  // Asks for the top and for landscape, both different from the banner on screen, so any reaction
  // would appear as a second view, another load or a changed position.
  ads().LoadAndShowBannerAd(true, ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(log_->Of(AdFormat::Banner).size(), 1u);
  EXPECT_EQ(last(AdFormat::Banner).loads, 1);
  EXPECT_EQ(last(AdFormat::Banner).position, engine::BannerPosition::Bottom);
  EXPECT_FALSE(ads().LastBannerAdPosOnTop);
}

TEST_F(AdManagerTest, ALandscapeBannerIsMadeFourHundredByFortyAtTheAskedPosition) {
  // The start-up view has to go first, because a banner that is still in place keeps its size and
  // position. The next call then creates a second view, which is why two are on record.
  ads().HideBannerAd();
  EXPECT_TRUE(log_->Last(AdFormat::Banner)->destroyed);
  ads().LoadAndShowBannerAd(true, ScreenOrientation::LandscapeLeft);
  ASSERT_EQ(log_->Of(AdFormat::Banner).size(), 2u);
  EXPECT_EQ(last(AdFormat::Banner).position, engine::BannerPosition::Top);
  EXPECT_EQ(last(AdFormat::Banner).loads, 1);
  EXPECT_EQ(last(AdFormat::Banner).size, engine::BannerSize::Fixed(400, 40)) << "asked of the network";
  EXPECT_EQ(ads().BannerViewSize.width, 400);
  EXPECT_EQ(ads().BannerViewSize.height, 40);
}

TEST_F(AdManagerTest, CallbacksOfAHiddenBannerViewAreDropped) {
  ads().LoadAndShowBannerAd();
  int loaded = 0;
  ads().OnBannerAdLoaded.Subscribe([&](engine::BannerAd*, const auto&) { ++loaded; });
  // The order matters: the callback is already in the queue when the view is hidden, and the frame
  // drains it afterwards. Running a frame in between would deliver it as a normal load.
  FireLoaded(last(AdFormat::Banner));  // queued, not yet drained
  ads().HideBannerAd();
  Frame();
  EXPECT_FALSE(ads().IsBannerLoaded);
  EXPECT_EQ(loaded, 0);
}

// Counts how a rewarded advert ended. The functions it returns hold this object's address, so it
// must stay alive and in place for as long as the manager may call them.
struct RewardRun {
  int completed = 0;
  int canceled = 0;
  std::function<void()> complete() {
    return [this] { ++completed; };
  }
  std::function<void()> cancel() {
    return [this] { ++canceled; };
  }
};

TEST_F(AdManagerTest, ARewardedAdvertThatIsNotLoadedShowsNothingAndRunsNoCallback) {
  RewardRun run;
  // The start-up request has had no answer yet, so the manager reports that no advert is ready.
  // The show that follows must end neither as completed nor as cancelled.
  EXPECT_FALSE(ads().LoadRewardedAd());
  ads().ShowRewardedAd(run.complete(), run.cancel());
  h_.RunFor(1);
  EXPECT_EQ(last(AdFormat::Rewarded).shows, 0);
  EXPECT_EQ(run.completed + run.canceled, 0);
}

TEST_F(AdManagerTest, ARewardedAdvertWatchedToTheEndPaysOnceAndRestartsTheGap) {
  RewardRun run;
  int earned = 0;
  ads().OnRewardedAdUserEarnedReward.Subscribe([&](engine::FullScreenAd*, const QuorKit::AdsSystem::Reward& r) {
    ++earned;
    EXPECT_EQ(r.Type, "coins");
  });
  FireLoaded(last(AdFormat::Rewarded));
  Frame();
  // Set by hand so that the later false can only come from the advert restarting the gap.
  ads()._safeToShowInterstitialAd = true;
  ads().ShowRewardedAd(run.complete(), run.cancel());
  EXPECT_EQ(last(AdFormat::Rewarded).shows, 1);
  const size_t before = log_->Of(AdFormat::Rewarded).size();
  // Taken before the close, after which last() would return the newly fetched advert. The log
  // shares ownership of its records, so the reference stays valid.
  FakeAd& shown = last(AdFormat::Rewarded);
  // All three callbacks wait in the queue for one frame. The reward arrives before the close, so
  // the close must not count as a cancellation.
  FromNetworkThread([&] {
    shown.listener.opening();
    shown.listener.rewardEarned({"coins", 1});
    shown.listener.closed();
  });
  Frame();
  EXPECT_EQ(run.completed, 1);
  EXPECT_EQ(run.canceled, 0);
  EXPECT_EQ(earned, 1);
  EXPECT_FALSE(ads()._safeToShowInterstitialAd);
  EXPECT_EQ(log_->Of(AdFormat::Rewarded).size(), before + 1) << "the next one is fetched at the close";
}

TEST_F(AdManagerTest, ARewardedAdvertClosedEarlyCancelsOnceAndFetchesTheNext) {
  RewardRun run;
  FireLoaded(last(AdFormat::Rewarded));
  Frame();
  ads().ShowRewardedAd(run.complete(), run.cancel());
  const size_t before = log_->Of(AdFormat::Rewarded).size();
  FakeAd& shown = last(AdFormat::Rewarded);
  // A close with no reward before it is what makes this a cancellation. The extra half second
  // below checks that no delayed second call follows.
  FromNetworkThread([&] { shown.listener.closed(); });
  Frame();
  EXPECT_EQ(run.canceled, 1);
  EXPECT_EQ(run.completed, 0);
  EXPECT_EQ(log_->Of(AdFormat::Rewarded).size(), before + 1);
  h_.RunFor(0.5f);
  EXPECT_EQ(run.canceled, 1);
}

TEST_F(AdManagerTest, AnInterstitialThatClosesRestartsTheGapAndFetchesTheNext) {
  FireLoaded(last(AdFormat::Interstitial));
  Frame();
  // Opens the gap by hand instead of running through the whole wait, as the allowed show is
  // refused while this flag is false.
  ads()._safeToShowInterstitialAd = true;
  ads().ShowInterstitialAdIfAllowed();
  FakeAd& shown = last(AdFormat::Interstitial);
  EXPECT_EQ(shown.shows, 1);
  FromNetworkThread([&] { shown.listener.closed(); });
  Frame();
  EXPECT_FALSE(ads()._safeToShowInterstitialAd);
  EXPECT_EQ(log_->Of(AdFormat::Interstitial).size(), 2u);
  EXPECT_EQ(last(AdFormat::Interstitial).loads, 1);
}

TEST_F(AdManagerTest, TheAllowedInterstitialWaitsForTheGapWhileTheForcedOneDoesNot) {
  FireLoaded(last(AdFormat::Interstitial));
  // These seconds also drain the loaded callback, so the refusal below is due to the gap and not
  // to a missing advert. Another 1.1 s makes 120.1 s, just past the limit.
  h_.RunFor(119);
  ads().ShowInterstitialAdIfAllowed();
  EXPECT_EQ(last(AdFormat::Interstitial).shows, 0) << "within 120 s of start-up";
  h_.RunFor(1.1f);
  EXPECT_TRUE(ads()._safeToShowInterstitialAd);
  ads().ShowInterstitialAdIfAllowed();
  EXPECT_EQ(last(AdFormat::Interstitial).shows, 1);

  // Showing used up the fake advert, and no close was fired to fetch another. Marking the same one
  // as loaded lets it be shown a second time.
  last(AdFormat::Interstitial).loaded = true;
  ads().ResetInteristitial();
  // A value other than zero, so that reading 0 after the forced show proves the timer was
  // restarted.
  ads()._timer = 30;
  ads().ShowInterstitialAdForced();
  EXPECT_EQ(last(AdFormat::Interstitial).shows, 2);
  EXPECT_EQ(ads()._timer, 0);
  EXPECT_FALSE(ads()._safeToShowInterstitialAd) << "forcing keeps the gap flag";
}

TEST_F(AdManagerTest, ManyCallbacksInOneFrameAreAllHandledInArrivalOrder) {
  std::vector<std::string> order;
  ads().OnInterstitialAdLoaded.Subscribe([&](engine::FullScreenAd*, const auto&) { order.push_back("i-loaded"); });
  ads().OnInterstitialAdOpening.Subscribe([&](engine::FullScreenAd*, const auto&) { order.push_back("i-open"); });
  ads().OnRewardedAdLoaded.Subscribe([&](engine::FullScreenAd*, const auto&) { order.push_back("r-loaded"); });
  ads().OnRewardedAdOpening.Subscribe([&](engine::FullScreenAd*, const auto&) { order.push_back("r-open"); });
  FakeAd& inter = last(AdFormat::Interstitial);
  FakeAd& reward = last(AdFormat::Rewarded);
  // Each of the 50 rounds queues four callbacks that alternate between the two adverts, giving 200
  // entries. Handling them per advert or per kind would break the repeating group of four checked
  // below.
  FromNetworkThread([&] {
    for (int i = 0; i < 50; ++i) {
      inter.listener.loaded();
      reward.listener.opening();
      reward.listener.loaded();
      inter.listener.opening();
    }
  });
  EXPECT_TRUE(order.empty()) << "nothing runs on the network's thread";
  Frame();
  ASSERT_EQ(order.size(), 200u);
  for (int i = 0; i < 200; i += 4) {
    EXPECT_EQ(order[i], "i-loaded");
    EXPECT_EQ(order[i + 1], "r-open");
    EXPECT_EQ(order[i + 2], "r-loaded");
    EXPECT_EQ(order[i + 3], "i-open");
  }
  EXPECT_EQ(ads().AllEventActions->size(), 0u);
}

// The older manager beside the hub's: the first copy stays, a later one goes with its object,
// the test object is switched off, and the delayed interstitial keeps only the newest delay.
TEST(OlderAdManager, KeepsTheFirstCopyAndShowsTheInterstitialAfterTheNewestDelay) {
  auto log = std::make_shared<FakeLog>();
  engine::testing::Harness::Options o;
  o.boot = [log] {
    engine::Services::SetAdverts(std::make_unique<FakeAdNetwork>(log));
    engine::SceneManager::Register("Persistent", [](engine::Scene&) {
      // The first object has a child to switch off and the second carries a duplicate manager, so
      // one boot covers both rules.
      auto& first = engine::GameObject::Create("OldAds");
      auto& testAd = engine::GameObject::Create("TestAD", &first.transform());
      first.AddComponent<Quillon2D::AdManager>().m_TestAD = &testAd;
      engine::GameObject::Create("OldAdsCopy").AddComponent<Quillon2D::AdManager>();
    });
    engine::SceneManager::LoadPersistentScene("Persistent");
  };
  engine::testing::Harness h(o);
  h.RunFrames(2);
  auto* manager = Quillon2D::AdManager::Instance;
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject().name(), "OldAds");
  EXPECT_EQ(h.Find("OldAdsCopy"), nullptr) << "the later copy removed its object";
  EXPECT_EQ(h.Find("OldAds/TestAD"), nullptr) << "switched off at the end of its start";
  EXPECT_EQ(QuorKit::AdsSystem::AdManager::Instance, nullptr) << "the hub's instance is not taken";
  EXPECT_EQ(log->Of(AdFormat::Interstitial).size(), 1u) << "only the first copy fetches adverts";
  EXPECT_EQ(log->Last(AdFormat::Interstitial)->unitId, Quillon2D::Constants::DEBUG_INTERSTITIAL_AD_ID());

  FakeAd& inter = *log->Last(AdFormat::Interstitial);
  FireLoaded(inter);
  // The second call comes at 1 s and is due at 2 s. The checks fall at 1.9 s with no show, at 2.1
  // s with one, and at 3.6 s with still only one.
  manager->ShowShowInterstitialAdDelay(2);
  h.RunFor(1);
  manager->ShowShowInterstitialAdDelay(1);
  h.RunFor(0.9f);
  EXPECT_EQ(inter.shows, 0);
  h.RunFor(0.2f);
  EXPECT_EQ(inter.shows, 1);
  h.RunFor(1.5f);
  EXPECT_EQ(inter.shows, 1) << "the replaced delay never fires";
}

}  // namespace
}  // namespace ads_test
