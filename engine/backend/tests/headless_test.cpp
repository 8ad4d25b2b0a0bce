/*
 * Runs the headless backend under the test harness and checks what the app sees: when a requested
 * orientation takes effect, and what a captured frame contains. Screen keeps its state outside the
 * fixture, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

// Records what Screen says in each frame's Update.
struct ScreenWatcher : Component {
  std::vector<ScreenOrientation> seen;
  std::vector<int> widths;
  void Update() override {
    seen.push_back(Screen::orientation());
    widths.push_back(Screen::width());
  }
};

class HeadlessBackendTest : public ::testing::Test {
 protected:
  // The harness is a member, so it is already built when this body creates the watcher's object.
  HeadlessBackendTest() {
    Screen::Reset();
    HeadlessBackend::Install();
    watcher = &GameObject::Create("Watcher").AddComponent<ScreenWatcher>();
  }
  ~HeadlessBackendTest() override { Screen::Reset(); }
  testing::Harness harness;
  ScreenWatcher* watcher;
};

TEST_F(HeadlessBackendTest, TurnsOnRequestAndReportsItOnTheNextFrame) {
  harness.RunFrames(1);
  // The first frame has run, so the request falls before the second. That frame still reports
  // Portrait in seen[1]; the turn shows in seen[2], with a width of 1280.
  Screen::RequestOrientation(ScreenOrientation::Landscape);  // as a component would in Update
  harness.RunFrames(2);
  ASSERT_EQ(watcher->seen.size(), 3u);
  EXPECT_EQ(watcher->seen[1], ScreenOrientation::Portrait);  // the frame that asked
  EXPECT_EQ(watcher->seen[2], ScreenOrientation::Landscape);
  EXPECT_EQ(watcher->widths[2], 1280);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1280, 720));

  Image frame;
  ASSERT_TRUE(HeadlessBackend::Capture(frame));
  EXPECT_EQ(frame.width, 1280);
  EXPECT_EQ(frame.height, 720);

  Screen::RequestOrientation(ScreenOrientation::Portrait);
  harness.RunFrames(2);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(Screen::height(), 1280);
}

TEST_F(HeadlessBackendTest, AskingForTheCurrentOrientationChangesNothing) {
  Screen::RequestOrientation(ScreenOrientation::Portrait);
  harness.RunFrames(3);
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
}

// Draws a quad straight into the frame, as a UI canvas does.
struct Marker : ScreenOverlay {
  Color color = Color::red();
  bool overlayVisible() const override { return true; }
  int overlaySortOrder() const override { return 0; }
  void DrawOverlay(DrawList& out) override {
    out.AddQuad(Rect(10, 10, 20, 20), color);
  }
};

TEST_F(HeadlessBackendTest, CaptureDrawsTheFrameTheRenderersBuild) {
  // Nothing passes the marker on by hand, but it has to exist before the frame runs to be drawn in
  // it.
  Marker marker;
  harness.RunFrames(1);
  Image frame;
  ASSERT_TRUE(HeadlessBackend::Capture(frame));
  ASSERT_EQ(frame.width, 720);
  // Four bytes a pixel, 720 pixels a row: (15, 15) starts at byte 43260 and lies inside the quad,
  // which spans 10 to 30. The second sample at (40, 40) lies outside.
  const uint8_t* p = &frame.rgba[(15 * 720 + 15) * 4];
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[1], 0);
  const uint8_t* outside = &frame.rgba[(40 * 720 + 40) * 4];
  EXPECT_EQ(outside[0], 0);
}

}  // namespace
}  // namespace engine
