/*
 * Work waits by reposting itself on the main-thread queue until the real-time clock reaches its
 * due time, then runs once; a negative delay counts as zero.
 */
#include "engine/net/delay.h"

#include <memory>

#include "engine/core/main_thread.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {
void Wait(float due, std::shared_ptr<std::function<void()>> work) {
  MainThread::Post([due, work] {
    if (Runtime::RealTime() >= due) {
      (*work)();
    } else {
      Wait(due, work);
    }
  });
}
}  // namespace

void PostAfter(float seconds, std::function<void()> work) {
  Wait(Runtime::RealTime() + (seconds > 0 ? seconds : 0),
       std::make_shared<std::function<void()>>(std::move(work)));
}

}  // namespace engine
