#pragma once

#include <functional>

namespace engine {

// Main thread. Runs `work` on the main thread in the first frame at least `seconds` of real time
// (the test clock in tests) from now; never inside the call, even for zero. Work still waiting
// when the runtime shuts down is dropped.
void PostAfter(float seconds, std::function<void()> work);

}  // namespace engine
