/*
 * Checks that comparing two draw lists finds the smallest needed repaint: nothing, one area or the
 * whole screen. A Screenful holds the settings of a small scene; a test builds a list, changes a
 * setting, builds again and compares the two. The last test draws the result on software canvases,
 * to show that repainting the found area alone gives the same colours as painting everything.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/render/frame_diff.h"
#include "engine/backend/software_canvas.h"

namespace engine {
namespace {

std::shared_ptr<Image> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  auto image = std::make_shared<Image>();
  image->width = w;
  image->height = h;
  image->rgba.resize(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < image->rgba.size(); i += 4) {
    image->rgba[i] = r;
    image->rgba[i + 1] = g;
    image->rgba[i + 2] = b;
    image->rgba[i + 3] = a;
  }
  return image;
}

// A small screen: a background, a clipped strip, a translucent card, a label-like picture, and a
// diamond that is no rectangle.
struct Screenful {
  // Apart from the background, the default shapes do not overlap: card 10 to 30 across and 10 to
  // 22 down, label 30 to 38 down, strip 40 to 46, diamond 50 to 62. A change to one of them
  // therefore has an area that is easy to work out by hand.
  Color card = Color(0.2f, 0.5f, 0.9f, 0.8f);
  Rect cardRect = Rect(10, 10, 20, 12);
  Rect stripItem = Rect(5, 40, 30, 6);
  float diamondX = 40;
  std::shared_ptr<Image> label = Solid(8, 4, 250, 240, 10, 200);
  Color clearColor = Color(0.1f, 0.1f, 0.2f, 1);

  // Lists built from the same Screenful share the label's Image, so rewriting its pixels also
  // alters what an earlier list refers to.
  DrawList Build() const {
    DrawList list;
    list.clearColor = clearColor;
    list.AddQuad(Rect(0, 0, 64, 64), Color(0.9f, 0.9f, 0.95f, 1));
    // The clip covers rows 38 to 48, so a strip item moved to 45 to 51 shows only down to 48.
    list.PushClip(Rect(0, 38, 64, 10));
    list.AddQuad(stripItem, Color::red());
    list.PopClip();
    list.AddQuad(cardRect, card);
    list.AddQuad(Rect(12, 30, 16, 8), Color::white(), label);
    const DrawVertex v[4] = {{{diamondX, 50}, Color::green(), {}},
                             {{diamondX + 6, 56}, Color::green(), {}},
                             {{diamondX, 62}, Color::green(), {}},
                             {{diamondX - 6, 56}, Color::green(), {}}};
    const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    list.AddTriangles(v, idx);
    return list;
  }
};

// Takes the image versions of `before` at the time of the call, so it cannot notice pixels
// rewritten since that list was built. A test of that must save the versions earlier and call
// CompareFrames itself.
FrameChange Compare(const DrawList& before, const DrawList& after) {
  return CompareFrames(before, ImageVersions(before), after);
}

struct ChangeCase {
  const char* name;
  std::function<void(Screenful&)> change;
  FrameChange::Kind kind;
  Rect within;  // for Area: the change lies inside and covers the changed shape
};

TEST(FrameDiff, FindsWhatChangedOrCallsTheWholeScreenChanged) {
  // An expected area is the union of the old and new visible shapes. The card goes from 10 to 30
  // across to 14 to 34, giving 10 to 34, a width of 24. The strip goes from rows 40 to 46 to rows
  // 45 to 48 after clipping, giving a height of 8.
  const ChangeCase cases[] = {
      {"nothing", [](Screenful&) {}, FrameChange::Kind::None, {}},
      {"a card's colour", [](Screenful& s) { s.card = Color::black(); }, FrameChange::Kind::Area, Rect(10, 10, 20, 12)},
      {"a card moved", [](Screenful& s) { s.cardRect = Rect(14, 10, 20, 12); }, FrameChange::Kind::Area,
       Rect(10, 10, 24, 12)},
      {"the diamond moved", [](Screenful& s) { s.diamondX = 44; }, FrameChange::Kind::Area, Rect(34, 50, 16, 12)},
      {"a clipped item moved partly out of its clip", [](Screenful& s) { s.stripItem = Rect(5, 45, 30, 6); },
       FrameChange::Kind::Area, Rect(5, 40, 30, 8)},
      {"the label's picture", [](Screenful& s) { s.label = Solid(8, 4, 0, 0, 0); }, FrameChange::Kind::Area,
       Rect(12, 30, 16, 8)},
      {"the clear colour", [](Screenful& s) { s.clearColor = Color::black(); }, FrameChange::Kind::Whole, {}},
  };
  for (const auto& c : cases) {
    Screenful s;
    const DrawList before = s.Build();
    c.change(s);
    const FrameChange got = Compare(before, s.Build());
    EXPECT_EQ(got.kind, c.kind) << c.name;
    // Edges are compared only when both sides are an Area; a wrong kind has already been reported
    // above.
    if (c.kind != FrameChange::Kind::Area || got.kind != FrameChange::Kind::Area) continue;
    EXPECT_NEAR(got.area.xMin(), c.within.xMin(), 0.01f) << c.name;
    EXPECT_NEAR(got.area.yMin(), c.within.yMin(), 0.01f) << c.name;
    EXPECT_NEAR(got.area.xMax(), c.within.xMax(), 0.01f) << c.name;
    EXPECT_NEAR(got.area.yMax(), c.within.yMax(), 0.01f) << c.name;
  }
}

TEST(FrameDiff, AddedShapesAndPicturesChangedInPlaceAreSeen) {
  Screenful s;
  DrawList before = s.Build();
  DrawList more = s.Build();
  // The quad covers just 2 x 2 pixels, yet the expected answer is Whole, since the lists no longer
  // have the same runs.
  more.AddQuad(Rect(1, 1, 2, 2), Color::red());
  EXPECT_EQ(Compare(before, more).kind, FrameChange::Kind::Whole) << "an added run";

  // The same picture, its pixels rewritten between the frames.
  const std::vector<uint64_t> drawn = ImageVersions(before);
  // Old and new list point at this one Image, so only the version saved in `drawn` can reveal the
  // change. It has to be saved before the increment.
  s.label->rgba[0] = 1;
  ++s.label->version;
  const FrameChange change = CompareFrames(before, drawn, s.Build());
  ASSERT_EQ(change.kind, FrameChange::Kind::Area);
  EXPECT_NEAR(change.area.xMin(), 12, 0.01f);

  FrameHistory history;
  DrawList frame = s.Build();
  EXPECT_TRUE(history.Advance(frame).whole()) << "the first frame";
  frame = s.Build();
  EXPECT_TRUE(history.Advance(frame).none());
  // Forget returns the history to its starting state, where even an identical frame counts as
  // wholly new.
  history.Forget();
  frame = s.Build();
  EXPECT_TRUE(history.Advance(frame).whole()) << "after Forget";
}

// Repainting only the changed area over the last frame's pixels gives the pixels of a whole repaint.
TEST(FrameDiff, RepaintingTheChangedAreaMatchesAWholeRepaint) {
  // Fractional positions such as 13.5 and 43.3 put edges inside pixels, and translucent colours
  // would show up if the area were blended over old pixels without being restored first.
  const std::function<void(Screenful&)> changes[] = {
      [](Screenful& s) { s.card = Color(0.9f, 0.1f, 0.1f, 0.5f); },
      [](Screenful& s) { s.cardRect = Rect(13.5f, 11.25f, 20, 12); },
      [](Screenful& s) { s.diamondX = 43.3f; },
      [](Screenful& s) { s.stripItem = Rect(7, 44, 30, 6); },
      [](Screenful& s) { s.label = Solid(8, 4, 10, 200, 10, 120); },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    Screenful s;
    const DrawList before = s.Build();
    changes[i](s);
    const DrawList after = s.Build();
    const FrameChange change = Compare(before, after);
    ASSERT_EQ(change.kind, FrameChange::Kind::Area) << i;

    SoftwareCanvas partial, whole;
    ASSERT_TRUE(partial.Resize(64, 64) && whole.Resize(64, 64));
    // `partial` gets the old frame and then just the area, while `whole` gets the new frame at
    // once.
    partial.Draw(before);
    partial.Draw(after, &change.area);
    whole.Draw(after);
    Image a, b;
    ASSERT_TRUE(partial.Read(a) && whole.Read(b));
    int differing = 0;
    // Red, green and blue must match exactly; the alpha byte at p + 3 is left out.
    for (size_t p = 0; p < a.rgba.size(); p += 4)
      for (int k = 0; k < 3; ++k) differing += a.rgba[p + k] != b.rgba[p + k];
    EXPECT_EQ(differing, 0) << "change " << i;
  }
}

}  // namespace
}  // namespace engine
