/*
 * Checks how coroutines run by a component start, wait, nest, stop and fail. StartRoutine runs a
 * body at once up to its first wait, and each frame the harness steps may then resume it. The
 * tests compare the log or step counter with the frames run, and use the runtime's routine count
 * to see that ended routines are let go. Runner holds the bodies that several tests share, while
 * special cases define their own component.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/harness.h"

namespace engine::test {
namespace {

using testing::Harness;

struct Runner : Component {
  std::vector<std::string> log;
  int steps = 0;

  // Counts a step before each wait, so n steps need n frames to finish. With n = 3, steps is 1
  // after the start, 2 after one frame and 3 after two, and "counted" is logged in the third.
  Routine CountFrames(int n) {
    for (int i = 0; i < n; ++i) {
      ++steps;
      co_await NextFrame();
    }
    log.push_back("counted");
  }
  Routine WaitScaled(float s) {
    co_await Seconds(s);
    log.push_back("scaled");
  }
  Routine WaitReal(float s) {
    co_await RealSeconds(s);
    log.push_back("real");
  }
  Routine Inner() {
    log.push_back("inner start");
    co_await NextFrame();
    co_await NextFrame();
    log.push_back("inner end");
  }
  Routine Outer() {
    log.push_back("outer start");
    co_await Inner();
    log.push_back("outer end");
  }
  Routine Immediate() {
    log.push_back("immediate");
    co_return;
  }
  Routine OuterOfImmediate() {
    co_await Immediate();
    log.push_back("after immediate");
  }
  // The guard is taken by value, so it lives in the coroutine frame and is released only when that
  // frame is freed. The loop has no end of its own, so something outside must stop the routine.
  Routine HoldsGuard(std::shared_ptr<int> guard) {
    (void)guard;
    while (true) co_await NextFrame();
  }
  Routine StopsEverything() {
    co_await NextFrame();
    // Stops the routine that is running this very line. Its frame cannot be freed while it
    // executes, so the body carries on to the next co_await and ends there, which is why the last
    // log line is not reached.
    StopAllRoutines();
    log.push_back("still running after stop");
    co_await NextFrame();
    log.push_back("never");
  }
  Routine EndOfFrameThenNext() {
    co_await EndOfFrame();
    log.push_back("eof " + std::to_string(Time::frameCount));
    co_await NextFrame();
    log.push_back("next " + std::to_string(Time::frameCount));
  }
};

Runner& MakeRunner() { return GameObject::Create("Runner").AddComponent<Runner>(); }

TEST(Routine, RunsAtOnceUpToFirstWaitThenOncePerFrame) {
  Harness h;
  auto& r = MakeRunner();
  r.StartRoutine(r.CountFrames(3));
  EXPECT_EQ(r.steps, 1);
  h.RunFrames(1);
  EXPECT_EQ(r.steps, 2);
  h.RunFrames(2);
  EXPECT_EQ(r.steps, 3);
  EXPECT_EQ(r.log, std::vector<std::string>{"counted"});
  EXPECT_EQ(h.runtime().routines().count(), 0u);
}

TEST(Routine, ScaledWaitFollowsTimeScaleAndRealWaitDoesNot) {
  Harness h;
  auto& r = MakeRunner();
  r.StartRoutine(r.WaitScaled(0.5f));
  r.StartRoutine(r.WaitReal(0.5f));
  Time::timeScale = 0;
  h.RunFor(1.0f);
  EXPECT_EQ(r.log, std::vector<std::string>{"real"});
  Time::timeScale = 2;
  // At double speed 0.2 s of frames gives 0.4 s of scaled time, short of 0.5. The next 0.1 s
  // brings it to 0.6.
  h.RunFor(0.2f);
  EXPECT_TRUE(r.log.empty() || r.log.back() != "scaled");
  h.RunFor(0.1f);
  EXPECT_EQ(r.log.back(), "scaled");
}

TEST(Routine, ZeroSecondWaitStillResumesOnALaterFrame) {
  Harness h;
  auto& r = MakeRunner();
  r.StartRoutine(r.WaitScaled(0));
  // Even a wait of zero seconds suspends, so nothing is logged until a frame runs.
  EXPECT_TRUE(r.log.empty());
  h.RunFrames(1);
  EXPECT_EQ(r.log, std::vector<std::string>{"scaled"});
}

TEST(Routine, AwaitedRoutineRunsInsideAndOuterResumesWhenItEnds) {
  Harness h;
  auto& r = MakeRunner();
  r.StartRoutine(r.Outer());
  EXPECT_EQ(r.log, (std::vector<std::string>{"outer start", "inner start"}));
  h.RunFrames(1);
  EXPECT_EQ(r.log.size(), 2u);
  // Inner waits twice, so it ends in the second frame, and Outer goes on in that same frame
  // without waiting for another.
  h.RunFrames(1);
  EXPECT_EQ(r.log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST(Routine, AwaitingARoutineThatEndsAtOnceDoesNotSuspend) {
  Harness h;
  auto& r = MakeRunner();
  r.StartRoutine(r.OuterOfImmediate());
  EXPECT_EQ(r.log, (std::vector<std::string>{"immediate", "after immediate"}));
}

TEST(Routine, StoppingTheOuterStopsTheInner) {
  Harness h;
  auto& r = MakeRunner();
  RoutineHandle outer = r.StartRoutine(r.Outer());
  // The awaited inner routine counts as one of its own, hence two. Stopping the outer must remove
  // both.
  EXPECT_EQ(h.runtime().routines().count(), 2u);
  r.StopRoutine(outer);
  EXPECT_EQ(h.runtime().routines().count(), 0u);
  h.RunFrames(3);
  EXPECT_EQ(r.log, (std::vector<std::string>{"outer start", "inner start"}));
}

TEST(Routine, WaitsForAnotherStartedRoutineAndForAnOperation) {
  struct Waiter : Component {
    RoutineHandle other;
    std::shared_ptr<AsyncOperation> op;
    std::vector<std::string> log;
    Routine Other() {
      co_await Seconds(0.1f);
      log.push_back("other done");
    }
    Routine WaitOther() {
      co_await other;
      log.push_back("saw other");
      op = SceneManager::LoadSceneAsync("Scenes/Empty");
      co_await op;
      log.push_back("saw op");
    }
  };
  Harness h;
  // The path needs a builder, even an empty one, because loading an unregistered path never
  // completes and the waiter would hang.
  SceneManager::Register("Scenes/Empty", [](Scene&) {});
  auto& w = GameObject::Create("W").AddComponent<Waiter>();
  w.other = w.StartRoutine(w.Other());
  w.StartRoutine(w.WaitOther());
  h.RunFrames(5);
  EXPECT_TRUE(w.log.empty());
  // The 0.1 s wait ends in the sixth frame. WaitOther resumes in that same frame and asks for the
  // scene, so the load is still open here and finishes one frame later.
  h.RunFrames(1);
  ASSERT_EQ(w.log, (std::vector<std::string>{"other done", "saw other"}));
  ASSERT_TRUE(w.op);
  EXPECT_FALSE(w.op->isDone());
  h.RunFrames(1);
  EXPECT_TRUE(w.op->isDone());
  EXPECT_EQ(w.log.back(), "saw op");
}

TEST(Routine, EndsWithItsComponentAndReleasesItsLocals) {
  Harness h;
  auto& r = MakeRunner();
  auto guard = std::make_shared<int>(1);
  std::weak_ptr<int> watch = guard;
  // Moving the pointer leaves the routine as its sole owner, so watch expires exactly when the
  // routine's frame is freed.
  r.StartRoutine(r.HoldsGuard(std::move(guard)));
  h.RunFrames(2);
  EXPECT_FALSE(watch.expired());
  Destroy(r);
  h.RunFrames(1);
  EXPECT_TRUE(watch.expired()) << "the routine's frame is freed with its component";
  EXPECT_EQ(h.runtime().routines().count(), 0u);
}

TEST(Routine, DeactivatingTheObjectStopsItsRoutines) {
  Harness h;
  auto& r = MakeRunner();
  r.StartRoutine(r.CountFrames(10));
  r.gameObject().SetActive(false);
  EXPECT_EQ(h.runtime().routines().count(), 0u);
  // Switching the object back on does not revive the dropped routine, so steps stays at the 1
  // counted when it started.
  r.gameObject().SetActive(true);
  h.RunFrames(3);
  EXPECT_EQ(r.steps, 1);
}

TEST(Routine, StartingOnAnInactiveObjectIsRefusedWithALogLine) {
  Harness h;
  LogCapture log;
  auto& r = MakeRunner();
  r.gameObject().SetActive(false);
  // A refused start gives back a handle that tests false.
  EXPECT_FALSE(r.StartRoutine(r.CountFrames(2)));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Coroutine couldn't be started"));
}

TEST(Routine, StopAllFromInsideARoutineEndsItAtItsNextWait) {
  Harness h;
  auto& r = MakeRunner();
  r.StartRoutine(r.StopsEverything());
  r.StartRoutine(r.CountFrames(100));
  h.RunFrames(3);
  EXPECT_EQ(r.log, std::vector<std::string>{"still running after stop"});
  EXPECT_EQ(h.runtime().routines().count(), 0u);
  // One step ran at the start. A second may run in the first frame, depending on which routine
  // resumes first, so up to 2 is accepted.
  EXPECT_LE(r.steps, 2);
}

TEST(Routine, EndOfFrameResumesInTheSameFrame) {
  Harness h;
  // Starts the routine from Update so that its EndOfFrame wait begins inside frame 1. Started from
  // the test body, it would begin between frames.
  struct Starter : Component {
    Runner* r = nullptr;
    void Update() override {
      if (Time::frameCount == 1) r->StartRoutine(r->EndOfFrameThenNext());
    }
  };
  auto& r = MakeRunner();
  // The pointer is set before the first frame is run, since Update uses it without a check.
  GameObject::Create("S").AddComponent<Starter>().r = &r;
  h.RunFrames(2);
  EXPECT_EQ(r.log, (std::vector<std::string>{"eof 1", "next 2"}));
}

TEST(Routine, UntilAndWhileCheckFromTheNextFrame) {
  struct Gate : Component {
    bool open = false;
    int passed = 0;
    Routine WaitOpen() {
      // Until goes on once its condition is true, While once it is false. After open is set, the
      // first passes in the next frame, and the second then holds until open is cleared.
      co_await Until{[this] { return open; }};
      ++passed;
      co_await While([this] { return open; });
      ++passed;
    }
  };
  Harness h;
  auto& g = GameObject::Create("G").AddComponent<Gate>();
  g.StartRoutine(g.WaitOpen());
  h.RunFrames(2);
  EXPECT_EQ(g.passed, 0);
  g.open = true;
  h.RunFrames(1);
  EXPECT_EQ(g.passed, 1);
  h.RunFrames(2);
  EXPECT_EQ(g.passed, 1);
  g.open = false;
  h.RunFrames(1);
  EXPECT_EQ(g.passed, 2);
}

TEST(Routine, AnExceptionEndsOnlyThatRoutineWithALogLine) {
  struct Thrower : Component {
    Routine Throw() {
      // Waiting first makes the throw happen when the runtime resumes the routine during a frame,
      // not inside StartRoutine.
      co_await NextFrame();
      throw std::runtime_error("boom");
    }
  };
  Harness h;
  LogCapture log;
  auto& t = GameObject::Create("T").AddComponent<Thrower>();
  t.StartRoutine(t.Throw());
  h.RunFrames(2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
  EXPECT_EQ(h.runtime().routines().count(), 0u);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// What a wait holds lives as long as the wait and is released once (checked under ASan).
TEST(Routine, AWaitReleasesWhatItHoldsOnce) {
  struct Holder : Component {
    std::shared_ptr<AsyncOperation> op;
    int stage = 0;
    Routine Wait() {
      int a = 1, b = 2, c = 3;
      // Pointers to locals stay valid across the wait because the locals live in the coroutine
      // frame. The sum 1 + 2 + 3 is already 6, so the frame count decides when the wait ends.
      int *pa = &a, *pb = &b, *pc = &c;
      // Too large for std::function's inline storage: kept on the heap.
      co_await Until{[pa, pb, pc] { return *pa + *pb + *pc == 6 && Time::frameCount >= 2; }};
      stage = 1;
      // The load was requested before the first frame and finishes in it, so by frame 2 this waits
      // on an operation that is already done.
      co_await op;
      stage = 2;
    }
  };
  Harness h;
  SceneManager::Register("Scenes/Empty", [](Scene&) {});
  auto& holder = GameObject::Create("H").AddComponent<Holder>();
  holder.op = SceneManager::LoadSceneAsync("Scenes/Empty");
  std::weak_ptr<AsyncOperation> watch = holder.op;
  holder.StartRoutine(holder.Wait());
  h.RunFrames(3);
  EXPECT_EQ(holder.stage, 2);
  // Drops the component's own reference, so watch could only stay alive if the finished wait still
  // held one.
  holder.op.reset();
  EXPECT_TRUE(watch.expired()) << "the routine let go of the operation it waited on";
}

}  // namespace
}  // namespace engine::test
