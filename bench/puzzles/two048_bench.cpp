// A 2048 move (the slide with its merges, the end test and the choice of the spawn cell) must
// take at most 5 us.
#include <benchmark/benchmark.h>

#include "SubGames/puzzles/2048/core/two048_grid.h"

namespace {

using namespace Two048;

// A busy mid-game grid; each iteration swipes a copy of it one way and picks the spawn cell.
void BM_2048Move(benchmark::State& state) {
  const GridPoints start = {{{1, 1, 2, 3}, {0, 2, 2, 1}, {4, 0, 4, 5}, {1, 3, 3, 0}}};
  int d = 0;
  for (auto _ : state) {
    GridPoints g = start;
    const SwipeOutcome out = SwipeGrid(g, static_cast<Direction>(d++ & 3));
    const auto empty = EmptyCells(g);
    if (!empty.empty()) g[empty.front().row][empty.front().column] = kSpawnTable[d % kSpawnTable.size()];
    benchmark::DoNotOptimize(IsGameOver(g));
    benchmark::DoNotOptimize(out.changed);
  }
}
BENCHMARK(BM_2048Move);

}  // namespace


