#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/backend/software_canvas.h"

namespace {

using engine::Color;
using engine::DrawList;
using engine::Image;
using engine::Rect;

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// A text texture the size a label's line has, with anti-aliased-looking alpha.
std::shared_ptr<Image> TextLike(int w, int h, int seed) {
  auto image = std::make_shared<Image>();
  image->width = w;
  image->height = h;
  image->rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &image->rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(((x * 7 + y * 13 + seed) % 5) * 60);
    }
  return image;
}

// A screen of widgets: panels and buttons of several sizes, a quarter of them translucent, and
// text lines drawn from a few dozen cached text textures. `dense` makes the widgets big enough
// to cover the screen four times over; otherwise they cover it about one and a half times, over
// a full-screen background.
DrawList Screenful(int quads, int texts, const std::vector<std::shared_ptr<Image>>& textures, bool clip,
                   bool dense = true) {
  DrawList list;
  list.clearColor = Color(0.1f, 0.12f, 0.2f, 1);
  if (!dense) list.AddQuad(Rect(0, 0, kWidth, kHeight), Color(0.9f, 0.9f, 0.95f, 1));
  for (int i = 0; i < quads; ++i) {
    const float w = dense ? 40.0f + static_cast<float>((i * 37) % 160) : 24.0f + static_cast<float>((i * 37) % 100);
    const float h = dense ? 24.0f + static_cast<float>((i * 23) % 80) : 16.0f + static_cast<float>((i * 23) % 50);
    const float x = static_cast<float>((i * 97) % (kWidth - 200));
    const float y = static_cast<float>((i * 61) % (kHeight - 100));
    const float alpha = i % 4 == 0 ? 0.8f : 1.0f;
    if (clip && i % 50 == 0) {
      list.PopClip();
      list.PushClip(Rect(0, y, kWidth, 400));
    }
    list.AddQuad(Rect(x, y, w, h), Color(0.2f + (i % 7) * 0.1f, 0.4f, 0.6f, alpha));
  }
  list.PopClip();
  for (int i = 0; i < texts; ++i) {
    const auto& t = textures[static_cast<size_t>(i) % textures.size()];
    const float x = static_cast<float>((i * 53) % (kWidth - t->width));
    const float y = static_cast<float>((i * 29) % (kHeight - t->height));
    list.AddQuad(Rect(x, y, static_cast<float>(t->width), static_cast<float>(t->height)), Color::white(), t);
  }
  return list;
}

void Render(benchmark::State& state, bool clip, bool dense = true) {
  std::vector<std::shared_ptr<Image>> textures;
  for (int i = 0; i < 40; ++i) textures.push_back(TextLike(60 + (i % 5) * 30, 22, i));
  const DrawList list = Screenful(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), textures, clip, dense);
  engine::SoftwareCanvas canvas;
  if (!canvas.Resize(kWidth, kHeight)) {
    state.SkipWithError("no canvas");
    return;
  }
  canvas.Draw(list);  // uploads the text textures once, as a running app has them cached
  for (auto _ : state) {
    canvas.Draw(list);
    benchmark::ClobberMemory();
  }
  state.counters["quads"] = static_cast<double>(state.range(0) + state.range(1));
}

void BM_SoftwareFrame(benchmark::State& state) { Render(state, false); }
void BM_SoftwareFrameClipped(benchmark::State& state) { Render(state, true); }
void BM_SoftwareFrameTypical(benchmark::State& state) { Render(state, false, false); }

void BM_RenderToImageWithReadBack(benchmark::State& state) {
  std::vector<std::shared_ptr<Image>> textures;
  for (int i = 0; i < 40; ++i) textures.push_back(TextLike(90, 22, i));
  const DrawList list = Screenful(500, 200, textures, false);
  Image out;
  for (auto _ : state) {
    engine::RenderToImage(list, kWidth, kHeight, out);
    benchmark::DoNotOptimize(out.rgba.data());
  }
}

}  // namespace

// 500 widget quads and 200 text lines on a 720 x 1280 frame: the goal is at most 1.5 ms.
BENCHMARK(BM_SoftwareFrameTypical)->Args({500, 200})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareFrame)->Args({500, 200})->Args({500, 0})->Args({0, 500})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareFrameClipped)->Args({500, 200})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderToImageWithReadBack)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
