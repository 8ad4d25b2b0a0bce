/*
 * Runs whole frames through a Harness and checks time stepping, phase order, the main-thread queue
 * and the wait reported before the next frame. Each test makes its own Harness, whose frame count
 * starts at 0, then sets the static Time fields it needs and advances with RunFrames. Real time
 * comes from the frameTime option, so the expected numbers follow from frame count, frame time and
 * scale.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "engine/testing/harness.h"

namespace engine::test {
namespace {

using testing::Harness;

struct Stepper : Component {
  int fixed = 0;
  int updates = 0;
  std::vector<float> fixedDeltas;
  void FixedUpdate() override {
    ++fixed;
    // Recorded during the step, because once RunFrames returns deltaTime holds the frame's value
    // again.
    fixedDeltas.push_back(Time::deltaTime);
  }
  void Update() override { ++updates; }
};

TEST(FrameLoop, FixedStepsCatchUpOnScaledTime) {
  Harness h(Harness::Options{.frameTime = 0.05f});
  auto& s = GameObject::Create("S").AddComponent<Stepper>();
  Time::fixedDeltaTime = 0.02f;
  // One frame is worth two and a half steps, so the total of five needs the remainder carried into
  // the next frame.
  h.RunFrames(2);  // 0.1 s: five fixed steps
  EXPECT_EQ(s.fixed, 5);
  EXPECT_EQ(s.updates, 2);
  for (float d : s.fixedDeltas) EXPECT_FLOAT_EQ(d, 0.02f) << "deltaTime inside a fixed step is the step";
  Time::timeScale = 0.5f;
  // Each frame now adds 0.025 s, one and a quarter steps, so four frames give five more.
  h.RunFrames(4);  // 0.1 s scaled
  EXPECT_EQ(s.fixed, 10);
  Time::timeScale = 0;
  h.RunFrames(10);
  EXPECT_EQ(s.fixed, 10);
}

TEST(FrameLoop, FixedStepsPerFrameAreCappedAndTheBacklogDropped) {
  Harness h(Harness::Options{.frameTime = 0.25f});
  auto& s = GameObject::Create("S").AddComponent<Stepper>();
  Time::fixedDeltaTime = 0.01f;
  Time::maximumFixedSteps = 8;
  h.RunFrames(1);  // 25 steps due
  EXPECT_EQ(s.fixed, 8);
  h.RunFrames(1);
  EXPECT_EQ(s.fixed, 16) << "the dropped backlog does not come back";
}

TEST(FrameLoop, LongFramesCountAsAThirdOfASecond) {
  Harness h(Harness::Options{.frameTime = 5.0f});
  h.RunFrames(1);
  // A stall of 5 s moves game time on by only a third of a second, so movement does not leap
  // ahead.
  EXPECT_NEAR(Time::deltaTime, 1.0f / 3.0f, 1e-6f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 5.0f, 1e-4f) << "real time is not capped";
}

TEST(FrameLoop, TimeValuesFollowTheScale) {
  Harness h(Harness::Options{.frameTime = 0.1f});
  Time::timeScale = 2;
  h.RunFrames(3);
  EXPECT_EQ(Time::frameCount, 3);
  // Three frames of 0.1 s at double speed make 0.6 s; the unscaled values stay at 0.3 s in all and
  // 0.1 s a frame.
  EXPECT_NEAR(Time::time, 0.6f, 1e-5f);
  EXPECT_NEAR(Time::unscaledTime, 0.3f, 1e-5f);
  EXPECT_NEAR(Time::deltaTime, 0.2f, 1e-6f);
  EXPECT_NEAR(Time::unscaledDeltaTime, 0.1f, 1e-6f);
}

TEST(FrameLoop, SystemsRunInPhaseOrderAroundTheHooks) {
  struct Hooked : Component {
    std::vector<std::string>* order;
    explicit Hooked(std::vector<std::string>& o) : order(&o) {}
    void Update() override { order->push_back("Update"); }
    void LateUpdate() override { order->push_back("LateUpdate"); }
  };
  Harness h;
  Time::fixedDeltaTime = 0;
  std::vector<std::string> order;
  GameObject::Create("H").AddComponent<Hooked>(order);
  // The systems are added in an order unlike the one they run in, so the expected order can come
  // only from their phases.
  h.runtime().AddSystem(Phase::Draw, [&] { order.push_back("Draw"); });
  h.runtime().AddSystem(Phase::UI, [&] { order.push_back("UI"); });
  h.runtime().AddSystem(Phase::Tweens, [&] { order.push_back("Tweens"); });
  HandlerId input = h.runtime().AddSystem(Phase::Input, [&] { order.push_back("Input"); });
  h.RunFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"Input", "Update", "Tweens", "LateUpdate", "UI", "Draw"}));
  h.runtime().RemoveSystem(input);
  order.clear();
  h.RunFrames(1);
  EXPECT_EQ(order.front(), "Update");
}

TEST(MainThreadQueue, RunsWorkFromOtherThreadsInPostingOrderOnTheNextFrame) {
  Harness h;
  std::vector<int> seen;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) MainThread::Post([&seen, i] { seen.push_back(i); });
  });
  // After the join all 100 calls are posted, so an empty list shows that Post only queues. The
  // calls run on this thread, inside RunFrames, so the vector needs no lock.
  worker.join();
  EXPECT_TRUE(seen.empty());
  h.RunFrames(1);
  // Stops the test on a wrong size, since the loop below would read past the end of a shorter
  // list.
  ASSERT_EQ(seen.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
}

TEST(MainThreadQueue, WorkPostedWhileDrainingRunsInTheNextDrain) {
  Harness h;
  int runs = 0;
  // The function posts itself, so it is captured by reference and must outlive the frames that run
  // it.
  std::function<void()> again = [&] {
    ++runs;
    if (runs < 3) MainThread::Post(again);
  };
  MainThread::Post(again);
  // If a drain also took work posted while it ran, this single frame would bring runs to 3.
  h.RunFrames(1);
  EXPECT_EQ(runs, 1);
  h.RunFrames(2);
  EXPECT_EQ(runs, 3);
}

// What a frame loop may sleep for: the nearest timer in real seconds, none while a routine waits
// for the next frame, for ever when nothing waits on the clock.
TEST(FrameLoop, TheWaitBeforeTheNextFrameIsTheNearestTimer) {
  struct Waiter : Component {
    Routine Frame() { co_await NextFrame(); }
    Routine Scaled(float s) { co_await Seconds(s); }
    Routine Real(float s) { co_await RealSeconds(s); }
    Routine Condition() { co_await Until([] { return false; }); }
  };
  struct Case {
    const char* what;
    float timeScale;
    std::function<void(Waiter&)> start;
    double wait;
  };
  // Scaled waits are divided by timeScale: 2 s at half speed take 4 real seconds, and with time
  // stopped they never end. Real waits ignore the scale. With several timers the smallest real
  // wait counts, so 5 and 1.5 give 1.5.
  const Case cases[] = {
      {"nothing", 1, [](Waiter&) {}, Runtime::kForever},
      {"a condition, checked whenever a frame runs", 1, [](Waiter& w) { w.StartRoutine(w.Condition()); }, Runtime::kForever},
      {"the next frame", 1, [](Waiter& w) { w.StartRoutine(w.Frame()); }, 0},
      {"scaled seconds", 1, [](Waiter& w) { w.StartRoutine(w.Scaled(2)); }, 2},
      {"scaled seconds at half speed", 0.5f, [](Waiter& w) { w.StartRoutine(w.Scaled(2)); }, 4},
      {"scaled seconds with time stopped", 0, [](Waiter& w) { w.StartRoutine(w.Scaled(2)); }, Runtime::kForever},
      {"real seconds at half speed", 0.5f, [](Waiter& w) { w.StartRoutine(w.Real(3)); }, 3},
      {"the nearer of two", 1,
       [](Waiter& w) {
         w.StartRoutine(w.Scaled(5));
         w.StartRoutine(w.Real(1.5f));
       },
       1.5},
      {"a delayed call", 1,
       [](Waiter& w) {
         w.RegisterInvokable("Ping", [] {});
         w.Invoke("Ping", 0.75f);
       },
       0.75},
      {"a delayed destruction", 1, [](Waiter& w) { Destroy(w.gameObject(), 1.25f); }, 1.25},
      {"an object to destroy this frame", 1, [](Waiter& w) { Destroy(w.gameObject()); }, 0},
  };
  for (const Case& c : cases) {
    Harness h;
    auto& w = GameObject::Create("W").AddComponent<Waiter>();
    // Lets the new component's start run first; a start still to run would make the wait 0 in
    // every case.
    h.RunFrames(1);
    Time::timeScale = c.timeScale;
    // No frame runs between this and the check, so whatever start sets up has to count at once.
    c.start(w);
    EXPECT_NEAR(Runtime::Get().SecondsToNextFrame(), c.wait, 1e-4) << c.what;
    // timeScale is static, so it is put back before the next case makes its Harness.
    Time::timeScale = 1;
  }
}

TEST(FrameLoop, AWaitSourceCountsAndGoesWithRemoveSystem) {
  Harness h;
  const HandlerId id = Runtime::Get().AddWaitSource([] { return 0.3; });
  EXPECT_NEAR(Runtime::Get().SecondsToNextFrame(), 0.3, 1e-9);
  // Wait sources take their ids from the same counter as systems, so this one call removes either
  // kind.
  Runtime::Get().RemoveSystem(id);
  EXPECT_EQ(Runtime::Get().SecondsToNextFrame(), Runtime::kForever);
}

TEST(MainThread, APostWakesWhoeverWaitsForWork) {
  Harness h;
  // No frame runs before the first check, so the hook has to fire from Post, called on the worker
  // thread; hence the atomic counter.
  std::atomic<int> wakes = 0;
  MainThread::SetWakeHook([&] { ++wakes; });
  std::thread([] { MainThread::Post([] {}); }).join();
  EXPECT_EQ(wakes, 1);
  // The hook refers to the local wakes, so it must be gone before the test returns.
  MainThread::SetWakeHook(nullptr);
  MainThread::Post([] {});
  EXPECT_EQ(wakes, 1);
  h.RunFrames(1);
}

TEST(Harness, RunUntilStopsWhenTheConditionHolds) {
  Harness h;
  EXPECT_TRUE(h.RunUntil([] { return Time::frameCount >= 5; }, 1.0f, "five frames"));
  // Exactly 5 shows that the condition is tested after each frame; a rarer test would overshoot.
  EXPECT_EQ(Time::frameCount, 5);
}

TEST(Harness, EachHarnessHasItsOwnDataFolder) {
  // Declared outside the block so the path can still be checked once the first Harness, and its
  // folder with it, is gone.
  std::filesystem::path first;
  {
    Harness h;
    first = h.dataDir();
    EXPECT_TRUE(std::filesystem::is_directory(first));
    EXPECT_EQ(std::string(getenv(Harness::kDataDirVariable)), first.string());
  }
  EXPECT_FALSE(std::filesystem::exists(first));
  Harness second;
  // The first folder no longer exists, yet its name is not used again.
  EXPECT_NE(second.dataDir(), first);
}

}  // namespace
}  // namespace engine::test
