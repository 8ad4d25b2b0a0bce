// A lobby-like canvas of 500 widgets at 720 x 1280: a scroll view with a grid of 150 labelled
// buttons (300 widgets) and 200 rounded tiles in rows. In the "scrolling" layout most buttons are
// scrolled out of view; in the "all visible" one every widget is on screen.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/backend/software_canvas.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace engine {
namespace {

// Makes an object with a RectTransform under the parent; the cast relies on the template argument
// given to Create.
RectTransform& Rect_(const std::string& name, Transform& parent, Vector2 size) {
  auto& go = GameObject::Create<RectTransform>(name, &parent);
  auto& rt = static_cast<RectTransform&>(go.transform());
  rt.SetSizeDelta(size);
  return rt;
}

// Owns the runtime that its widgets live in, so a benchmark must keep the scene alive while it
// runs frames. The count covers buttons, labels and tiles (150 x 2 + 200 = 500) and leaves out the
// containers.
struct Scene500 {
  std::unique_ptr<Runtime> runtime;
  int widgets = 0;

  explicit Scene500(bool allVisible) {
    // Screen is reached through static calls, so it is reset before a new runtime is built on it.
    Screen::Reset();
    runtime = std::make_unique<Runtime>(Runtime::Options{.simulatedClock = true});
    Input::Install();
    auto& canvasGo = GameObject::Create<RectTransform>("Canvas");
    canvasGo.AddComponent<Canvas>();
    Transform& root = canvasGo.transform();
    auto rounded = Sprite::RoundedRectangle(16);

    // With the 240-high strip below it, the taller view still fits the screen: 1010 + 240 = 1250
    // of 1280.
    RectTransform& view = Rect_("View", root, {700, allVisible ? 1010.0f : 800.0f});
    view.SetAnchoredPosition({0, allVisible ? 130.0f : 200.0f});
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.horizontal = false;
    RectTransform& content = Rect_("Content", view, {700, 0});
    // Anchors and pivot lie on the top edge, so the content hangs from the view's top and grows
    // downwards as its height is fitted.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    scroll.content = &content;
    auto& grid = content.gameObject().AddComponent<GridLayoutGroup>();
    // Six columns make 25 rows, 25 x 36 + 24 x 4 = 996, which fits the 1010-high view. Three
    // columns make 50 rows, 50 x 90 + 49 x 4 = 4696, far beyond the 800-high one.
    grid.cellSize = allVisible ? Vector2(112, 36) : Vector2(220, 90);
    grid.spacing = {4, 4};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = allVisible ? 6 : 3;
    // The content is created with height 0; the fitter gives it the grid's height, which the
    // scrolling needs.
    content.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 150; ++i) {
      RectTransform& b = Rect_("Button", content, {220, 90});
      auto& img = b.gameObject().AddComponent<UIImage>();
      img.SetSprite(rounded);
      img.SetColor(Color::Hex("#2E8B57"));
      b.gameObject().AddComponent<Button>();
      RectTransform& l = Rect_("Label", b, {0, 0});
      l.Stretch();
      auto& t = l.gameObject().AddComponent<Text>();
      t.SetText("Game " + std::to_string(i));
      t.fontSize = allVisible ? 20 : 30;
      t.alignment = TextAnchor::MiddleCenter;
      widgets += 2;
    }
    RectTransform& strip = Rect_("Strip", root, {700, 240});
    strip.SetAnchoredPosition({0, -510});
    auto& rows = strip.gameObject().AddComponent<GridLayoutGroup>();
    // A 700-wide strip holds 25 cells of 24 with gaps of 4 (696), so 200 tiles make 8 rows, 220
    // high within 240.
    rows.cellSize = {24, 24};
    rows.spacing = {4, 4};
    for (int i = 0; i < 200; ++i) {
      auto& img = Rect_("Tile", strip, {30, 30}).gameObject().AddComponent<UIImage>();
      img.SetSprite(i % 2 ? rounded : Sprite::Circle());
      img.SetColor(Color(0.2f + (i % 5) * 0.15f, 0.4f, 0.8f, 1));
      ++widgets;
    }
    // Two frames run here so that the first work on the new objects falls outside the timed loops.
    runtime->Frame(1 / 60.0f);
    runtime->Frame(1 / 60.0f);
  }
};

// Layout, pointer routing (a pointer moving over the buttons) and building the draw list.
void BM_UiFrame500Widgets(benchmark::State& state) {
  Scene500 scene(state.range(0) == 1);
  DrawList list;
  int frame = 0;
  for (auto _ : state) {
    // The pointer sweeps x from 100 to 590 in steps of 10 and starts over after 50 frames, so the
    // hovered position keeps changing.
    Input::InjectPointerMove({100.0f + (frame % 50) * 10, 300});
    scene.runtime->Frame(1 / 60.0f);
    BuildFrame(list);
    benchmark::DoNotOptimize(list.vertices().data());
    ++frame;
  }
  state.counters["widgets"] = scene.widgets;
  state.counters["triangles"] = static_cast<double>(list.indices().size() / 3);
}
BENCHMARK(BM_UiFrame500Widgets)->ArgName("allVisible")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same frame drawn by the software renderer into a 720 x 1280 image.
void BM_SoftwareRender500Widgets(benchmark::State& state) {
  Scene500 scene(state.range(0) == 1);
  DrawList list;
  SoftwareCanvas canvas;
  canvas.Resize(720, 1280);
  // One build and draw before the loop keeps first-use costs out of the timing.
  BuildFrame(list);
  canvas.Draw(list);
  for (auto _ : state) {
    scene.runtime->Frame(1 / 60.0f);
    BuildFrame(list);
    canvas.Draw(list);
  }
  state.counters["widgets"] = scene.widgets;
}
BENCHMARK(BM_SoftwareRender500Widgets)->ArgName("allVisible")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
