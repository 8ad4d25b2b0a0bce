// A landing resolved through the rules core must take at most 20 us; a whole match of scripted
// seats played to its end through the rules core at most 50 ms.
#include <benchmark/benchmark.h>

#include <random>

#include "SubGames/property_trading/board_tables.h"
#include "SubGames/property_trading/core/match.h"
#include "SubGames/property_trading/core/scripted_seats.h"
#include "engine/core/log.h"

namespace {

using namespace PropertyTrading;

const PlaceDataStruct& BigTable() {
  static const PlaceDataStruct table = *LoadBoardTable(BoardType::BIGBOARD);
  return table;
}

struct Seeded {
  std::shared_ptr<std::mt19937> rng;
  explicit Seeded(uint32_t seed) : rng(std::make_shared<std::mt19937>(seed)) {}
  Match::Range Ints() const {
    return [r = rng](int min, int max) { return std::uniform_int_distribution<int>(min, max - 1)(*r); };
  }
  Match::FloatRange Floats() const {
    return [r = rng](float min, float max) { return std::uniform_real_distribution<float>(min, max)(*r); };
  }
};

// The local player lands on a place of a mid-game board: the rent, tax, card or purchase offer
// is worked out, every step it waits for runs, and the landing ends at the decision panel or the
// action phase. The argument is the place.
void BM_PropertyLanding(benchmark::State& state) {
  engine::Log::SetFilter(engine::LogLevel::Error);
  const int place = static_cast<int>(state.range(0));
  BoardModel board;
  QueueView view;
  ScriptedSeats seats;
  Seeded seeded(5);
  Match m(board, view, seats, seeded.Ints(), seeded.Floats());
  board.InitializeBoardData(BigTable(), 3);
  m.StartGame(BoardType::BIGBOARD, {"You", "Anna", "Bert"});
  view.Run();
  // Seat 1 holds the cities of groups 0 to 2 (some with hotels), seat 2 the services.
  for (const PlaceData& p : board.PlaceDataCollections) {
    if (p.Type == PlaceType::CITY && p.GroupNumber <= 2) board.ChangeOwner(p.Index, 1);
    if (p.Type == PlaceType::SERVICE) board.ChangeOwner(p.Index, 2);
  }
  board.ChangeLevel(4, 2);
  board.ChangeLevel(9, 1);
  m.UpdateRents(1, -1, nullptr);
  m.UpdateRents(2, -1, nullptr);
  view.Run();
  long steps = 0;
  for (auto _ : state) {
    m.TaskStack.clear();
    m.PlayerScripts[0].CurrentMoney = 750;
    m.PlayerScripts[0].CurrentPositionIndex = place;
    m.CurrentTurnForPlayerNumber = 0;
    m.LastDicePoint = 3;
    m.CheckPlace();
    steps += view.Run();
  }
  state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
// A rent with hotels, a service's rent, a tax, a luck card, an unowned city's offer, the jail.
BENCHMARK(BM_PropertyLanding)->Arg(4)->Arg(8)->Arg(16)->Arg(7)->Arg(21)->Arg(12)->Unit(benchmark::kMicrosecond);

void BM_PropertyScriptedMatch(benchmark::State& state) {
  engine::Log::SetFilter(engine::LogLevel::Error);
  const int players = static_cast<int>(state.range(0));
  uint32_t seed = 1;
  long turns = 0;
  for (auto _ : state) {
    BoardModel board;
    QueueView view;
    ScriptedSeats seats;
    Seeded seeded(seed++);
    Match m(board, view, seats, seeded.Ints(), seeded.Floats());
    board.InitializeBoardData(BigTable(), players);
    std::vector<std::string> names = {"You", "Anna", "Bert"};
    names.resize(players);
    m.StartGame(BoardType::BIGBOARD, names);
    m.AutoPanel(true);
    view.Run();
    turns += m.TurnsStarted();
    benchmark::DoNotOptimize(m.Result());
  }
  state.counters["turns_per_match"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PropertyScriptedMatch)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
