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

// Plays the seeded computer-against-computer game on the largest grid, decision by decision as
// PlayComputerTurn does, up to decision `index`; returns whether that decision searches for boxes
// to take.
bool PlayToDecision(BLMatch& m, int index) {
  int made = 0;
  while (!m.IsOver()) {
    const BLPlayerType mover = m.players.CurrentTurn;
    bool search = true;
    while (!m.IsOver() && m.players.CurrentTurn == mover) {
      if (made++ == index) return search;
      const BLAI::Plan plan = m.ai.MakeDecision(search);
      if (plan == BLAI::Plan::Capture) {
        for (const auto& [box, dir] : m.ai.CaptureLines()) m.DrawLine(box, dir);
        search = !m.ai.List(BLPhase::ThreeBooked).empty();
        continue;
      }
      if (plan == BLAI::Plan::Move) m.DrawLine(m.ai.TurnData.Box, m.ai.TurnData.direction);
      break;
    }
  }
  return true;
}

// The slowest decision of real games: of every decision in 400 seeded games on the largest grid,
// the one that took longest (game 367's 45th, just as the safe sides run out and every chain is
// weighed).
void BM_DotsAndBoxesComputerChoice(benchmark::State& state) {
  BLMatch m(7, 6, Seeded(367));
  const bool search = PlayToDecision(m, 44);
  for (auto _ : state) benchmark::DoNotOptimize(m.ai.MakeDecision(search));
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
