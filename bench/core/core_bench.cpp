// Frame-loop overhead, routine resumption, event raising and allocations of an idle frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

// The counting allocator pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include "engine/core/engine.h"

namespace {

// Replacing the global operator new makes this count cover the whole program, setup and benchmark
// library included. A reading means something only as the difference between two, as
// BM_IdleFrameAllocations takes it. Relaxed order is enough because no other data is published
// through the counter.
std::atomic<long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like exhausted memory here, so a request for zero
  // bytes asks for one.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

struct Idle : Component {
  void Update() override {}
};

struct Waiter : Component {
  // Never finishes, so a started routine stays alive and has something to resume on every later
  // frame.
  Routine Loop() {
    while (true) co_await NextFrame();
  }
};

constexpr float kFrame = 1.0f / 60.0f;

void BM_FrameWith10kIdleComponents(benchmark::State& state) {
  Runtime runtime(Runtime::Options{.simulatedClock = true});
  for (int i = 0; i < 10000; ++i) GameObject::Create("Idle").AddComponent<Idle>();
  // One untimed frame goes first, which keeps any first-frame work for the new components out of
  // the measurement.
  runtime.Frame(kFrame);
  for (auto _ : state) runtime.Frame(kFrame);
}
BENCHMARK(BM_FrameWith10kIdleComponents)->Unit(benchmark::kMicrosecond);

void BM_Resume10kRoutinesEachFrame(benchmark::State& state) {
  Runtime runtime(Runtime::Options{.simulatedClock = true});
  auto& holder = GameObject::Create("Holder");
  for (int i = 0; i < 10000; ++i) {
    auto& w = holder.AddComponent<Waiter>();
    w.StartRoutine(w.Loop());
  }
  runtime.Frame(kFrame);
  for (auto _ : state) runtime.Frame(kFrame);
  state.counters["routines"] = static_cast<double>(runtime.routines().count());
}
BENCHMARK(BM_Resume10kRoutinesEachFrame)->Unit(benchmark::kMicrosecond);

void BM_RaiseEventWith100Handlers(benchmark::State& state) {
  Event<int> event;
  int sum = 0;
  // The handlers hold sum by reference, so it must stay alive while the event is raised. One
  // Raise(1) adds 100 to it.
  for (int i = 0; i < 100; ++i) event.Subscribe([&sum](int v) { sum += v; });
  for (auto _ : state) {
    event.Raise(1);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_RaiseEventWith100Handlers)->Unit(benchmark::kNanosecond);

// An idle scene in its steady state must not allocate: fails the run if it does.
void BM_IdleFrameAllocations(benchmark::State& state) {
  Runtime runtime(Runtime::Options{.simulatedClock = true});
  auto& root = GameObject::Create("Root");
  for (int i = 0; i < 1000; ++i) GameObject::Create("Idle", &root.transform()).AddComponent<Idle>();
  auto& w = root.AddComponent<Waiter>();
  w.StartRoutine(w.Loop());
  // Ten frames run before the baseline is read, so one-off allocations from start-up and from the
  // routine's first resumptions are not charged to the steady state.
  for (int i = 0; i < 10; ++i) runtime.Frame(kFrame);
  long before = g_allocations.load();
  long frames = 0;
  for (auto _ : state) {
    runtime.Frame(kFrame);
    ++frames;
  }
  long allocations = g_allocations.load() - before;
  state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
  // The total is tested, not the average: 5 allocations over 1000 frames show as 0.005 per frame
  // and still fail the run.
  if (allocations != 0) state.SkipWithError("an idle frame allocated");
}
BENCHMARK(BM_IdleFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
