// A landing resolved through the rules core must take at most 20 us, a computer decision at most
// 50 us, and a match of computer seats played to its end through the rules core at most 100 ms.
#include <benchmark/benchmark.h>

#include <random>

#include "SubGames/property_trading/board_tables.h"
#include "SubGames/property_trading/core/match.h"
#include "SubGames/property_trading/core/ai.h"
#include "engine/core/log.h"

namespace {

using namespace PropertyTrading;

const PlaceDataStruct& BigTable() {
  static const PlaceDataStruct table = *LoadBoardTable(BoardType::BIGBOARD);
  return table;
}

const PlaceDataStruct& MiniTable() {
  static const PlaceDataStruct table = *LoadBoardTable(BoardType::SMALLBOARD);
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

// A three-seat match on the big board, started and waiting for the local player's first roll.
struct BigBoardMatch {
  BoardModel board;
  QueueView view;
  AI seats;
  Seeded seeded;
  Match m;
  explicit BigBoardMatch(uint32_t seed) : seeded(seed), m(board, view, seats, seeded.Ints(), seeded.Floats()) {
    board.InitializeBoardData(BigTable(), 3);
    m.StartGame(BoardType::BIGBOARD, {"You", "Anna", "Bert"});
    view.Run();
  }
};

// The local player lands on a place of a mid-game board: the rent, tax, card or purchase offer
// is worked out, every step it waits for runs, and the landing ends at the decision panel or the
// action phase. The argument is the place.
void BM_PropertyLanding(benchmark::State& state) {
  engine::Log::SetFilter(engine::LogLevel::Error);
  const int place = static_cast<int>(state.range(0));
  BigBoardMatch started(5);
  BoardModel& board = started.board;
  QueueView& view = started.view;
  Match& m = started.m;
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

// Every seat under the computer rules (the local one in auto-play) plays a seeded match on a
// board to its end. The arguments are the seats and the board.
void BM_PropertyComputerMatch(benchmark::State& state) {
  engine::Log::SetFilter(engine::LogLevel::Error);
  const int players = static_cast<int>(state.range(0));
  const auto type = static_cast<BoardType>(state.range(1));
  uint32_t seed = 1;
  long turns = 0;
  for (auto _ : state) {
    BoardModel board;
    QueueView view;
    AI seats;
    Seeded seeded(seed++);
    Match m(board, view, seats, seeded.Ints(), seeded.Floats());
    board.InitializeBoardData(type == BoardType::BIGBOARD ? BigTable() : MiniTable(), players);
    std::vector<std::string> names = {"You", "Anna", "Bert"};
    names.resize(players);
    m.StartGame(type, names);
    m.AutoPanel(true);
    view.Run();
    if (!m.IsOver()) state.SkipWithError("a match did not end");
    turns += m.TurnsStarted();
    benchmark::DoNotOptimize(m.Result());
  }
  state.counters["turns_per_match"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PropertyComputerMatch)
    ->Args({3, static_cast<int>(BoardType::BIGBOARD)})
    ->Args({3, static_cast<int>(BoardType::SMALLBOARD)})
    ->Args({2, static_cast<int>(BoardType::BIGBOARD)})
    ->Unit(benchmark::kMillisecond);

// One answer of the computer rules on a mid-game board: seat 1 holds two groups (one of them
// mortgaged in part), two services and hotels. The argument picks the decision.
enum Decision { kBuyCity, kBuyService, kUpgradeService, kTradeAnswer, kBuildPlan, kReclaimPlan, kActionPhaseStep };

void BM_PropertyComputerDecision(benchmark::State& state) {
  engine::Log::SetFilter(engine::LogLevel::Error);
  BigBoardMatch started(3);
  BoardModel& board = started.board;
  QueueView& view = started.view;
  AI& seats = started.seats;
  Match& m = started.m;
  for (int p : {4, 5, 6, 9, 10, 8, 11}) board.ChangeOwner(p, 1);
  board.ChangeOwner(13, 2);
  board.ChangeLevel(4, 1);
  board.ChangeMortgageStatus(10, true);
  board.ChangeMortgageStatus(11, true);
  m.PlayerScripts[1].CurrentMoney = 900;
  const std::vector<int> traded = {13, 9, 8};
  const auto decision = static_cast<Decision>(state.range(0));
  for (auto _ : state) {
    switch (decision) {
      case kBuyCity: benchmark::DoNotOptimize(seats.PayForBuyingCity(m, 1, 14)); break;
      case kBuyService: benchmark::DoNotOptimize(seats.PayForBuyingService(m, 1, 20)); break;
      case kUpgradeService: benchmark::DoNotOptimize(seats.PayForUpgradingService(m, 1, 8)); break;
      case kTradeAnswer: benchmark::DoNotOptimize(seats.TradeRequest(m, 1, 0, 300, 0, traded)); break;
      case kBuildPlan: benchmark::DoNotOptimize(AI::BuildPlan(m, 1, AI::MoneyForAction(m, 1))); break;
      case kReclaimPlan: benchmark::DoNotOptimize(AI::ReclaimPlan(m, 1, AI::MoneyForAction(m, 1), false)); break;
      case kActionPhaseStep:
        // The build step as the plan runs it, its transfer and hotels handed to the view; undone after.
        state.PauseTiming();
        m.TaskStack.assign(1, [] {});
        state.ResumeTiming();
        AI::PerformAction(m, 1, ActionType::BUILD, false);
        state.PauseTiming();
        view.Run();
        board.ChangeLevel(4, 1);
        board.ChangeLevel(5, 0);
        board.ChangeLevel(6, 0);
        m.PlayerScripts[1].CurrentMoney = 900;
        state.ResumeTiming();
        break;
    }
  }
}
BENCHMARK(BM_PropertyComputerDecision)->DenseRange(kBuyCity, kActionPhaseStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
