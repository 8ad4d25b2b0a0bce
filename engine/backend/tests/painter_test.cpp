#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/backend/draw_list_painter.h"
#include "engine/backend/software_canvas.h"
#include "engine/core/log.h"

namespace engine {
namespace {

struct Pixel {
  int r, g, b, a;
  bool operator==(const Pixel&) const = default;
};

void PrintTo(const Pixel& p, std::ostream* os) { *os << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")"; }

Pixel At(const Image& image, int x, int y) {
  const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Colour channels within rounding of each other (the fill and the rasteriser blend a little
// differently); destination alpha is not shown, so it is not compared.
bool Near(const Pixel& a, const Pixel& b) {
  return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kWhite{255, 255, 255, 255};

std::shared_ptr<Image> Checker() {
  auto image = std::make_shared<Image>();
  image->width = 2;
  image->height = 2;
  image->rgba = {255, 0, 0, 255, 0, 255, 0, 255,  // red, green
                 0, 0, 255, 255, 255, 255, 255, 255};  // blue, white
  return image;
}

TEST(SoftwareCanvasDrawing, ColouredQuadFillsExactlyItsPixels) {
  DrawList list;
  list.AddQuad(Rect(5, 5, 10, 10), Color::red());
  Image out;
  ASSERT_TRUE(RenderToImage(list, 20, 20, out));
  ASSERT_EQ(out.width, 20);
  EXPECT_EQ(At(out, 5, 5), kRed);
  EXPECT_EQ(At(out, 14, 14), kRed);
  EXPECT_EQ(At(out, 4, 5), kBlack);
  EXPECT_EQ(At(out, 15, 10), kBlack);
  EXPECT_EQ(At(out, 10, 15), kBlack);
}

// Plain quads take a rectangle-fill shortcut; it must cover the pixels the triangles would.
TEST(SoftwareCanvasDrawing, RectangleShortcutCoversWhatTrianglesCover) {
  for (Rect r : {Rect(5, 5, 10, 10), Rect(5.3f, 4.6f, 9.9f, 7.2f), Rect(0.5f, 0.5f, 3, 3), Rect(2.9f, 2.9f, 0.2f, 0.2f)}) {
    SCOPED_TRACE(testing::Message() << r.x << "," << r.y << " " << r.width << "x" << r.height);
    DrawList quad;
    quad.AddQuad(r, Color(1, 0, 0, 0.5f));
    const DrawVertex v[4] = {{{r.xMin(), r.yMin()}, Color(1, 0, 0, 0.5f), {}},
                             {{r.xMax(), r.yMin()}, Color(1, 0, 0, 0.5f), {}},
                             {{r.xMax(), r.yMax()}, Color(1, 0, 0, 0.5f), {}},
                             {{r.xMin(), r.yMax()}, Color(1, 0, 0, 0.5f), {}}};
    const uint32_t otherOrder[6] = {0, 1, 3, 1, 2, 3};
    DrawList triangles;
    triangles.AddTriangles(v, otherOrder);
    Image a, b;
    ASSERT_TRUE(RenderToImage(quad, 20, 20, a));
    ASSERT_TRUE(RenderToImage(triangles, 20, 20, b));
    int differing = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        if (!Near(At(a, x, y), At(b, x, y))) ++differing;
    EXPECT_EQ(differing, 0);
  }
}

TEST(SoftwareCanvasDrawing, ClearColourAndAlphaBlending) {
  DrawList list;
  list.clearColor = Color::blue();
  list.AddQuad(Rect(0, 0, 10, 10), Color(1, 1, 1, 0.5f));
  Image out;
  ASSERT_TRUE(RenderToImage(list, 10, 20, out));
  EXPECT_EQ(At(out, 5, 15), kBlue);
  const Pixel mixed = At(out, 5, 5);
  EXPECT_NEAR(mixed.r, 128, 2);
  EXPECT_NEAR(mixed.b, 255, 1);
}

TEST(SoftwareCanvasDrawing, ClipRectangleLimitsWhatFollows) {
  DrawList list;
  list.PushClip(Rect(0, 0, 10, 20));
  list.AddQuad(Rect(0, 0, 20, 20), Color::green());
  list.PopClip();
  list.AddQuad(Rect(0, 18, 20, 2), Color::red());  // after the clip ends
  Image out;
  ASSERT_TRUE(RenderToImage(list, 20, 20, out));
  EXPECT_EQ(At(out, 9, 5), kGreen);
  EXPECT_EQ(At(out, 10, 5), kBlack);
  EXPECT_EQ(At(out, 19, 19), kRed);
}

TEST(SoftwareCanvasDrawing, EmptyClipHidesInsteadOfLettingEverythingThrough) {
  DrawList list;
  list.PushClip(Rect(0, 0, 10, 10));
  list.PushClip(Rect(12, 12, 5, 5));  // no overlap with the outer clip
  list.AddQuad(Rect(0, 0, 20, 20), Color::red());
  Image out;
  ASSERT_TRUE(RenderToImage(list, 20, 20, out));
  EXPECT_EQ(At(out, 5, 5), kBlack);
  EXPECT_EQ(At(out, 14, 14), kBlack);
}

TEST(SoftwareCanvasDrawing, TexturedQuadSamplesTheImageAndIsTintedByVertexColour) {
  auto image = Checker();
  DrawList list;
  list.AddQuad(Rect(0, 0, 20, 20), Color::white(), image);
  list.AddQuad(Rect(20, 0, 20, 20), Color(1, 1, 1, 1) * Color(0.5f, 0.5f, 0.5f, 1), image);
  Image out;
  ASSERT_TRUE(RenderToImage(list, 40, 20, out));
  EXPECT_EQ(At(out, 3, 3), kRed);
  EXPECT_EQ(At(out, 16, 3), kGreen);
  EXPECT_EQ(At(out, 3, 16), kBlue);
  EXPECT_EQ(At(out, 16, 16), kWhite);
  const Pixel tinted = At(out, 36, 16);
  EXPECT_NEAR(tinted.r, 128, 2);
  EXPECT_NEAR(tinted.g, 128, 2);
}

TEST(SoftwareCanvasDrawing, ListThatDoesNotClearKeepsThePreviousFrame) {
  SoftwareCanvas canvas;
  ASSERT_TRUE(canvas.Resize(20, 20));
  DrawList first;
  first.AddQuad(Rect(0, 0, 10, 20), Color::red());
  ASSERT_TRUE(canvas.Draw(first));
  DrawList second;
  second.clear = false;
  second.AddQuad(Rect(10, 0, 10, 20), Color::blue());
  ASSERT_TRUE(canvas.Draw(second));
  Image out;
  ASSERT_TRUE(canvas.Read(out));
  EXPECT_EQ(At(out, 5, 5), kRed);
  EXPECT_EQ(At(out, 15, 5), kBlue);

  // The one-call form starts from the pixels given to it.
  DrawList third;
  third.clear = false;
  third.AddQuad(Rect(0, 0, 5, 5), Color::green());
  ASSERT_TRUE(RenderToImage(third, 20, 20, out));
  EXPECT_EQ(At(out, 2, 2), kGreen);
  EXPECT_EQ(At(out, 7, 7), kRed);
  EXPECT_EQ(At(out, 15, 5), kBlue);
}

TEST(SoftwareCanvasDrawing, ChangedOrCopiedImagesDrawTheirOwnPixels) {
  SoftwareCanvas canvas;
  ASSERT_TRUE(canvas.Resize(10, 10));
  auto image = std::make_shared<Image>();
  image->width = image->height = 1;
  image->rgba = {255, 0, 0, 255};
  DrawList list;
  list.AddQuad(Rect(0, 0, 10, 10), Color::white(), image);
  Image out;
  ASSERT_TRUE(canvas.Draw(list) && canvas.Read(out));
  EXPECT_EQ(At(out, 5, 5), kRed);

  image->rgba = {0, 0, 255, 255};
  ++image->version;
  ASSERT_TRUE(canvas.Draw(list) && canvas.Read(out));
  EXPECT_EQ(At(out, 5, 5), kBlue);

  auto copy = std::make_shared<Image>(*image);  // same id and version, other pixels
  copy->rgba = {0, 255, 0, 255};
  DrawList other;
  other.AddQuad(Rect(0, 0, 10, 10), Color::white(), copy);
  ASSERT_TRUE(canvas.Draw(other) && canvas.Read(out));
  EXPECT_EQ(At(out, 5, 5), kGreen);
}

TEST(SoftwareCanvasDrawing, MalformedImagesAndSizesAreRefusedWithoutCrashing) {
  LogCapture log;
  auto bad = std::make_shared<Image>();
  bad->width = 100;
  bad->height = 100;
  bad->rgba.resize(16);  // far fewer bytes than claimed
  DrawList list;
  list.AddQuad(Rect(0, 0, 10, 10), Color::white(), bad);
  list.AddQuad(Rect(10, 0, 10, 10), Color::red());
  Image out;
  ASSERT_TRUE(RenderToImage(list, 20, 10, out));
  EXPECT_EQ(At(out, 5, 5), kBlack);
  EXPECT_EQ(At(out, 15, 5), kRed);
  EXPECT_TRUE(log.Contains("skipped an image"));

  EXPECT_FALSE(RenderToImage(list, 0, 10, out));
  EXPECT_FALSE(RenderToImage(list, 100000, 10, out));
}

// A quad whose colour runs from one edge to the opposite one (a background, a card) is filled
// with the colour at each row's (or column's) centre, as the triangles it stands for would be.
TEST(SoftwareCanvasDrawing, GradientsFillEachRowOrColumnWithTheColourAtItsCentre) {
  struct Case {
    Color first, last;
    bool across;  // from the left edge to the right, else from the top to the bottom
  };
  for (const Case c : {Case{Color::red(), Color::blue(), false}, Case{Color(0, 1, 0, 1), Color(0, 1, 0, 0.2f), false},
                       Case{Color::red(), Color::blue(), true}, Case{Color(0, 1, 0, 0.2f), Color(0, 1, 0, 1), true}}) {
    SCOPED_TRACE(c.across ? "across" : "down");
    // Corners clockwise from the top left; the left ones (across) or the top ones (down) first.
    const Color ends[4] = {c.first, c.across ? c.last : c.first, c.last, c.across ? c.first : c.last};
    const DrawVertex v[4] = {{{10, 10}, ends[0], {}}, {{90, 10}, ends[1], {}}, {{90, 90}, ends[2], {}}, {{10, 90}, ends[3], {}}};
    const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    DrawList list;
    list.AddTriangles(v, idx);
    Image out;
    ASSERT_TRUE(RenderToImage(list, 100, 100, out));
    for (int p : {10, 50, 89}) {
      const float t = (static_cast<float>(p) + 0.5f - 10) / 80;
      const Color want = Color::Lerp(c.first, c.last, t);
      // Over black, a colour shows at its own alpha.
      const Pixel expected{static_cast<int>(std::lround(want.r * want.a * 255)), static_cast<int>(std::lround(want.g * want.a * 255)),
                           static_cast<int>(std::lround(want.b * want.a * 255)), 255};
      EXPECT_TRUE(Near(c.across ? At(out, p, 50) : At(out, 50, p), expected)) << p;
    }
    EXPECT_EQ(At(out, 50, 5), kBlack);
    EXPECT_EQ(At(out, 50, 95), kBlack);
    EXPECT_EQ(At(out, 5, 50), kBlack);
    EXPECT_EQ(At(out, 95, 50), kBlack);
  }
}

// A picture stretched and shaded by its corners (a gradient panel growing) is sampled at its
// drawn size and tinted row by row: white turns from the top corners' colour to the bottom ones'.
TEST(SoftwareCanvasDrawing, AStretchedPictureShadedByItsCornersTakesTheirColours) {
  auto picture = std::make_shared<Image>();
  picture->width = picture->height = 8;
  picture->rgba.assign(8 * 8 * 4, 255);
  const Color top = Color::red(), bottom = Color::blue();
  const DrawVertex v[4] = {{{10, 10}, top, {0, 0}}, {{50, 10}, top, {1, 0}}, {{50, 70}, bottom, {1, 1}}, {{10, 70}, bottom, {0, 1}}};
  const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
  DrawList list;
  list.AddTriangles(v, idx, picture);
  Image out;
  ASSERT_TRUE(RenderToImage(list, 80, 80, out));
  EXPECT_TRUE(Near(At(out, 30, 10), kRed));
  EXPECT_TRUE(Near(At(out, 30, 69), kBlue));
  const Pixel middle = At(out, 30, 40);
  EXPECT_NEAR(middle.r, 127, 6);
  EXPECT_NEAR(middle.b, 127, 6);
  EXPECT_EQ(middle.g, 0);
  EXPECT_EQ(At(out, 30, 9), kBlack);
  EXPECT_EQ(At(out, 30, 70), kBlack);
  EXPECT_EQ(At(out, 9, 40), kBlack);
  EXPECT_EQ(At(out, 50, 40), kBlack);
}

// A picture shaded by its corners shows the same pixels wherever it is cut: by a clip, or by the
// target's edge. Only the part in view is sampled, so a cut that slid the picture or its shading
// along would show.
TEST(SoftwareCanvasDrawing, AShadedPictureCutByAClipOrTheEdgeKeepsItsPixelsInPlace) {
  for (const int side : {8, 40}) {  // stretched over 40 x 60, and at its own size
    auto picture = std::make_shared<Image>();
    picture->width = side;
    picture->height = side * 3 / 2;
    for (int y = 0; y < picture->height; ++y)
      for (int x = 0; x < picture->width; ++x)
        picture->rgba.insert(picture->rgba.end(), {static_cast<uint8_t>(255 * x / side), static_cast<uint8_t>(160 * y / side), 90, 255});
    const auto draw = [&](Vector2 at, const Rect* clip) {
      const Color topLeft = Color::white(), topRight = Color(1, 0.5f, 0.5f), bottomLeft = Color(0.5f, 1, 0.5f),
                  bottomRight = Color(0.3f, 0.3f, 1);
      const DrawVertex v[4] = {{at, topLeft, {0, 0}},
                               {at + Vector2(40, 0), topRight, {1, 0}},
                               {at + Vector2(40, 60), bottomRight, {1, 1}},
                               {at + Vector2(0, 60), bottomLeft, {0, 1}}};
      const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
      DrawList list;
      if (clip) list.PushClip(*clip);
      list.AddTriangles(v, idx, picture);
      if (clip) list.PopClip();
      Image out;
      EXPECT_TRUE(RenderToImage(list, 80, 80, out));
      return out;
    };
    const Image whole = draw({10, 10}, nullptr);
    const Rect window(22, 31, 13, 17);
    const Image clipped = draw({10, 10}, &window);
    const Image offEdge = draw({-20, -25}, nullptr);  // 30 left and 35 up of `whole`
    EXPECT_NE(At(whole, 12, 12), At(whole, 45, 65)) << "the shading shows";
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x) {
        const bool inWindow = x >= 22 && x < 35 && y >= 31 && y < 48;
        EXPECT_EQ(At(clipped, x, y), inWindow ? At(whole, x, y) : kBlack) << side << ": clipped at " << x << "," << y;
        if (x + 30 < 80 && y + 35 < 80) {
          EXPECT_EQ(At(offEdge, x, y), At(whole, x + 30, y + 35)) << side << ": off the edge at " << x << "," << y;
        }
      }
  }
}

// A picture at an angle, mirrored or not, is blended from its own pixels by the map from the
// screen to the picture: each pixel well inside shows the picture's colour where its centre
// falls (bilinear), and pixels well outside keep what was there.
TEST(SoftwareCanvasDrawing, TurnedPicturesShowThePictureWhereEachPixelFalls) {
  // Red grows to the right and green downwards, a step of 4 a pixel: 64 x 64.
  auto picture = std::make_shared<Image>();
  picture->width = picture->height = 64;
  picture->rgba.resize(64 * 64 * 4);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      uint8_t* p = &picture->rgba[(static_cast<size_t>(y) * 64 + x) * 4];
      p[0] = static_cast<uint8_t>(x * 4);
      p[1] = static_cast<uint8_t>(y * 4);
      p[2] = 0;
      p[3] = 255;
    }
  struct Case {
    float degrees;
    bool mirrored;
    float side;  // on screen
  };
  for (const Case c : {Case{30, false, 100}, Case{90, false, 64}, Case{200, true, 80}, Case{-45, false, 40}}) {
    SCOPED_TRACE(c.degrees);
    const float turn = c.degrees * 3.14159265f / 180;
    const Vector2 centre(80, 80), across(std::cos(turn) * c.side, std::sin(turn) * c.side),
        down(-std::sin(turn) * c.side, std::cos(turn) * c.side);
    const Vector2 topLeft = centre - across * 0.5f - down * 0.5f;
    const float u0 = c.mirrored ? 1.0f : 0.0f, u1 = 1 - u0;
    const DrawVertex v[4] = {{topLeft, Color::white(), {u0, 0}},
                             {topLeft + across, Color::white(), {u1, 0}},
                             {topLeft + across + down, Color::white(), {u1, 1}},
                             {topLeft + down, Color::white(), {u0, 1}}};
    const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    DrawList list;
    list.AddTriangles(v, idx, picture);
    Image out;
    ASSERT_TRUE(RenderToImage(list, 160, 160, out));
    int inside = 0, wrong = 0, outside = 0, touched = 0;
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 160; ++x) {
        // The pixel centre in the picture's pixels.
        const Vector2 d = Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - topLeft;
        float s = (d.x * across.x + d.y * across.y) / (c.side * c.side) * 64;
        const float t = (d.x * down.x + d.y * down.y) / (c.side * c.side) * 64;
        if (c.mirrored) s = 64 - s;
        const Pixel got = At(out, x, y);
        if (s > 1 && s < 63 && t > 1 && t < 63) {
          ++inside;
          const float red = (s - 0.5f) * 4, green = (t - 0.5f) * 4;
          if (std::fabs(got.r - red) > 3 || std::fabs(got.g - green) > 3 || got.b != 0) ++wrong;
        } else if (s < -1.5f || s > 65.5f || t < -1.5f || t > 65.5f) {
          ++outside;
          if (!(got == kBlack)) ++touched;
        }
      }
    EXPECT_GT(inside, 600);
    EXPECT_EQ(wrong, 0) << "of " << inside << " pixels inside";
    EXPECT_GT(outside, 3000);
    EXPECT_EQ(touched, 0) << "of " << outside << " pixels outside";
  }
}

// A small part repainted frame after frame (an icon moving over a still backdrop) shows what a
// whole paint shows there, as the backdrop's runs change in place, its picture's pixels change,
// and with or without a clear under an opaque picture.
TEST(SoftwareCanvasDrawing, ASmallPartRepaintedFrameAfterFrameShowsWhatAWholePaintShows) {
  auto backdrop = std::make_shared<Image>();
  backdrop->width = backdrop->height = 80;
  backdrop->rgba.resize(80 * 80 * 4);
  const auto shade = [&](int k) {
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 80; ++x) {
        uint8_t* p = &backdrop->rgba[(static_cast<size_t>(y) * 80 + x) * 4];
        p[0] = static_cast<uint8_t>(x * 3 + k);
        p[1] = static_cast<uint8_t>(y * 3);
        p[2] = static_cast<uint8_t>(k * 7);
        p[3] = 255;
      }
    ++backdrop->version;
  };
  shade(0);
  // Runs of their own: a run with another picture (or none) between them.
  auto white = std::make_shared<Image>();
  white->width = white->height = 1;
  white->rgba = {255, 255, 255, 255};
  for (const bool clear : {true, false}) {
    SCOPED_TRACE(clear ? "cleared" : "not cleared");
    SoftwareCanvas kept, whole;
    ASSERT_TRUE(kept.Resize(80, 80) && whole.Resize(80, 80));
    Rect last;
    for (int frame = 0; frame < 14; ++frame) {
      SCOPED_TRACE(frame);
      if (frame == 10) shade(40);
      const Rect icon(20 + static_cast<float>(frame % 4), 30 + static_cast<float>(frame % 3), 12, 12);
      DrawList list;
      list.clear = clear;
      list.clearColor = Color::black();
      list.AddQuad(Rect(0, 0, 80, 80), Color::white(), backdrop);
      list.AddQuad(Rect(15, 25, 30, 30), frame < 6 ? Color(1, 1, 0, 0.5f) : Color(0, 1, 1, 0.5f), white);
      list.AddQuad(icon, Color::red());
      list.AddQuad(Rect(26, 20, 4, 40), Color(0, 0, 1, 0.5f), white);
      ASSERT_EQ(list.commands().size(), 4u);
      const Rect area = frame == 0 ? Rect(0, 0, 80, 80) : Rect::MinMax(std::min(last.xMin(), icon.xMin()), std::min(last.yMin(), icon.yMin()),
                                                                      std::max(last.xMax(), icon.xMax()), std::max(last.yMax(), icon.yMax()));
      last = icon;
      ASSERT_TRUE(kept.Draw(list, &area));
      ASSERT_TRUE(whole.Draw(list));
      Image a, b;
      ASSERT_TRUE(kept.Read(a) && whole.Read(b));
      int differ = 0;
      for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y)
        for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x)
          if (!(At(a, x, y) == At(b, x, y))) ++differ;
      EXPECT_EQ(differ, 0);
    }
  }
}

// Pictures on a quad that is no parallelogram are drawn by SDL from textures; those not drawn
// lately go once the textures pass their budget.
// A picture seen in perspective, a corner a fraction of a pixel off a parallelogram, is still
// blended from its own pixels, with no texture made for SDL's filler; a kite is left to SDL.
TEST(SoftwareCanvasDrawing, APictureNearlyAParallelogramIsDrawnInMemory) {
  auto picture = std::make_shared<Image>();
  picture->width = picture->height = 16;
  picture->rgba.assign(16 * 16 * 4, 255);
  for (const float off : {0.4f, 6.0f}) {
    SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.Resize(64, 64));
    const DrawVertex v[4] = {{{10, 12}, Color::white(), {0, 0}}, {{50, 10}, Color::white(), {1, 0}},
                             {{52, 50 + off}, Color::white(), {1, 1}}, {{12, 52}, Color::white(), {0, 1}}};
    const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    DrawList list;
    list.AddTriangles(v, idx, picture);
    ASSERT_TRUE(canvas.Draw(list));
    EXPECT_EQ(canvas.cachedTextures(), off < 1 ? 0 : 1) << off;
    Image out;
    ASSERT_TRUE(canvas.Read(out));
    EXPECT_EQ(At(out, 31, 31), kWhite) << off;
    EXPECT_EQ(At(out, 5, 5), kBlack) << off;
  }
}

TEST(SoftwareCanvasDrawing, TexturesKeepToTheirBudget) {
  SoftwareCanvas canvas;
  ASSERT_TRUE(canvas.Resize(64, 64));
  constexpr int kSide = 1024;  // four megabytes a texture
  const int count = static_cast<int>(DrawListPainter::kTextureBudgetBytes / (size_t{kSide} * kSide * 4)) + 3;
  std::vector<std::shared_ptr<Image>> pictures;
  for (int i = 0; i < count; ++i) {
    auto image = std::make_shared<Image>();
    image->width = image->height = kSide;
    image->rgba.assign(size_t{kSide} * kSide * 4, 255);
    pictures.push_back(image);
    // A kite: the picture turned by 45 degrees and pulled in on one side.
    const DrawVertex v[4] = {{{32, 2}, Color::white(), {0, 0}}, {{62, 32}, Color::white(), {1, 0}},
                             {{32, 62}, Color::white(), {1, 1}}, {{8, 32}, Color::white(), {0, 1}}};
    const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    DrawList list;
    list.AddTriangles(v, idx, image);
    ASSERT_TRUE(canvas.Draw(list));
  }
  EXPECT_GE(canvas.cachedTextures(), 1);
  EXPECT_LT(canvas.cachedTextures(), count) << "the oldest went";
  Image out;
  ASSERT_TRUE(canvas.Read(out));
  EXPECT_EQ(At(out, 32, 32), kWhite) << "the last one drawn";
}

TEST(PngWriting, WritesAPictureThatReadsBack) {
  DrawList list;
  list.AddQuad(Rect(0, 0, 4, 3), Color::green());
  Image out;
  ASSERT_TRUE(RenderToImage(list, 8, 6, out));
  const auto path = std::filesystem::temp_directory_path() / "quor-png-test.png";
  ASSERT_TRUE(WritePng(out, path));
  int w = 0, h = 0, n = 0;
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(w, 8);
  EXPECT_EQ(h, 6);
  EXPECT_EQ(data[1], 255);                   // green at the top-left
  EXPECT_EQ(data[(5 * 8 + 7) * 4 + 1], 0);  // black at the bottom-right
  stbi_image_free(data);
  std::filesystem::remove(path);

  LogCapture log;
  EXPECT_FALSE(WritePng(Image{}, path));
  EXPECT_FALSE(WritePng(out, "/nonexistent-folder/x.png"));
  EXPECT_TRUE(log.Contains("cannot write"));
}

}  // namespace
}  // namespace engine
