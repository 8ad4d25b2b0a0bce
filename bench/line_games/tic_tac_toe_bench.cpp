// The computer's searched move must take at most 1 ms.
#include <benchmark/benchmark.h>

#include "SubGames/line_games/tic_tac_toe/core/ttt_utility.h"

namespace {

using namespace TicTacToe;

Grid WithPieces(std::initializer_list<std::array<int, 3>> pieces) {
  Grid g(3, 3);
  for (const auto& p : pieces) g.at(p[0], p[1]) = p[2];
  return g;
}

// The widest searched decisions: one piece of each seat on the middle row's two ends (of all the
// boards a search meets, the one it spends longest on), and two of the person's against one of
// the computer's.
void BM_TicTacToeSearch(benchmark::State& state) {
  Grid g = state.range(0) == 0 ? WithPieces({{1, 0, 0}, {1, 2, 1}}) : WithPieces({{0, 0, 0}, {2, 2, 0}, {1, 1, 1}});
  for (auto _ : state) benchmark::DoNotOptimize(TTTSearch::Run(g, 1, 5, 3));
}
BENCHMARK(BM_TicTacToeSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
