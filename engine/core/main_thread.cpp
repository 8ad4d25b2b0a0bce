#include "engine/core/main_thread.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_pending;
std::vector<std::function<void()>> g_running;
}  // namespace

void MainThread::Post(std::function<void()> work) {
  std::lock_guard lock(g_mutex);
  g_pending.push_back(std::move(work));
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
