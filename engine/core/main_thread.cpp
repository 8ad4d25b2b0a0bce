/*
 * Queues closures from other threads under a mutex and runs them later in one drain. Two vectors
 * are swapped, so posting can go on while the drained batch runs.
 */
#include "engine/core/main_thread.h"

#include <memory>
#include <mutex>
#include <vector>

namespace engine {

namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_pending;
std::vector<std::function<void()>> g_running;
std::shared_ptr<const std::function<void()>> g_wake;
}  // namespace

void MainThread::Post(std::function<void()> work) {
  std::shared_ptr<const std::function<void()>> wake;
  {
    std::lock_guard lock(g_mutex);
    g_pending.push_back(std::move(work));
    // Copied under the lock, so the hook stays alive for the call below even if SetWakeHook
    // replaces it meanwhile.
    wake = g_wake;
  }
  if (wake) (*wake)();
}

void MainThread::SetWakeHook(std::function<void()> wake) {
  std::lock_guard lock(g_mutex);
  g_wake = wake ? std::make_shared<const std::function<void()>>(std::move(wake)) : nullptr;
}

int MainThread::Drain() {
  {
    std::lock_guard lock(g_mutex);
    if (g_pending.empty()) return 0;
    g_running.swap(g_pending);
  }
  int n = 0;
  for (auto& work : g_running) {
    work();
    ++n;
  }
  g_running.clear();
  return n;
}

void MainThread::Discard() {
  std::lock_guard lock(g_mutex);
  g_pending.clear();
}

}  // namespace engine
