/*
 * Drives widgets the way a player would and checks what they report. A test builds a canvas in
 * code, runs a frame so that the layout is done, sends taps, drags, wheel turns or keys through
 * the harness, and compares counters, logs or positions that the listeners and widgets leave
 * behind. Positions given to ScreenAt are canvas units from the centre with y up, while the screen
 * points it returns have y going down. The last two groups test the harness's own checks for
 * notices over controls and for modal shades.
 */
#include <gtest/gtest.h>

#include "engine/ui/notice.h"
#include "engine/ui/tests/ui_fixture.h"

namespace engine::test {
namespace {

using testing::Harness;

TEST(UiEvents, TapOnButtonRunsItsClickListener) {
  Harness h;
  Canvas& canvas = AddCanvas();
  int clicks = 0;
  AddButton("Play", canvas.transform(), {0, 0}, {200, 80}, &clicks);
  h.RunFrames(1);
  ASSERT_TRUE(h.Tap("Canvas/Play"));
  EXPECT_EQ(clicks, 1);
  // The button reaches 100 to each side of the centre, so 150 misses it.
  h.Tap(ScreenAt({150, 0}));  // beside it
  EXPECT_EQ(clicks, 1);
}

TEST(UiEvents, EveryHandlerOnTheTappedObjectHearsTheClick) {
  // A second click handler of a different type, used both beside the button and on its parent.
  struct ClickCounter : Component, IPointerClickHandler {
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
  };
  Harness h;
  Canvas& canvas = AddCanvas();
  int buttonClicks = 0;
  // No counter is passed in, as the test adds its own listener further down.
  Button& button = AddButton("Play", canvas.transform(), {0, 0}, {200, 80}, nullptr);
  auto& counter = button.gameObject().AddComponent<ClickCounter>();
  button.onClick.AddListener([&] { ++buttonClicks; });
  auto& parentCounter = canvas.gameObject().AddComponent<ClickCounter>();
  h.RunFrames(1);
  ASSERT_TRUE(h.Tap("Canvas/Play"));
  // The button and the counter beside it both hear the one tap. The canvas above them would get it
  // if the object had no handler of its own.
  EXPECT_EQ(buttonClicks, 1);
  EXPECT_EQ(counter.clicks, 1);
  EXPECT_EQ(parentCounter.clicks, 0) << "kept by the object that handled it";
}

TEST(UiEvents, ClickListenersCanBeRemovedAndReplaced) {
  Harness h;
  Canvas& canvas = AddCanvas();
  Button& b = AddButton("B", canvas.transform(), {0, 0}, {200, 80}, nullptr);
  std::string log;
  // The id is kept because RemoveListener needs it. The second listener's id is dropped, so that
  // one can go only with RemoveAllListeners.
  HandlerId first = b.onClick.AddListener([&] { log += "a"; });
  b.onClick.AddListener([&] { log += "b"; });
  h.RunFrames(1);
  h.Tap("Canvas/B");
  // The log also shows the order: listeners run in the order in which they were added.
  EXPECT_EQ(log, "ab");
  b.onClick.RemoveListener(first);
  h.Tap("Canvas/B");
  EXPECT_EQ(log, "abb");
  b.onClick.RemoveAllListeners();
  b.onClick.AddListener([&] { log += "c"; });
  h.Tap("Canvas/B");
  // One letter is added by each later tap: "b" once the first listener is gone, then "c" once both
  // old ones are.
  EXPECT_EQ(log, "abbc");
}

TEST(UiEvents, NonInteractableButtonIgnoresTaps) {
  Harness h;
  Canvas& canvas = AddCanvas();
  int clicks = 0;
  Button& b = AddButton("B", canvas.transform(), {0, 0}, {200, 80}, &clicks);
  // Switched off before the first frame, so the tint has to survive Start and OnEnable, which work
  // it out again.
  b.SetInteractable(false);
  h.RunFrames(1);
  h.Tap("Canvas/B");
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(b.targetGraphic->stateTint(), b.colors.disabled);
}

// Without a frame of its own, a button's tint follows what the canvas groups above it allow.
TEST(UiEvents, ATintFollowsTheGroupsAbove) {
  Harness h;
  Canvas& canvas = AddCanvas();
  RectTransform& panel = AddRect("Panel", canvas.transform(), {0, 0}, {400, 400});
  auto& group = panel.gameObject().AddComponent<CanvasGroup>();
  Button& b = AddButton("B", panel, {0, 0}, {200, 80}, nullptr);
  h.RunFrames(1);
  EXPECT_EQ(b.targetGraphic->stateTint(), b.colors.normal);
  // There is no RunFrames between this change and the check, nor between the ones that follow.
  group.interactable = false;
  EXPECT_EQ(b.targetGraphic->stateTint(), b.colors.disabled) << "the group stops interaction";
  group.SetEnabled(false);
  EXPECT_EQ(b.targetGraphic->stateTint(), b.colors.normal) << "a disabled group stops nothing";
  // The group's interactable is still false here, so enabling it is enough to stop the button
  // again.
  group.SetEnabled(true);
  EXPECT_EQ(b.targetGraphic->stateTint(), b.colors.disabled);
  group.interactable = true;
  EXPECT_EQ(b.targetGraphic->stateTint(), b.colors.normal);
}

TEST(UiEvents, ReleasingAfterADragSendsNoClick) {
  Harness h;
  Canvas& canvas = AddCanvas();
  int clicks = 0;
  // A button inside a scroll view: dragging over it scrolls instead.
  RectTransform& view = AddRect("View", canvas.transform(), {0, 0}, {400, 400});
  ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
  // The content is 1200 high in a view of 400, which leaves room to scroll up and down.
  RectTransform& content = AddRect("Content", view, {0, 0}, {400, 1200});
  scroll.content = &content;
  scroll.horizontal = false;
  AddButton("B", content, {0, 0}, {200, 80}, &clicks);
  h.RunFrames(1);
  const Vector2 at = ScreenAt({0, 0});

  // The pointer moves, but 2 short of the distance that turns a press into a drag, so the release
  // still counts as a click.
  h.Drag(at, at + Vector2(0, EventSystem::dragThreshold - 2), 0.1f);
  EXPECT_EQ(clicks, 1) << "a wobble below the threshold is still a tap";

  h.Drag(at, at + Vector2(0, -60), 0.2f);
  // The count is still the 1 from before: once the press has become a drag, letting go over the
  // button does not click it.
  EXPECT_EQ(clicks, 1);
  EXPECT_NE(content.anchoredPosition().y, 0) << "the drag scrolled the content";
}

TEST(UiEvents, DragEventsCarryPositionsAndDeltas) {
  // Logs the order of the calls and adds up the deltas. It keeps the press position at the start
  // and the pointer's position at the end, to compare with the two ends of the drag.
  struct Recorder : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::string> log;
    Vector2 total;
    void OnBeginDrag(PointerEventData& e) override { log.push_back("begin"); start = e.pressPosition; }
    void OnDrag(PointerEventData& e) override { total += e.delta; log.push_back("drag"); }
    void OnEndDrag(PointerEventData& e) override { log.push_back("end"); endAt = e.position; }
    Vector2 start, endAt;
  };
  Harness h;
  Canvas& canvas = AddCanvas();
  auto& rec = AddImage("Pad", canvas.transform(), {0, 0}, {300, 300}).gameObject().AddComponent<Recorder>();
  h.RunFrames(1);
  const Vector2 from = ScreenAt({0, 0}), to = from + Vector2(80, 30);
  h.Drag(from, to, 0.25f);
  // A begin, at least one drag and an end. How many drags lie between depends on the number of
  // frames, so it is left open.
  ASSERT_GE(rec.log.size(), 3u);
  EXPECT_EQ(rec.log.front(), "begin");
  EXPECT_EQ(rec.log.back(), "end");
  // The press position is where the finger went down, although the drag begins later, once the
  // threshold is passed.
  EXPECT_EQ(rec.start, from);
  EXPECT_EQ(rec.endAt, to);
  // Deltas add up to the movement after the drag began.
  EXPECT_GT(rec.total.x, 0);
  // The sum may fall short of 80 by what was moved before the drag began, but it may not exceed
  // it. The 0.01 is for rounding.
  EXPECT_LE(rec.total.x, 80.01f);
}

// What a tap on the button reaches with a full-screen overlay above it in a canvas group.
struct BlockCase {
  // The flags of two nested groups, whether the inner object has a picture, and whether one tap in
  // the middle then clicks the button below.
  const char* name;
  bool outerBlocks, outerInteractable, innerBlocks, innerInteractable;
  bool overlayHasImage;
  bool expectClick;
};

class CanvasGroupBlocking : public ::testing::TestWithParam<BlockCase> {};

TEST_P(CanvasGroupBlocking, DecidesWhetherTapsReachTheButtonBeneath) {
  const BlockCase& c = GetParam();
  Harness h;
  Canvas& canvas = AddCanvas();
  int clicks = 0;
  AddButton("B", canvas.transform(), {0, 0}, {200, 80}, &clicks);
  // Added after the button under the same canvas, so it lies above it.
  RectTransform& outer = AddRect("Outer", canvas.transform(), {0, 0}, {720, 1280});
  auto& og = outer.gameObject().AddComponent<CanvasGroup>();
  og.blocksRaycasts = c.outerBlocks;
  og.interactable = c.outerInteractable;
  RectTransform& inner = AddRect("Inner", outer, {0, 0}, {720, 1280});
  auto& ig = inner.gameObject().AddComponent<CanvasGroup>();
  ig.blocksRaycasts = c.innerBlocks;
  ig.interactable = c.innerInteractable;
  // The picture sits on the inner object, below both groups, so the settings of both apply to it.
  // The outer object has nothing to hit.
  if (c.overlayHasImage) inner.gameObject().AddComponent<UIImage>().SetColor(Color(0, 0, 0, 0.5f));
  h.RunFrames(1);
  h.Tap(ScreenAt({0, 0}));
  EXPECT_EQ(clicks, c.expectClick ? 1 : 0);
}

// One group that does not block is enough to let taps through, whether it is the inner or the
// outer one. Being non-interactable does not: the overlay still takes the tap and the button below
// hears nothing. Without a picture there is nothing to hit, so the group's blocking has no effect.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasGroupBlocking,
    ::testing::Values(BlockCase{"OverlayBlocks", true, true, true, true, true, false},
                      BlockCase{"OverlayLetsThrough", true, true, false, true, true, true},
                      BlockCase{"OuterGroupLetsThroughForBoth", false, true, true, true, true, true},
                      BlockCase{"NotInteractableStillBlocks", true, false, true, false, true, false},
                      BlockCase{"GroupWithoutGraphicBlocksNothing", true, true, true, true, false, true}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

TEST(UiEvents, NonInteractableGroupStopsItsButtonsOnly) {
  Harness h;
  Canvas& canvas = AddCanvas();
  int inside = 0, outside = 0;
  RectTransform& panel = AddRect("Panel", canvas.transform(), {0, 200}, {400, 200});
  auto& group = panel.gameObject().AddComponent<CanvasGroup>();
  // An extra level between the group and the button, to show that a group reaches past its direct
  // children.
  RectTransform& sub = AddRect("Sub", panel, {0, 0}, {400, 200});
  AddButton("In", sub, {0, 0}, {200, 80}, &inside);
  AddButton("Out", canvas.transform(), {0, -200}, {200, 80}, &outside);
  group.interactable = false;
  h.RunFrames(1);
  h.Tap("Canvas/Panel/Sub/In");
  h.Tap("Canvas/Out");
  EXPECT_EQ(inside, 0);
  EXPECT_EQ(outside, 1);
  // Turning the group on again works for the next tap, with nothing to reset on the button.
  group.interactable = true;
  h.Tap("Canvas/Panel/Sub/In");
  EXPECT_EQ(inside, 1);
}

TEST(UiEvents, HigherSortOrderCanvasIsOnTopAndLaterSiblingsCoverEarlierOnes) {
  Harness h;
  Canvas& low = AddCanvas("Low", 5);
  Canvas& high = AddCanvas("High", 10);
  int lowClicks = 0, highClicks = 0, first = 0, second = 0;
  // The button on the higher canvas is made before the one on the lower canvas, so the order in
  // which the buttons are made would give the wrong winner.
  AddButton("B", high.transform(), {0, 0}, {200, 80}, &highClicks);
  AddButton("B", low.transform(), {0, 0}, {200, 80}, &lowClicks);
  AddButton("First", low.transform(), {0, 300}, {200, 80}, &first);
  AddButton("Second", low.transform(), {50, 300}, {200, 80}, &second);
  h.RunFrames(1);
  h.Tap(ScreenAt({0, 0}));
  // First covers x -100..100 and Second -50..150, so x = 20 lies on both and the later sibling
  // must take the tap.
  h.Tap(ScreenAt({20, 300}));
  EXPECT_EQ(highClicks, 1);
  EXPECT_EQ(lowClicks, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 0);
}

// A scroll view of `content` size at `centre` under `parent`, scrolling on the axes given, its
// content filled with a picture that takes the touches.
struct ScrollView {
  // The view and its content, for tests that move one and measure the other. Both belong to the
  // canvas they were added to.
  ScrollRect* view;
  RectTransform* content;
};
// The content starts centred in the view. Content 2000 long in a view of 600 can therefore move
// 700 either way before one of its ends meets the view's.
ScrollView AddScrollView(const std::string& name, Transform& parent, Vector2 centre, Vector2 size, Vector2 content,
                         bool horizontal, bool vertical) {
  RectTransform& rt = AddRect(name, parent, centre, size);
  auto& view = rt.gameObject().AddComponent<ScrollRect>();
  view.horizontal = horizontal;
  view.vertical = vertical;
  RectTransform& inside = AddRect("Content", rt, {0, 0}, content);
  view.content = &inside;
  AddImage("Picture", inside, {0, 0}, content);
  return {&view, &inside};
}

TEST(UiEvents, HorizontalScrollPassesVerticalDragsToTheScrollAroundIt) {
  Harness h;
  Canvas& canvas = AddCanvas();
  // The outer view scrolls up and down and the row inside it sideways, so each direction of drag
  // has one view that can use it.
  const ScrollView outer = AddScrollView("Outer", canvas.transform(), {0, 0}, {600, 600}, {600, 2000}, false, true);
  const ScrollView row = AddScrollView("Row", *outer.content, {0, 0}, {600, 200}, {2000, 200}, true, false);
  // Without inertia the content stops when the finger lifts, so the positions below come from the
  // drag alone.
  outer.view->inertia = row.view->inertia = false;
  h.RunFrames(1);
  const Vector2 at = ScreenAt({0, 0});

  h.Drag(at, at + Vector2(-150, 0), 0.2f);
  // The content moves less than the 150 dragged when the distance up to the threshold is lost, so
  // the test asks for more than 100.
  EXPECT_LT(row.content->anchoredPosition().x, -100);
  EXPECT_EQ(outer.content->anchoredPosition().y, 0);

  h.Drag(at, at + Vector2(0, -150), 0.2f);  // up the screen
  // The drag starts on the row, which cannot scroll that way and hands it on. Dragging up raises
  // the content, and anchored positions have y up, so the value grows.
  EXPECT_GT(outer.content->anchoredPosition().y, 100);
  EXPECT_LT(row.content->anchoredPosition().x, -100) << "the row did not move back";
}

TEST(UiEvents, TheMouseWheelScrollsTheViewUnderThePointer) {
  Harness h;
  Canvas& canvas = AddCanvas();
  // The content is 2000 high in a view of 600 and starts centred, so it can move (2000 - 600) / 2
  // = 700 either way.
  const ScrollView outer = AddScrollView("Outer", canvas.transform(), {0, 200}, {600, 600}, {600, 2000}, false, true);
  const ScrollView row = AddScrollView("Row", *outer.content, {0, 0}, {600, 200}, {2000, 200}, true, false);
  // A lone sideways strip lower down, its left end at the view's.
  const ScrollView strip = AddScrollView("Strip", canvas.transform(), {0, -300}, {600, 200}, {2000, 200}, true, false);
  // The 2000-wide content in a 600-wide view has its left end at the view's left edge when moved
  // 700 to the right.
  strip.content->SetAnchoredPosition({700, 0});
  h.RunFrames(1);
  const Vector2 overRow = ScreenAt({0, 200});
  // How far one step of the wheel moves the content, read from the view so that the test does not
  // depend on the number.
  const float notch = outer.view->scrollSensitivity;

  h.Scroll(overRow, {1, 0});
  EXPECT_FLOAT_EQ(row.content->anchoredPosition().x, -notch) << "sideways: the row's";
  EXPECT_EQ(outer.content->anchoredPosition().y, 0);
  h.Scroll(overRow, {0, -2});  // towards the user: further down the list
  EXPECT_FLOAT_EQ(outer.content->anchoredPosition().y, 2 * notch) << "passed on by the row";
  EXPECT_FLOAT_EQ(row.content->anchoredPosition().x, -notch);
  // Far more steps than there is room for: the position is cut off at 700 instead of running past
  // the end.
  h.Scroll(overRow, {0, -100});
  EXPECT_FLOAT_EQ(outer.content->anchoredPosition().y, 700) << "stopped with the content's end at the view's";
  // Half a second of frames would show any springing back or coasting on after the last step.
  h.RunFor(0.5f);
  EXPECT_FLOAT_EQ(outer.content->anchoredPosition().y, 700) << "and stays there";

  const Vector2 overStrip = ScreenAt({0, -300});
  // The strip has no scroll view around it to take an up or down turn, so it uses the turn itself.
  // Turning up goes towards the left end, where it already is.
  h.Scroll(overStrip, {0, 1});
  EXPECT_FLOAT_EQ(strip.content->anchoredPosition().x, 700) << "at its left end already";
  h.Scroll(overStrip, {0, -1});
  EXPECT_FLOAT_EQ(strip.content->anchoredPosition().x, 700 - notch) << "up and down move a lone strip";
  // The strip ends at y = -400 and the outer view at -100, so -520 is below both of them.
  h.Scroll(ScreenAt({0, -520}), {0, -1});  // over nothing
  EXPECT_FLOAT_EQ(outer.content->anchoredPosition().y, 700);
  EXPECT_FLOAT_EQ(strip.content->anchoredPosition().x, 700 - notch);
}

TEST(UiEvents, PointerEnterAndExitFollowTheMouse) {
  Harness h;
  Canvas& canvas = AddCanvas();
  Button& b = AddButton("B", canvas.transform(), {0, 0}, {200, 80}, nullptr);
  h.RunFrames(1);
  // Moves the pointer without pressing, so that hovering is tested by itself.
  Input::InjectPointerMove(ScreenAt({0, 0}));
  h.RunFrames(2);
  EXPECT_TRUE(b.isHovered());
  EXPECT_EQ(b.targetGraphic->stateTint(), b.colors.highlighted);
  Input::InjectPointerMove(ScreenAt({300, 300}));
  h.RunFrames(2);
  EXPECT_FALSE(b.isHovered());
}

TEST(UiEvents, PressTintsTheButtonUntilRelease) {
  Harness h;
  Canvas& canvas = AddCanvas();
  Button& b = AddButton("B", canvas.transform(), {0, 0}, {200, 80}, nullptr);
  h.RunFrames(1);
  // Held down rather than tapped, so that a frame runs while the button is pressed.
  Input::InjectPointer(ScreenAt({0, 0}), true);
  h.RunFrames(1);
  // The pointer is over the button as well, and pressed comes before highlighted when the tint is
  // chosen.
  EXPECT_EQ(b.targetGraphic->stateTint(), b.colors.pressed);
  Input::InjectPointer(ScreenAt({0, 0}), false);
  h.RunFrames(1);
  // After the release the tint depends on whether the pointer still counts as hovering, so the
  // test says only which colour it must not be.
  EXPECT_NE(b.targetGraphic->stateTint(), b.colors.pressed);
}

TEST(UiWidgets, ToggleGroupKeepsOneOn) {
  Harness h;
  Canvas& canvas = AddCanvas();
  auto& group = canvas.gameObject().AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<int> changes(3, 0);
  for (int i = 0; i < 3; ++i) {
    std::string name = "T";
    name += std::to_string(i);
    auto& img = AddImage(name, canvas.transform(), {0, 200.0f - 200 * i}, {100, 100});
    auto& t = img.gameObject().AddComponent<Toggle>();
    // The index is captured by value, because the listener runs long after the loop variable is
    // gone. The vector is captured by reference and outlives the taps.
    t.onValueChanged.AddListener([&changes, i](bool) { ++changes[i]; });
    t.SetGroup(&group);
    toggles.push_back(&t);
  }
  h.RunFrames(1);
  // No toggle is on at first: the group does not switch one on by itself.
  h.Tap("Canvas/T0");
  EXPECT_TRUE(toggles[0]->isOn());
  h.Tap("Canvas/T2");
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[2]->isOn());
  h.Tap("Canvas/T2");
  EXPECT_TRUE(toggles[2]->isOn()) << "the last one on stays on without allowSwitchOff";
  // T0 went on and then off when T2 was tapped, which makes 2. T1 was not touched. T2 went on
  // once, and the tap that was refused reported nothing.
  EXPECT_EQ(changes, (std::vector<int>{2, 0, 1}));
  group.allowSwitchOff = true;
  h.Tap("Canvas/T2");
  EXPECT_FALSE(group.AnyTogglesOn());
}

TEST(UiWidgets, SliderFollowsThePointerAndReportsChangesAndRelease) {
  Harness h;
  Canvas& canvas = AddCanvas();
  RectTransform& track = AddRect("Slider", canvas.transform(), {0, 0}, {400, 40});
  // Gives the slider a picture for the pointer to hit. The pointer is measured along this same
  // rectangle, as it is the fill's parent.
  track.gameObject().AddComponent<UIImage>();
  auto& slider = track.gameObject().AddComponent<Slider>();
  RectTransform& fill = AddRect("Fill", track, {0, 0}, {0, 0});
  // The fill has no size of its own and spans what lies between its anchors, so moving the anchors
  // resizes it.
  fill.SetAnchors({0, 0}, {1, 1});
  slider.fillRect = &fill;
  std::vector<float> changes, ups;
  slider.onValueChanged.AddListener([&](float v) { changes.push_back(v); });
  slider.onPointerUp.AddListener([&](float v) { ups.push_back(v); });
  slider.SetValue(0.5f);
  // This works before the first frame: a value may be set before Start has run.
  EXPECT_EQ(changes, (std::vector<float>{0.5f}));
  slider.SetValue(0.5f);
  EXPECT_EQ(changes.size(), 1u) << "setting the same value fires nothing";
  slider.SetValue(3);
  // 3 is clamped to maxValue, which is 1 by default.
  EXPECT_EQ(slider.value(), 1);
  h.RunFrames(1);
  // The track spans -200..200, so -100 is 100 of its 400 units along, or 0.25.
  h.Tap(ScreenAt({-100, 0}));  // a quarter along
  EXPECT_NEAR(slider.value(), 0.25f, 1e-3f);
  // The fill's far anchor is now at 0.25, and a quarter of 400 is 100.
  EXPECT_NEAR(fill.rect().width, 100, 0.1f);
  // SetValue does not count as a release: the one entry comes from the tap.
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_NEAR(ups[0], 0.25f, 1e-3f);
  h.Drag(ScreenAt({-100, 0}), ScreenAt({100, 0}), 0.2f);
  // The drag ends at 100, which is 300 of 400 along. The value follows the pointer's position, so
  // the distance lost to the drag threshold does not matter.
  EXPECT_NEAR(slider.value(), 0.75f, 1e-3f);
}

TEST(UiWidgets, InputFieldTakesTypedTextWhileFocusedAndEndsEditOnReturn) {
  Harness h;
  Canvas& canvas = AddCanvas();
  auto& img = AddImage("Name", canvas.transform(), {0, 0}, {400, 60});
  auto& field = img.gameObject().AddComponent<InputField>();
  auto& label = AddRect("Text", img.transform(), {0, 0}, {400, 60}).gameObject().AddComponent<Text>();
  field.textComponent = &label;
  field.characterLimit = 6;
  std::vector<std::string> changes, ends;
  field.onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  field.onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
  h.RunFrames(1);
  // Typed before the field has the focus, so nothing may arrive.
  h.TypeText("ignored");
  EXPECT_EQ(field.text(), "");
  h.Tap("Canvas/Name");
  EXPECT_TRUE(field.isFocused());
  EXPECT_TRUE(Input::textInputActive());
  h.TypeText("h\xC3\xA9llo!!");  // 8 characters, 9 bytes
  // The six characters kept take seven bytes, as the accented letter has two. The limit therefore
  // counts characters: six bytes would have ended before the exclamation mark.
  EXPECT_EQ(field.text(), "h\xC3\xA9llo!") << "cut at the limit on a whole character";
  h.PressKey(Key::Backspace);
  EXPECT_EQ(field.text(), "h\xC3\xA9llo");
  // Return ends the edit instead of adding a line break, and the text is kept.
  h.PressKey(Key::Return);
  EXPECT_FALSE(field.isFocused());
  EXPECT_FALSE(Input::textInputActive());
  // One entry with the final text: the key presses along the way are reported to onValueChanged
  // alone.
  EXPECT_EQ(ends, (std::vector<std::string>{"h\xC3\xA9llo"}));
  EXPECT_EQ(label.text(), "h\xC3\xA9llo");
  // The last change reported is the one made by Backspace. Ending the edit does not have to report
  // another.
  EXPECT_EQ(changes.back(), "h\xC3\xA9llo");
}

TEST(UiWidgets, PressingElsewhereEndsTheEdit) {
  Harness h;
  Canvas& canvas = AddCanvas();
  auto& field = AddImage("Field", canvas.transform(), {0, 0}, {400, 60}).gameObject().AddComponent<InputField>();
  int ends = 0;
  field.onEndEdit.AddListener([&](const std::string&) { ++ends; });
  h.RunFrames(1);
  h.Tap("Canvas/Field");
  ASSERT_TRUE(field.isFocused());
  // The field is 60 high around the centre, so 400 above it there is nothing to press. The focus
  // has to go even though no other widget takes it.
  h.Tap(ScreenAt({0, 400}));
  EXPECT_FALSE(field.isFocused());
  // Losing the focus ends the edit once, not a second time on the release.
  EXPECT_EQ(ends, 1);
}

// ---- notices over controls (the harness's screenshot check)

struct NoticeCase {
  // Where the notice lies and what is done to the button at y = -300. A control counts as covered
  // if the player can see it, reach it and use it, and each flag takes one of those away or marks
  // a control that is left out.
  const char* name;
  Vector2 noticeAt;     // canvas units from the centre, y up
  bool blockBeneath;    // a full-screen shade between the button and the notice
  bool inList;          // the button is part of a scrolling list
  bool disabled;
  bool backdrop;        // the button fills the screen
  bool covered;         // expected
};

class NoticeOverControl : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(NoticeOverControl, IsReportedOnlyForAControlThePlayerCouldUse) {
  const NoticeCase& c = GetParam();
  Harness h;
  Canvas& screen = AddCanvas("Screen", 0);
  // The button goes straight under the canvas unless the case puts it in a list, so its path is
  // Screen/Play in the case that expects a report.
  Transform* parent = &screen.transform();
  if (c.inList) {
    auto& view = AddRect("View", screen.transform(), {0, 0}, {720, 1280});
    view.gameObject().AddComponent<UIImage>();
    auto& list = view.gameObject().AddComponent<ScrollRect>();
    auto& content = AddRect("Content", view, {0, 0}, {720, 1280});
    list.content = &content;
    parent = &content;
  }
  Button& button = AddButton("Play", *parent, {0, -300}, c.backdrop ? Vector2{720, 1280} : Vector2{300, 100}, nullptr);
  button.SetInteractable(!c.disabled);
  // Added after the button in the same canvas, so it covers the button but not the notice, which
  // has a canvas of its own with a higher order.
  if (c.blockBeneath) AddImage("Shade", screen.transform(), {0, 0}, {720, 1280}, Color(0, 0, 0, 0.6f));
  Canvas& top = AddCanvas("Top", 10);
  auto& notice = AddImage("Toast", top.transform(), c.noticeAt, {660, 96});
  // The notice does not take touches, so the check cannot rely on a blocked tap and has to compare
  // what is seen.
  notice.raycastTarget = false;
  notice.gameObject().AddComponent<Notice>();
  h.RunFrames(2);
  const auto covered = h.ControlsUnderNotices();
  EXPECT_EQ(!covered.empty(), c.covered) << c.name;
  if (c.covered && !covered.empty()) {
    // The report names both sides by their full path, the control first and the notice that hides
    // it second.
    EXPECT_EQ(covered[0], "Screen/Play under Top/Toast");
  }
}

// The button spans y -350..-250 and a notice at -280 spans -328..-232, so they overlap. At 0 the
// notice stays within 48 of the centre and misses it. At -900 it is below the screen, which ends
// at -640. The other cases keep the overlap and change one thing each, and none of them may be
// reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoticeOverControl,
    ::testing::Values(NoticeCase{"OverTheButton", {0, -280}, false, false, false, false, true},
                      NoticeCase{"BesideTheButton", {0, 0}, false, false, false, false, false},
                      NoticeCase{"OutOfSight", {0, -900}, false, false, false, false, false},
                      NoticeCase{"ButtonBehindAModalShade", {0, -280}, true, false, false, false, false},
                      NoticeCase{"ButtonInAScrollingList", {0, -280}, false, true, false, false, false},
                      NoticeCase{"DisabledButton", {0, -280}, false, false, true, false, false},
                      NoticeCase{"ScreenSizedBackdrop", {0, -280}, false, false, false, true, false}),
    [](const ::testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

// ---- modal shades (the harness's screenshot check)

struct ShadeCase {
  // One popup with a shade, and what surrounds it. The popup's canvas has order 5, so a header of
  // order 0 lies beneath the shade and one of order 9 above it. The last two flags default to
  // false, so most cases leave them out.
  const char* name;
  Vector2 shadeSize;     // centred; the screen is 720 by 1280 canvas units
  int headerOrder;       // the canvas of a header with a button at the top of the screen
  float groupAlpha;      // the modal's canvas group
  const char* expected;  // the first line reported, or "" for none
  bool platformBanner = false;  // an advert strip of the platform's over the bottom
  bool screenAbove = false;     // an opaque screen of its own over everything
};

class ModalShadeOver : public ::testing::TestWithParam<ShadeCase> {};

TEST_P(ModalShadeOver, ReportsWhatItLeavesUndimmed) {
  const ShadeCase& c = GetParam();
  Harness h;
  Canvas& header = AddCanvas("Header", c.headerOrder);
  AddButton("Gear", header.transform(), {300, 580}, {100, 100}, nullptr);
  Canvas& popup = AddCanvas("Popup", 5);
  auto& modal = AddRect("Modal", popup.transform(), {0, 0}, {720, 1280});
  modal.gameObject().AddComponent<CanvasGroup>().alpha = c.groupAlpha;
  // The offset keeps the shade's lower edge on the bottom of the screen. At full height it is 0.
  // At 1080 it is (1280 - 1080) / -2 = -100, so the shade spans y -640..440 and leaves the top 200
  // units bright, where the header's button is.
  AddImage("Shade", modal, {0, (1280 - c.shadeSize.y) / -2}, c.shadeSize, Color(0, 0, 0, 0.6f))
      .gameObject()
      .AddComponent<ModalShade>();
  // The popup's own button lies over the shade on purpose, so it must not be reported as left
  // bright.
  AddButton("Close", modal, {0, 0}, {200, 100}, nullptr);
  if (c.platformBanner) {
    // Order 20 puts the strip above the popup's shade, where an ordinary button would be reported.
    // The PlatformOverlay component marks it as not the game's own.
    Canvas& ads = AddCanvas("Ads", 20);
    AddImage("Banner", ads.transform(), {0, -590}, {720, 100}).gameObject().AddComponent<PlatformOverlay>();
  }
  // Order 30 and full opacity hide the popup and the header alike, so nothing under it can look
  // too bright.
  if (c.screenAbove) AddImage("Screen", AddCanvas("Next", 30).transform(), {0, 0}, {720, 1280}, Color(0.1f, 0.1f, 0.3f, 1));
  h.RunFrames(2);
  const auto bright = h.ScreenLeftBrightByShades();
  if (std::string(c.expected).empty()) {
    // The message is built only when the check fails, so front is not called on an empty list.
    EXPECT_TRUE(bright.empty()) << c.name << ": " << bright.front();
  } else {
    ASSERT_FALSE(bright.empty()) << c.name;
    // Compares the beginning of the line, so the report may go on with details the case does not
    // spell out.
    EXPECT_EQ(bright.front().substr(0, std::string(c.expected).size()), c.expected) << c.name;
  }
}

// FadedOut has both faults at once, a short shade and a header above it, yet reports nothing,
// because a group alpha of 0 means the popup is not seen. HiddenByAScreenAbove repeats the header
// of order 9 that is reported without the extra screen.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModalShadeOver,
    ::testing::Values(ShadeCase{"OverEverything", {720, 1280}, 0, 1, ""},
                      ShadeCase{"FadedOut", {720, 1080}, 9, 0, ""},
                      ShadeCase{"BelowTheHeaderOnly", {720, 1080}, 0, 1, "Popup/Modal/Shade dims only part"},
                      ShadeCase{"UnderAHeaderDrawnAbove", {720, 1280}, 9, 1, "Header/Gear lies over the shade"},
                      ShadeCase{"UnderThePlatformsBanner", {720, 1280}, 0, 1, "", true},
                      ShadeCase{"HiddenByAScreenAbove", {720, 1280}, 9, 1, "", false, true}),
    [](const ::testing::TestParamInfo<ShadeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
