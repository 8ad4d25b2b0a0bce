/*
 * Drives calls that a component schedules by name, checking when they land, in what order, and
 * what cancels them. Caller registers its callbacks in Awake, which has run by the time
 * AddComponent returns, so a test can schedule them straight away. The harness then steps frames,
 * and the tests read the calls list or ask IsInvoking.
 */
#include <gtest/gtest.h>

#include "engine/testing/harness.h"

namespace engine::test {
namespace {

using testing::Harness;

struct Caller : Component {
  std::vector<std::string> calls;
  void Awake() override {
    RegisterInvokable("Ping", [this] { calls.push_back("Ping@" + std::to_string(Time::frameCount)); });
    RegisterInvokable("Pong", [this] { calls.push_back("Pong"); });
    RegisterInvokable("CancelPing", [this] { CancelInvoke("Ping"); });
  }
};

TEST(Invoke, CallsAfterItsDelayInScaledTime) {
  Harness h;  // 60 frames a second
  auto& c = GameObject::Create("C").AddComponent<Caller>();
  c.Invoke("Ping", 0.1f);
  EXPECT_TRUE(c.IsInvoking("Ping"));
  EXPECT_FALSE(c.IsInvoking("Pong"));
  h.RunFrames(5);
  EXPECT_TRUE(c.calls.empty());
  h.RunFrames(2);
  ASSERT_EQ(c.calls.size(), 1u);
  // At 60 frames a second 0.1 s is six frames, and rounding in the summed frame times may push the
  // call to the seventh, so both are accepted.
  EXPECT_TRUE(c.calls[0] == "Ping@6" || c.calls[0] == "Ping@7") << c.calls[0];
  EXPECT_FALSE(c.IsInvoking());
}

TEST(Invoke, PausedTimeHoldsDelayedCalls) {
  Harness h;
  auto& c = GameObject::Create("C").AddComponent<Caller>();
  c.Invoke("Pong", 0.05f);
  Time::timeScale = 0;
  h.RunFor(1);
  EXPECT_TRUE(c.calls.empty());
  Time::timeScale = 1;
  h.RunFor(0.1f);
  EXPECT_EQ(c.calls, std::vector<std::string>{"Pong"});
}

TEST(Invoke, CancelByNameLeavesOthersAndCancelAllClearsEverything) {
  Harness h;
  auto& c = GameObject::Create("C").AddComponent<Caller>();
  c.Invoke("Ping", 0.1f);
  c.Invoke("Pong", 0.1f);
  c.CancelInvoke("Ping");
  EXPECT_FALSE(c.IsInvoking("Ping"));
  EXPECT_TRUE(c.IsInvoking("Pong"));
  h.RunFor(0.2f);
  EXPECT_EQ(c.calls, std::vector<std::string>{"Pong"});
  c.Invoke("Ping", 0.1f);
  c.Invoke("Pong", 0.1f);
  c.CancelInvoke();
  EXPECT_FALSE(c.IsInvoking());
  h.RunFor(0.2f);
  // The one entry is the Pong from the first half, so neither of the second pair ran.
  EXPECT_EQ(c.calls.size(), 1u);
}

TEST(Invoke, RepeatingCallsUntilCancelledFromWithinACall) {
  Harness h;
  auto& c = GameObject::Create("C").AddComponent<Caller>();
  c.InvokeRepeating("Pong", 0.0f, 0.1f);
  c.Invoke("CancelPing", 10);
  // Stopping halfway between the calls at 0.3 and 0.4 keeps frame rounding from changing the
  // count.
  h.RunFor(0.35f);
  EXPECT_EQ(c.calls.size(), 4u);  // at 0, 0.1, 0.2, 0.3
  c.CancelInvoke("Pong");
  h.RunFor(0.5f);
  EXPECT_EQ(c.calls.size(), 4u);
}

TEST(Invoke, DueCallsRunEarliestFirst) {
  Harness h;
  auto& c = GameObject::Create("C").AddComponent<Caller>();
  c.Invoke("Ping", 0.02f);
  c.Invoke("Pong", 0.01f);
  h.RunFor(0.1f);
  ASSERT_EQ(c.calls.size(), 2u);
  EXPECT_EQ(c.calls[0], "Pong");
}

TEST(Invoke, UnknownMethodIsLoggedAndNotScheduled) {
  Harness h;
  LogCapture log;
  auto& c = GameObject::Create("C").AddComponent<Caller>();
  c.Invoke("Missing", 0.1f);
  EXPECT_FALSE(c.IsInvoking());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Trying to Invoke method: C.Missing couldn't be called."));
}

TEST(Invoke, DestroyCancelsPendingCalls) {
  Harness h;
  auto& c = GameObject::Create("C").AddComponent<Caller>();
  c.Invoke("Ping", 0.1f);
  Destroy(c.gameObject());
  h.RunFor(0.3f);
  // Asks the runtime, not the component, because c went away with its object.
  EXPECT_EQ(h.runtime().invokes().count(), 0u);
}

}  // namespace
}  // namespace engine::test
