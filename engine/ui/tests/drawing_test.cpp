/*
 * Checks what widgets draw, at three depths. Some tests call PopulateMesh directly and measure the
 * triangles, some build a DrawList and read its vertices and clip, and others capture a frame or
 * save a screenshot and look at pixels. Most lay out one canvas of 720 by 1280 units, whose
 * positions count from the centre with y up, while meshes, draw lists and pixels count from the
 * top left with y down. Where a draw list or a capture is read, a frame is run first so that the
 * layout is done.
 */
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <cmath>

#include "engine/render/font.h"
#include "engine/render/screen.h"
#include "engine/ui/tests/ui_fixture.h"

namespace engine::test {
namespace {

using testing::Harness;

// Adds up half the cross product of two sides of each triangle. The absolute value makes the
// winding irrelevant, and triangles that overlap count twice, so a fill that covers a spot two
// times shows up as too much area.
float Area(const Geometry& g) {
  float a = 0;
  for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    const Vector2 p = g.vertices[g.indices[i]].position, q = g.vertices[g.indices[i + 1]].position,
                  r = g.vertices[g.indices[i + 2]].position;
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

// Goes through the indices rather than the vertices, so a vertex no triangle uses does not widen
// the box. With no indices the box stays inside out, from 1e9 to -1e9, so callers need a mesh with
// something in it.
Rect Bounds(const Geometry& g) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (uint32_t i : g.indices) {
    const Vector2 p = g.vertices[i].position;
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

// One fill setting and the box its remaining part must span. For a horizontal fill from the right
// with 0.25, a quarter of 200 is 50, so the part left is x 150..200 over the full height.
struct FillCase {
  const char* name;
  UIImage::FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  Rect bounds;  // of what is left, box space (y down) of a 200 x 100 box
};

class FilledImage : public ::testing::TestWithParam<FillCase> {};

TEST_P(FilledImage, KeepsTheFilledPartOfTheBox) {
  const FillCase& c = GetParam();
  Harness h;
  Canvas& canvas = AddCanvas();
  UIImage& img = AddImage("I", canvas.transform(), {0, 0}, {200, 100});
  img.SetFilled(c.method, c.origin);
  img.fillClockwise = c.clockwise;
  img.SetFillAmount(c.amount);
  GraphicMesh mesh;
  // The mesh is filled without running a frame, for a 200 by 100 box at one pixel per unit.
  img.PopulateMesh(mesh, {{200, 100}, {}, 1});
  // This has to stop the test on failure, because the next line reads the first batch.
  ASSERT_EQ(mesh.used, 1u);
  const Geometry& g = mesh.batches[0].geometry;
  // Area and bounds are needed together: the area tells how much is left and the bounds tell
  // where. An amount of 0.3 must leave 6000 of the 20000 square units.
  EXPECT_NEAR(Area(g), 200 * 100 * c.amount, 1.0f) << c.name;
  const Rect b = Bounds(g);
  EXPECT_NEAR(b.xMin(), c.bounds.xMin(), 0.01f) << c.name;
  EXPECT_NEAR(b.yMin(), c.bounds.yMin(), 0.01f) << c.name;
  EXPECT_NEAR(b.xMax(), c.bounds.xMax(), 0.01f) << c.name;
  EXPECT_NEAR(b.yMax(), c.bounds.yMax(), 0.01f) << c.name;
}

// Radial fills turn about the centre of the box. A quarter clockwise from the top is the upper
// right quadrant, 100 by 50, and counter-clockwise it is the upper left one. Half a turn clockwise
// from the bottom covers the left half. Three quarters from the right miss the upper right
// quadrant but still touch all four sides, so there the area of 15000 alone tells the fill from a
// full one.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilledImage,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", UIImage::FillMethod::Horizontal, UIImage::Left, true, 0.3f, Rect(0, 0, 60, 100)},
        FillCase{"HorizontalFromRight", UIImage::FillMethod::Horizontal, UIImage::Right, true, 0.25f, Rect(150, 0, 50, 100)},
        FillCase{"VerticalFromBottom", UIImage::FillMethod::Vertical, UIImage::Bottom, true, 0.4f, Rect(0, 60, 200, 40)},
        FillCase{"VerticalFromTop", UIImage::FillMethod::Vertical, UIImage::Top, true, 0.5f, Rect(0, 0, 200, 50)},
        FillCase{"RadialQuarterFromTopClockwise", UIImage::FillMethod::Radial360, UIImage::RadialTop, true, 0.25f,
                 Rect(100, 0, 100, 50)},
        FillCase{"RadialQuarterFromTopCounterClockwise", UIImage::FillMethod::Radial360, UIImage::RadialTop, false,
                 0.25f, Rect(0, 0, 100, 50)},
        FillCase{"RadialHalfFromBottom", UIImage::FillMethod::Radial360, UIImage::RadialBottom, true, 0.5f,
                 Rect(0, 0, 100, 100)},
        FillCase{"RadialThreeQuarters", UIImage::FillMethod::Radial360, UIImage::RadialRight, true, 0.75f,
                 Rect(0, 0, 200, 100)},
        FillCase{"Full", UIImage::FillMethod::Radial360, UIImage::RadialTop, true, 1, Rect(0, 0, 200, 100)}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST(FilledImage, EmptyFillDrawsNothing) {
  Harness h;
  Canvas& canvas = AddCanvas();
  UIImage& img = AddImage("I", canvas.transform(), {0, 0}, {200, 100});
  img.SetFilled(UIImage::FillMethod::Radial360);
  // A negative amount is clamped to 0 when it is set, which the getter shows.
  img.SetFillAmount(-0.5f);
  EXPECT_EQ(img.fillAmount(), 0);
  GraphicMesh mesh;
  img.PopulateMesh(mesh, {{200, 100}, {}, 1});
  // Either no batch at all or a batch without geometry will do. The test for no batch comes first
  // so that the first batch is not read when there is none.
  EXPECT_TRUE(mesh.used == 0 || mesh.batches[0].geometry.empty());
}

TEST(UiDrawing, ScalablePictureIsMadeAtTheWidgetsScreenSize) {
  Harness h;
  Canvas& canvas = AddCanvas();
  UIImage& img = AddImage("Icon", canvas.transform(), {0, 0}, {100, 50});
  // Records the size of each request to the rasteriser, so the test can tell how often the picture
  // was made.
  std::vector<std::pair<int, int>> asked;
  // The sprite's own size of 40 by 20 differs from both the widget's size and the expected
  // picture's, so using it by mistake would show.
  img.SetSprite(Sprite::FromRasteriser({40, 20}, [&](int w, int hgt) {
    asked.emplace_back(w, hgt);
    auto image = std::make_shared<Image>();
    image->width = w;
    image->height = hgt;
    image->rgba.assign(static_cast<size_t>(w) * hgt * 4, 255);
    return image;
  }));
  GraphicMesh mesh;
  img.PopulateMesh(mesh, {{100, 50}, {}, 2});  // every unit two screen pixels
  ASSERT_EQ(mesh.used, 1u);
  ASSERT_NE(mesh.batches[0].image, nullptr);
  // 100 by 50 units at two pixels per unit ask for a picture of 200 by 100.
  EXPECT_EQ(mesh.batches[0].image->width, 200);
  EXPECT_EQ(mesh.batches[0].image->height, 100);
  // The geometry stays in canvas units: 5000, not the 20000 of the picture's pixels.
  EXPECT_EQ(Area(mesh.batches[0].geometry), 100 * 50);
  mesh.Clear();
  img.PopulateMesh(mesh, {{100, 50}, {}, 2});
  EXPECT_EQ(asked.size(), 1u);  // the same size again is not drawn again
}

TEST(UiDrawing, RadialFillOfACircleIsDrawnWithoutGaps) {
  Harness h;
  Canvas& canvas = AddCanvas();
  UIImage& img = AddImage("Timer", canvas.transform(), {0, 300}, {120, 120}, Color::Hex("#33CCFF"));
  img.SetSprite(Sprite::Circle());
  img.SetFilled(UIImage::FillMethod::Radial360, UIImage::RadialTop);
  img.SetFillAmount(0.7f);
  h.RunFrames(1);
  Image frame;
  ASSERT_TRUE(h.Capture(frame));
  // A centre 300 units above the middle lies at pixel (360, 340), so the 120-pixel box covers x
  // 300..419 and y 280..399. The third byte of a pixel is blue, which is full in #33CCFF.
  int lit = 0;
  for (int y = 280; y < 400; ++y)
    for (int x = 300; x < 420; ++x)
      if (frame.rgba[(static_cast<size_t>(y) * frame.width + x) * 4 + 2] > 200) ++lit;
  // Seven tenths of a circle of radius 60 is about 7917 pixels. The tolerance of 120 leaves room
  // for the soft edge, while gaps between the wedges would take more away.
  EXPECT_NEAR(lit, 0.7f * 3.14159f * 60 * 60, 120);
}

TEST(UiDrawing, CanvasGroupAlphaMultipliesDownNestedGroupsAndMasksClip) {
  Harness h;
  Canvas& canvas = AddCanvas();
  RectTransform& outer = AddRect("Outer", canvas.transform(), {0, 0}, {400, 400});
  outer.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  RectTransform& inner = AddRect("Inner", outer, {0, 0}, {400, 400});
  inner.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  inner.gameObject().AddComponent<RectMask>();
  AddImage("I", inner, {0, 0}, {100, 100}, Color(1, 0, 0, 0.8f));
  h.RunFrames(1);
  DrawList list;
  BuildFrame(list);
  ASSERT_FALSE(list.vertices().empty());
  // Both groups apply: 0.8 * 0.5 * 0.5 = 0.2.
  EXPECT_NEAR(list.vertices()[0].color.a, 0.8f * 0.25f, 1e-4f);
  ASSERT_EQ(list.commands().size(), 1u);
  EXPECT_TRUE(list.commands()[0].clipped);
  // The mask is 400 square in the middle of 720 by 1280, so it starts at 360 - 200 = 160 and 640 -
  // 200 = 440.
  EXPECT_EQ(list.commands()[0].clip, Rect(160, 440, 400, 400));
}

TEST(UiDrawing, EffectsAddCopiesBehindAndGradientColoursCorners) {
  Harness h;
  Canvas& canvas = AddCanvas();
  UIImage& img = AddImage("I", canvas.transform(), {0, 0}, {100, 100});
  // The order in which the effects are added matters for the vertex order checked below: the
  // shadow comes first, then the outline works on the shadow and the quad alike, and the gradient
  // colours the result.
  auto& shadow = img.gameObject().AddComponent<Shadow>();
  shadow.distance = {4, -4};
  shadow.effectColor = Color(0, 0, 0, 1);
  auto& outline = img.gameObject().AddComponent<Outline>();
  outline.distance = {2, 2};
  auto& grad = img.gameObject().AddComponent<Gradient>();
  grad.SetVertical(Color::red(), Color::blue());
  h.RunFrames(1);
  DrawList list;
  BuildFrame(list);
  // Shadow doubles the quad, outline then makes five of each: ten quads.
  ASSERT_EQ(list.vertices().size(), 40u);
  const DrawVertex& shadowTopLeft = list.vertices()[0];
  // The quad's top left corner is at (360 - 50, 640 - 50) = (310, 590). The shadow moves it by 4
  // right and the outline by 2 more, giving 316.
  EXPECT_NEAR(shadowTopLeft.position.x, 310 + 4 + 2, 1e-3f);
  EXPECT_NEAR(shadowTopLeft.position.y, 590 + 4 - 2, 1e-3f) << "shadow 4 down the screen, outline copy 2 up";
  // Ten quads of four vertices end at 39, so the last one starts at 36. Being last, it is drawn
  // over its copies.
  const DrawVertex* last = &list.vertices()[36];  // the widget's own quad, top-left corner
  EXPECT_EQ(last->position, Vector2(310, 590));
  EXPECT_EQ(last->color, Color::red());
  // Two vertices on from the top left is a corner on the bottom edge, where the vertical gradient
  // has reached its second colour.
  EXPECT_EQ(list.vertices()[38].color, Color::blue());
  // The copies take the effect's colour; the gradient multiplies it (black stays black).
  EXPECT_EQ(shadowTopLeft.color, Color(0, 0, 0, 0.5f));
}

TEST(UiDrawing, TextIsDrawnAtItsFinalPixelSizeOnWholePixels) {
  Harness h;
  Screen::SetSize(1440, 2560);  // canvas scale 2
  Canvas& canvas = AddCanvas();
  // A quarter of a unit at scale 2 is half a pixel, so without snapping the glyphs would start
  // between pixels and the rounding checks below would have something to catch.
  auto& t = AddRect("T", canvas.transform(), {0.25f, 0}, {400, 100}).gameObject().AddComponent<Text>();
  t.SetText("Hello");
  t.fontSize = 20;
  h.RunFrames(1);
  DrawList list;
  BuildFrame(list);
  ASSERT_FALSE(list.commands().empty());
  ASSERT_TRUE(list.commands()[0].image);
  // Glyph quads land on whole pixels and are as tall as a 40-pixel font's letters.
  float top = 1e9f, bottom = -1e9f;
  for (const DrawVertex& v : list.vertices()) {
    EXPECT_FLOAT_EQ(v.position.x, std::round(v.position.x));
    EXPECT_FLOAT_EQ(v.position.y, std::round(v.position.y));
    top = std::min(top, v.position.y);
    bottom = std::max(bottom, v.position.y);
  }
  // A 20-unit font at scale 2 is drawn at 40 pixels. The letters of "Hello" are lower than the
  // full font size, hence the range of 25 to 45.
  EXPECT_GT(bottom - top, 25);
  EXPECT_LT(bottom - top, 45);
  const Vector2 pref = t.preferredSize();
  // In pixels the width would be twice as large, at least 80, and fall outside this range.
  EXPECT_GT(pref.x, 40);
  EXPECT_LT(pref.x, 70) << "in canvas units, not pixels";
}

// A tile's name above its PLAY pill: 310 by 44 canvas units, 28 bold, wrapping.
struct FitCase {
  const char* text;
  bool bestFit;
  int minSize;
  bool fitsAtFull;  // drawn at its own size
  bool overflows;   // what the screenshot check reports
};

class TextBestFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextBestFit, ShrinksALongTextIntoItsBoxAndTheHarnessReportsWhatStillOverflows) {
  const FitCase& c = GetParam();
  Harness h;
  Canvas& canvas = AddCanvas();
  auto& t = AddRect("Name", canvas.transform(), {0, 0}, {310, 44}).gameObject().AddComponent<Text>();
  t.SetText(c.text);
  t.fontSize = 28;
  t.bold = true;
  t.bestFit = c.bestFit;
  t.minFontSize = c.minSize;
  h.RunFrames(1);
  // A case takes one of three ways: drawn at its own size, shrunk by best fit, or left too large
  // with best fit off, in which case only the overflow report below is checked.
  if (c.fitsAtFull) {
    EXPECT_EQ(t.drawnFontSize(), 28) << c.text;
  } else if (c.bestFit) {
    EXPECT_LT(t.drawnFontSize(), 28) << c.text;
    EXPECT_GE(t.drawnFontSize(), c.minSize) << c.text;
    // The largest that fits: one size up does not.
    const Vector2 next = MeasureText(c.text, t.drawnFontSize() + 1, true, 310);
    // The half unit on each limit allows for rounding in the measurement. A text that overflows
    // even at its smallest size is let off, since there no size fits and the shrinking simply
    // stopped at the minimum.
    EXPECT_TRUE(next.x > 310.5f || next.y > 44.5f || c.overflows) << c.text;
  }
  EXPECT_EQ(!h.TextsOverflowingTheirBoxes().empty(), c.overflows) << c.text;
  // A text a tween is scaling is left alone until it rests.
  t.transform().SetLocalScale({0.5f, 0.5f, 1});
  h.RunFrames(1);
  // This includes the cases reported as overflowing just above: the same text in the same box is
  // not reported while it is scaled.
  EXPECT_TRUE(h.TextsOverflowingTheirBoxes().empty()) << c.text;
}

// The same name appears with best fit off and on, which shows that the shrinking is what makes it
// fit. The last text is too long even at size 16, so it is shrunk and still reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextBestFit,
    ::testing::Values(FitCase{"Chess", true, 16, true, false},
                      FitCase{"Snakes and Ladders", false, 16, false, true},
                      FitCase{"Snakes and Ladders", true, 16, false, false},
                      FitCase{"The Very Long Name Of A Game That Goes On And On Past Any Tile", true, 16, false, true}),
    [](const ::testing::TestParamInfo<FitCase>& info) {
      // The texts have spaces, which test names may not contain, and the index keeps the names
      // apart: Fitted0, Unfitted1, Fitted2 and Fitted3.
      return std::string(info.param.bestFit ? "Fitted" : "Unfitted") + std::to_string(info.index);
    });

TEST(TextBestFit, AnUnwrappedLineStillTooLongAtTheSmallestSizeIsCutWithAnEllipsis) {
  Harness h;
  Canvas& canvas = AddCanvas();
  auto& t = AddRect("Name", canvas.transform(), {0, 0}, {170, 40}).gameObject().AddComponent<Text>();
  t.SetText("Bartholomew_Featherstonehaugh");
  t.fontSize = 24;
  t.wrap = false;
  t.bestFit = true;
  t.minFontSize = 12;
  h.RunFrames(1);
  // Shrinking comes before cutting: the text is at its minimum size by the time letters are
  // dropped.
  EXPECT_EQ(t.drawnFontSize(), 12);
  const std::string shown = t.shownText();
  // The ellipsis takes 3 bytes in UTF-8, so this asks for more than 4 letters before it. It also
  // keeps the substr calls below from starting before the string.
  ASSERT_GT(shown.size(), 3u + 4);
  EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
  // Searching backwards from position 0 can match at the start alone, so this says that the
  // letters shown are the beginning of the full text.
  EXPECT_EQ(t.text().rfind(shown.substr(0, shown.size() - 3), 0), 0u) << shown;
  EXPECT_TRUE(h.TextsOverflowingTheirBoxes().empty());
  // A name that fits is drawn whole.
  t.SetText("Priya");
  h.RunFrames(1);
  EXPECT_EQ(t.shownText(), "Priya");
  // The smaller size was not kept: a shorter text is fitted from fontSize again.
  EXPECT_EQ(t.drawnFontSize(), 24);
}

// Texts are drawn at their final pixel size, and a line that fits at the tests' 720 x 1280 can
// wrap in the 405 x 720 window: every screenshot is checked, and kept, at that size too.
TEST(UiDrawing, AScreenshotIsCheckedAtTheWindowsSizeAsWellAndTheScreenComesBack) {
  // The screen to set, the message, and whether that message needs a second line once the same
  // layout is drawn for the window.
  struct Case {
    int width, height;
    const char* text;
    bool wrapsInTheWindow;
  };
  const Case cases[] = {{720, 1280, "Welcome! Your free coins are here.", true},
                        {720, 1280, "Your free coins", false},
                        {1280, 720, "Welcome! Your free coins are here.", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Harness h;
    Screen::SetSize(c.width, c.height);
    Canvas& canvas = AddCanvas();
    auto& t = AddRect("Message", canvas.transform(), {0, 0}, {500, 60}).gameObject().AddComponent<Text>();
    t.SetText(c.text);
    t.fontSize = 28;
    h.RunFrames(1);
    EXPECT_TRUE(h.TextsOverflowingTheirBoxes().empty()) << "it fits at the tests' size";
    const auto path = h.dataDir() / "message.png";
    if (c.wrapsInTheWindow) {
      const std::string size = c.width > c.height ? "720 x 405" : "405 x 720";
      // The macro passes when the call adds one non-fatal failure containing this text. The
      // failure Screenshot raises is thus the expected result and does not fail this test.
      EXPECT_NONFATAL_FAILURE(h.Screenshot(path), "on \"message.png\" at " + size + ": Canvas/Message");
    } else {
      EXPECT_TRUE(h.Screenshot(path));
    }
    // Both pictures are kept even when the check has failed, so that the overflow can be looked
    // at.
    EXPECT_TRUE(std::filesystem::exists(path));
    // The folder has the same name for the landscape case, though its picture is 720 x 405.
    EXPECT_TRUE(std::filesystem::exists(h.dataDir() / "405x720" / "message.png"));
    EXPECT_EQ(Screen::width(), c.width);
    EXPECT_EQ(Screen::height(), c.height);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1) << "laid out at the tests' size again";
    // The capture shows that the drawing surface has its old size back too, and not just the
    // numbers Screen returns.
    Image img;
    ASSERT_TRUE(h.Capture(img));
    EXPECT_EQ(img.width, c.width);
  }
}

// Compares red, green and blue and leaves alpha out. The tolerance is per channel on a scale of 0
// to 255 and takes up the small differences that blending and rounding bring.
bool Near(const uint8_t* px, Color c, int tolerance = 8) {
  return std::abs(px[0] - c.R8()) <= tolerance && std::abs(px[1] - c.G8()) <= tolerance &&
         std::abs(px[2] - c.B8()) <= tolerance;
}

TEST(UiDrawing, HeadlessScreenshotShowsAButtonWithItsLabel) {
  Harness h;
  Canvas& canvas = AddCanvas();
  auto& bg = AddImage("Bg", canvas.transform(), {0, 0}, {720, 1280}, Color::Hex("#202830"));
  bg.raycastTarget = false;
  auto& button = AddImage("Button", canvas.transform(), {0, 0}, {300, 100}, Color::Hex("#2E8B57"));
  button.SetSprite(Sprite::RoundedRectangle(24));
  auto& label = AddRect("Label", button.transform(), {0, 0}, {300, 100}).gameObject().AddComponent<Text>();
  label.SetText("PLAY");
  label.fontSize = 48;
  label.bold = true;
  label.alignment = TextAnchor::MiddleCenter;
  auto& dot = AddImage("Dot", canvas.transform(), {0, 300}, {100, 100}, Color::red());
  dot.SetSprite(Sprite::Circle());
  h.RunFrames(1);
  const auto path = h.dataDir() / "button.png";
  ASSERT_TRUE(h.Screenshot(path));
  EXPECT_TRUE(std::filesystem::file_size(path) > 1000);
  Image img;
  ASSERT_TRUE(h.Capture(img));
  ASSERT_EQ(img.width, 720);
  ASSERT_EQ(img.height, 1280);
  // Four bytes per pixel, rows from the top, so y here grows down the screen.
  auto at = [&](int x, int y) { return &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4]; };
  EXPECT_TRUE(Near(at(5, 5), Color::Hex("#202830")));
  // The button covers x 210..510 and y 590..690. This point is 10 in from both edges, so it lies
  // 14 and 14 from the centre of the 24-pixel corner arc, about 19.8 away and inside it.
  EXPECT_TRUE(Near(at(220, 600), Color::Hex("#2E8B57"))) << "inside the button, left of the label";
  // Only 2 in from both edges: 22 and 22 from the arc's centre is about 31, beyond the radius of
  // 24, so the background shows.
  EXPECT_TRUE(Near(at(212, 592), Color::Hex("#202830"))) << "the rounded corner is cut away";
  EXPECT_TRUE(Near(at(360, 340), Color::red())) << "centre of the circle";
  // 44 left of and 44 above the circle's centre is about 62 away, more than its radius of 50.
  EXPECT_TRUE(Near(at(316, 296), Color::Hex("#202830"))) << "outside the circle, inside its box";
  // The label puts white pixels in the middle of the button.
  int white = 0;
  for (int y = 610; y < 670; ++y)
    for (int x = 260; x < 460; ++x)
      if (Near(at(x, y), Color::white(), 40)) ++white;
  // The area searched holds 200 * 60 = 12000 pixels. A few hundred near-white ones prove that
  // letters were drawn without tying the test to the font's exact shapes.
  EXPECT_GT(white, 300);
}

// A large rounded panel shaded top to bottom keeps its rounded corners and its whole body (the
// software renderer's triangles misplace such a picture, so it is blended row by row).
TEST(UiDrawing, LargeShadedRoundedPanelKeepsItsCornersAndBody) {
  Harness h;
  Canvas& canvas = AddCanvas();
  // The black behind the panel is what the corner and hole checks look for.
  AddImage("Bg", canvas.transform(), {0, 0}, {720, 1280}, Color::black()).raycastTarget = false;
  auto& panel = AddImage("Panel", canvas.transform(), {0, 0}, {700, 1100}, Color::white());
  panel.SetSprite(Sprite::RoundedRectangle(32));
  const Color top = Color::Hex("#22357A"), bottom = Color::Hex("#121C48");
  panel.gameObject().AddComponent<Gradient>().SetVertical(top, bottom);
  h.RunFrames(1);
  Image img;
  ASSERT_TRUE(h.Capture(img));
  auto at = [&](int x, int y) { return &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4]; };
  // The panel spans x 10..710, y 90..1190.
  for (auto [x, y] : {std::pair{12, 92}, {707, 92}, {12, 1187}, {707, 1187}})
    EXPECT_TRUE(Near(at(x, y), Color::black())) << "corner cut away at " << x << "," << y;
  // Two pixels below the edge the shade has barely moved from its first colour, and the wider
  // tolerance covers that step.
  EXPECT_TRUE(Near(at(360, 92), top, 12)) << "top edge";
  EXPECT_TRUE(Near(at(360, 1187), bottom, 12)) << "bottom edge";
  EXPECT_TRUE(Near(at(360, 640), Color::Lerp(top, bottom, 0.5f), 12)) << "middle";
  // Samples every seventh pixel at least 50 in from the panel's sides, so the cut corners are not
  // counted. The darkest shade has a blue of 72, far more than the tolerance of 20, and cannot
  // pass for black.
  int holes = 0;
  for (int y = 140; y < 1140; y += 7)
    for (int x = 60; x < 660; x += 7)
      if (Near(at(x, y), Color::black(), 20)) ++holes;
  EXPECT_EQ(holes, 0) << "the body is drawn everywhere";
}

}  // namespace
}  // namespace engine::test

