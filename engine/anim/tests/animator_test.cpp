/*
 * Runs the animator through simulated frames and checks its states, triggers, events and tweens
 * from outside. Most tests share a door with three states, whose action and completion callback
 * write into fields the tests read back. Changes made between frames, such as setting a trigger,
 * take effect when the harness runs the next frame, while Play shows its result at once.
 * Tolerances of a few hundredths allow for a frame or two of 1/60 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/testing/harness.h"
#include "engine/tween/shortcuts.h"

namespace engine::test {
namespace {

using testing::Harness;
using Cond = Animator::Condition;
using Kind = Animator::ConditionKind;

// A door: Closed (idle, looping), Opening (1 s, then Open on its own), Open; "open" trigger and
// a "locked" bool.
struct Door {
  Animator* anim;
  std::vector<std::string> log;
  float openAmount = 0;

  // The callbacks capture this Door, so it must stay at the same address for as long as the
  // animator can call them.
  explicit Door(GameObject& go) : anim(&go.AddComponent<Animator>()) {
    anim->AddState("Closed", 1, nullptr, true);
    anim->AddState("Opening", 1, [this](float t) { openAmount = t; });
    anim->AddState("Open", 0.5f, nullptr, true);
    // Both conditions must hold in the same frame, so a trigger set while locked stays pending.
    anim->AddTransition({"Closed", "Opening", {Cond{"open", Kind::Trigger}, Cond{"locked", Kind::IsFalse}}});
    anim->AddTransition({"Opening", "Open", {}, true, 1});
    // The empty source name lets this one fire from whichever state is current.
    anim->AddTransition({"", "Closed", {Cond{"slam", Kind::Trigger}}});
    anim->stateCompleted.Subscribe([this](const std::string& s) { log.push_back("end:" + s); });
  }
  std::string_view state() const { return anim->GetCurrentStateInfo().name; }
};

TEST(Animator, StartsInTheFirstStateAndFollowsATrigger) {
  Harness h;
  Door d(GameObject::Create("Door"));
  h.RunFrames(1);
  EXPECT_EQ(d.state(), "Closed");
  d.anim->SetTrigger("open");
  h.RunFrames(1);
  EXPECT_EQ(d.state(), "Opening");
  EXPECT_FALSE(d.anim->GetTrigger("open"));  // used up by the transition
  h.RunFor(0.5f);
  EXPECT_NEAR(d.openAmount, 0.5f, 0.03f);
  EXPECT_NEAR(d.anim->GetCurrentStateInfo().normalizedTime, 0.5f, 0.03f);
  // Together with the earlier half second this is 1.05 s, just past the one-second length of
  // Opening.
  h.RunFor(0.55f);
  EXPECT_EQ(d.state(), "Open");  // the exit-time transition
  // An exact 1 shows that the action got the end of the state before the transition left it.
  EXPECT_FLOAT_EQ(d.openAmount, 1);
}

TEST(Animator, BoolsGuardTransitionsAndResetTriggerCancelsOne) {
  Harness h;
  Door d(GameObject::Create("Door"));
  d.anim->SetBool("locked", true);
  EXPECT_TRUE(d.anim->GetBool("locked"));
  d.anim->SetTrigger("open");
  h.RunFor(0.5f);
  EXPECT_EQ(d.state(), "Closed");
  EXPECT_TRUE(d.anim->GetTrigger("open"));  // waits until it can be used
  d.anim->ResetTrigger("open");
  d.anim->SetBool("locked", false);
  // Unlocking alone must not open the door, because the pending trigger was withdrawn first.
  h.RunFor(0.5f);
  EXPECT_EQ(d.state(), "Closed");
  d.anim->SetTrigger("open");
  h.RunFrames(1);
  EXPECT_EQ(d.state(), "Opening");
}

TEST(Animator, AnyStateTransitionAndPlayByNameStartFromTheBeginning) {
  Harness h;
  Door d(GameObject::Create("Door"));
  d.anim->Play("Opening", 0.5f);
  // Starting halfway, a quarter of a second brings a one-second state to 0.75.
  h.RunFor(0.25f);
  EXPECT_NEAR(d.openAmount, 0.75f, 0.03f);
  d.anim->Play("Opening");
  EXPECT_FLOAT_EQ(d.anim->GetCurrentStateInfo().normalizedTime, 0);
  d.anim->SetTrigger("slam");
  h.RunFrames(1);
  EXPECT_EQ(d.state(), "Closed");
  d.anim->Play("Nowhere");  // logged and ignored
  EXPECT_EQ(d.state(), "Closed");
}

TEST(Animator, CompletionRunsAtTheEndOfAStateAndEveryCycleOfALoop) {
  Harness h;
  Door d(GameObject::Create("Door"));
  d.anim->Play("Opening");
  h.RunFor(1.05f);
  EXPECT_EQ(d.log, (std::vector<std::string>{"end:Opening"}));
  // Open was entered at about 1 s, so by 2.07 s its half-second cycles have ended at 1.5 and 2;
  // the next end at 2.5 is not reached.
  h.RunFor(1.02f);  // Open loops twice a second
  EXPECT_EQ(d.log, (std::vector<std::string>{"end:Opening", "end:Open", "end:Open"}));
}

TEST(Animator, SpeedScalesTimeAndDisablingHoldsIt) {
  Harness h;
  Door d(GameObject::Create("Door"));
  d.anim->Play("Opening");
  d.anim->speed = 2;
  h.RunFor(0.25f);
  // At double speed one frame moves the state by about 0.033, hence the wider tolerance.
  EXPECT_NEAR(d.openAmount, 0.5f, 0.04f);
  d.anim->SetEnabled(false);
  h.RunFor(1);
  EXPECT_NEAR(d.openAmount, 0.5f, 0.04f);
  EXPECT_EQ(d.state(), "Opening");
  d.anim->SetEnabled(true);
  // At speed 2 this adds 0.6 to the held 0.5, enough to pass the end; had time run on while
  // disabled, the check above would have failed.
  h.RunFor(0.3f);
  EXPECT_EQ(d.state(), "Open");
}

struct Stepper : Component {
  std::vector<int64_t> steps;
  // The name registered here must match the one passed to AddEvent.
  void Awake() override { RegisterInvokable("Footstep", [this] { steps.push_back(Time::frameCount); }); }
};

TEST(Animator, EventsCallANamedMethodOrACallbackAtTheirTime) {
  Harness h;
  auto& go = GameObject::Create("Walker");
  auto& stepper = go.AddComponent<Stepper>();
  auto& anim = go.AddComponent<Animator>();
  std::vector<int64_t> starts;
  anim.AddState("Walk", 1, nullptr, true);
  anim.AddEvent("Walk", 0.5f, stepper, "Footstep");
  anim.AddEvent("Walk", 0, [&] { starts.push_back(Time::frameCount); });
  // About 123 frames, so the third footstep, due at frame 150, stays out of the expected list.
  h.RunFor(2.05f);
  // 60 frames a second; the state's clock starts in frame 1, so a cycle ends every 60 frames.
  EXPECT_EQ(stepper.steps, (std::vector<int64_t>{30, 90}));
  // An event at time 0 fires on entering the state and again whenever the loop wraps.
  EXPECT_EQ(starts, (std::vector<int64_t>{1, 60, 120}));
}

TEST(Animator, TweenStatesAreDrivenByTheAnimatorAndEndWithTheState) {
  Harness h;
  auto& go = GameObject::Create("Chest");
  auto& anim = go.AddComponent<Animator>();
  anim.AddState("Idle", 1, nullptr, true);
  Animator::State pop;
  pop.name = "Pop";
  pop.length = 2;  // the half-second tween is stretched over two seconds
  pop.tween = [&] { return tween::ScaleY(go.transform(), 3, 0.5f).SetEase(Ease::Linear); };
  anim.AddState(pop);
  anim.AddTransition({"", "Idle", {Cond{"reset", Kind::Trigger}}});
  anim.Play("Pop");
  h.RunFor(1);
  // Halfway through the state the linear tween is halfway from scale 1 to 3.
  EXPECT_NEAR(go.transform().localScale().y, 2, 0.05f);
  anim.SetTrigger("reset");
  h.RunFrames(1);
  // Read after the frame that left Pop, so a tween still running would change the scale during the
  // next second.
  const float held = go.transform().localScale().y;
  h.RunFor(1);
  EXPECT_FLOAT_EQ(go.transform().localScale().y, held);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

}  // namespace
}  // namespace engine::test
