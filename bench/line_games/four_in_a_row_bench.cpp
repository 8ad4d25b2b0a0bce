// The computer's depth-4 search must take at most 5 ms per move.
#include <benchmark/benchmark.h>

#include "SubGames/line_games/four_in_a_row/core/c4_utility.h"

namespace {

using namespace Connect4;

// The empty board (the widest tree) and a mid-game position.
void BM_FourInARowSearch(benchmark::State& state) {
  C4Board b = C4Board::Empty(6, 7, 100000);
  if (state.range(0) == 1)
    for (int c : {3, 2, 3, 3, 4, 5, 2, 4}) b.Place(c);
  if (b.IsFinished(4, b.Score(b.player))) state.SkipWithError("the position is decided");
  int iterations = 0;
  for (auto _ : state) {
    iterations = 0;
    benchmark::DoNotOptimize(C4Utility::MaximizePlay(b, 4, 7, iterations, b.player));
  }
  state.counters["positions"] = iterations;
}
BENCHMARK(BM_FourInARowSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
