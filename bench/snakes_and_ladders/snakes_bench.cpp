// The snakes bot must choose its roll in at most 50 us; a four-bot match to its end through the
// rules alone at most 5 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "SubGames/snakes_and_ladders/core/snake_match.h"
#include "engine/core/log.h"

namespace {

using namespace SnakesAndLadders;

// Builds a fixed sixteen-jump layout in which a ladder's end is above its start and a snake's
// below: 4 leads up to 25, 27 down to 7. The sixteen starts all differ, so no entry overwrites
// another, and no end is itself a start.
SnakeBoard Board() {
  SnakeBoard b;
  const int ladders[][2] = {{4, 25}, {8, 31}, {13, 46}, {33, 49}, {42, 63}, {50, 69}, {62, 81}, {74, 92}};
  const int snakes[][2] = {{27, 7}, {40, 3}, {43, 18}, {56, 37}, {66, 45}, {76, 58}, {89, 53}, {99, 41}};
  for (const auto& l : ladders) b.cells[l[0]] = {PointType::Ladder, l[1], {{0, 0}}};
  for (const auto& s : snakes) b.cells[s[0]] = {PointType::Snake, s[1], {{0, 0}}};
  return b;
}

// The upper bound is exclusive while the distribution includes both of its ends, hence max - 1: a
// call with (1, 7) yields 1 to 6, and max must exceed min. The generator is shared so that it
// outlives this function.
SnakeMatch::Range Seeded(uint32_t seed) {
  auto rng = std::make_shared<std::mt19937>(seed);
  return [rng](int min, int max) { return std::uniform_int_distribution<int>(min, max - 1)(*rng); };
}

SnakeMatch FourBots(uint32_t seed) {
  SnakeMatch m(Board(), Seeded(seed));
  for (auto& s : m.PlayerList) s.AI = true;
  m.SetUp(GameType::Online, 4);
  return m;
}

void BM_SnakesBotChoice(benchmark::State& state) {
  engine::Log::SetFilter(engine::LogLevel::Error);
  SnakeMatch m = FourBots(2);
  // Square 40, five ahead of seat 1, is the head of a snake.
  m.PlayerList[1].currentPoint = 35;
  m.PlayerList[0].currentPoint = 60;
  for (auto _ : state) benchmark::DoNotOptimize(m.AI_Decision(1));
}
BENCHMARK(BM_SnakesBotChoice)->Unit(benchmark::kMicrosecond);

void BM_SnakesFourBotMatch(benchmark::State& state) {
  engine::Log::SetFilter(engine::LogLevel::Error);
  // A new seed per iteration varies the matches yet repeats them between runs; the counter shows
  // just the last match's throws.
  uint32_t seed = 1;
  int throws = 0;
  for (auto _ : state) {
    SnakeMatch m = FourBots(seed++);
    throws = SnakeAutoPlay(m);
    benchmark::DoNotOptimize(m._rankList);
  }
  state.counters["throws"] = throws;
}
BENCHMARK(BM_SnakesFourBotMatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
