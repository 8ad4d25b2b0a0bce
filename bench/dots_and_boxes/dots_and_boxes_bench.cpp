// The computer's choice must take at most 5 ms on the largest grid; a whole computer-against-
// computer game there, through the rules alone, at most 50 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "SubGames/dots_and_boxes/core/bl_match.h"

namespace {

using namespace BoxLine;

BLAI::Range Seeded(uint32_t seed) {
  auto rng = std::make_shared<std::mt19937>(seed);
  return [rng](int min, int max) { return std::uniform_int_distribution<int>(min, max - 1)(*rng); };
}

// The largest grid late in a game: no safe side is left, so the choice walks every chain.
void BM_DotsAndBoxesComputerChoice(benchmark::State& state) {
  BLMatch m(7, 6, Seeded(7));
  while (!m.IsOver()) {
    m.ai.FindEmptyBox();
    const bool safe = m.ai.TurnData.IsSet() || m.ai.FindOneBookedBoxes();
    if (!safe && m.ai.List(BLPhase::ThreeBooked).empty()) break;
    PlayComputerTurn(m);
  }
  for (auto _ : state) benchmark::DoNotOptimize(m.ai.MakeDecision(true));
  state.counters["two_sided"] = static_cast<double>(m.ai.List(BLPhase::TwoBooked).size());
}
BENCHMARK(BM_DotsAndBoxesComputerChoice)->Unit(benchmark::kMicrosecond);

// The opening choice: every box is empty.
void BM_DotsAndBoxesOpeningChoice(benchmark::State& state) {
  BLMatch m(7, 6, Seeded(8));
  for (auto _ : state) benchmark::DoNotOptimize(m.ai.MakeDecision(true));
}
BENCHMARK(BM_DotsAndBoxesOpeningChoice)->Unit(benchmark::kMicrosecond);

void BM_DotsAndBoxesComputerGame(benchmark::State& state) {
  uint32_t seed = 1;
  for (auto _ : state) {
    BLMatch m(7, 6, Seeded(seed++));
    while (!m.IsOver()) PlayComputerTurn(m);
    benchmark::DoNotOptimize(m.players.PlayerScore);
  }
}
BENCHMARK(BM_DotsAndBoxesComputerGame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
