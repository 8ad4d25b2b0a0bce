// The rush bot must choose a bead in at most 50 us; a four-bot match played to the clock's end
// through the rules alone at most 20 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "SubGames/ludo/rush/core/rush_match.h"
#include "engine/core/log.h"

namespace {

using namespace Ludo;

RushRing Ring() {
  RushRing ring;
  ring.startPoint = {4, 13, 22, 31};
  for (int p = 0; p < kRushPoints; ++p) ring.isSave[p] = p % 3 == 1;
  return ring;
}

RushMatch::Range Seeded(uint32_t seed) {
  auto rng = std::make_shared<std::mt19937>(seed);
  return [rng](int min, int max) { return std::uniform_int_distribution<int>(min, max - 1)(*rng); };
}

RushMatch FourBots(uint32_t seed) {
  RushMatch m(Ring(), Seeded(seed));
  m.SetUp(RushGameType::Computer, 4);
  m.players[0].AI = true;
  m.StartPlay();
  return m;
}

void BM_RushBotChoice(benchmark::State& state) {
  engine::Log::SetFilter(engine::LogLevel::Error);
  RushMatch m = FourBots(3);
  // A mid-match position: some minutes of play spread the beads over the ring.
  for (int t = 0; t < 80; ++t) {
    const RushRoll r = m.Roll();
    if (!r.forfeit) m.MoveBead(m.AI_Decision(m.CurrentSeat(), r.value), r.value);
    m.PassTurn();
  }
  int d = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(m.AI_Decision(m.CurrentSeat(), d));
    d = d % 6 + 1;
  }
}
BENCHMARK(BM_RushBotChoice)->Unit(benchmark::kMicrosecond);

// Two seconds of clock per turn: a bot's roll and move as the screen plays them.
void BM_RushFourBotMatchToTheClock(benchmark::State& state) {
  engine::Log::SetFilter(engine::LogLevel::Error);
  uint32_t seed = 1;
  int turns = 0;
  for (auto _ : state) {
    RushMatch m = FourBots(seed++);
    turns = RushAutoPlay(m, 2.0f);
    benchmark::DoNotOptimize(m.PlayerScoreList);
  }
  state.counters["turns"] = turns;
}
BENCHMARK(BM_RushFourBotMatchToTheClock)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
