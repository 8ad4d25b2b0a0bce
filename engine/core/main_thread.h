#pragma once

#include <functional>

namespace engine {

// Work that other threads hand to the main thread. The frame loop runs it once per frame.
class MainThread {
 public:
  // Any thread. The closure runs on the main thread in a later drain, in posting order.
  static void Post(std::function<void()> work);
  // Main thread: runs what was posted before the call, outside the lock. Work posted while
  // draining runs in the next drain. Returns how many closures ran.
  static int Drain();
  // Drops whatever is still queued; for a fresh start of the frame loop.
  static void Discard();
  // Called (on the posting thread, outside the lock) after each Post, so a frame loop that
  // sleeps can wake up for the work. Null removes it.
  static void SetWakeHook(std::function<void()> wake);
};

}  // namespace engine
