/*
 * Runs posted jobs on threads that share one State with the pool: Post queues under its mutex, Run
 * takes jobs off the front, and busy counts those being run. Both ways of stopping set the flag,
 * take the queue away and then let go of the threads through Release. Pools of kind LocalService
 * are also listed globally, so that one call can wait for them all.
 */
#include "engine/net/worker_pool.h"

#include <algorithm>

namespace engine {

namespace {

// The pools of kind LocalService that exist; made and dropped on the main thread.
std::mutex g_localMutex;
std::vector<std::shared_ptr<void>>& LocalPools() {
  static std::vector<std::shared_ptr<void>> pools;
  return pools;
}

}  // namespace

WorkerPool::WorkerPool(int threads, Kind kind) : kind_(kind) {
  // At least one thread is started, even for 0 or less. Each holds its own pointer to the state
  // and not to the pool, which may be gone before a detached thread ends.
  for (int i = 0; i < (threads < 1 ? 1 : threads); ++i) threads_.emplace_back([s = state_] { Run(s); });
  if (kind_ == Kind::LocalService) {
    std::lock_guard lock(g_localMutex);
    LocalPools().push_back(state_);
  }
}

WorkerPool::~WorkerPool() {
  if (kind_ == Kind::LocalService) {
    std::lock_guard lock(g_localMutex);
    std::erase(LocalPools(), std::static_pointer_cast<void>(state_));
  }
  Stop();
}

bool WorkerPool::WaitForLocalServices(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Copies keep the states alive while waiting without the list's lock. The one deadline is
  // shared, so several pools together still wait no longer than limit.
  std::vector<std::shared_ptr<State>> pools;
  {
    std::lock_guard lock(g_localMutex);
    for (const auto& p : LocalPools()) pools.push_back(std::static_pointer_cast<State>(p));
  }
  bool idle = true;
  for (const auto& state : pools) {
    std::unique_lock lock(state->mutex);
    idle &= state->idle.wait_until(lock, deadline, [&] { return state->stopping || (state->jobs.empty() && state->busy == 0); });
  }
  return idle;
}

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
  // Declared outside the lock, so the dropped jobs' captures are destroyed after the mutex is free
  // and may call back into the pool.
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
  // With the list empty, the destructor's Stop after an earlier Stop or StopWithin has no thread
  // left to join.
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
      // Counted under the same lock as the pop, so a waiter never finds the queue empty and busy
      // at 0 while a job is in between.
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
