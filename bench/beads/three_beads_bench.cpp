// Three beads' computer must choose its move in at most 50 us.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "SubGames/beads/three_beads/core/three_beads_board.h"

namespace {

using namespace ThreeBeads;

void BM_ThreeBeadsComputerMove(benchmark::State& state) {
  auto rng = std::make_shared<std::mt19937>(5);
  ComputerTurn ai([rng](int min, int max) { return std::uniform_int_distribution<int>(min, max - 1)(*rng); });
  // A middle position with a Player line to guard and no win at hand.
  const Board b = Board::WithBeadsOn({0, 8, 3, 4, 1, 2});
  for (auto _ : state) benchmark::DoNotOptimize(ai.Choose(b));
}
BENCHMARK(BM_ThreeBeadsComputerMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
