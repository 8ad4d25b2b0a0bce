// One physics step of the carrom table while the break's nineteen men and the striker move, and
// the computer's choice of a shot.

#include <benchmark/benchmark.h>

#include "SubGames/carrom/carrom_table.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"

namespace {

using namespace CARROM;

void Rack(const TableObjects& t, const TableGeometry& g) {
  const auto spots = StartLayout(g.pawnDiameter);
  for (int id = 0; id < PAWN_COUNT; ++id) {
    t.Body(id).Teleport(spots[id].position);
    t.Body(id).SetVelocity({0, 0});
  }
  auto& striker = t.StrikerBody();
  striker.Teleport({0.05f, -g.baselineY});
  striker.SetBodyType(engine::RigidbodyType2D::Dynamic);
  striker.AddForce(Vector2{0.02f, 1}.normalized() * static_cast<float>(g.maxForce));
}

void BM_TableStepDuringABreak(benchmark::State& state) {
  engine::testing::Harness h;
  engine::Physics2D::Reset();
  const auto g = TableGeometry::Load();
  const auto t = BuildTable(g);
  h.RunFrames(1);
  constexpr int kStepsPerBreak = 100;  // 2 s of play: the pack is still moving
  int step = 0;
  Rack(t, g);
  for (auto _ : state) {
    engine::Physics2D::Step(engine::Time::fixedDeltaTime);
    if (++step == kStepsPerBreak) {
      state.PauseTiming();
      Rack(t, g);
      step = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_TableStepDuringABreak)->Unit(benchmark::kMicrosecond);

// The computer's shot on a scattered mid-game table (its log lines muted on the console).
void BM_ComputerShotChoice(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  const auto g = TableGeometry::Load();
  CarromRules rules;
  rules.InitializeBoard(CarromGameType::VS_AI, g.Metrics());
  rules.TakeTurn();
  engine::Random::Seed(11);
  for (int id = 0; id < PAWN_COUNT; ++id)
    rules.SetPawnPosition(id, {engine::Random::Range(-4.5f, 4.5f), engine::Random::Range(-3.0f, 4.5f)});
  CarromBot bot(1, g.baselineY, g.ForBot());
  for (auto _ : state) benchmark::DoNotOptimize(bot.GetShot(rules));
  engine::Log::SetQuiet(false);
}
BENCHMARK(BM_ComputerShotChoice)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
