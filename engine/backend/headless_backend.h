#pragma once

#include "engine/render/draw_list.h"

namespace engine {

// The backend of runs without a window (tests, scripted runs). It turns the screen when the app
// asks (reported on the next frame, like the window) and draws frames with SoftwareCanvas:
// every frame when asked to, else only on Capture, so long test runs pay nothing for drawing.
// Installed per runtime; the harness and the headless app loop install it.
class HeadlessBackend {
 public:
  struct Options {
    bool drawEveryFrame = false;
  };
  static void Install(Options options);
  static void Install() { Install(Options{}); }
  static bool installed();

  // Builds the current frame at the screen's size, draws it over the last drawn one (so a frame
  // that does not clear keeps those pixels) and reads it out.
  static bool Capture(Image& out);
  // The last frame drawn (every frame with drawEveryFrame); empty before the first.
  static const Image& lastFrame();
};

}  // namespace engine
