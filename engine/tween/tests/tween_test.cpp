/*
 * Exercises single tweens from creation to release: progress, easing, delay, loops, callbacks,
 * steering through handles, and the link to the engine's frame loop. A probe object supplies the
 * driven float and logs the callbacks in order, so a test can compare the whole log with what it
 * expects. Harness time advances in frames, so midpoints get tolerances and runs that must finish
 * are usually a little longer than the tween. Later tests cover stale handles, callbacks that
 * change tweens while they run, and engine shutdown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/testing/harness.h"
#include "engine/tween/tween.h"

namespace engine::test {
namespace {

using testing::Harness;

// A float that a tween drives, with a record of its callbacks.
struct Probe {
  float value = 0;
  std::vector<std::string> calls;
  // Counted instead of logged, since an update comes with each rendered frame and would swamp the
  // log.
  int updates = 0;

  // All the lambdas hold this, so the probe must stay at its address while the tween lives. Linear
  // ease makes the value proportional to elapsed time.
  Tween To(float end, float duration) {
    return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear)
        .OnStart([this] { calls.push_back("start"); })
        .OnUpdate([this] { ++updates; })
        .OnStepComplete([this] { calls.push_back("step"); })
        .OnComplete([this] { calls.push_back("complete"); })
        .OnKill([this] { calls.push_back("kill"); });
  }
  int Count(const std::string& what) const { return static_cast<int>(std::count(calls.begin(), calls.end(), what)); }
};

TEST(Tween, MovesLinearlyFromStartToEndAndEndsItself) {
  Harness h;
  Probe p;
  p.value = 2;
  Tween t = p.To(4, 1);
  h.RunFor(0.5f);
  EXPECT_NEAR(p.value, 3, 0.02f);
  EXPECT_TRUE(t.IsPlaying());
  h.RunFor(0.5f);
  EXPECT_FLOAT_EQ(p.value, 4);
  EXPECT_FALSE(t.IsActive());
  // Reaching the end closes the loop first, then completes the tween, then kills it, because
  // tweens end themselves by default.
  EXPECT_EQ(p.calls, (std::vector<std::string>{"start", "step", "complete", "kill"}));
}

TEST(Tween, DefaultEaseIsOutQuad) {
  Harness h;
  float v = 0;
  Tween::To([&] { return v; }, [&](float x) { v = x; }, 1, 1);
  h.RunFor(0.5f);
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75; a linear tween would give 0.5.
  EXPECT_NEAR(v, 0.75f, 0.02f);
}

// Progress 0.5 through the cubic function gives 0.125, and the key curve has a key right there
// with the value 0.2.
TEST(Tween, CustomCurveShapesProgress) {
  Harness h;
  float a = 0, b = 0;
  Tween::To([&] { return a; }, [&](float x) { a = x; }, 1, 1).SetEase([](float t) { return t * t * t; });
  Tween::To([&] { return b; }, [&](float x) { b = x; }, 1, 1).SetEase(Curve::Linear({{0, 0}, {0.5f, 0.2f}, {1, 1}}));
  h.RunFor(0.5f);
  EXPECT_NEAR(a, 0.125f, 0.01f);
  EXPECT_NEAR(b, 0.2f, 0.01f);
}

TEST(Tween, DelayHoldsTheStartAndReadsTheValueWhenItEnds) {
  Harness h;
  Probe p;
  p.To(10, 1).SetDelay(0.5f);
  h.RunFor(0.4f);
  EXPECT_TRUE(p.calls.empty());
  p.value = 5;  // changed during the delay: the tween starts from here
  // The delay ends after 0.1 seconds, leaving 0.5 of play: halfway from 5 to 10 is 7.5.
  h.RunFor(0.1f + 0.5f);
  EXPECT_EQ(p.Count("start"), 1);
  EXPECT_NEAR(p.value, 7.5f, 0.2f);
}

// Expected values for two one-second loops from 0 to 1, sampled a quarter into the second loop and
// after the end.
struct LoopCase {
  LoopType type;
  const char* name;
  float atOneAndAQuarter;
  float atEnd;
};

// A quarter into the second loop Restart is at 0.25, Yoyo is coming back at 0.75, and Incremental
// has added a loop's distance and is at 1.25.
TEST(Tween, LoopsOfEachType) {
  const LoopCase cases[] = {
      {LoopType::Restart, "Restart", 0.25f, 1},
      {LoopType::Yoyo, "Yoyo", 0.75f, 0},
      {LoopType::Incremental, "Incremental", 1.25f, 2},
  };
  for (const auto& c : cases) {
    Harness h;
    Probe p;
    p.To(1, 1).SetLoops(2, c.type);
    h.RunFor(1.25f);
    EXPECT_NEAR(p.value, c.atOneAndAQuarter, 0.02f) << c.name;
    h.RunFor(1);
    EXPECT_NEAR(p.value, c.atEnd, 1e-4f) << c.name;
    EXPECT_EQ(p.Count("step"), 2) << c.name;
    EXPECT_EQ(p.Count("complete"), 1) << c.name;
  }
}

TEST(Tween, EndlessLoopsKeepGoingAndCompleteEndsTheCurrentLoop) {
  Harness h;
  Probe p;
  Tween t = p.To(1, 0.5f).SetLoops(-1, LoopType::Yoyo);
  h.RunFor(5.25f);
  EXPECT_TRUE(t.IsPlaying());
  // 5.25 seconds hold ten full loops of 0.5 and half of the eleventh.
  EXPECT_EQ(p.Count("step"), 10);
  EXPECT_EQ(p.Count("complete"), 0);
  t.Complete();
  EXPECT_EQ(p.Count("complete"), 1);
  EXPECT_NEAR(p.value, 1, 1e-4f);  // the eleventh loop runs forward, to the end
  EXPECT_FALSE(t.IsActive());
}

TEST(Tween, RelativeEndIsAnOffsetFromTheStart) {
  Harness h;
  Probe p;
  p.value = 5;
  p.To(-2, 1).SetRelative();
  h.RunFor(1.1f);
  EXPECT_FLOAT_EQ(p.value, 3);
}

// Here the 5 is a speed: 10 units take 2 seconds. The duration is checked after some frames
// because the distance is known only once the tween has started and read its value.
TEST(Tween, SpeedBasedTakesDistanceOverSpeed) {
  Harness h;
  Probe p;
  Tween t = p.To(10, 5).SetSpeedBased();
  h.RunFor(1);
  EXPECT_NEAR(t.Duration(), 2, 1e-5f);
  EXPECT_NEAR(p.value, 5, 0.1f);
  h.RunFor(1.05f);
  EXPECT_FLOAT_EQ(p.value, 10);
}

TEST(Tween, SnappingKeepsValuesWhole) {
  Harness h;
  std::vector<float> seen;
  // The getter always returns 0, so the values seen come only from the setter.
  Tween::To([] { return 0.0f; }, [&](float v) { seen.push_back(v); }, 7, 1).SetSnapping();
  h.RunFor(1.1f);
  ASSERT_FALSE(seen.empty());
  for (float v : seen) EXPECT_EQ(v, std::round(v));
  EXPECT_EQ(seen.back(), 7);
}

// Completing early must give the same callbacks in the same order as running to the end.
TEST(Tween, CompleteJumpsToTheEndAndRunsItsCompletion) {
  Harness h;
  Probe p;
  Tween t = p.To(8, 2);
  h.RunFor(0.5f);
  t.Complete();
  EXPECT_FLOAT_EQ(p.value, 8);
  EXPECT_EQ(p.calls, (std::vector<std::string>{"start", "step", "complete", "kill"}));
  EXPECT_FALSE(t.IsActive());
}

TEST(Tween, KillStopsWhereItStandsOrCompletesFirst) {
  Harness h;
  Probe a, b;
  Tween ta = a.To(10, 1);
  Tween tb = b.To(10, 1);
  h.RunFor(0.5f);
  ta.Kill();
  tb.Kill(true);
  h.RunFor(1);
  EXPECT_NEAR(a.value, 5, 0.2f);
  // A plain kill reports only the kill, while Kill(true) first goes through the step and the
  // completion.
  EXPECT_EQ(a.calls, (std::vector<std::string>{"start", "kill"}));
  EXPECT_FLOAT_EQ(b.value, 10);
  EXPECT_EQ(b.calls, (std::vector<std::string>{"start", "step", "complete", "kill"}));
}

// An empty component that serves as a tween target with a lifetime of its own.
struct Holder : Component {};

TEST(Tween, StopsSilentlyWhenItsTargetIsDestroyed) {
  Harness h;
  auto& go = GameObject::Create("Mover");
  auto& holder = go.AddComponent<Holder>();
  Probe p;
  Tween t = p.To(10, 1).SetTarget(holder);
  Ref<Holder> ref(holder);
  h.RunFor(0.25f);
  Destroy(go);
  h.RunFrames(1);  // destruction happens at the end of the frame
  ASSERT_FALSE(ref);
  const float at = p.value;
  const int updates = p.updates;
  h.RunFor(1);
  EXPECT_FLOAT_EQ(p.value, at);
  EXPECT_EQ(p.updates, updates);
  // A lost target ends the tween without even the kill callback, since callbacks may refer to
  // things that went with it.
  EXPECT_EQ(p.calls, (std::vector<std::string>{"start"}));
  EXPECT_FALSE(t.IsActive());
  t.Complete();  // a kept handle is harmless
  t.Kill(true);
  EXPECT_EQ(p.calls.size(), 1u);
}

TEST(Tween, KillsByTargetTagAndId) {
  Harness h;
  auto& go = GameObject::Create("T");
  auto& target = go.AddComponent<Holder>();
  Probe a, b, c, d;
  a.To(1, 1).SetTarget(target);
  b.To(1, 1).SetTarget(target);
  c.To(1, 1).SetTag("ui");
  d.To(1, 1).SetId(7);
  EXPECT_TRUE(Tween::IsTweening(target));
  EXPECT_EQ(Tween::KillTarget(target), 2);
  EXPECT_FALSE(Tween::IsTweening(target));
  EXPECT_EQ(Tween::KillTag("ui", true), 1);
  EXPECT_EQ(c.Count("complete"), 1);
  EXPECT_EQ(Tween::KillId(8), 0);
  EXPECT_EQ(Tween::KillId(7), 1);
  // Killed tweens stop counting at once, before any frame has run to free them.
  EXPECT_EQ(Tween::ActiveCount(), 0);
  EXPECT_EQ(a.Count("kill"), 1);
}

TEST(Tween, PlayBackwardsReturnsToTheStartAndCallsOnRewind) {
  Harness h;
  Probe p;
  int rewinds = 0;
  Tween t = p.To(10, 1).SetAutoKill(false).OnRewind([&] { ++rewinds; });
  h.RunFor(1.1f);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_TRUE(t.IsActive());
  // The tween stopped at 1 second, not at 1.1, so half a second back is the middle, 5.
  t.PlayBackwards();
  h.RunFor(0.5f);
  EXPECT_NEAR(p.value, 5, 0.3f);
  EXPECT_EQ(rewinds, 0);
  h.RunFor(0.6f);
  EXPECT_FLOAT_EQ(p.value, 0);
  EXPECT_EQ(rewinds, 1);
  EXPECT_FALSE(t.IsPlaying());
  t.PlayForward();
  h.RunFor(1.1f);
  EXPECT_FLOAT_EQ(p.value, 10);
  // Leaving the end clears the completed state, so arriving again completes a second time.
  EXPECT_EQ(p.Count("complete"), 2);
}

TEST(Tween, PauseHoldsAndPlayResumes) {
  Harness h;
  Probe p;
  Tween t = p.To(1, 1);
  h.RunFor(0.25f);
  t.Pause();
  const float held = p.value;
  h.RunFor(1);
  EXPECT_FLOAT_EQ(p.value, held);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  h.RunFor(0.8f);
  EXPECT_FLOAT_EQ(p.value, 1);
}

TEST(Tween, RestartAndGotoMoveTheTimeline) {
  Harness h;
  Probe p;
  Tween t = p.To(10, 1).SetAutoKill(false);
  h.RunFor(0.5f);
  t.Restart();
  // Restart puts the value back right away, without waiting for a frame.
  EXPECT_FLOAT_EQ(p.value, 0);
  h.RunFor(0.25f);
  EXPECT_NEAR(p.value, 2.5f, 0.2f);
  t.Goto(0.8f);
  EXPECT_NEAR(p.value, 8, 1e-4f);
  // Goto stops the tween unless told to play on. Going to the end still counts as completing.
  EXPECT_FALSE(t.IsPlaying());
  h.RunFor(0.5f);
  EXPECT_NEAR(p.value, 8, 1e-4f);
  t.Goto(1, true);
  EXPECT_EQ(p.Count("complete"), 1);
}

TEST(Tween, UnscaledTweensRunWhileTimeIsStopped) {
  Harness h;
  Probe scaled, unscaled;
  scaled.To(1, 1);
  unscaled.To(1, 1).SetUnscaledTime();
  Time::timeScale = 0;
  h.RunFor(0.5f);
  EXPECT_FLOAT_EQ(scaled.value, 0);
  EXPECT_NEAR(unscaled.value, 0.5f, 0.02f);
  // The time scale is static state, so it is put back before the test ends.
  Time::timeScale = 1;
}

TEST(Tween, DelayedCallRunsOnceAfterItsTime) {
  Harness h;
  int calls = 0;
  Tween::DelayedCall(0.5f, [&] { ++calls; });
  h.RunFor(0.45f);
  EXPECT_EQ(calls, 0);
  h.RunFor(0.1f);
  EXPECT_EQ(calls, 1);
  h.RunFor(1);
  EXPECT_EQ(calls, 1);
}

TEST(Tween, ValueHandsEachStepToItsCallback) {
  Harness h;
  Vector2 last;
  Tween::Value(Vector2(0, 0), Vector2(10, -10), 1, [&](Vector2 v) { last = v; }).SetEase(Ease::Linear);
  h.RunFor(0.5f);
  EXPECT_NEAR(last.x, 5, 0.2f);
  EXPECT_NEAR(last.y, -5, 0.2f);
}

TEST(Tween, AnOldHandleNeverReachesTheTweenThatReusedItsSlot) {
  Harness h;
  Probe a, b;
  Tween old = a.To(1, 0.1f);
  h.RunFor(0.2f);
  ASSERT_FALSE(old.IsActive());
  // This frame makes sure the finished tween's slot has been freed, so the next tween takes it.
  // The old handle then carries an outdated generation and finds nothing.
  h.RunFrames(1);  // the slot is free now
  Tween fresh = b.To(1, 1);
  old.Kill();
  old.Pause();
  h.RunFor(0.5f);
  EXPECT_TRUE(fresh.IsPlaying());
  EXPECT_GT(b.value, 0.4f);
}

TEST(Tween, ACallbackMayKillItsOwnTweenOrStartAnother) {
  Harness h;
  Probe p, next;
  // Declared before it is assigned so that the callback can capture it by reference and kill the
  // very tween that is calling it.
  Tween t;
  t = p.To(1, 1).OnUpdate([&] {
    if (p.value > 0.5f) {
      t.Kill();
      next.To(3, 0.5f);
    }
  });
  h.RunFor(2);
  EXPECT_LT(p.value, 0.6f);
  EXPECT_FLOAT_EQ(next.value, 3);
}

// A frame loop may sleep through a tween's delay, not through its run.
TEST(Tween, TheFrameLoopWaitsOutDelaysOnly) {
  Harness h;
  Probe p;
  Tween t = p.To(1, 2).SetDelay(1.5f);
  // Waiting time is real time, so the 1.5 second delay becomes 3 at half speed. Once the delay is
  // over the answer is 0, and a paused tween asks for no frame at all.
  EXPECT_NEAR(Runtime::Get().SecondsToNextFrame(), 1.5, 1e-4);
  Time::timeScale = 0.5f;
  EXPECT_NEAR(Runtime::Get().SecondsToNextFrame(), 3, 1e-4) << "a scaled delay lasts longer in real time";
  Time::timeScale = 1;
  h.RunFor(1.6f);
  EXPECT_EQ(Runtime::Get().SecondsToNextFrame(), 0) << "running";
  t.Pause();
  EXPECT_EQ(Runtime::Get().SecondsToNextFrame(), Runtime::kForever) << "paused";
  t.Kill();
}

// The probe and the handle outlive the first harness. Its shutdown must make the handle stale, and
// the next runtime must get its own tick registration or the last tween would never move.
TEST(Tween, RuntimeShutdownDropsEveryTween) {
  Probe p;
  Tween kept;
  {
    Harness h;
    kept = p.To(1, 10);
    h.RunFrames(2);
    EXPECT_EQ(Tween::ActiveCount(), 1);
  }
  Harness h2;
  EXPECT_FALSE(kept.IsActive());
  EXPECT_EQ(Tween::ActiveCount(), 0);
  Probe q;
  q.To(1, 0.5f);
  h2.RunFor(0.6f);
  EXPECT_FLOAT_EQ(q.value, 1);  // the new runtime ticks tweens again
}

}  // namespace
}  // namespace engine::test
