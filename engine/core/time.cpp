/*
 * Supplies the clock readings and start-up defaults behind Time, and a process-wide development
 * flag that starts from the build macro and can be switched at run time.
 */
#include "engine/core/time.h"

#include <ctime>

#include "engine/core/runtime.h"

namespace engine {

namespace {
#ifdef QUOR_DEVELOPMENT_BUILD
bool g_development = true;
#else
bool g_development = false;
#endif
}  // namespace

float Time::realtimeSinceStartup() { return Runtime::RealTime(); }

std::chrono::system_clock::time_point Time::UtcNow() { return std::chrono::system_clock::now(); }

std::tm Time::LocalNow() {
  std::time_t t = std::chrono::system_clock::to_time_t(UtcNow());
  std::tm out{};
  // The _r form fills this local buffer instead of static storage shared with other callers.
  localtime_r(&t, &out);
  return out;
}

void Time::Reset() {
  // These defaults repeat the initializers in the struct, so change both together.
  time = deltaTime = unscaledTime = unscaledDeltaTime = fixedTime = 0;
  timeScale = 1;
  fixedDeltaTime = 0.02f;
  maximumFixedSteps = 8;
  maximumDeltaTime = 1.0f / 3.0f;
  frameCount = 0;
  targetFrameRate = 60;
  inFixedTimeStep = false;
}

bool Build::IsDevelopment() { return g_development; }
void Build::SetDevelopment(bool on) { g_development = on; }

}  // namespace engine
