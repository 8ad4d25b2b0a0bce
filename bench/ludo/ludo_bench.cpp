// The bot's choice must take at most 50 us; a four-bot match through the rules alone at most 5 ms.
#include <benchmark/benchmark.h>

#include <random>

#include "SubGames/ludo/core/ludo_match.h"
#include "engine/core/log.h"

namespace {

using namespace Ludo;

// The generator is shared, so copies of the returned callable continue one sequence instead of
// each replaying it. The upper bound is exclusive: (1, 7) yields 1 to 6.
Match::Range Seeded(uint32_t seed) {
  auto rng = std::make_shared<std::mt19937>(seed);
  return [rng](int min, int max) { return std::uniform_int_distribution<int>(min, max - 1)(*rng); };
}

Match NewMatch(uint32_t seed) {
  Match m(BoardLayout::Classic(), Seeded(seed));
  m.SetGameType(GameType::AI_VS_AI);
  m.SetPlayerLimit(4);
  m.SetPlayerColor(0);
  return m;
}

// A mid-game position: every seat's pawns spread over the ring, a six rolled.
void BM_LudoBotChoice(benchmark::State& state) {
  engine::Log::SetFilter(engine::LogLevel::Error);
  Match m = NewMatch(11);
  // The fixed seed makes these turns lead to the same position on every run. Play stops early if
  // the match ends first.
  for (int t = 0; t < 120 && !m.isGameOver; ++t) AutoPlayTurn(m);
  m.PlayerTurn(6);
  m.DiceRollPass();
  m.Play(6);
  std::vector<int> playable = m.CurrentSeat().playablePawns;
  // With no playable pawn the choice is timed over all of the seat's pawns, so it is not measured
  // on an empty list.
  if (playable.empty()) playable = m.CurrentSeat().pawns;
  for (auto _ : state) benchmark::DoNotOptimize(m.AiPawnSelection(playable));
  state.counters["playable"] = static_cast<double>(playable.size());
}
BENCHMARK(BM_LudoBotChoice)->Unit(benchmark::kMicrosecond);

void BM_LudoFourBotMatch(benchmark::State& state) {
  engine::Log::SetFilter(engine::LogLevel::Error);
  uint32_t seed = 1;
  int64_t turns = 0;
  for (auto _ : state) {
    Match m = NewMatch(seed++);
    while (!m.isGameOver) {
      AutoPlayTurn(m);
      ++turns;
    }
    benchmark::DoNotOptimize(m.winerList.data());
  }
  // Seeds count up from 1, so the matches differ, and the total is divided by the iterations: 1200
  // turns over 4 matches report 300.
  state.counters["turns_per_match"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LudoFourBotMatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
