// Ludo's pictures as its screen meets them when it opens: each theme's board, frame and play-area
// background at the size they are drawn, and the whole set the board screen shows at start
// (board, pawns, dice, emoji, effects), each read and rasterised from cold.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/picture.h"

namespace {

using Shown = std::vector<std::pair<std::string, engine::Vector2>>;  // path, box in pixels

const char* const kThemes[] = {"classic", "wood", "ocean", "night", "candy", "royal"};

Shown ThemePictures(const std::string& code) {
  const std::string base = "Ludo/Themes/" + code;
  Shown shown = {{base + "_board.svg", {690, 690}}, {base + "_background.svg", {720, 1280}}};
  if (code != "ocean" && code != "candy") shown.emplace_back(base + "_frame.svg", engine::Vector2{706, 706});
  return shown;
}

Shown ScreenPictures() {
  Shown shown = ThemePictures("classic");
  shown.emplace_back("Ludo/Art/pawn.svg", engine::Vector2{46, 55});
  for (int n = 0; n <= 6; ++n) shown.emplace_back("Ludo/Art/dice_" + std::to_string(n) + ".svg", engine::Vector2{92, 92});
  for (int n = 0; n < 2; ++n) shown.emplace_back("Ludo/Art/dice_roll_" + std::to_string(n) + ".svg", engine::Vector2{92, 92});
  for (const char* face : {"angry", "cry", "laugh", "wink"}) {
    shown.emplace_back(std::string("Ludo/Art/emoji_") + face + ".svg", engine::Vector2{52, 52});
    shown.emplace_back(std::string("Ludo/Art/emoji_") + face + ".svg", engine::Vector2{80, 80});
  }
  for (const char* fx : {"emoji_bubble", "selection_ring", "move_trail", "reach_burst", "spark", "turn_arrow"})
    shown.emplace_back(std::string("Ludo/Art/") + fx + ".svg", engine::Vector2{64, 64});
  shown.emplace_back("Ludo/Art/soul.svg", engine::Vector2{69, 83});
  shown.emplace_back("avatars/1.svg", engine::Vector2{84, 84});
  return shown;
}

// As the app does: each file read once, then drawn at every size it is shown at.
void RasteriseFromCold(benchmark::State& state, const Shown& shown) {
  std::map<std::string, std::shared_ptr<engine::Sprite>> read;
  for (const auto& [path, box] : shown) {
    auto& sprite = read[path];
    if (!sprite) sprite = engine::ReadPicture(path);
    if (!sprite) {
      state.SkipWithError(("missing picture " + path).c_str());
      return;
    }
    benchmark::DoNotOptimize(sprite->ImageFor(box));
  }
}

void BM_LudoThemeFromCold(benchmark::State& state) {
  engine::Log::SetFilter(engine::LogLevel::Error);
  const std::string code = kThemes[state.range(0)];
  const Shown shown = ThemePictures(code);
  for (auto _ : state) RasteriseFromCold(state, shown);
  state.SetLabel(code);
}
BENCHMARK(BM_LudoThemeFromCold)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_LudoScreenPicturesFromCold(benchmark::State& state) {
  engine::Log::SetFilter(engine::LogLevel::Error);
  const Shown shown = ScreenPictures();
  for (auto _ : state) RasteriseFromCold(state, shown);
  state.counters["pictures"] = static_cast<double>(shown.size());
}
BENCHMARK(BM_LudoScreenPicturesFromCold)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
