/*
 * These tests drive the static Input interface end to end: an Inject call queues a raw event,
 * running a harness frame applies it, and the getters are then read for that frame. Nothing
 * injected is visible until a frame has run, so the sequence is inject, step, check. Down, up,
 * text and scroll results last a single frame, while held state persists until a release. When two
 * events would hide each other within one frame, the later one waits for the next, and the frame
 * counts in the tests depend on this.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/testing/harness.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
 protected:
  // The flag is static, so it outlives a fixture. Setting it both before and after keeps the test
  // that turns it off from affecting its neighbours, even when that test stops early on a failed
  // ASSERT.
  void SetUp() override { Input::multiTouchEnabled = true; }
  void TearDown() override { Input::multiTouchEnabled = true; }
  void Frame() { harness.RunFrames(1); }
  // GoogleTest builds a new fixture for each test, so each starts with its own harness,
  // constructed before SetUp and destroyed after TearDown.
  testing::Harness harness;
};

TEST_F(InputTest, KeyIsDownOneFrameHeldUntilReleasedThenUpOneFrame) {
  Input::InjectKey(Key::Escape, true);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  EXPECT_TRUE(Input::anyKeyDown());
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  Input::InjectKey(Key::Escape, true);  // a repeat is not a second press
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  Input::InjectKey(Key::Escape, false);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
  EXPECT_FALSE(Input::GetKey(Key::Escape));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, PressAndReleaseInjectedTogetherReadAsTwoFrames) {
  // Frame one shows Space down, frame two shows Space up and the button down, and frame three
  // shows the button up. Applying press and release together would leave no frame in which the key
  // reads as held.
  Input::InjectKey(Key::Space, true);
  Input::InjectKey(Key::Space, false);
  Input::InjectPointer({10, 20}, true);
  Input::InjectPointer({10, 20}, false);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  EXPECT_FALSE(Input::GetKeyUp(Key::Space));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));  // queued behind the key release, in order
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, MouseStandsInForTouchZeroThroughAllPhases) {
  Input::InjectPointerMove({5, 5});
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);  // hovering is not a touch
  EXPECT_EQ(Input::mousePosition(), Vector2(5, 5));

  Input::InjectPointer({100, 200}, true);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));

  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  // The delta is measured from the position of the previous frame: (110 - 100, 230 - 200) = (10,
  // 30).
  Input::InjectPointerMove({110, 230});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 30));

  Input::InjectPointer({110, 230}, false);
  Frame();
  // An ended touch stays in the list for one frame so that its Ended phase can be read, and is
  // gone in the next.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, RealTouchesGetSmallIdsAndReuseFreedOnes) {
  // The injected ids can be arbitrarily large; fingerId is the lowest number not in use, here 0
  // and 1.
  Input::InjectTouch(9001, Input::TouchEvent::Down, {1, 1});
  Input::InjectTouch(9002, Input::TouchEvent::Down, {2, 2});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

  Input::InjectTouch(9001, Input::TouchEvent::Cancel, {1, 1});
  Input::InjectTouch(9002, Input::TouchEvent::Move, {4, 6});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(2, 4));

  Input::InjectTouch(9003, Input::TouchEvent::Down, {3, 3});
  // The cancelled touch leaves the list in this frame, so the surviving finger moves to index 0
  // but keeps fingerId 1. An index is therefore not a stable way to follow a finger; fingerId is.
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // freed id taken again
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(InputTest, MouseIsNoTouchWhileARealTouchIsDown) {
  Input::InjectTouch(7, Input::TouchEvent::Down, {1, 1});
  Frame();
  Input::InjectPointer({50, 50}, true);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(1, 1));
}

TEST_F(InputTest, TouchLiftedInTheFrameItBeganStillShowsItsBeginning) {
  Input::InjectTouch(1, Input::TouchEvent::Down, {8, 8});
  // The lift is held back a frame, giving Began and then Ended rather than a touch that is over
  // before it is seen.
  Input::InjectTouch(1, Input::TouchEvent::Up, {8, 8});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstFingerCounts) {
  Input::multiTouchEnabled = false;
  Input::InjectTouch(1, Input::TouchEvent::Down, {1, 1});
  Input::InjectTouch(2, Input::TouchEvent::Down, {2, 2});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(1, 1));
  Input::InjectTouch(1, Input::TouchEvent::Up, {1, 1});
  // A move from an ignored finger must not start a touch, even once the first finger has lifted.
  Input::InjectTouch(2, Input::TouchEvent::Move, {3, 3});
  // The first frame carries the Ended phase and the second removes the touch.
  Frame();
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);  // the second finger was never tracked
}

TEST_F(InputTest, TypedTextAndTheWheelsTurnLastOneFrame) {
  Input::InjectText("h");
  Input::InjectText("\xC3\xA9");
  Input::InjectScroll({0, 1});
  // Scroll is summed per axis over the frame: 0 + 0.5 and 1 + 2 give (0.5, 3).
  Input::InjectScroll({0.5f, 2});
  Frame();
  EXPECT_EQ(Input::inputString(), "h\xC3\xA9");
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0.5f, 3)) << "the frame's notches add up";
  Frame();
  EXPECT_EQ(Input::inputString(), "");
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2());
}

TEST_F(InputTest, ReleaseAllLiftsKeysButtonsAndCancelsTouches) {
  Input::InjectKey(Key::A, true);
  Input::InjectPointer({1, 1}, true, 1);
  Input::InjectTouch(3, Input::TouchEvent::Down, {2, 2});
  Frame();
  Input::InjectReleaseAll();
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::A));
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

// This uses no fixture because it must control harness lifetimes itself: the first has to be
// destroyed before the second is built. Both applied state (Return) and events still in the queue
// (Z) must be gone by then.
TEST(InputRuntime, StateDoesNotCarryIntoTheNextRuntime) {
  {
    testing::Harness first;
    Input::InjectKey(Key::Return, true);
    first.RunFrames(1);
    ASSERT_TRUE(Input::GetKey(Key::Return));
    Input::InjectKey(Key::Z, true);  // queued, never applied
  }
  testing::Harness second;
  second.RunFrames(1);
  EXPECT_FALSE(Input::GetKey(Key::Return));
  EXPECT_FALSE(Input::GetKey(Key::Z));
  Input::InjectKey(Key::B, true);
  second.RunFrames(1);
  EXPECT_TRUE(Input::GetKeyDown(Key::B));  // the frame step is installed again
}

}  // namespace
}  // namespace engine
