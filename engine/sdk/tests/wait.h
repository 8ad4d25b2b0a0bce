#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/testing/harness.h"

namespace engine::testing {

// Runs frames until the condition holds: for answers that come from another thread, which
// take wall time the test clock does not count. The frames take no test time, so however long
// the other thread takes, no timer of the test (a fill delay, a countdown) runs out meanwhile.
// False after `realSeconds` of wall time.
inline bool Eventually(Harness& harness, const std::function<bool()>& condition, float realSeconds = 5.0f) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(realSeconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    harness.RunFrame(0.0f);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

}  // namespace engine::testing
