/*
 * Keeps the screen's size usable and restores the shared screen state.
 */
#include "engine/render/screen.h"

namespace engine {

void Screen::SetSize(int width, int height) {
  // A size of 0 x -5 becomes 1 x 1.
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  safeArea_ = Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_));
}

void Screen::Reset() {
  SetSize(720, 1280);
  dpi_ = 96;
  orientation_ = requested_ = ScreenOrientation::Portrait;
  sleepTimeout_ = kSystemSetting;
}

}  // namespace engine
