/*
 * Drives the local advert network through loading, showing, closing and destroying, and checks the
 * events each step sends. The fixture makes the network on first use, a harness moves frames and
 * time forward, and a Recorder gathers events that arrive on another thread. Because of that
 * thread, tests wait with Eventually before they look at the events, while state such as
 * IsLoaded() is read straight after running frames. Most timings sit just before or just after a
 * delay set in the fixture.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "engine/sdk/local_adverts.h"
#include "engine/sdk/tests/wait.h"

namespace engine {
namespace {

using testing::Eventually;
using testing::Harness;

// Collects events as they arrive on the network thread.
class Recorder {
 public:
  // Each callback turns its event into one string, with the reason or reward joined on, so a whole
  // run can be compared as a list. The callbacks hold `this`, so the recorder must be alive for as
  // long as events can arrive.
  AdListener Listener() {
    AdListener l;
    l.loaded = [this] { Add("loaded"); };
    l.failedToLoad = [this](const std::string& reason) { Add("failedToLoad:" + reason); };
    l.failedToShow = [this](const std::string& reason) { Add("failedToShow:" + reason); };
    l.opening = [this] { Add("opening"); };
    l.closed = [this] { Add("closed"); };
    l.leavingApp = [this] { Add("leavingApp"); };
    // The amount is cut to a whole number: 25.0 coins become "reward:coins:25".
    l.rewardEarned = [this](const AdReward& r) { Add("reward:" + r.type + ":" + std::to_string(static_cast<int>(r.amount))); };
    return l;
  }
  std::vector<std::string> Events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  // Searches a copy taken under the lock, so the lock is not held during the search.
  bool Has(const std::string& e) const {
    auto all = Events();
    return std::find(all.begin(), all.end(), e) != all.end();
  }
  bool SawMainThread() const {
    std::lock_guard lock(mutex_);
    return sawMainThread_;
  }

 private:
  void Add(std::string e) {
    std::lock_guard lock(mutex_);
    if (std::this_thread::get_id() == main_) sawMainThread_ = true;
    events_.push_back(std::move(e));
  }
  mutable std::mutex mutex_;
  std::vector<std::string> events_;
  // The thread that builds the recorder counts as the main one, so it must be built in the test
  // body or fixture.
  std::thread::id main_ = std::this_thread::get_id();
  bool sawMainThread_ = false;
};

// Shows nothing and lets the test decide when the player clicks or closes.
class ManualPresenter : public AdPresenter {
 public:
  // Keeps the callbacks instead of running them; a test calls events.clicked() or events.closed()
  // itself.
  void ShowFullScreen(const FullScreen& advert, FullScreenEvents e) override {
    shown = advert;
    events = std::move(e);
  }
  void UpdateBanner(const Banner&) override {}
  void RemoveBanner(int) override {}
  std::optional<FullScreen> shown;
  FullScreenEvents events;
};

class AdvertsTest : public ::testing::Test {
 protected:
  AdvertsTest() {
    settings_.fillDelaySeconds = 0.5f;
    settings_.interstitialCountdownSeconds = 1.0f;
    settings_.rewardedCountdownSeconds = 2.0f;
    settings_.rewardType = "coins";
    settings_.rewardAmount = 25;
  }
  // Made on the first call, so a test that needs other settings changes settings_ before it. The
  // presenter counts only on that first call; later ones return the same network whatever they
  // pass.
  LocalAdNetwork& Network(std::shared_ptr<AdPresenter> presenter = nullptr) {
    if (!network_) network_ = std::make_unique<LocalAdNetwork>(settings_, presenter ? presenter : headless_);
    return *network_;
  }

  Harness harness_;
  AdvertSettings settings_;
  std::shared_ptr<HeadlessAdPresenter> headless_ = std::make_shared<HeadlessAdPresenter>();
  std::unique_ptr<LocalAdNetwork> network_;
  Recorder recorder_;
};

TEST_F(AdvertsTest, FillsAfterTheDelayAndReportsOnANetworkThread) {
  auto ad = Network().CreateInterstitial("unit", recorder_.Listener());
  ad->Load();
  // The fill delay is 0.5 s: at 0.4 s nothing is loaded yet, at 0.6 s in total it is.
  harness_.RunFor(0.4f);
  EXPECT_FALSE(ad->IsLoaded());
  harness_.RunFor(0.2f);
  EXPECT_TRUE(ad->IsLoaded());
  ASSERT_TRUE(Eventually(harness_, [&] { return recorder_.Has("loaded"); }));
  EXPECT_FALSE(recorder_.SawMainThread());
}

TEST_F(AdvertsTest, FailsToLoadWithAReason) {
  settings_.loadFailureRate = 1.0f;
  auto ad = Network().CreateRewarded("unit", recorder_.Listener());
  // An empty unit name gets its own reason, even with a failure rate of 1 that would refuse a
  // named unit with "No fill".
  auto unnamed = Network().CreateRewarded("", recorder_.Listener());
  ad->Load();
  unnamed->Load();
  harness_.RunFor(0.6f);
  // Both adverts report to one recorder and their order is not relied on, so the test waits for
  // two events and then looks for each.
  ASSERT_TRUE(Eventually(harness_, [&] { return recorder_.Events().size() == 2; }));
  EXPECT_TRUE(recorder_.Has("failedToLoad:No fill"));
  EXPECT_TRUE(recorder_.Has("failedToLoad:No advert unit was given"));
  EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(AdvertsTest, RewardedEarnsTheRewardWhenTheCountdownRunsOut) {
  auto ad = Network().CreateRewarded("unit", recorder_.Listener());
  ad->Load();
  harness_.RunFor(0.6f);
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  EXPECT_FALSE(ad->IsLoaded()) << "a shown advert is used up";
  EXPECT_EQ(headless_->fullScreenShown(), 1);
  // The countdown is 2 s: after 1.5 s the advert is open with no reward, and 0.6 s more takes it
  // past the end.
  harness_.RunFor(1.5f);
  ASSERT_TRUE(Eventually(harness_, [&] { return recorder_.Has("opening"); }));
  EXPECT_FALSE(recorder_.Has("reward:coins:25")) << "reward before the countdown ran out";
  harness_.RunFor(0.6f);
  ASSERT_TRUE(Eventually(harness_, [&] { return recorder_.Has("closed"); }));
  // The whole list is compared, which also fixes the order: the reward comes before the close, and
  // each event comes once.
  const std::vector<std::string> expected = {"loaded", "opening", "reward:coins:25", "closed"};
  EXPECT_EQ(recorder_.Events(), expected);
}

TEST_F(AdvertsTest, RewardedClosedEarlyEarnsNothing) {
  auto presenter = std::make_shared<ManualPresenter>();
  auto ad = Network(presenter).CreateRewarded("unit", recorder_.Listener());
  ad->Load();
  harness_.RunFor(0.6f);
  ad->Show();
  ASSERT_TRUE(presenter->shown);
  EXPECT_EQ(presenter->shown->format, AdFormat::Rewarded);
  EXPECT_FLOAT_EQ(presenter->shown->countdownSeconds, 2.0f);
  presenter->events.clicked();
  presenter->events.closed();
  // The second close must send nothing, so the expected list holds a single "closed".
  presenter->events.closed();
  ASSERT_TRUE(Eventually(harness_, [&] { return recorder_.Has("closed"); }));
  // Extra frames give a stray reward or second close time to arrive before the lists are compared.
  harness_.RunFrames(3);
  const std::vector<std::string> expected = {"loaded", "opening", "leavingApp", "closed"};
  EXPECT_EQ(recorder_.Events(), expected);
}

TEST_F(AdvertsTest, InterstitialClosesWithoutReward) {
  auto ad = Network().CreateInterstitial("unit", recorder_.Listener());
  ad->Load();
  harness_.RunFor(0.6f);
  ad->Show();
  // Just past the 1 s interstitial countdown, after which the headless presenter has closed the
  // advert by itself.
  harness_.RunFor(1.1f);
  ASSERT_TRUE(Eventually(harness_, [&] { return recorder_.Has("closed"); }));
  const std::vector<std::string> expected = {"loaded", "opening", "closed"};
  EXPECT_EQ(recorder_.Events(), expected);
}

TEST_F(AdvertsTest, FailsToShowWhenNotLoadedOrWhenTheNetworkRefuses) {
  auto ad = Network().CreateInterstitial("unit", recorder_.Listener());
  ad->Show();
  ASSERT_TRUE(Eventually(harness_, [&] { return recorder_.Has("failedToShow:The advert is not loaded"); }));

  // The network already exists here, so the rate is changed through its own settings rather than
  // settings_.
  Network().settings().showFailureRate = 1.0f;
  ad->Load();
  harness_.RunFor(0.6f);
  ad->Show();
  ASSERT_TRUE(Eventually(harness_, [&] { return recorder_.Has("failedToShow:The advert could not be shown"); }));
  EXPECT_FALSE(recorder_.Has("opening"));
  // A show that the network refuses uses the advert up, unlike one refused because another advert
  // is on screen.
  EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(AdvertsTest, OneFullScreenAdvertAtATime) {
  auto presenter = std::make_shared<ManualPresenter>();
  auto first = Network(presenter).CreateInterstitial("a", recorder_.Listener());
  Recorder other;
  // Called without a presenter, this still returns the network made one line earlier with the
  // manual one.
  auto second = Network().CreateInterstitial("b", other.Listener());
  first->Load();
  second->Load();
  harness_.RunFor(0.6f);
  first->Show();
  second->Show();
  ASSERT_TRUE(Eventually(harness_, [&] { return other.Has("failedToShow:Another advert is on screen"); }));
  EXPECT_TRUE(second->IsLoaded()) << "a refused show keeps the advert";
  // Closing the first advert frees the screen, and the second then opens without another Load().
  presenter->events.closed();
  second->Show();
  ASSERT_TRUE(Eventually(harness_, [&] { return other.Has("opening"); }));
}

TEST_F(AdvertsTest, BannerShowsHidesMovesAndGoes) {
  auto banner = Network().CreateBanner("unit", BannerSize::Fixed(320, 50), BannerPosition::Bottom, recorder_.Listener());
  // Showing early is remembered: the strip appears once the load finishes, with no second Show().
  banner->Show();
  EXPECT_TRUE(headless_->banners().empty()) << "no strip before it has loaded";
  banner->Load();
  harness_.RunFor(0.6f);
  ASSERT_EQ(headless_->banners().size(), 1u);
  EXPECT_TRUE(headless_->banners()[0].visible);
  EXPECT_EQ(headless_->banners()[0].position, BannerPosition::Bottom);
  banner->SetPosition(BannerPosition::Top);
  EXPECT_EQ(headless_->banners()[0].position, BannerPosition::Top);
  banner->Hide();
  EXPECT_FALSE(headless_->banners()[0].visible);
  ASSERT_TRUE(Eventually(harness_, [&] { return recorder_.Has("loaded"); }));
  banner->Destroy();
  EXPECT_TRUE(headless_->banners().empty());
}

TEST_F(AdvertsTest, DestroyedAdvertSendsNoMoreEvents) {
  auto ad = Network().CreateInterstitial("unit", recorder_.Listener());
  auto banner = Network().CreateBanner("unit", BannerSize::Fixed(300, 250), BannerPosition::Top, recorder_.Listener());
  ad->Load();
  banner->Load();
  ad->Destroy();
  banner.reset();
  // Runs well past the 0.5 s fill delay, so both loads would have finished had the adverts lived.
  // The real sleep then gives the network thread time to deliver anything it still holds.
  harness_.RunFor(1.0f);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  harness_.RunFrames(2);
  EXPECT_TRUE(recorder_.Events().empty());
}

TEST_F(AdvertsTest, InitializesOnANetworkThread) {
  settings_.initializeDelaySeconds = 0.2f;
  std::atomic<bool> done{false};
  std::atomic<bool> onMain{false};
  const auto main = std::this_thread::get_id();
  Network().Initialize([&] {
    // Written before `done`, so once the waiting test sees `done` this answer is already final.
    onMain = std::this_thread::get_id() == main;
    done = true;
  });
  harness_.RunFor(0.1f);
  EXPECT_FALSE(done);
  // 0.25 s in total, past the 0.2 s delay that the check at 0.1 s fell short of.
  harness_.RunFor(0.15f);
  ASSERT_TRUE(Eventually(harness_, [&] { return done.load(); }));
  EXPECT_FALSE(onMain);
}

TEST(AdvertUnits, DevelopmentBuildsAskForTestUnits) {
  Harness harness;
  AdvertSettings s;
  Build::SetDevelopment(true);
  EXPECT_EQ(s.UnitFor(AdFormat::Rewarded), s.testUnits.rewarded);
  Build::SetDevelopment(false);
  EXPECT_EQ(s.UnitFor(AdFormat::Rewarded), s.units.rewarded);
  EXPECT_EQ(s.UnitFor(AdFormat::Banner), s.units.banner);
  Build::SetDevelopment(true);
  // Guards the defaults: with equal ids the checks above could not tell test units from real ones.
  EXPECT_NE(s.testUnits.banner, s.units.banner);
}

}  // namespace
}  // namespace engine
