/*
 * Plays one list of scene changes through two identical scenes and compares the pictures after
 * each step. In the first pass the canvases keep their drawing from step to step; in the second
 * they forget it before each draw, so those pictures serve as the reference. Once both passes are
 * done, each kept picture is checked against its reference and against the kept picture before it,
 * to see that the changed pixels lie within the area the canvases reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/software_canvas.h"
#include "engine/render/frame_diff.h"
#include "engine/ui/tests/ui_fixture.h"

namespace engine::test {
namespace {

using testing::Harness;

// A screen with something of every kind a canvas keeps: plain and rounded pictures, a text, a
// masked list partly outside its viewport, a faded group and a canvas inside the canvas.
struct Scene {
  Canvas* canvas = nullptr;
  Canvas* inner = nullptr;
  UIImage* a = nullptr;
  UIImage* b = nullptr;
  Text* label = nullptr;
  RectTransform* content = nullptr;
  RectMask* mask = nullptr;
  CanvasGroup* group = nullptr;
  // Null until the step that adds a picture sets it; the step after that hands it to Destroy.
  GameObject* added = nullptr;

  Scene() {
    canvas = &AddCanvas();
    Transform& root = canvas->transform();
    AddImage("Bg", root, {0, 0}, {720, 1280}, Color::Hex("#203040"));
    a = &AddImage("A", root, {-200, 300}, {120, 120}, Color::red());
    b = &AddImage("B", root, {100, 300}, {160, 120}, Color::green());
    b->SetSprite(Sprite::RoundedRectangle(20));
    label = &AddRect("Label", root, {0, 120}, {400, 80}).gameObject().AddComponent<Text>();
    label->SetText("Hello");
    label->fontSize = 40;
    RectTransform& view = AddRect("View", root, {0, -250}, {400, 200});
    mask = &view.gameObject().AddComponent<RectMask>();
    // The content is 600 tall in a view of 200, which shows heights -100 to 100 about its centre.
    // At the start the items at 50 and -50 show whole; scrolled by 150, the item at -150 comes to
    // 0 and the view's edges cut its two neighbours in half.
    content = &AddRect("Content", view, {0, 0}, {400, 600});
    for (int i = 0; i < 6; ++i)
      AddImage("Item" + std::to_string(i), *content, {0, 250.0f - 100.0f * i}, {360, 80},
               Color(0.2f * i, 0.5f, 1 - 0.15f * i, 1));
    RectTransform& faded = AddRect("Faded", root, {-200, -500}, {200, 100});
    group = &faded.gameObject().AddComponent<CanvasGroup>();
    AddImage("InGroup", faded, {0, 0}, {200, 100}, Color::Hex("#E0C040"));
    RectTransform& innerRect = AddRect("Inner", root, {200, -500}, {200, 200});
    inner = &innerRect.gameObject().AddComponent<Canvas>();
    AddImage("InInner", innerRect, {0, 0}, {150, 150}, Color::Hex("#8040C0"));
  }
};

// The scene comes in as an argument, so one list of changes serves the separate scenes of both
// passes.
struct Change {
  const char* name;
  std::function<void(Scene&)> apply;
};

// The order matters, for each step works on what the earlier ones left: a picture is hidden before
// it is shown again, and added before it is destroyed.
std::vector<Change> Changes() {
  return {
      {"a picture moves", [](Scene& s) { s.a->rectTransform()->SetAnchoredPosition({-150, 350}); }},
      {"a rounded picture changes colour", [](Scene& s) { s.b->SetColor(Color::blue()); }},
      {"a text changes", [](Scene& s) { s.label->SetText("Hello again, world"); }},
      {"a picture's object is hidden", [](Scene& s) { s.a->gameObject().SetActive(false); }},
      {"and shown again", [](Scene& s) { s.a->gameObject().SetActive(true); }},
      {"a widget is turned off", [](Scene& s) { s.b->SetEnabled(false); }},
      {"and on again", [](Scene& s) { s.b->SetEnabled(true); }},
      {"a picture is added",
       [](Scene& s) { s.added = &AddImage("Added", s.canvas->transform(), {0, 0}, {90, 90}, Color::white()).gameObject(); }},
      {"and destroyed", [](Scene& s) { Destroy(s.added); }},
      {"the list scrolls", [](Scene& s) { s.content->SetAnchoredPosition({0, 150}); }},
      {"and scrolls back past its start", [](Scene& s) { s.content->SetAnchoredPosition({0, -120}); }},
      {"a group fades", [](Scene& s) { s.group->SetAlpha(0.5f); }},
      {"and fades out", [](Scene& s) { s.group->SetAlpha(0); }},
      {"a picture goes in front", [](Scene& s) { s.a->transform().SetSiblingIndex(100); }},
      {"a picture moves into the inner canvas", [](Scene& s) { s.a->transform().SetParent(&s.inner->transform(), false); }},
      {"the inner canvas moves", [](Scene& s) { s.inner->rectTransform()->SetAnchoredPosition({150, -450}); }},
      {"a picture changes", [](Scene& s) { s.b->SetSprite(Sprite::Circle()); }},
      {"the mask is turned off", [](Scene& s) { s.mask->SetEnabled(false); }},
      {"nothing", [](Scene&) {}},
  };
}

// Every canvas's list, back to front, as the frame draws them.
void DrawCanvases(DrawList& out) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : Canvas::all())
    if (c->overlayVisible()) canvases.push_back(c);
  // A stable sort leaves canvases of equal order as Canvas::all() lists them.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* x, Canvas* y) { return x->overlaySortOrder() < y->overlaySortOrder(); });
  out.Clear();
  for (Canvas* c : canvases) c->DrawOverlay(out);
}

// A canvas's kept drawing, brought up change by change, shows what a drawing made afresh shows,
// and the part it reports changed holds every pixel that changed.
TEST(RetainedDrawing, KeptListsDrawWhatAFreshDrawingDrawsAndReportWhereTheyChanged) {
  const std::vector<Change> changes = Changes();
  // First pass: kept from frame to frame; second: every list drawn afresh after each change.
  std::vector<Image> kept, fresh;
  std::vector<FrameChange> reported;
  // Each pass builds its own harness and scene, so the second starts from the untouched scene and
  // not from what the first left.
  for (const bool forget : {false, true}) {
    Harness h;
    Scene scene;
    h.RunFrames(1);
    std::vector<Image>& shots = forget ? fresh : kept;
    for (const Change& change : changes) {
      change.apply(scene);
      h.RunFrames(1);
      // The canvases are all handed this same area, which has to gather what each of them changed.
      FrameChange area = FrameChange::Nothing();
      for (Canvas* c : Canvas::all()) {
        // Forgotten before both Retained and the draw below, so neither can build on the step
        // before.
        if (forget) c->ForgetDrawing();
        c->Retained(&area);
      }
      if (!forget) reported.push_back(area);
      DrawList list;
      DrawCanvases(list);
      Image shot;
      ASSERT_TRUE(RenderToImage(list, 720, 1280, shot));
      shots.push_back(std::move(shot));
    }
  }
  ASSERT_EQ(kept.size(), changes.size());
  ASSERT_EQ(fresh.size(), changes.size());
  for (size_t k = 0; k < changes.size(); ++k) {
    SCOPED_TRACE(changes[k].name);
    EXPECT_EQ(kept[k].rgba, fresh[k].rgba) << "the kept list draws what a fresh one draws";
    // The first step has no picture before it, so it is only compared with the fresh drawing and
    // its reported area goes unchecked.
    if (k == 0) continue;
    const Image& before = kept[k - 1];
    const Image& after = kept[k];
    const FrameChange& area = reported[k];
    int changed = 0, outside = 0;
    for (int y = 0; y < after.height; ++y)
      for (int x = 0; x < after.width; ++x) {
        // Four bytes a pixel, row by row: at width 720, pixel (10, 2) starts at (2 * 720 + 10) * 4
        // = 5800.
        const size_t at = (static_cast<size_t>(y) * after.width + x) * 4;
        if (std::equal(&before.rgba[at], &before.rgba[at] + 4, &after.rgba[at])) continue;
        ++changed;
        const float px = static_cast<float>(x), py = static_cast<float>(y);
        // A pixel covers x to x + 1 and counts as inside when any of it overlaps the area: with
        // xMin at 100.5, pixel 100 is inside and pixel 99 is not. A report of nothing leaves every
        // changed pixel outside.
        const bool inside = area.whole() || (area.kind == FrameChange::Kind::Area && px + 1 > area.area.xMin() &&
                                             px < area.area.xMax() && py + 1 > area.area.yMin() && py < area.area.yMax());
        if (!inside) ++outside;
      }
    EXPECT_EQ(outside, 0) << changed << " pixels changed";
    // Only this step fails on too large a report; the others would pass with the whole screen. The
    // string_view makes == compare the characters, not the addresses.
    if (std::string_view(changes[k].name) == "nothing") {
      EXPECT_TRUE(area.none());
      EXPECT_EQ(changed, 0);
    }
  }
}

}  // namespace
}  // namespace engine::test
