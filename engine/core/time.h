#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Frame timing, set by the frame loop at the start of every frame. Main thread only.
struct Time {
  // Scaled time since start-up at the start of this frame, and the scaled length of the last frame.
  // Inside a fixed step, deltaTime is the fixed step.
  static inline float time = 0;
  static inline float deltaTime = 0;
  static inline float unscaledTime = 0;
  static inline float unscaledDeltaTime = 0;
  static inline float timeScale = 1;
  static inline float fixedDeltaTime = 0.02f;
  static inline float fixedTime = 0;
  // At most this many fixed steps run in one frame; the backlog beyond is dropped.
  static inline int maximumFixedSteps = 8;
  // A longer frame (a stall, a debugger) counts as this long, in unscaled seconds, so timers do
  // not leap.
  static inline float maximumDeltaTime = 1.0f / 3.0f;
  static inline int64_t frameCount = 0;
  // Frames per second the window paces to; -1 means as fast as possible.
  static inline int targetFrameRate = 60;
  static inline bool inFixedTimeStep = false;

  // Real seconds since start-up (in a test, the simulated clock).
  static float realtimeSinceStartup();
  static std::chrono::system_clock::time_point UtcNow();
  // Local wall-clock time, broken down.
  static std::tm LocalNow();

  // Resets every value to its start-up default; the frame loop calls it when it boots.
  static void Reset();
};

// The flag the app reads for development-only behaviour: on in debug builds and tests.
struct Build {
  static bool IsDevelopment();
  static void SetDevelopment(bool on);
};

}  // namespace engine
