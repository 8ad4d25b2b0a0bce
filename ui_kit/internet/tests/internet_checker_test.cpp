/*
 * These tests run InternetChecker against a loopback web server whose behaviour each test switches
 * while the checker keeps probing. The fixture's server handler reads the current mode and counts
 * requests, and the tests pump engine frames until enough probes have ended, then compare the
 * checker's answer with the page and the overridden network state. The handler and the test body
 * share the counters and the mode, so those are atomic. One test stands apart from the fixture and
 * checks where the probe address comes from.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "engine/core/engine.h"
#include "engine/net/network_state.h"
#include "engine/net/tests/loopback_server.h"
#include "engine/platform/resources.h"
#include "engine/render/screen.h"
#include "engine/sdk/services.h"
#include "ui_kit/internet/internet_checker.h"

namespace {

using engine::NetworkState;
using engine::testing::Harness;
using engine::testing::LoopbackServer;
using engine::testing::PumpUntil;
using engine::testing::UnusedPort;

// A probe page whose answer the test switches: a page, an error status, or a page slower
// than the probe's time-out. It counts requests and the most that were in flight at once.
class ProbeTest : public ::testing::Test {
 protected:
  enum class Mode { Page, ServerError, NotFound, Slow };

  // The mode is read as each request arrives, so switching it affects later requests and leaves
  // one already being held as it was.
  ProbeTest()
      : server_([this](httplib::Server& s) {
          s.Get("/", [this](const httplib::Request&, httplib::Response& res) {
            const int now = ++inFlight_;
            // Raises the recorded maximum without a lock. A failed exchange reloads `seen`, so the
            // loop ends once this value is stored or another request has recorded one at least as
            // high; with 1 recorded and 2 in flight, it stores 2.
            int seen = maxInFlight_.load();
            while (now > seen && !maxInFlight_.compare_exchange_weak(seen, now)) {
            }
            // Counted on arrival, before the answer is sent, so a higher count alone does not mean
            // that the probe has ended.
            ++requests_;
            switch (mode_.load()) {
              case Mode::Page: res.set_content("<html>home</html>", "text/html"); break;
              case Mode::ServerError: res.status = 500; break;
              case Mode::NotFound: res.status = 404; break;
              case Mode::Slow: {
                std::unique_lock lock(slowMutex_);
                // Eight seconds is longer than the probe's five-second time-out, so the client
                // gives up first. The predicate ignores stray wake-ups and lets the destructor end
                // the wait early.
                slowRelease_.wait_for(lock, std::chrono::seconds(8), [this] { return released_; });
                res.set_content("late", "text/html");
                break;
              }
            }
            --inFlight_;
          });
        }) {}

  // Wakes a handler still holding a slow page, so tearing down the server need not sit out the
  // rest of the eight seconds. The flag is set under the mutex so that a handler about to wait
  // cannot miss it.
  ~ProbeTest() override {
    {
      std::lock_guard lock(slowMutex_);
      released_ = true;
    }
    slowRelease_.notify_all();
  }

  // The object is inactive while the component is added, so the address is in place before Awake
  // runs; Awake takes the settings' address only when ProbeUrl is still empty.
  InternetChecker& AddChecker(const std::string& name, const std::string& url) {
    auto& go = engine::GameObject::Create(name);
    go.SetActive(false);
    auto& checker = go.AddComponent<InternetChecker>();
    checker.ProbeUrl = url;
    go.SetActive(true);
    return checker;
  }

  // Waits for the probe running now to end, then for the next one to start and end, so the
  // answer reflects the page as it is now.
  bool NextAnswer(InternetChecker& checker, float realSeconds = 10) {
    // Two more arrivals are needed because a request sent before the page was switched may not be
    // counted yet. With 3 counted, this waits for the fifth, then for IsChecking to clear.
    const int before = requests_;
    return PumpUntil(harness_, [&] { return requests_ > before + 1 && !checker.IsChecking; }, realSeconds);
  }

  Harness harness_;
  std::atomic<Mode> mode_{Mode::Page};
  std::atomic<int> requests_{0};
  std::atomic<int> inFlight_{0};
  std::atomic<int> maxInFlight_{0};
  std::mutex slowMutex_;
  std::condition_variable slowRelease_;
  bool released_ = false;
  // Declared last so that it is destroyed first, while the counters, mutex and condition its
  // handler uses still exist.
  LoopbackServer server_;
};

TEST_F(ProbeTest, AnswersFalseUntilTheFirstProbeEndsThenFollowsThePage) {
  auto& checker = AddChecker("Checker", server_.Url("/"));
  harness_.RunFrames(2);
  EXPECT_TRUE(checker.IsChecking);
  EXPECT_FALSE(checker.InternetAvailable()) << "no probe has ended yet";
  ASSERT_TRUE(PumpUntil(harness_, [&] { return checker.InternetAvailable(); }));
  EXPECT_EQ(InternetChecker::instance, &checker);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
}

// The probe window: the answer changes only as probes end, back to back with one request in
// flight, and a failed fetch falls back to the device's network state.
TEST_F(ProbeTest, FailedFetchTakesTheNetworkStateAndTheAnswerFollowsEachProbe) {
  // With the network state forced to false, a true answer can come only from the page.
  NetworkState::SetOverride(false);
  auto& checker = AddChecker("Checker", server_.Url("/"));
  ASSERT_TRUE(NextAnswer(checker));
  EXPECT_TRUE(checker.InternetAvailable()) << "the page answered, whatever the network state says";

  mode_ = Mode::ServerError;
  ASSERT_TRUE(NextAnswer(checker));
  EXPECT_FALSE(checker.InternetAvailable()) << "an error status with no network";

  // The page still fails here, so the change from false to true comes from the network state
  // alone.
  NetworkState::SetOverride(true);
  ASSERT_TRUE(NextAnswer(checker));
  EXPECT_TRUE(checker.InternetAvailable()) << "an error status on a network counts as online";

  mode_ = Mode::Page;
  NetworkState::SetOverride(false);
  ASSERT_TRUE(NextAnswer(checker));
  EXPECT_TRUE(checker.InternetAvailable());

  // Each of the four NextAnswer calls waits for at least two more requests, so the count has
  // passed 2, 4, 6 and then 8.
  EXPECT_GE(requests_.load(), 8);
  EXPECT_EQ(maxInFlight_.load(), 1) << "one probe at a time";
}

TEST_F(ProbeTest, ErrorStatusAndRefusedConnectionGiveTheNetworkStatesAnswer) {
  const std::string refused = "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/";
  struct Case {
    Mode mode;
    bool useRefused;
    bool onNetwork;
  };
  // In every case the page cannot be fetched, so the expected answer is simply onNetwork. For the
  // refused address the mode plays no part, since the request never reaches this server.
  for (const Case c : {Case{Mode::NotFound, false, false}, Case{Mode::NotFound, false, true},
                       Case{Mode::ServerError, false, true}, Case{Mode::Page, true, false},
                       Case{Mode::Page, true, true}}) {
    mode_ = c.mode;
    NetworkState::SetOverride(c.onNetwork);
    auto& checker = AddChecker("Probe", c.useRefused ? refused : server_.Url("/"));
    std::optional<bool> answer;
    // Runs a probe directly beside the checker's own fixed-step ones; its answer goes to this
    // callback and leaves IsInternetAvailable alone.
    checker.StartRoutine(checker.CheckInternetConnection([&](bool a) { answer = a; }));
    ASSERT_TRUE(PumpUntil(harness_, [&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, c.onNetwork) << "mode " << static_cast<int>(c.mode) << " refused " << c.useRefused;
    // The frame after Destroy lets the checker go before the next case adds its own.
    engine::Destroy(checker.gameObject());
    harness_.RunFrames(1);
  }
}

TEST_F(ProbeTest, PageSlowerThanFiveSecondsCountsAsANetworkError) {
  mode_ = Mode::Slow;
  NetworkState::SetOverride(false);
  auto& checker = AddChecker("Checker", server_.Url("/"));
  const auto started = std::chrono::steady_clock::now();
  std::optional<bool> answer;
  // The fixed-step probe is already waiting on the slow page; this one is timed on its own.
  checker.StartRoutine(checker.CheckInternetConnection([&](bool a) { answer = a; }));
  // Nine seconds leaves room for the time-out to fire, and also for the late page, so a missing
  // time-out shows up as a wrong answer rather than as no answer.
  ASSERT_TRUE(PumpUntil(harness_, [&] { return answer.has_value(); }, 9));
  const float waited = std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
  EXPECT_FALSE(*answer) << "the page would answer at 8 s";
  // The bounds are 4.5 s and 7.5 s: the wait must last about the whole time-out, yet end before
  // the page is released at 8 s.
  EXPECT_GE(waited, InternetChecker::kProbeTimeoutSeconds - 0.5f);
  EXPECT_LT(waited, 7.5f);
}

TEST_F(ProbeTest, ALaterCheckerKeepsTheFirstPublishedAndProbesOnItsOwn) {
  auto& first = AddChecker("First", server_.Url("/"));
  // One frame lets the first checker's Start publish it before the second exists.
  harness_.RunFrames(1);
  auto& second = AddChecker("Second", server_.Url("/"));
  ASSERT_TRUE(PumpUntil(harness_, [&] { return first.InternetAvailable() && second.InternetAvailable(); }));
  EXPECT_EQ(InternetChecker::instance, &first);
  EXPECT_NE(harness_.Find("Second"), nullptr) << "the second one is not removed";

  engine::Destroy(first.gameObject());
  harness_.RunFrames(1);
  // The second checker does not take the empty place, because it tries to publish itself only in
  // Start, which has already run.
  EXPECT_EQ(InternetChecker::instance, nullptr);
  NetworkState::SetOverride(false);
  // The second checker last answered true, so only a fresh probe can turn its answer to false.
  mode_ = Mode::NotFound;
  ASSERT_TRUE(NextAnswer(second));
  EXPECT_FALSE(second.InternetAvailable()) << "the second one still probes";
}

TEST_F(ProbeTest, ProbingResumesAfterTheObjectIsDeactivatedMidProbe) {
  mode_ = Mode::Slow;
  auto& checker = AddChecker("Checker", server_.Url("/"));
  harness_.RunFrames(2);
  ASSERT_TRUE(checker.IsChecking);
  // Stops the routine that would have cleared IsChecking. Unless OnDisable cleared it, FixedUpdate
  // would return early from then on and no probe would start again.
  checker.gameObject().SetActive(false);
  harness_.RunFrames(1);
  mode_ = Mode::Page;
  checker.gameObject().SetActive(true);
  // Four seconds is shorter than both the probe's time-out and the eight-second hold on the old
  // request, so the answer has to come from a new probe.
  EXPECT_TRUE(PumpUntil(harness_, [&] { return checker.InternetAvailable(); }, 4));
}

TEST(InternetProbeSettings, TheShippedAddressIsHttpsAndTheCheckerTakesTheServiceSetting) {
  engine::ServiceSettings shipped;
  const auto text = engine::Resources::LoadText("services.json");
  ASSERT_TRUE(text.has_value());
  ASSERT_TRUE(engine::ServiceSettings::Overlay(*text, shipped));
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(shipped.internet.probeUrl.rfind("https://", 0), 0u) << shipped.internet.probeUrl;

  Harness harness;
  engine::Services::Settings().internet.probeUrl = "http://127.0.0.1:9/probe";
  auto& go = engine::GameObject::Create("Checker");
  // Kept inactive until the setting is in place and the component added, so Awake finds ProbeUrl
  // empty and copies the address from the settings.
  go.SetActive(false);
  auto& checker = go.AddComponent<InternetChecker>();
  go.SetActive(true);
  EXPECT_EQ(checker.ProbeUrl, "http://127.0.0.1:9/probe");
}

}  // namespace
