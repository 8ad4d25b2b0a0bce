// Generating a tile-puzzle level deep in the difficulty curve must take at most 10 ms.
#include <benchmark/benchmark.h>

#include <random>

#include "SubGames/puzzles/tile_matching/core/level_generator.h"
#include "engine/core/log.h"

namespace {

void BM_TileMatchingGenerateLevel(benchmark::State& state) {
  engine::Log::SetFilter(engine::LogLevel::Error);
  std::mt19937 rng(7);
  auto range = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, std::max(lo, hi))(rng); };
  for (auto _ : state) {
    Stackora::Level level;
    Stackora::Generator::LevelGenerator(level, static_cast<int>(state.range(0)), 20, range);
    benchmark::DoNotOptimize(level.Layers.size());
  }
}
BENCHMARK(BM_TileMatchingGenerateLevel)->Arg(100)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
