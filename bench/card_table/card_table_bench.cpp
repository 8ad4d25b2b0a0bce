// The card table's hot paths: a shuffle and deal of 52 cards (at most 10 us), and the saved match
// of a full deal written and read back (at most 1 ms each).
#include <benchmark/benchmark.h>

#include "card_table/card_sounds.h"
#include "card_table/saved_match.h"
#include "card_table/tests/trick_records.h"
#include "engine/core/random.h"

namespace {

using namespace TrickTest;

CardList FullDeck() {
  CardList out;
  for (int s = 0; s < 4; ++s)
    for (int v = 2; v <= 14; ++v) out.push_back(Card(static_cast<CardType>(s), v));
  return out;
}

void BM_ShuffleAndDeal52(benchmark::State& state) {
  engine::Random::Seed(7);
  CardList deck = FullDeck();
  std::vector<CardListRef> hands(4);
  for (auto _ : state) {
    CardTable::Util::Shuffle(deck);
    for (size_t seat = 0; seat < 4; ++seat)
      hands[seat] = std::make_shared<CardList>(deck.begin() + static_cast<long>(seat * 13), deck.begin() + static_cast<long>(seat * 13 + 13));
    benchmark::DoNotOptimize(hands);
  }
}
BENCHMARK(BM_ShuffleAndDeal52);

// The record at the end of a deal's twelfth trick: twelve tricks done, a card left in each hand,
// the calls, and three finished deals.
std::shared_ptr<TrickGameData> FullDeal() {
  engine::Random::Seed(11);
  CardList deck = FullDeck();
  CardTable::Util::Shuffle(deck);
  auto r = std::make_shared<TrickGameData>();
  for (int trick = 0; trick < 12; ++trick) {
    auto t = std::make_shared<RoundData>();
    for (int seat = 0; seat < 4; ++seat) t->playedCards.Add(seat, std::make_shared<CardList>(CardList{deck[static_cast<size_t>(trick * 4 + seat)]}));
    t->winnerPlayerIndex = trick % 4;
    r->previousRoundData.push_back(t);
  }
  for (int seat = 0; seat < 4; ++seat) {
    r->nonPlayedCards.Add(seat, std::make_shared<CardList>(CardList{deck[static_cast<size_t>(48 + seat)]}));
    r->allPlayerCallsInLastGame.Add(seat, 3 + seat % 2);
    r->allPlayerAvatarIndices.Add(seat, seat * 7);
    r->allPlayerAvatarNames.Add(seat, seat == 0 ? "You" : "Bot " + std::to_string(seat));
  }
  r->currentRoundData = std::make_shared<RoundData>();
  for (int d = 0; d < 3; ++d) {
    auto g = std::make_shared<GameData>();
    for (int seat = 0; seat < 4; ++seat) g->scoreOfAllPlayers.Add(seat, 10 * seat - d);
    r->allGameData->push_back(g);
  }
  return r;
}

void BM_SavedMatchWrite(benchmark::State& state) {
  auto record = FullDeal();
  size_t bytes = 0;
  for (auto _ : state) {
    auto out = MORVIK_KIT::WriteSavedMatch(*record);
    bytes = out->size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SavedMatchWrite)->Unit(benchmark::kMicrosecond);

void BM_SavedMatchRead(benchmark::State& state) {
  auto bytes = *MORVIK_KIT::WriteSavedMatch(*FullDeal());
  for (auto _ : state) {
    TrickGameData read;
    bool ok = MORVIK_KIT::ReadSavedMatch(bytes, read);
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_SavedMatchRead)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
