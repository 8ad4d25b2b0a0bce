/*
 * Builds sequences out of tweens that drive plain floats, advances simulated time through the
 * harness and checks the values, callbacks and counts at chosen moments. The tweens are linear, so
 * a value shows directly how far its part has come. Run times are often slightly longer than the
 * sequence, so that float rounding of frame times can't leave the last frame out. Each test
 * creates its harness before its tweens, since a running engine is what ticks them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/harness.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween.h"

namespace engine::test {
namespace {

using testing::Harness;

// The tween's lambdas hold this, so a Slot must stay at the same address for as long as its tween
// can run.
struct Slot {
  float value = 0;
  Tween To(float end, float duration) {
    return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration).SetEase(Ease::Linear);
  }
};

TEST(Sequence, AppendedTweensRunOneAfterAnother) {
  Harness h;
  Slot a, b;
  Sequence s = Sequence::Create().Append(a.To(1, 1)).Append(b.To(1, 1));
  EXPECT_FLOAT_EQ(s.Duration(), 2);
  h.RunFor(0.5f);
  EXPECT_NEAR(a.value, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(b.value, 0);
  h.RunFor(1);
  EXPECT_FLOAT_EQ(a.value, 1);
  EXPECT_NEAR(b.value, 0.5f, 0.02f);
  h.RunFor(0.55f);
  EXPECT_FLOAT_EQ(b.value, 1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

// On the timeline a covers 0 to 1, b joins it at 0 and lasts until 2, and c covers 0.5 to 1. At
// 0.5 seconds b is therefore a quarter done and c is just starting.
TEST(Sequence, JoinRunsWithTheLastAppendedAndInsertPlacesAtATime) {
  Harness h;
  Slot a, b, c;
  Sequence::Create().Append(a.To(1, 1)).Join(b.To(1, 2)).Insert(0.5f, c.To(1, 0.5f));
  h.RunFor(0.5f);
  EXPECT_NEAR(a.value, 0.5f, 0.02f);
  EXPECT_NEAR(b.value, 0.25f, 0.02f);
  EXPECT_NEAR(c.value, 0, 0.04f);
  h.RunFor(0.25f);
  EXPECT_NEAR(c.value, 0.5f, 0.04f);
}

TEST(Sequence, IntervalsAndCallbacksRunInTimelineOrder) {
  Harness h;
  std::vector<std::string> log;
  Slot a;
  // Logs each callback with the frame it ran in, so one comparison checks both order and timing.
  auto note = [&](std::string what) { return [&log, what] { log.push_back(what + "@" + std::to_string(Time::frameCount)); }; };
  Sequence s = Sequence::Create()
                   .AppendCallback(note("begin"))
                   .Append(a.To(1, 0.5f).OnComplete(note("moved")))
                   .AppendInterval(0.5f)
                   .AppendCallback(note("after-wait"))
                   .InsertCallback(0.25f, note("quarter"))
                   .PrependInterval(0.5f);
  s.OnComplete(note("done"));
  // The move takes 0.5 and the wait 0.5, and the prefix adds another 0.5. The callback inserted at
  // 0.25 adds no length; it moves to 0.75, which is frame 45.
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  h.RunFor(2);
  // 60 frames a second: the half-second prefix shifts everything by 30 frames.
  EXPECT_EQ(log, (std::vector<std::string>{"begin@30", "quarter@45", "moved@60", "after-wait@90", "done@90"}));
}

// The second move reads its start only when its turn comes, at x = 10, so the relative 5 ends at
// 15. Reading it when the sequence is built would give 5.
TEST(Sequence, LaterTweensStartFromWhereEarlierOnesLeftTheValue) {
  Harness h;
  auto& go = GameObject::Create("Piece");
  Sequence::Create()
      .Append(tween::MoveX(go.transform(), 10, 0.5f))
      .Append(tween::MoveX(go.transform(), 5, 0.5f).SetRelative());
  h.RunFor(1.1f);
  EXPECT_FLOAT_EQ(go.transform().position().x, 15);
}

TEST(Sequence, RestartLoopsReplayTheTimelineAndItsCallbacks) {
  Harness h;
  Slot a;
  int calls = 0, steps = 0;
  Sequence s = Sequence::Create().AppendCallback([&] { ++calls; }).Append(a.To(1, 0.5f));
  s.SetLoops(3).OnStepComplete([&] { ++steps; });
  // 0.75 seconds is halfway through the second 0.5 second loop, so the callback at the very start
  // has run twice.
  h.RunFor(0.75f);
  EXPECT_NEAR(a.value, 0.5f, 0.04f);
  EXPECT_EQ(calls, 2);
  h.RunFor(1);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(steps, 3);
  EXPECT_FLOAT_EQ(a.value, 1);
}

TEST(Sequence, YoyoLoopsPlayTheTimelineBack) {
  Harness h;
  Slot a, b;
  Sequence::Create().Append(a.To(1, 0.5f)).Append(b.To(1, 0.5f)).SetLoops(2, LoopType::Yoyo);
  // The timeline lasts 1 second, so 1.25 is a quarter into the way back, at position 0.75: b is
  // half undone and a is still at its end.
  h.RunFor(1.25f);
  EXPECT_FLOAT_EQ(a.value, 1);
  EXPECT_NEAR(b.value, 0.5f, 0.04f);
  h.RunFor(0.5f);
  EXPECT_NEAR(a.value, 0.5f, 0.04f);
  EXPECT_FLOAT_EQ(b.value, 0);
  h.RunFor(0.3f);
  EXPECT_FLOAT_EQ(a.value, 0);
}

// The inner sequence fills 0 to 1 of the outer timeline and c fills 1 to 2. Times within the inner
// one count from its own start.
TEST(Sequence, NestedSequencesKeepTheirOwnTimeline) {
  Harness h;
  Slot a, b, c;
  Sequence inner = Sequence::Create().Append(a.To(1, 0.5f)).Append(b.To(1, 0.5f));
  Sequence outer = Sequence::Create().Append(inner).Append(c.To(1, 1));
  EXPECT_FLOAT_EQ(outer.Duration(), 2);
  h.RunFor(0.75f);
  EXPECT_FLOAT_EQ(a.value, 1);
  EXPECT_NEAR(b.value, 0.5f, 0.04f);
  EXPECT_FLOAT_EQ(c.value, 0);
  h.RunFor(1.35f);
  EXPECT_FLOAT_EQ(c.value, 1);
}

TEST(Sequence, CompleteFinishesEveryPartAndKillStopsThem) {
  Harness h;
  Slot a, b, c, d;
  int done = 0, cb = 0;
  Sequence s1 = Sequence::Create().Append(a.To(1, 1)).AppendCallback([&] { ++cb; }).Append(b.To(2, 1));
  s1.OnComplete([&] { ++done; });
  Sequence s2 = Sequence::Create().Append(c.To(1, 1)).Append(d.To(1, 1));
  h.RunFor(0.5f);
  // Complete runs the rest of the timeline at once, including the callback between the parts,
  // while Kill leaves values as they stand.
  s1.Complete();
  s2.Kill();
  EXPECT_FLOAT_EQ(a.value, 1);
  EXPECT_FLOAT_EQ(b.value, 2);
  EXPECT_EQ(cb, 1);
  EXPECT_EQ(done, 1);
  const float held = c.value;
  h.RunFor(2);
  EXPECT_FLOAT_EQ(c.value, held);
  EXPECT_FLOAT_EQ(d.value, 0);
}

TEST(Sequence, ATweenInsideASequenceIsControlledOnlyThroughIt) {
  Harness h;
  Slot a;
  Tween inner = a.To(1, 1);
  Sequence s = Sequence::Create().Append(inner);
  // Once a tween has a parent, its own handle no longer steers it, so neither call has an effect
  // and the sequence goes on as planned.
  inner.Pause();
  inner.Complete();
  EXPECT_FLOAT_EQ(a.value, 0);
  h.RunFor(0.5f);
  EXPECT_NEAR(a.value, 0.5f, 0.02f);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_EQ(Tween::ActiveCount(), 1);  // only the sequence runs on its own
  // A tween can belong to one sequence only.
  Sequence other = Sequence::Create().Append(inner);
  EXPECT_FLOAT_EQ(other.Duration(), 0);
}

TEST(Sequence, PlaysBackwardsThroughItsPartsToTheStart) {
  Harness h;
  Slot a, b;
  int rewinds = 0;
  Sequence s = Sequence::Create().Append(a.To(1, 0.5f)).Append(b.To(1, 0.5f));
  // Without this the sequence would be killed on completion and there would be nothing left to
  // play backwards.
  s.SetAutoKill(false).OnRewind([&] { ++rewinds; });
  h.RunFor(1.05f);
  ASSERT_TRUE(s.IsComplete());
  s.PlayBackwards();
  // Going back 0.25 from the end reaches position 0.75, where only b has begun to return.
  h.RunFor(0.25f);
  EXPECT_FLOAT_EQ(a.value, 1);
  EXPECT_NEAR(b.value, 0.5f, 0.04f);
  h.RunFor(0.5f);
  EXPECT_FLOAT_EQ(b.value, 0);
  EXPECT_NEAR(a.value, 0.5f, 0.04f);
  h.RunFor(0.3f);
  EXPECT_FLOAT_EQ(a.value, 0);
  EXPECT_EQ(rewinds, 1);
}

// The whole timeline has zero length, so one render must pass its parts in order, put the value at
// its end and then complete.
TEST(Sequence, OnlyCallbacksAndZeroLengthTweensFinishInTheFirstFrame) {
  Harness h;
  Slot a;
  std::vector<int> order;
  Sequence::Create()
      .AppendCallback([&] { order.push_back(1); })
      .Append(a.To(4, 0))
      .AppendCallback([&] { order.push_back(2); })
      .OnComplete([&] { order.push_back(3); });
  h.RunFrames(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_FLOAT_EQ(a.value, 4);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

// The part is listed both on its own and under its sequence. If it were released twice, its slot
// would be handed out twice and two of the three fresh tweens would share one node.
TEST(Sequence, KillingANewSequenceFreesItsPartsOnce) {
  Harness h;
  Slot a, slots[3];
  Sequence::Create().Append(a.To(1, 1)).Kill();  // before the part ever ran on its own
  h.RunFrames(1);
  std::vector<Tween> fresh;
  for (int i = 0; i < 3; ++i) fresh.push_back(slots[i].To(static_cast<float>(i + 1), 1));
  h.RunFor(0.5f);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(slots[i].value, 0.5f * (i + 1), 0.05f) << i;
  EXPECT_EQ(Tween::ActiveCount(), 3);
  fresh[0].Kill();
  EXPECT_TRUE(fresh[1].IsPlaying());
  EXPECT_TRUE(fresh[2].IsPlaying());
}

// Destroying the target drops that part without its callbacks, but its second on the timeline
// remains, so the next part still runs from 1 to 1.5.
TEST(Sequence, PartsWhoseTargetIsDestroyedAreSkippedSilently) {
  Harness h;
  auto& doomed = GameObject::Create("Doomed");
  Slot after;
  int kills = 0;
  Sequence::Create()
      .Append(tween::MoveX(doomed.transform(), 10, 1).OnComplete([&] { ++kills; }))
      .Append(after.To(1, 0.5f));
  h.RunFor(0.25f);
  Destroy(doomed);
  h.RunFor(1.5f);
  EXPECT_EQ(kills, 0);
  EXPECT_FLOAT_EQ(after.value, 1);
}

}  // namespace
}  // namespace engine::test
