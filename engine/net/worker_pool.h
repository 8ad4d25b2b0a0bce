#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads running queued jobs in order of posting. Stop finishes the jobs already running,
// drops the queued ones and joins; jobs that run long should poll stopping(). StopWithin waits
// only so long for running jobs and leaves the threads still busy to end on their own.
class WorkerPool {
 public:
  // The local stand-ins of the outside services answer from pools of their own kind. A test
  // harness waits for those before each frame (WaitForLocalServices), so that their answers
  // arrive in the next frame instead of whenever the thread got to run.
  enum class Kind { Plain, LocalService };

  explicit WorkerPool(int threads, Kind kind = Kind::Plain);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Any thread. Returns false (and drops the job) once the pool is stopping.
  bool Post(std::function<void()> job);
  void Stop();
  // Returns once every running job has ended or `grace` has passed; true when all ended. A job
  // still running then finishes on its own thread and nothing waits for it.
  bool StopWithin(std::chrono::milliseconds grace);
  bool stopping() const;

  // Main thread. Returns once no pool of kind LocalService has a job queued or running, or
  // `limit` has passed; true when they all went idle.
  static bool WaitForLocalServices(std::chrono::milliseconds limit);

 private:
  // Shared with the threads, so one left running after StopWithin never outlives what it uses.
  struct State {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    int busy = 0;
  };
  static void Run(const std::shared_ptr<State>& state);
  void Release(bool detachBusy);

  std::shared_ptr<State> state_ = std::make_shared<State>();
  std::vector<std::thread> threads_;
  Kind kind_;
};

}  // namespace engine
