#pragma once

#include "engine/math/rect.h"

namespace engine {

enum class ScreenOrientation { Portrait, Landscape };

// Screen facts. Pixels, origin top-left, y down, like DrawList and Input. The backend sets the
// size, safe area and current orientation; the app asks for an orientation and a sleep time-out.
class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  // The part of the screen clear of notches and rounded corners; the whole screen on a desktop.
  static Rect safeArea() { return safeArea_; }
  static float dpi() { return dpi_; }

  // What the window shows now; a requested turn is reported on the next frame.
  static ScreenOrientation orientation() { return orientation_; }
  static ScreenOrientation requestedOrientation() { return requested_; }
  static void RequestOrientation(ScreenOrientation o) { requested_ = o; }

  // Seconds of inactivity before the screen dims; kNeverSleep keeps it on.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;
  static int sleepTimeout() { return sleepTimeout_; }
  static void SetSleepTimeout(int seconds) { sleepTimeout_ = seconds; }

  // Backend side. Setting the size resets the safe area to the whole screen.
  static void SetSize(int width, int height);
  static void SetSafeArea(Rect area) { safeArea_ = area; }
  static void SetCurrentOrientation(ScreenOrientation o) { orientation_ = o; }
  static void SetDpi(float dpi) { dpi_ = dpi; }

  // 720 x 1280 portrait, nothing requested beyond that; the harness calls it for every test.
  static void Reset();

 private:
  static inline int width_ = 720;
  static inline int height_ = 1280;
  static inline Rect safeArea_ = Rect(0, 0, 720, 1280);
  static inline float dpi_ = 96;
  static inline ScreenOrientation orientation_ = ScreenOrientation::Portrait;
  static inline ScreenOrientation requested_ = ScreenOrientation::Portrait;
  static inline int sleepTimeout_ = kSystemSetting;
};

}  // namespace engine
