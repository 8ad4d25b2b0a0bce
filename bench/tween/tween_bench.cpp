/*
 * Measures a running tween load on a simulated clock: the setup registers 1,000 tweens that loop
 * without end, one untimed frame starts them, and the timed loop then advances the runtime by a
 * sixtieth of a second per iteration.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"

namespace {

using namespace engine;

// One frame of the tween phase with 1,000 endless tweens running: half moving transforms,
// half driving plain values through callbacks.
void BM_ThousandRunningTweens(benchmark::State& state) {
  Runtime runtime(Runtime::Options{.simulatedClock = true});
  std::vector<GameObject*> objects;
  std::vector<float> values(500);
  for (int i = 0; i < 500; ++i) {
    GameObject& go = GameObject::Create("Tweened");
    tween::LocalMove(go.transform(), {100.0f + i, 50, 0}, 1 + i * 0.001f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    // The callbacks keep this raw pointer, so the vector is sized up front and must not grow.
    float* v = &values[i];
    Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1, 0.5f).SetLoops(-1, LoopType::Restart).SetEase(Ease::OutBack);
  }
  runtime.Frame(1.0f / 60);
  for (auto _ : state) {
    runtime.Frame(1.0f / 60);
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["tweens"] = Tween::ActiveCount();
}
BENCHMARK(BM_ThousandRunningTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
