#include "engine/net/worker_pool.h"

namespace engine {

WorkerPool::WorkerPool(int threads) {
  for (int i = 0; i < (threads < 1 ? 1 : threads); ++i) threads_.emplace_back([s = state_] { Run(s); });
}

WorkerPool::~WorkerPool() { Stop(); }

bool WorkerPool::Post(std::function<void()> job) {
  {
    std::lock_guard lock(state_->mutex);
    if (state_->stopping) return false;
    state_->jobs.push_back(std::move(job));
  }
  state_->wake.notify_one();
  return true;
}

void WorkerPool::Stop() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    dropped.swap(state_->jobs);
  }
  state_->wake.notify_all();
  Release(false);
}

bool WorkerPool::StopWithin(std::chrono::milliseconds grace) {
  std::deque<std::function<void()>> dropped;
  bool ended = false;
  {
    std::unique_lock lock(state_->mutex);
    state_->stopping = true;
    dropped.swap(state_->jobs);
    state_->wake.notify_all();
    ended = state_->idle.wait_for(lock, grace, [this] { return state_->busy == 0; });
  }
  Release(!ended);
  return ended;
}

void WorkerPool::Release(bool detachBusy) {
  for (auto& t : threads_) {
    if (!t.joinable()) continue;
    // A job that stops its own pool cannot wait for itself.
    if (detachBusy || t.get_id() == std::this_thread::get_id()) {
      t.detach();
    } else {
      t.join();
    }
  }
  threads_.clear();
}

bool WorkerPool::stopping() const {
  std::lock_guard lock(state_->mutex);
  return state_->stopping;
}

void WorkerPool::Run(const std::shared_ptr<State>& state) {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(state->mutex);
      state->wake.wait(lock, [&] { return state->stopping || !state->jobs.empty(); });
      if (state->stopping) return;
      job = std::move(state->jobs.front());
      state->jobs.pop_front();
      ++state->busy;
    }
    job();
    // The job's captures go before the pool hears it ended.
    job = nullptr;
    std::lock_guard lock(state->mutex);
    --state->busy;
    state->idle.notify_all();
  }
}

}  // namespace engine
