/*
 * Builds small UI trees in code and checks where rectangles, layout groups, canvases and scroll
 * views end up, in numbers worked out by hand. Each test makes a Harness first, then a canvas and
 * its children, sets properties, and reads the result back, running frames in between where the
 * result depends on them. The expected numbers assume a 720 by 1280 screen, centre (360, 640),
 * unless a test sets or turns it. Screen rectangles have y down, while local, anchored and world
 * positions have y up, so signs flip between input and expectation. Tests that loop over cases
 * make a new Harness for each one, so no state carries over.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/screen.h"
#include "engine/ui/tests/ui_fixture.h"

namespace engine::test {
namespace {

using testing::Harness;

// Compares the four parts one by one, so a failure shows which of them is off, with the label
// saying for which rectangle. The tolerance of 0.01 absorbs float rounding.
void ExpectRect(Rect got, Rect want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

// A child's place in its parent as (x, y from the parent's top-left, y down, w, h).
Rect PlaceInParent(const RectTransform& child) {
  // The cast is unchecked, so the child must have a parent and that parent must be a
  // RectTransform.
  auto* parent = static_cast<const RectTransform*>(child.parent());
  const Rect pr = parent->rect();
  const Rect r = child.rect();
  const Vector3 lp = child.localPosition();
  // A local position is measured from the parent's pivot and a rect from its own pivot, so lp.x +
  // r.x is the child's left edge in parent space. Subtracting from the parent's yMax flips y to
  // run down. The child's rotation and scale are not taken into account. For a 400 by 200 parent
  // with a centred pivot, pr is (-200, -100, 400, 200), so a left edge at -150 gives x = 50.
  return Rect(lp.x + r.x - pr.x, pr.yMax() - (lp.y + r.yMax()), r.width, r.height);
}

// One placement to try. The fields are filled by position in the case list, so their order matters
// there.
struct CornerCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect screen;  // expected screen rectangle, y down
};

class RectTransformCorners : public ::testing::TestWithParam<CornerCase> {};

TEST_P(RectTransformCorners, PlaceTheRectangleFromAnchorsPivotAndOffsets) {
  const CornerCase& c = GetParam();
  Harness h;
  Canvas& canvas = AddCanvas();
  RectTransform& parent = AddRect("Parent", canvas.transform(), {0, 0}, {400, 200});  // screen 160..560, 540..740
  RectTransform& rt = AddRect("R", parent, {0, 0}, {0, 0});
  // Size delta and anchored position are both read relative to the anchors and pivot, so the same
  // two values give another rectangle under other anchors. All four are set, so nothing in the
  // result rests on what AddRect chose.
  rt.SetAnchors(c.anchorMin, c.anchorMax);
  rt.SetPivot(c.pivot);
  rt.SetSizeDelta(c.sizeDelta);
  rt.SetAnchoredPosition(c.anchoredPosition);
  h.RunFrames(1);
  ExpectRect(rt.screenRect(), c.screen, c.name);
  Vector3 corners[4];
  rt.GetWorldCorners(corners);
  // Bottom-left first, then clockwise; world is y up.
  EXPECT_NEAR(corners[0].x, c.screen.xMin(), 0.01f);
  // World y is the screen height minus screen y, so the bottom edge, which is yMax on the screen,
  // has the smaller world y. Corners 0 and 2 are opposite, which is enough to fix all four sides.
  EXPECT_NEAR(corners[0].y, 1280 - c.screen.yMax(), 0.01f);
  EXPECT_NEAR(corners[2].x, c.screen.xMax(), 0.01f);
  EXPECT_NEAR(corners[2].y, 1280 - c.screen.yMin(), 0.01f);
  // Round trip of a screen point through the local space.
  Vector2 local;
  // An assertion rather than an expectation, because the output point means nothing to the checks
  // below if the conversion fails.
  ASSERT_TRUE(rt.ScreenPointToLocalPoint(c.screen.center(), local));
  // Local points start at the pivot, so the centre is not always (0, 0): with the pivot at the
  // bottom left of a 100 by 50 rectangle it is (50, 25).
  EXPECT_NEAR(local.x, rt.rect().center().x, 0.01f);
  EXPECT_NEAR(local.y, rt.rect().center().y, 0.01f);
  const Vector2 back = rt.LocalPointToScreenPoint(local);
  EXPECT_NEAR(back.x, c.screen.center().x, 0.01f);
  EXPECT_NEAR(back.y, c.screen.center().y, 0.01f);
}

// Two cases traced, with the parent at x 160..560, y 540..740. PivotBottomLeft: the anchor is the
// parent's centre (360, 640), the offset (10, 20) puts the bottom-left corner at (370, 620), and a
// height of 50 puts the top at 570. StretchedInset: the anchors span the whole parent, so the size
// delta is added to 400 by 200, giving 380 by 160, and the centred pivot shares the loss equally:
// 10 off each side, 20 off top and bottom.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformCorners,
    ::testing::Values(
        CornerCase{"CentredPoint", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, Rect(310, 615, 100, 50)},
        CornerCase{"PivotBottomLeft", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {10, 20}, Rect(370, 570, 100, 50)},
        CornerCase{"TopLeftCorner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {5, -5}, Rect(165, 545, 100, 50)},
        CornerCase{"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, Rect(160, 540, 400, 200)},
        CornerCase{"StretchedInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, Rect(170, 560, 380, 160)},
        CornerCase{"StretchedWidthTopStrip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, 0}, Rect(160, 540, 400, 30)},
        CornerCase{"RightHalf", {0.5f, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {0, 0}, Rect(360, 540, 200, 200)}),
    [](const ::testing::TestParamInfo<CornerCase>& info) { return std::string(info.param.name); });

// No frame is run here: the child's position must be right as soon as the parent's setter returns.
TEST(RectTransform, ChildrenFollowWhenTheParentResizesAndMovingLocalPositionMovesAnchoredPosition) {
  Harness h;
  Canvas& canvas = AddCanvas();
  RectTransform& parent = AddRect("Parent", canvas.transform(), {0, 0}, {400, 200});
  RectTransform& child = AddRect("Child", parent, {0, 0}, {0, 0});
  child.SetAnchors({1, 1}, {1, 1});
  child.SetSizeDelta({10, 10});
  parent.SetSizeDelta({600, 300});
  // The child is anchored to the top-right corner with no offset, so its local position is half
  // the new parent size, 600 / 2 and 300 / 2.
  EXPECT_NEAR(child.localPosition().x, 300, 1e-3f);
  EXPECT_NEAR(child.localPosition().y, 150, 1e-3f);
  // Moving by local position has to be turned back into an offset from the anchor at (300, 150):
  // 250 - 300 and 100 - 150 both give -50.
  child.SetLocalPosition({250, 100, 0});
  EXPECT_NEAR(child.anchoredPosition().x, -50, 1e-3f);
  EXPECT_NEAR(child.anchoredPosition().y, -50, 1e-3f);
}

TEST(RectTransform, RotatedAndScaledRectanglesConvertPoints) {
  Harness h;
  Canvas& canvas = AddCanvas();
  RectTransform& rt = AddRect("R", canvas.transform(), {0, 0}, {200, 100});
  rt.SetLocalEulerAngles({0, 0, 90});
  rt.SetLocalScale({2, 2, 1});
  h.RunFrames(1);
  // Local +x now points up the screen, scaled twice.
  const Vector2 s = rt.LocalPointToScreenPoint({50, 0});
  EXPECT_NEAR(s.x, 360, 0.01f);
  EXPECT_NEAR(s.y, 640 - 100, 0.01f);
  // Turned and doubled, the 200 by 100 rectangle covers 200 across and 400 up and down: x
  // 260..460, y 440..840. So 190 above the centre is inside, 190 to the right is outside, and 90
  // to the right is inside. Without the rotation the first two answers would swap.
  EXPECT_TRUE(rt.ContainsScreenPoint({360, 640 - 190}));
  EXPECT_FALSE(rt.ContainsScreenPoint({360 + 190, 640}));
  EXPECT_TRUE(rt.ContainsScreenPoint({360 + 90, 640}));
}

TEST(Canvas, ScalesTheReferenceResolutionToTheScreen) {
  struct Case {
    int w, h;
    float match;
    float scale;
  };
  // A match of 0 takes the width ratio and 1 the height ratio: 1440 / 720 = 2 and 2000 / 1280 =
  // 1.5625. The reference turns to 1280 by 720 when the screen is wider than tall, so 1440 by 1280
  // gives 1440 / 1280 = 1.125 rather than 2. In the cases with 0.5 both ratios are equal, so they
  // do not pin down how the two are blended.
  for (const Case& c : {Case{720, 1280, 0.5f, 1}, Case{360, 640, 0.5f, 0.5f}, Case{1440, 2000, 0, 2},
                        Case{1440, 2000, 1, 1.5625f}, Case{1280, 720, 0.5f, 1}, Case{2560, 1440, 0, 2},
                        Case{1440, 1280, 0, 1.125f}}) {
    Harness h;
    Screen::SetSize(c.w, c.h);
    Canvas& canvas = AddCanvas();
    canvas.matchWidthOrHeight = c.match;
    h.RunFrames(1);
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
    // Screen rectangles are in real pixels, so whatever the scale the canvas must come out exactly
    // as large as the screen.
    ExpectRect(canvas.rectTransform()->screenRect(), Rect(0, 0, static_cast<float>(c.w), static_cast<float>(c.h)),
               "canvas covers the screen");
  }
}

TEST(Canvas, TurnsWithTheScreenAndKeepsButtonsTappable) {
  Harness h;
  Canvas& canvas = AddCanvas();
  int clicks = 0;
  Button& b = AddButton("B", canvas.transform(), {0, 0}, {200, 80}, &clicks);
  // Anchored to the top-right corner and moved by half its own size, the button sits flush in that
  // corner. After the turn to 1280 by 720 its left edge is 1280 - 200 = 1080.
  static_cast<RectTransform&>(b.transform()).SetAnchors({1, 1}, {1, 1});
  static_cast<RectTransform&>(b.transform()).SetAnchoredPosition({-100, -40});
  h.RunFrames(1);
  // This only asks for the turn, so frames are run before the new orientation and size are read.
  Screen::RequestOrientation(ScreenOrientation::Landscape);
  h.RunFrames(2);
  ASSERT_EQ(Screen::orientation(), ScreenOrientation::Landscape);
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_NEAR(canvas.scaleFactor(), 1, 1e-4f) << "the reference turned too";
  ExpectRect(static_cast<RectTransform&>(b.transform()).screenRect(), Rect(1080, 0, 200, 80), "top-right corner");
  // The tap comes after the turn, so it lands only if hit testing uses the button's new place as
  // well.
  h.Tap("Canvas/B");
  EXPECT_EQ(clicks, 1);
}

struct LayoutCase {
  const char* name;
  std::function<void(GameObject&)> setup;  // adds and configures the group
  // One child is made for each size, and the loop in the test reads expected with the same index,
  // so expected must hold at least as many entries, in the same order.
  std::vector<Vector2> childSizes;
  std::vector<Rect> expected;  // x, y from the group's top-left (y down), w, h
};

class LayoutGroups : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutGroups, PlaceChildren) {
  const LayoutCase& c = GetParam();
  Harness h;
  Canvas& canvas = AddCanvas();
  RectTransform& group = AddRect("Group", canvas.transform(), {0, 0}, {300, 200});
  // The group is configured before it has children, so what it places comes from the frame run
  // after they are added.
  c.setup(group.gameObject());
  std::vector<RectTransform*> kids;
  for (size_t i = 0; i < c.childSizes.size(); ++i) kids.push_back(&AddRect("c", group, {0, 0}, c.childSizes[i]));
  h.RunFrames(1);
  for (size_t i = 0; i < kids.size(); ++i)
    ExpectRect(PlaceInParent(*kids[i]), c.expected[i], std::string(c.name) + " child " + std::to_string(i));
}

// Hides the group type behind a plain function of a GameObject, so that groups of different types
// fit in one LayoutCase list. G has to be named by the caller, since it cannot be deduced from a
// generic lambda.
template <typename G>
std::function<void(GameObject&)> With(std::function<void(G&)> f) {
  return [f](GameObject& go) { f(go.AddComponent<G>()); };
}

// The group is 300 by 200, and padding is given as left, right, top, bottom.
// HorizontalPaddingSpacing: the second child starts at 10 + 50 + 4 = 64. HorizontalMiddleCenter:
// the row is 50 + 10 + 30 = 90 wide, so it starts at (300 - 90) / 2 = 105, and each child is
// centred in height by itself. VerticalLowerRight: the children are 60 high together and end at
// 200 - 10 = 190, so the first starts at 130. VerticalReversedWithSpacing: the second child goes
// first, pushing the first down to 40 + 5 = 45.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutGroups,
    ::testing::Values(
        LayoutCase{"HorizontalPaddingSpacing",
                   With<HorizontalLayoutGroup>([](auto& g) { g.padding = {10, 0, 5, 0}; g.spacing = 4; }),
                   {{50, 20}, {30, 40}},
                   {Rect(10, 5, 50, 20), Rect(64, 5, 30, 40)}},
        LayoutCase{"HorizontalMiddleCenter",
                   With<HorizontalLayoutGroup>([](auto& g) { g.childAlignment = TextAnchor::MiddleCenter; g.spacing = 10; }),
                   {{50, 20}, {30, 40}},
                   {Rect(105, 90, 50, 20), Rect(165, 80, 30, 40)}},
        LayoutCase{"HorizontalControlAndExpand",
                   With<HorizontalLayoutGroup>([](auto& g) {
                     // With control and expand both on, the width left over is shared equally on
                     // top of the children's own widths: 300 - 10 - 80 = 210, so each gains 105,
                     // giving 155 and 135. In height both fill the group.
                     g.childControlWidth = g.childControlHeight = true;
                     g.childForceExpandWidth = g.childForceExpandHeight = true;
                     g.spacing = 10;
                   }),
                   {{50, 20}, {30, 40}},
                   {Rect(0, 0, 155, 200), Rect(165, 0, 135, 200)}},
        LayoutCase{"VerticalLowerRight",
                   With<VerticalLayoutGroup>([](auto& g) { g.childAlignment = TextAnchor::LowerRight; g.padding = {0, 10, 0, 10}; }),
                   {{50, 20}, {30, 40}},
                   {Rect(240, 130, 50, 20), Rect(260, 150, 30, 40)}},
        LayoutCase{"VerticalReversedWithSpacing",
                   With<VerticalLayoutGroup>([](auto& g) { g.reverseArrangement = true; g.spacing = 5; }),
                   {{50, 20}, {30, 40}},
                   {Rect(0, 45, 50, 20), Rect(0, 0, 30, 40)}},
        LayoutCase{"GridFixedColumns",
                   With<GridLayoutGroup>([](auto& g) {
                     // Cells replace the children's own sizes, which is why the grid cases make 1
                     // by 1 children. Here the second column starts at 5 + 60 + 10 = 75 and the
                     // second row at 5 + 40 + 5 = 50.
                     g.cellSize = {60, 40};
                     g.spacing = {10, 5};
                     g.padding = {5, 5, 5, 5};
                     g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
                     g.constraintCount = 2;
                   }),
                   {{1, 1}, {1, 1}, {1, 1}},
                   {Rect(5, 5, 60, 40), Rect(75, 5, 60, 40), Rect(5, 50, 60, 40)}},
        LayoutCase{"GridFixedRowsColumnFirst",
                   With<GridLayoutGroup>([](auto& g) {
                     g.cellSize = {50, 50};
                     g.constraint = GridLayoutGroup::Constraint::FixedRowCount;
                     g.constraintCount = 2;
                     // Cells fill downwards first, so the third child opens a second column
                     // instead of a third row.
                     g.startAxis = GridLayoutGroup::Axis::Vertical;
                   }),
                   {{1, 1}, {1, 1}, {1, 1}},
                   {Rect(0, 0, 50, 50), Rect(0, 50, 50, 50), Rect(50, 0, 50, 50)}},
        LayoutCase{"GridFlexibleCentred",
                   With<GridLayoutGroup>([](auto& g) {
                     g.cellSize = {100, 50};
                     // Three cells of 100 fit across 300. The fourth child starts at the left
                     // edge, because alignment moves the grid as a whole and does not centre a
                     // short last row.
                     g.childAlignment = TextAnchor::UpperCenter;
                   }),
                   {{1, 1}, {1, 1}, {1, 1}, {1, 1}},
                   {Rect(0, 0, 100, 50), Rect(100, 0, 100, 50), Rect(200, 0, 100, 50), Rect(0, 50, 100, 50)}},
        LayoutCase{"GridFlexibleFewerThanARow",
                   With<GridLayoutGroup>([](auto& g) {
                     g.cellSize = {80, 50};
                     // Three cells of 80 would fit, but only the two in use count for centring:
                     // (300 - 160) / 2 = 70. Counting the empty one would give 30.
                     g.childAlignment = TextAnchor::MiddleCenter;
                   }),
                   {{1, 1}, {1, 1}},
                   {Rect(70, 75, 80, 50), Rect(150, 75, 80, 50)}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(LayoutGroups, InactiveAndIgnoredChildrenTakeNoPlaceAndFitterSizesTheContent) {
  Harness h;
  Canvas& canvas = AddCanvas();
  RectTransform& list = AddRect("List", canvas.transform(), {0, 0}, {300, 10});
  auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
  group.spacing = 10;
  group.padding = {0, 0, 20, 20};
  auto& fit = list.gameObject().AddComponent<ContentSizeFitter>();
  // The list starts only 10 high, so the height checked below can come only from the fitter taking
  // the group's preferred height.
  fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  RectTransform& a = AddRect("a", list, {0, 0}, {100, 50});
  RectTransform& hidden = AddRect("hidden", list, {0, 0}, {100, 50});
  hidden.gameObject().SetActive(false);
  RectTransform& ignored = AddRect("ignored", list, {0, 0}, {100, 50});
  // Ignored but still active, unlike the hidden one: it keeps its rectangle, yet adds neither
  // height nor spacing.
  ignored.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
  RectTransform& b = AddRect("b", list, {0, 0}, {100, 70});
  h.RunFrames(1);
  EXPECT_NEAR(list.rect().height, 20 + 50 + 10 + 70 + 20, 0.01f);
  ExpectRect(PlaceInParent(a), Rect(0, 20, 100, 50), "a");
  // Padding 20, the first child's 50 and one spacing of 10 give 80. If either skipped child
  // counted, b would lie lower.
  ExpectRect(PlaceInParent(b), Rect(0, 80, 100, 70), "b");
}

// A row that counts its passes.
struct CountingRow : HorizontalLayoutGroup {
  int arranged = 0;
  void Arrange() override {
    ++arranged;
    // The real arranging must still run, since the test checks the places it gives as well as the
    // count.
    HorizontalLayoutGroup::Arrange();
  }
};

// Layout runs again when, and only when, something it reads changes; what it then places is
// what a layout from scratch places.
TEST(LayoutGroups, RunAgainOnlyWhenAnInputChanges) {
  // The cases are written once, before any objects exist, so each change gets the objects of its
  // own run through this instead of capturing them.
  struct Row {
    CountingRow* group;
    RectTransform* first;
    RectTransform* second;
    Text* label;
  };
  struct Case {
    const char* what;
    std::function<void(Row&)> change;
    // A negative value means there is no fixed edge to check, because the width then depends on
    // the font, and the test compares it with the label's preferred width instead.
    float secondX;  // the second child's left edge afterwards
  };
  // The two children are 100 wide with no spacing, so the second starts at 100. A spacing of 30
  // moves it to 130 and a left padding of 15 to 115. It goes to 0 when the first child stops
  // taking part or the second is put in front. Moved by code, it must be brought back to 100.
  const Case cases[] = {
      {"a child's size", [](Row& r) { r.first->SetSizeDelta({80, 40}); }, 80},
      {"the spacing", [](Row& r) { r.group->spacing = 30; }, 130},
      {"the padding", [](Row& r) { r.group->padding = {.left = 15}; }, 115},
      {"a child deactivated", [](Row& r) { r.first->gameObject().SetActive(false); }, 0},
      {"a child's layout element", [](Row& r) { r.first->gameObject().AddComponent<LayoutElement>().ignoreLayout = true; }, 0},
      {"the children's order", [](Row& r) { r.second->SetAsFirstSibling(); }, 0},
      {"a child moved by code", [](Row& r) { r.second->SetAnchoredPosition({300, -300}); }, 100},
      {"a text it sizes", [](Row& r) {
         // The row has to control widths for the label's size to matter, and wrapping is off so
         // that a longer text asks for a wider line.
         r.group->childControlWidth = true;
         r.label->wrap = false;
         r.label->SetText("a much longer label");
       }, -1},
  };
  for (const Case& c : cases) {
    Harness h;
    Canvas& canvas = AddCanvas();
    RectTransform& rowRect = AddRect("Row", canvas.transform(), {0, 0}, {600, 60});
    auto& group = rowRect.gameObject().AddComponent<CountingRow>();
    RectTransform& first = AddRect("First", rowRect, {0, 0}, {100, 40});
    RectTransform& second = AddRect("Second", rowRect, {0, 0}, {100, 40});
    auto& label = second.gameObject().AddComponent<Text>();
    label.SetText("label");
    Row row{&group, &first, &second, &label};
    h.RunFrames(3);
    // The count after the first frames is the baseline. The ten idle frames that follow must not
    // add to it, or the row is being laid out every frame for nothing.
    const int settled = group.arranged;
    h.RunFrames(10);
    EXPECT_EQ(group.arranged, settled) << c.what << ": nothing changed, nothing laid out";
    c.change(row);
    h.RunFrames(3);
    // Only an increase is asked for, as one change may take more than one pass to work through.
    EXPECT_GT(group.arranged, settled) << c.what;
    if (c.secondX >= 0) {
      EXPECT_NEAR(PlaceInParent(second).x, c.secondX, 0.01f) << c.what;
    } else {
      EXPECT_NEAR(second.rect().width, label.preferredWidth(), 0.5f) << c.what << ": sized to the new text";
    }
    // Placing the children changes them too. If the group took its own writes for new input, it
    // would never come to rest, and this second idle stretch would show it.
    const int after = group.arranged;
    h.RunFrames(10);
    EXPECT_EQ(group.arranged, after) << c.what << ": settles again";
  }
}

// Corners worked out once are kept only while nothing above moves or resizes.
TEST(RectTransform, WorldCornersFollowWhatIsAboveThem) {
  Harness h;
  Canvas& canvas = AddCanvas();
  RectTransform& outer = AddRect("Outer", canvas.transform(), {0, 0}, {200, 200});
  RectTransform& inner = AddRect("Inner", outer, {0, 0}, {0, 0});
  // Filling the outer rectangle, the inner one has no size or place of its own, so whatever its
  // corners show comes from above.
  inner.Stretch();
  h.RunFrames(1);
  Vector3 c[4];
  inner.GetWorldCorners(c);
  EXPECT_NEAR(c[2].x - c[0].x, 200, 0.01f);
  // No frame is run from here on: each call to GetWorldCorners must notice the changes made just
  // before it.
  outer.SetAnchoredPosition({50, 0});
  inner.GetWorldCorners(c);
  EXPECT_NEAR(c[0].x, 360 - 100 + 50, 0.01f) << "the parent moved";
  outer.SetSizeDelta({300, 200});
  inner.GetWorldCorners(c);
  EXPECT_NEAR(c[2].x - c[0].x, 300, 0.01f) << "the parent resized";
  outer.SetLocalScale({2, 2, 1});
  inner.GetWorldCorners(c);
  // The width is now 300 * 2 = 600 about a centre at 360 + 50, which is where the left edge of 360
  // - 300 + 50 below comes from.
  EXPECT_NEAR(c[2].x - c[0].x, 600, 0.01f) << "the parent scaled";
  // Changes beside it leave them as they are; one above still reaches them after those.
  RectTransform& other = AddRect("Other", canvas.transform(), {0, 0}, {10, 10});
  other.SetAnchoredPosition({100, 100});
  other.SetSizeDelta({20, 20});
  inner.GetWorldCorners(c);
  EXPECT_NEAR(c[0].x, 360 - 300 + 50, 0.01f) << "something beside it changed";
  // The order matters here: a change to the sibling comes first, then one to the parent, to show
  // that the first does not hide the second from the inner rectangle.
  other.SetAnchoredPosition({0, 100});
  outer.SetAnchoredPosition({0, 0});
  inner.GetWorldCorners(c);
  EXPECT_NEAR(c[0].x, 360 - 300, 0.01f) << "the parent moved after something beside it";
  other.SetSizeDelta({30, 30});
  canvas.rectTransform()->SetLocalScale({1, 1, 1});
  outer.SetSizeDelta({100, 200});
  inner.GetWorldCorners(c);
  // The outer scale of 2 is still in force, so a width of 100 measures 200.
  EXPECT_NEAR(c[2].x - c[0].x, 200, 0.01f) << "the parent resized after something beside it";
}

TEST(ScrollRect, NormalisedPositionMapsContentEdgesToTheViewport) {
  Harness h;
  Canvas& canvas = AddCanvas();
  RectTransform& view = AddRect("View", canvas.transform(), {0, 0}, {400, 400});
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  RectTransform& content = AddRect("Content", view, {0, 0}, {1200, 1400});
  // With anchor and pivot both at the top left, an anchored position of (0, 0) lays the content's
  // top-left corner on the view's.
  content.SetAnchors({0, 1}, {0, 1});
  content.SetPivot({0, 1});
  content.SetAnchoredPosition({0, 0});
  scroll.content = &content;
  h.RunFrames(1);
  EXPECT_NEAR(scroll.normalizedPosition().x, 0, 1e-4f);
  EXPECT_NEAR(scroll.normalizedPosition().y, 1, 1e-4f) << "content top at the viewport top";
  scroll.SetNormalizedPosition({1, 0});
  // The content is larger than the view by 1200 - 400 = 800 across and 1400 - 400 = 1000 down.
  // Position (1, 0) means the far right and the bottom, so the content moves 800 left and 1000 up.
  // Half of the vertical range is then 500.
  EXPECT_NEAR(content.anchoredPosition().x, -800, 0.01f);
  EXPECT_NEAR(content.anchoredPosition().y, 1000, 0.01f);
  scroll.SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content.anchoredPosition().y, 500, 0.01f);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.5f, 1e-4f);
  const Rect b = scroll.contentBounds();
  EXPECT_NEAR(b.width, 1200, 0.01f);
  EXPECT_NEAR(b.height, 1400, 0.01f);
}

TEST(ScrollRect, FlickGlidesThenStopsInsideTheBoundsAndStopMovementHaltsIt) {
  Harness h;
  Canvas& canvas = AddCanvas();
  RectTransform& view = AddRect("View", canvas.transform(), {0, 0}, {400, 400});
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  scroll.horizontal = false;
  RectTransform& content = AddRect("Content", view, {0, 0}, {400, 4000});
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 4000});
  content.SetAnchoredPosition({0, 0});
  scroll.content = &content;
  // The image is as large as the content, so the pointer is over it however far the content has
  // scrolled.
  AddImage("Bg", content, {0, 0}, {400, 4000});
  h.RunFrames(1);
  const Vector2 at = ScreenAt({0, 0});
  // Screen y runs down, so dragging by -200 moves the pointer up and raises the content's anchored
  // y.
  h.Drag(at, at + Vector2(0, -200), 0.1f);
  const float afterDrag = content.anchoredPosition().y;
  EXPECT_GT(scroll.velocity().y, 100) << "a quick flick leaves the content moving";
  h.RunFor(0.5f);
  EXPECT_GT(content.anchoredPosition().y, afterDrag + 20) << "it glides on";
  h.RunFor(10);
  // Compared exactly: the speed must end at zero and not just become very small, or the position
  // would go on creeping and fail the exact check below.
  EXPECT_EQ(scroll.velocity(), Vector2()) << "the glide comes to rest";
  const float rest = content.anchoredPosition().y;
  h.RunFrames(5);
  EXPECT_EQ(content.anchoredPosition().y, rest);
  // The furthest the content can go is its height less the view's, 4000 - 400 = 3600.
  EXPECT_LE(rest, 3600.01f) << "inside the content";

  h.Drag(at, at + Vector2(0, 200), 0.1f);
  // Makes sure there is movement to stop, as otherwise the check after StopMovement would pass
  // without testing anything.
  ASSERT_NE(scroll.velocity().y, 0);
  scroll.StopMovement();
  const float stopped = content.anchoredPosition().y;
  h.RunFrames(10);
  EXPECT_NEAR(content.anchoredPosition().y, stopped, 0.01f);
}

TEST(ScrollRect, ElasticContentSpringsBackAndClampedNeverLeaves) {
  for (auto type : {ScrollRect::MovementType::Elastic, ScrollRect::MovementType::Clamped}) {
    Harness h;
    Canvas& canvas = AddCanvas();
    RectTransform& view = AddRect("View", canvas.transform(), {0, 0}, {400, 400});
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = type;
    RectTransform& content = AddRect("Content", view, {0, 0}, {400, 1000});
    content.SetAnchors({0.5f, 1}, {0.5f, 1});
    content.SetPivot({0.5f, 1});
    content.SetAnchoredPosition({0, 0});
    scroll.content = &content;
    AddImage("Bg", content, {0, 0}, {400, 1000});
    h.RunFrames(1);
    const Vector2 at = ScreenAt({0, 0});
    // Pull the top of the content down past the viewport's top.
    Input::InjectPointer(at, true);
    h.RunFrames(1);
    // Ten moves of 20 with a frame after each make one pull of 200 downwards, held until the
    // release further down.
    for (int i = 1; i <= 10; ++i) {
      Input::InjectPointerMove(at + Vector2(0, 20.0f * i));
      h.RunFrames(1);
    }
    if (type == ScrollRect::MovementType::Elastic) {
      // The pull is 200, so an elastic view must end between the two bounds: it gives way, but by
      // less than the pointer moved. The y is negative because the content hangs below its top
      // position.
      EXPECT_LT(content.anchoredPosition().y, -20) << "pulled past the edge";
      EXPECT_GT(content.anchoredPosition().y, -200) << "with resistance";
    } else {
      EXPECT_NEAR(content.anchoredPosition().y, 0, 0.01f);
    }
    // Released at the point of the last move, so letting go adds no movement and what follows is
    // the view's own return.
    Input::InjectPointer(at + Vector2(0, 200), false);
    h.RunFor(2);
    EXPECT_NEAR(content.anchoredPosition().y, 0, 0.5f);
  }
}

// A view at rest wakes when code moves its content or resizes it.
TEST(ScrollRect, ContentMovedWhileAtRestSpringsBack) {
  Harness h;
  Canvas& canvas = AddCanvas();
  RectTransform& view = AddRect("View", canvas.transform(), {0, 0}, {400, 400});
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  scroll.horizontal = false;
  RectTransform& content = AddRect("Content", view, {0, 0}, {400, 1000});
  content.SetAnchors({0.5f, 1}, {0.5f, 1});
  content.SetPivot({0.5f, 1});
  content.SetAnchoredPosition({0, 0});
  scroll.content = &content;
  // Lets the view come to rest first, so the move below has to wake it without any pointer input.
  h.RunFor(1);
  content.SetAnchoredPosition({0, -150});
  h.RunFor(2);
  EXPECT_NEAR(content.anchoredPosition().y, 0, 0.5f) << "pushed below its top";
  // Within the range of 0 to 1000 - 400 = 600, so the content may stay there. Only the resize to
  // 300, less than the view's 400, leaves it with no range and sends it back to 0.
  content.SetAnchoredPosition({0, 500});
  h.RunFor(0.5f);
  content.SetSizeDelta({0, 300});
  h.RunFor(2);
  EXPECT_NEAR(content.anchoredPosition().y, 0, 0.5f) << "content shorter than the view keeps to its top";
}

TEST(SafeAreaFitter, KeepsTheRectangleOnTheSafeArea) {
  Harness h;
  // Leaves 80 at the top and 1280 - 80 - 1160 = 40 at the bottom. With unequal margins, a
  // rectangle with y flipped would start at 40 and fail.
  Screen::SetSafeArea(Rect(0, 80, 720, 1160));
  Canvas& canvas = AddCanvas();
  RectTransform& safe = AddRect("Safe", canvas.transform(), {0, 0}, {10, 10});
  safe.gameObject().AddComponent<SafeAreaFitter>();
  h.RunFrames(2);
  ExpectRect(safe.screenRect(), Rect(0, 80, 720, 1160), "safe area");
}

}  // namespace
}  // namespace engine::test
