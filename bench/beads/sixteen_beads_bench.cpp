// The computer's move must take at most 5 ms; a game of computer against computer through the
// rules core alone at most 200 ms.
#include <benchmark/benchmark.h>

#include "SubGames/beads/sixteen_beads/ai/tests/self_play_util.h"

namespace {

using namespace sixteen_test;

// The position after 40 turns of a seeded game: both sides spread over the square.
Board MidGame(uint32_t seed) {
  Decision::Seed(seed);
  Board at{};
  PlayGame(40, [&](const std::vector<uint8_t>&, int) { at = Database::board; });
  return at;
}

void BM_SixteenBeadsComputerMove(benchmark::State& state) {
  const Board start = MidGame(3);
  const Memory memory;
  for (auto _ : state) {
    Database::board = start;
    Database::isTopPlayerTurn = true;
    Database::lastMove = memory.lastMove;
    benchmark::DoNotOptimize(AI16Darus::ChooseMove());
  }
  Database::board = start;
  state.counters["topBeads"] = MathAI::CountBeads(Data::Top);
  state.counters["bottomBeads"] = MathAI::CountBeads(Data::Bottom);
}
BENCHMARK(BM_SixteenBeadsComputerMove)->Unit(benchmark::kMicrosecond);

void BM_SixteenBeadsOpeningMove(benchmark::State& state) {
  for (auto _ : state) {
    AI16Darus::StartAI(nullptr, DifficultyLevel::HARD);
    Activity::PlayerMove(27, 22);
    benchmark::DoNotOptimize(AI16Darus::ChooseMove());
  }
}
BENCHMARK(BM_SixteenBeadsOpeningMove)->Unit(benchmark::kMicrosecond);

// Whole games; two careful computers can shuffle for ever, so a game stops after 600 turns.
void BM_SixteenBeadsComputerGame(benchmark::State& state) {
  uint32_t seed = 1;
  int64_t turns = 0, ended = 0, games = 0;
  for (auto _ : state) {
    Decision::Seed(seed++);
    const GameResult r = PlayGame(600, [](const std::vector<uint8_t>&, int) {});
    turns += r.turns;
    ended += r.finished;
    ++games;
  }
  state.counters["turnsPerGame"] = static_cast<double>(turns) / static_cast<double>(games);
  state.counters["endedShare"] = static_cast<double>(ended) / static_cast<double>(games);
}
BENCHMARK(BM_SixteenBeadsComputerGame)->Unit(benchmark::kMillisecond);

// Only the games that end with a side losing all its beads or its moves, played to that end.
void BM_SixteenBeadsComputerGameToItsEnd(benchmark::State& state) {
  static const std::vector<uint32_t> seeds = [] {
    std::vector<uint32_t> out;
    for (uint32_t seed = 1; out.size() < 8 && seed < 200; ++seed) {
      Decision::Seed(seed);
      if (PlayGame(3000, [](const std::vector<uint8_t>&, int) {}).finished) out.push_back(seed);
    }
    return out;
  }();
  size_t next = 0;
  int64_t turns = 0, games = 0;
  for (auto _ : state) {
    Decision::Seed(seeds[next++ % seeds.size()]);
    turns += PlayGame(3000, [](const std::vector<uint8_t>&, int) {}).turns;
    ++games;
  }
  state.counters["turnsPerGame"] = static_cast<double>(turns) / static_cast<double>(games);
}
BENCHMARK(BM_SixteenBeadsComputerGameToItsEnd)->Unit(benchmark::kMillisecond);

}  // namespace


