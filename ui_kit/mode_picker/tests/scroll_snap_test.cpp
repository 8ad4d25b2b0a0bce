/*
 * Drives the stake carousel through a headless scene: each test builds a Picker, which boots the
 * picker scene, sets a coin balance, opens the carousel and then taps, drags, scrolls or steps it.
 * The picker's callbacks append to a shared list of calls, so a test can check both whether they
 * ran and in what order. Positions follow from the 410-unit spacing: centring panel n puts the
 * container at -410 * n. Simulated time has to run between an action and its check, because
 * snapping is animated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "hub/coins/coin_database.h"
#include "ui_kit/mode_picker/mode_picker_scene.h"
#include "ui_kit/mode_picker/scroll_snap_system.h"

namespace {

using namespace engine;

const std::string kPicker = "ModePickerCanvas/ModePicker";

// One booted app per object. The callbacks given to the carousel capture this object, so it must
// stay in place while the picker is open.
class Picker {
 public:
  Picker() : h_(Options()) { h_.RunFor(0.2f); }
  engine::testing::Harness& h() { return h_; }
  ScrollSnapSystem& picker() { return *ScrollSnapSystem::Instance; }
  ScrollablePanel& panel(int i) { return *picker().container->GetChild(i)->gameObject().GetComponent<ScrollablePanel>(); }
  std::vector<std::string> calls;
  std::shared_ptr<GameMode> picked;

  // The balance is stored before opening, since the locks and the first centred stake depend on
  // it. The 0.8 s run is twice the default snapTime of 0.4 s, which lets the opening movement
  // settle before a test acts.
  void Open(int balance) {
    CoinSystemHandler::SetCurrentCoin(balance);
    picker().Open([this](std::shared_ptr<GameMode> m) { calls.push_back("pick"); picked = m; },
                  [this] { calls.push_back("close"); });
    h_.RunFor(0.8f);
  }
  std::vector<bool> Locks() {
    std::vector<bool> out;
    for (int i = 0; i < 5; ++i) out.push_back(panel(i).Lock());
    return out;
  }
  Vector2 Centre() { return {Screen::width() * 0.5f, Screen::height() * 0.5f}; }

 private:
  static engine::testing::Harness::Options Options() {
    engine::testing::Harness::Options o;
    // The scene's builder is registered under its name first, because the load on the next line
    // looks it up by that name.
    o.boot = [] {
      SceneManager::Register("Scenes/Persistent", [](Scene&) { QuorKit::UI::BuildModePicker(); });
      SceneManager::LoadPersistentScene("Scenes/Persistent");
    };
    return o;
  }
  // Declared last so that it is destroyed first: the scene and its stored callbacks go while the
  // list and the picked stake they write to still exist.
  engine::testing::Harness h_;
};

TEST(ScrollSnapSystem, StartsHiddenWithPanelsSpacedByTheOffset) {
  Picker p;
  EXPECT_FALSE(p.picker().IsOpen());
  EXPECT_EQ(p.picker().initialButtonDistance, 410);
  // Panel 4 sits four spacings along the row: 4 * 410 = 1640.
  EXPECT_NEAR(p.panel(4).transform().localPosition().x, 1640, 0.01f);
}

TEST(ScrollSnapSystem, LocksTheStakesTheBalanceCannotPay) {
  struct Case {
    int balance;
    std::vector<bool> locked;
  };
  // The rows probe the edges of the fees: 200 still pays for the first stake and 199 does not,
  // 1000 covers the second at 500 but not the third, and 5500 unlocks all five.
  const Case cases[] = {{1000, {false, false, true, true, true}},
                        {200, {false, true, true, true, true}},
                        {199, {true, true, true, true, true}},
                        {5500, {false, false, false, false, false}}};
  for (const auto& c : cases) {
    // A new picker for each balance, so the panel centred in one case cannot carry over into the
    // next.
    Picker p;
    p.Open(c.balance);
    EXPECT_EQ(p.Locks(), c.locked) << "balance " << c.balance;
    EXPECT_EQ(p.panel(4).LockOverlay->activeSelf(), c.locked[4]);
    EXPECT_FLOAT_EQ(p.panel(0).GetComponent<CanvasGroup>()->alpha, c.locked[0] ? 0.35f : 1.0f);
    EXPECT_EQ(p.panel(1).entryFeeText->text(), "Entry Fee: 500");
    EXPECT_EQ(p.panel(1).prizeText->text(), "Prize: 1000");
  }
}

TEST(ScrollSnapSystem, OpeningCentresTheFirstAffordableStakeOrKeepsTheLastCentre) {
  Picker p;
  p.Open(1000);
  EXPECT_EQ(p.picker().minButtonIndex, 0);
  p.picker().MoveToNextButton();
  p.picker().MoveToNextButton();
  p.h().RunFor(1);
  EXPECT_EQ(p.picker().minButtonIndex, 2);
  // Two steps from panel 0 give -(2 * 410) = -820.
  EXPECT_NEAR(p.picker().container->anchoredPosition().x, -820, 1);
  p.picker().Close();
  p.Open(10);
  EXPECT_EQ(p.picker().minButtonIndex, 2) << "no affordable stake keeps the panel centred last";
  p.picker().Close();
  p.Open(1000);
  EXPECT_EQ(p.picker().minButtonIndex, 0);
}

TEST(ScrollSnapSystem, ATapThatEndsADragPicksNothingAndTheNextTapPicks) {
  Picker p;
  p.Open(1000);
  const Vector2 c = p.Centre();
  // The drag ends past the midpoint between the first two panels, so the second becomes the
  // nearest and the snap finishes the remaining distance to -410.
  p.h().Drag(c, c - Vector2(380, 0), 0.4f);
  p.h().RunFor(1);
  ASSERT_EQ(p.picker().minButtonIndex, 1) << "the drag brought the second stake to the centre";
  EXPECT_NEAR(p.picker().container->anchoredPosition().x, -410, 1) << "and it snapped there";

  // The first tap after a drag selects the icon but makes no pick, so the picker stays open and no
  // preference is written.
  p.h().Tap(c);
  EXPECT_TRUE(p.calls.empty());
  EXPECT_TRUE(p.picker().IsOpen());
  EXPECT_EQ(p.picker().CurrentSelectedAreanaIcon, p.picker().panels[1].topSprite);
  EXPECT_FALSE(Preferences::HasKey("EntryFee"));

  p.h().Tap(c);
  EXPECT_EQ(p.calls, (std::vector<std::string>{"pick", "close"}));
  // Comparing shared pointers checks identity, so a copy with equal values would fail here.
  EXPECT_EQ(p.picked, CoinDatabase::Instance().GetGameMode("Stage2")) << "the shared stake itself";
  EXPECT_EQ(Preferences::GetInt("EntryFee"), 500);
  EXPECT_EQ(Preferences::GetInt("WinAmount"), 1000);
  EXPECT_FALSE(p.picker().IsOpen());
}

TEST(ScrollSnapSystem, ALockedStakeCanStillBePicked) {
  Picker p;
  // 100 is below the cheapest fee of 200, so every panel is locked. No drag came before, so a
  // single tap is enough to pick.
  p.Open(100);
  p.h().Tap(p.Centre());
  EXPECT_EQ(p.picked, CoinDatabase::Instance().GetGameMode("Stage1"));
}

TEST(ScrollSnapSystem, ClosingWithoutAPickRunsOnlyTheCloseCallbackOnce) {
  Picker p;
  p.Open(1000);
  ASSERT_TRUE(p.h().Tap(kPicker + "/Close"));
  EXPECT_EQ(p.calls, (std::vector<std::string>{"close"}));
  // Closing a picker that is already closed must not run the callback a second time.
  p.picker().Close();
  EXPECT_EQ(p.calls.size(), 1u);
  EXPECT_FALSE(Preferences::HasKey("EntryFee"));
  EXPECT_FALSE(Preferences::HasKey("WinAmount"));
}

TEST(ScrollSnapSystem, ArrowsWrapAroundTheEnds) {
  Picker p;
  p.Open(1000);
  // From panel 0 the step back lands on panel 4, at -(4 * 410) = -1640, and the step forward from
  // there returns to 0.
  ASSERT_TRUE(p.h().Tap(kPicker + "/Previous"));
  p.h().RunFor(1);
  EXPECT_EQ(p.picker().minButtonIndex, 4);
  EXPECT_NEAR(p.picker().container->anchoredPosition().x, -1640, 1);
  ASSERT_TRUE(p.h().Tap(kPicker + "/Next"));
  p.h().RunFor(1);
  EXPECT_EQ(p.picker().minButtonIndex, 0);
  EXPECT_NEAR(p.picker().container->anchoredPosition().x, 0, 1);
}

// The mouse wheel steps the carousel a panel a notch and it snaps there; it never leaves the row
// adrift between panels.
TEST(ScrollSnapSystem, TheMouseWheelStepsAPanelANotch) {
  Picker p;
  p.Open(1000);
  p.h().Scroll(p.Centre(), {0, -2});  // towards the player: on along the row
  p.h().RunFor(1);
  EXPECT_EQ(p.picker().minButtonIndex, 2);
  EXPECT_NEAR(p.picker().container->anchoredPosition().x, -820, 1);
  // Half a notch is too little for a step, so the fraction has to be kept between events; together
  // the two move from panel 2 back to panel 1.
  p.h().Scroll(p.Centre(), {0, 0.5f});
  p.h().Scroll(p.Centre(), {0, 0.5f});  // two half notches make one
  p.h().RunFor(1);
  EXPECT_EQ(p.picker().minButtonIndex, 1);
  EXPECT_NEAR(p.picker().container->anchoredPosition().x, -410, 1);
}

TEST(ScrollSnapSystem, OfTwoPanelsEquallyNearTheCentreTheLaterIsCentred) {
  Picker p;
  p.Open(1000);
  // At -205 panel 0 lies 205 left of the centre and panel 1 lies 410 - 205 = 205 right of it, an
  // exact tie.
  p.picker().container->SetAnchoredPosition({-205, 0});
  p.h().RunFrames(1);
  EXPECT_EQ(p.picker().minButtonIndex, 1);
}

TEST(ScrollSnapSystem, ScreenshotsInBothOrientations) {
  Picker p;
  p.Open(1000);
  p.h().RunFor(1);
  p.h().Screenshot(std::string(QUOR_SCREENS_DIR) + "/mode_picker_carousel.png");
  Screen::SetSize(1280, 720);
  Screen::SetCurrentOrientation(ScreenOrientation::Landscape);
  p.picker().MoveToNextButton();
  p.h().RunFor(1);
  p.h().Screenshot(std::string(QUOR_SCREENS_DIR) + "/mode_picker_carousel_landscape.png");
  EXPECT_EQ(p.picker().minButtonIndex, 1);
}

}  // namespace
