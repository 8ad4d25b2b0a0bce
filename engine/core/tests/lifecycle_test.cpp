/*
 * Checks when component hooks run and in what order, how activation, pause and quit reach
 * components, and when destroyed things really go. Many tests attach a Recorder, step frames
 * through the harness and compare the journal with an expected order or count. Others use small
 * local components that act from inside a hook, because the timing within a frame is what matters
 * there.
 */
#include <gtest/gtest.h>

#include "engine/core/tests/recorder.h"
#include "engine/testing/harness.h"

namespace engine::test {
namespace {

using testing::Harness;

TEST(Lifecycle, AwakeAndOnEnableAtOnceStartBeforeFirstUpdateOnce) {
  Journal j;  // outlives the harness, which still reports into it
  Harness h;
  auto& go = GameObject::Create("A");
  go.AddComponent<Recorder>(j, "a");
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
  h.RunFrames(3);
  // Awake and OnEnable already fill slots 0 and 1, so Start takes slot 2 and Update must follow
  // directly in slot 3.
  EXPECT_EQ(IndexOf(j, "a.Start"), 2);
  EXPECT_EQ(j[3], "a.Update");
  EXPECT_EQ(CountOf(j, "a.Start"), 1);
  EXPECT_EQ(CountOf(j, "a.Update"), 3);
  EXPECT_EQ(CountOf(j, "a.LateUpdate"), 3);
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
  struct Spawner : Component {
    Journal* j;
    explicit Spawner(Journal& journal) : j(&journal) {}
    void Update() override {
      // The first stepped frame has frameCount 1, so a single Recorder is added, in the middle of
      // that frame's updates.
      if (Time::frameCount == 1) gameObject().AddComponent<Recorder>(*j, "late");
    }
  };
  Journal j;
  Harness h;
  GameObject::Create("S").AddComponent<Spawner>(j);
  h.RunFrames(1);
  EXPECT_EQ(CountOf(j, "late.Update"), 0);
  // The new component misses the LateUpdate of the frame it was added in too, although that pass
  // runs after it was added.
  EXPECT_EQ(CountOf(j, "late.LateUpdate"), 0);
  h.RunFrames(1);
  EXPECT_LT(IndexOf(j, "late.Start"), IndexOf(j, "late.Update"));
  EXPECT_EQ(CountOf(j, "late.Update"), 1);
}

TEST(Lifecycle, InactiveObjectRunsNoHooksUntilActivated) {
  Journal j;
  Harness h;
  auto& parent = GameObject::Create("Parent");
  // The parent is switched off before the child exists, so the child is inactive from birth and
  // even its Awake is held back.
  parent.SetActive(false);
  auto& child = GameObject::Create("Child", &parent.transform());
  auto& rec = child.AddComponent<Recorder>(j, "c");
  h.RunFrames(2);
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  // activeSelf is the child's own flag, which the parent does not touch, while activeInHierarchy
  // also depends on the parents.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(rec.isActiveAndEnabled());

  parent.SetActive(true);
  // Both hooks run inside SetActive, before another frame is stepped.
  EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));
  h.RunFrames(1);
  EXPECT_EQ(rec.updates, 1);

  parent.SetActive(false);
  EXPECT_EQ(j.back(), "c.OnDisable");
  h.RunFrames(2);
  EXPECT_EQ(rec.updates, 1);
}

TEST(Lifecycle, DisabledComponentAwakesButDoesNotEnableOrStart) {
  struct Off : Recorder {
    using Recorder::Recorder;
  };
  Journal j;
  Harness h;
  Time::fixedDeltaTime = 0;  // no fixed steps in the journal
  auto& go = GameObject::Create("A");
  {
    // Holds Awake and OnEnable back until the block ends. Without the batch, AddComponent would
    // run both before SetEnabled(false) could take effect, and a.OnEnable would reach the journal.
    ConstructionBatch batch;
    go.AddComponent<Off>(j, "a").SetEnabled(false);
  }
  h.RunFrames(2);
  EXPECT_EQ(j, (Journal{"a.Awake"}));
  go.GetComponent<Off>()->SetEnabled(true);
  h.RunFrames(1);
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
  go.GetComponent<Off>()->SetEnabled(false);
  go.GetComponent<Off>()->SetEnabled(true);
  h.RunFrames(1);
  EXPECT_EQ(CountOf(j, "a.Start"), 1) << "Start runs once for the component's life";
}

TEST(Lifecycle, ConstructionBatchDefersAwakeUntilBuilderIsDone) {
  struct Reader : Component {
    // Tells three cases apart: -1 means Awake has not run, 0 that it ran before the builder set
    // value, and 7 that it ran afterwards.
    int seenInAwake = -1;
    int value = 0;
    void Awake() override { seenInAwake = value; }
  };
  Harness h;
  Reader* reader = nullptr;
  {
    ConstructionBatch batch;
    reader = &GameObject::Create("R").AddComponent<Reader>();
    reader->value = 7;
    EXPECT_EQ(reader->seenInAwake, -1);
  }
  EXPECT_EQ(reader->seenInAwake, 7);
}

TEST(Lifecycle, DestroyTakesEffectAtEndOfFrameAndRefsGoNull) {
  // Destroys its victim during Update and tests the reference straight after, to see what other
  // code in the same frame would see. The early return covers later frames, when the reference has
  // gone null.
  struct Killer : Component {
    Ref<GameObject> victim;
    bool sawVictimAfterDestroy = false;
    void Update() override {
      if (!victim) return;
      Destroy(victim.get());
      sawVictimAfterDestroy = static_cast<bool>(victim);
    }
  };
  Journal j;
  Harness h;
  auto& victim = GameObject::Create("Victim");
  auto& rec = victim.AddComponent<Recorder>(j, "v");
  auto& child = GameObject::Create("Child", &victim.transform());
  child.AddComponent<Recorder>(j, "child");
  // These have to be Ref, since plain references would dangle after the frame, whereas a Ref to a
  // destroyed object tests false.
  Ref<GameObject> victimRef(victim);
  Ref<GameObject> childRef(child);
  Ref<Recorder> recRef(rec);
  auto& killer = GameObject::Create("Killer").AddComponent<Killer>();
  killer.victim = victimRef;

  h.RunFrames(1);
  EXPECT_TRUE(killer.sawVictimAfterDestroy) << "still there until the end of the frame";
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(childRef) << "children go with their parent";
  EXPECT_FALSE(recRef) << "components go with their object";
  EXPECT_EQ(CountOf(j, "v.OnDestroy"), 1);
  EXPECT_EQ(CountOf(j, "child.OnDestroy"), 1);
  EXPECT_LT(IndexOf(j, "v.OnDisable"), IndexOf(j, "v.OnDestroy"));
  EXPECT_LT(IndexOf(j, "child.OnDisable"), IndexOf(j, "v.OnDestroy")) << "every OnDisable comes before any OnDestroy";
  EXPECT_EQ(SceneManager::FindObject("Victim"), nullptr);
}

TEST(Lifecycle, DestroyAfterDelayFollowsScaledTime) {
  Harness h;
  auto& go = GameObject::Create("Doomed");
  Ref<GameObject> ref(go);
  Destroy(go, 0.5f);
  h.RunFor(0.4f);
  EXPECT_TRUE(ref);
  Time::timeScale = 0;
  h.RunFor(1.0f);
  EXPECT_TRUE(ref) << "a paused clock holds the delayed destroy";
  Time::timeScale = 1;
  // The first 0.4 s left 0.1 s of the delay, and the paused second used none of it, so 0.2 s more
  // is enough.
  h.RunFor(0.2f);
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, DestroyingAComponentLeavesItsObject) {
  Journal j;
  Harness h;
  auto& go = GameObject::Create("A");
  auto& rec = go.AddComponent<Recorder>(j, "a");
  Ref<Recorder> ref(rec);
  // Passing the component rather than its game object limits the destroy to that component.
  Destroy(rec);
  h.RunFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
  EXPECT_NE(SceneManager::FindObject("A"), nullptr);
  EXPECT_EQ(CountOf(j, "a.OnDestroy"), 1);
}

TEST(Lifecycle, DestroyingATransformIsRefused) {
  Harness h;
  LogCapture log;
  auto& go = GameObject::Create("A");
  Ref<GameObject> ref(go);
  Destroy(go.transform());
  h.RunFrames(1);
  EXPECT_TRUE(ref);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Can't destroy Transform component"));
}

TEST(Lifecycle, PauseAndQuitReachActiveComponentsOnly) {
  Journal j;
  Harness h;
  GameObject::Create("On").AddComponent<Recorder>(j, "on");
  auto& off = GameObject::Create("Off");
  off.AddComponent<Recorder>(j, "off");
  off.SetActive(false);
  // Drops the entries from setup, including those from switching Off off, so that only pause and
  // quit entries are compared.
  j.clear();
  h.runtime().SetPaused(true);
  h.runtime().SetPaused(false);
  h.runtime().Quit();
  // The repeated call must add nothing, as the journal below holds a single on.Quit.
  h.runtime().Quit();
  EXPECT_EQ(j, (Journal{"on.Pause", "on.Resume", "on.Quit"}));
  EXPECT_TRUE(h.runtime().quitRequested());
}

TEST(Lifecycle, ComponentsWithoutPerFrameHooksAreNotCalledEachFrame) {
  struct Plain : Component {};
  struct Ticking : Component {
    int n = 0;
    void Update() override { ++n; }
  };
  // HooksOf gives a bit mask of the per-frame hooks a type overrides, known at compile time.
  // Recorder also overrides Awake, Start and others, but those add no bits.
  static_assert(HooksOf<Plain>() == 0);
  static_assert(HooksOf<Ticking>() == kHookUpdate);
  static_assert(HooksOf<Recorder>() == (kHookUpdate | kHookFixedUpdate | kHookLateUpdate));
  Harness h;
  auto& t = GameObject::Create("T").AddComponent<Ticking>();
  h.RunFrames(4);
  EXPECT_EQ(t.n, 4);
}

}  // namespace
}  // namespace engine::test
