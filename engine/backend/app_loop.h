#pragma once

#include <csignal>
#include <functional>
#include <string>

namespace engine {

// How the app's frame loop runs: in a window by default, headless for scripted runs.
struct LoopOptions {
  // Stops after this many frames; below 1 runs until the app quits or `stop` is set.
  int frames = 0;
  // Headless: writes the last frame here as PNG.
  std::string screenshot;
  // Set by a signal handler to end the loop cleanly.
  const volatile std::sig_atomic_t* stop = nullptr;
};

// Both build a runtime, run `boot` inside it and loop until the app quits. The window loop paces
// to Time::targetFrameRate in real time while something on screen moves; otherwise it sleeps
// until input, work posted from another thread or the runtime's next timer. The headless loop steps a simulated clock by one target
// frame each frame: as fast as it can with a frame count, at the target rate without one.
// 0 on a clean end, else the runtime's exit status.
int RunWindowed(const std::function<void()>& boot, const LoopOptions& options);
int RunHeadless(const std::function<void()>& boot, const LoopOptions& options);

// Returned by RunWindowed when no window can be opened (no display).
constexpr int kNoDisplayExitCode = 3;

}  // namespace engine
