// The bot's move must take at most 50 us, laying out a chain of 28 tiles at most 1 ms, and a
// bot-against-bot match to 50 through the rules alone at most 20 ms.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <random>

#include "SubGames/domino/core/domino_match.h"
#include "SubGames/domino/core/tests/domino_test_util.h"

namespace {

using namespace Domino;

using domino_test::Seeded;

// The bot's whole decision on a board of several tiles: open values, playable tiles, order, end.
void BM_DominoBotMove(benchmark::State& state) {
  Round r(Seeded(5));
  r.Deal();
  for (int i = 0; i < 6 && !r.Over(); ++i) r.Move();
  const Tiles hand = View(r.hands[r.ClientPlayerTurn ? 0 : 1]);
  const Tiles board(r.chain.Dices.begin(), r.chain.Dices.end());
  for (auto _ : state) {
    auto playable = AI::DraggableDiceIndexesFromPlayer(hand, AI::AvailableDicePointsToConnect(board));
    AI::SortForBot(hand, playable);
    bool head = !playable.empty() && AI::BotLaysAtHead(*hand[playable.front()], r.chain.Head(), r.chain.Count());
    benchmark::DoNotOptimize(head);
    benchmark::DoNotOptimize(playable.data());
  }
}
BENCHMARK(BM_DominoBotMove)->Unit(benchmark::kMicrosecond);

// All 28 tiles laid one after another, each joining the tail's free value.
void BM_DominoChainOf28(benchmark::State& state) {
  const std::vector<DicePattern> order = domino_test::FullChainOrder();
  for (auto _ : state) {
    ChainLayout chain;
    std::array<DiceData, kTileCount> tiles{};
    for (int i = 0; i < kTileCount; ++i) {
      tiles[i].uPoints = order[i].u;
      tiles[i].lPoints = order[i].l;
      benchmark::DoNotOptimize(chain.AddDice(tiles[i], false));
    }
  }
}
BENCHMARK(BM_DominoChainOf28)->Unit(benchmark::kMicrosecond);

void BM_DominoBotMatchToFifty(benchmark::State& state) {
  uint32_t seed = 1;
  int64_t rounds = 0;
  for (auto _ : state) {
    MatchScore score;
    rounds += PlayMatch(Seeded(seed++), score);
    benchmark::DoNotOptimize(score.LocalPlayerSocre);
  }
  state.counters["rounds_per_match"] = benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DominoBotMatchToFifty)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
