/*
 * Keeps the backend's size and orientation apart from Screen's: Shown records them and marks them
 * dirty, and Publish copies them across once.
 */
#include "engine/backend/screen_sync.h"

#include <algorithm>

namespace engine {

void ScreenSync::Start(int width, int height, ScreenOrientation orientation) {
  Shown(width, height, orientation);
  Publish();
}

void ScreenSync::Turned(ScreenOrientation orientation, int& width, int& height) {
  // Both sides are read before either is overwritten: 540 x 960 becomes 960 x 540 for Landscape.
  const int longSide = std::max(width, height);
  const int shortSide = std::min(width, height);
  width = orientation == ScreenOrientation::Landscape ? longSide : shortSide;
  height = orientation == ScreenOrientation::Landscape ? shortSide : longSide;
}

bool ScreenSync::TurnWanted(int& width, int& height, ScreenOrientation& orientation) {
  const ScreenOrientation wanted = Screen::requestedOrientation();
  // Nothing is recorded here, so the answer stays true until Shown receives the wanted
  // orientation.
  if (wanted == orientation_) return false;
  width = width_;
  height = height_;
  Turned(wanted, width, height);
  orientation = wanted;
  return true;
}

void ScreenSync::Shown(int width, int height, ScreenOrientation orientation) {
  width_ = width;
  height_ = height;
  orientation_ = orientation;
  dirty_ = true;
}

void ScreenSync::Publish() {
  if (!dirty_) return;
  dirty_ = false;
  // Shown marks even an unchanged size dirty, so SetSize is skipped when Screen already has it.
  if (Screen::width() != width_ || Screen::height() != height_) Screen::SetSize(width_, height_);
  Screen::SetCurrentOrientation(orientation_);
}

}  // namespace engine
