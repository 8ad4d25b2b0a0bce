#include "engine/backend/app_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <SDL2/SDL.h>

#include "engine/audio/audio.h"
#include "engine/backend/headless_backend.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/backend/software_canvas.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace engine {

namespace {

bool Stopped(const LoopOptions& options) { return options.stop && *options.stop; }

bool Done(const Runtime& runtime, const LoopOptions& options, int frame) {
  return runtime.quitRequested() || Stopped(options) || (options.frames > 0 && frame >= options.frames);
}

// The longest wait between frames while nothing moves.
constexpr double kIdleTick = 0.1;

// How often the display shows a new frame, or 60 where it does not say.
int DisplayRate(const SdlWindow& window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window.handle());
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

void Finish(Runtime& runtime) {
  if (!runtime.quitRequested()) runtime.Quit();
}

}  // namespace

int RunWindowed(const std::function<void()>& boot, const LoopOptions& options) {
  auto window = SdlWindow::Open();
  if (!window) return kNoDisplayExitCode;
  Log::Info("Running in a window (close it or press Ctrl+C to stop)");
  int result = 0;
  {
    Runtime runtime;
    window->Attach();
    if (boot) boot();
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int frame = 0;
    const int shown = DisplayRate(*window);
    while (!Done(runtime, options, frame)) {
      const auto start = Clock::now();
      window->PollEvents();
      runtime.Frame(std::chrono::duration<float>(start - last).count());
      last = start;
      ++frame;
      // Pacing in real time, not vsync, at the target rate but never above the display's, as on
      // a phone: frames beyond it (the lobby asks for 300) are frames nobody sees.
      const int rate = Time::targetFrameRate > 0 ? std::min(Time::targetFrameRate, shown) : shown;
      const auto budget = rate > 0 ? std::chrono::duration<double>(1.0 / rate) : std::chrono::duration<double>(0);
      const auto paced = start + std::chrono::duration_cast<Clock::duration>(budget);
      if (window->minimised() && budget.count() < 0.1) {
        std::this_thread::sleep_until(start + std::chrono::duration<double>(0.1));
        continue;
      }
      // With nothing on screen moving, the loop waits for input, work from another thread or
      // the next timer instead of the next frame of the target rate; at most kIdleTick, so
      // components that watch the clock in their updates still see it pass.
      const double idle = window->presentedLastFrame() ? 0 : std::min(runtime.SecondsToNextFrame(), kIdleTick);
      const auto now = Clock::now();
      const auto wake = std::max(paced, now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(idle)));
      if (idle > 0 && wake > now && !Done(runtime, options, frame)) {
        window->WaitForEvent(std::chrono::duration<double>(wake - now).count());
        if (Clock::now() < paced) std::this_thread::sleep_until(paced);
      } else if (rate > 0) {
        std::this_thread::sleep_until(paced);
      }
    }
    Finish(runtime);
    result = runtime.exitStatus();
  }
  window.reset();
  return result;
}

int RunHeadless(const std::function<void()>& boot, const LoopOptions& options) {
  int result = 0;
  {
    Runtime runtime(Runtime::Options{.simulatedClock = true});
    Input::Install();
    Audio::Install();
    // Frames are drawn only when someone will look at them: a frame that does not clear needs
    // the ones before it, so a screenshot run draws them all.
    HeadlessBackend::Install({.drawEveryFrame = !options.screenshot.empty()});
    if (boot) boot();
    // With no frame count the run is open-ended, so it keeps to real time instead of spinning.
    const bool paced = options.frames <= 0;
    using Clock = std::chrono::steady_clock;
    int frame = 0;
    while (!Done(runtime, options, frame)) {
      const auto start = Clock::now();
      const int rate = Time::targetFrameRate > 0 ? Time::targetFrameRate : 60;
      runtime.Frame(1.0f / static_cast<float>(rate));
      ++frame;
      if (paced) std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate)));
    }
    if (!options.screenshot.empty()) {
      const Image& last = HeadlessBackend::lastFrame();
      if (WritePng(last, options.screenshot))
        Log::Info(Format("Screenshot written to {0}", options.screenshot));
      else
        result = 1;
    }
    Finish(runtime);
    if (runtime.exitStatus() != 0) result = runtime.exitStatus();
  }
  return result;
}

}  // namespace engine
