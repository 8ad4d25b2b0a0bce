#include <csignal>
#include <thread>

#include "app/app.h"
#include "engine/core/engine.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int main() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  engine::Runtime runtime;
  QuorApp::Boot();
  engine::Log::Info("Quor Games running (stop with Ctrl+C)");

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!g_stop && !runtime.quitRequested()) {
    auto frameStart = Clock::now();
    runtime.Frame(std::chrono::duration<float>(frameStart - last).count());
    last = frameStart;
    int rate = engine::Time::targetFrameRate;
    if (rate > 0) std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / rate));
  }
  if (!runtime.quitRequested()) runtime.Quit();
  return 0;
}
