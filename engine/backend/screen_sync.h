#pragma once

#include "engine/render/screen.h"

namespace engine {

// What a backend shows, handed to Screen at the start of a frame: a turn or resize done at the
// end of one frame is what the next frame reads. Both backends turn the same way.
class ScreenSync {
 public:
  // Publishes at once: the size the backend starts with.
  void Start(int width, int height, ScreenOrientation orientation);
  // End of frame: true when the app asked for an orientation not yet handled; gives the turned size.
  bool TurnWanted(int& width, int& height, ScreenOrientation& orientation);
  // The backend now shows this; Screen learns it on the next Publish.
  void Shown(int width, int height, ScreenOrientation orientation);
  void Shown(int width, int height) { Shown(width, height, orientation_); }
  // Start of frame.
  void Publish();

  int width() const { return width_; }
  int height() const { return height_; }
  ScreenOrientation orientation() const { return orientation_; }

  // The size in `orientation` with the same sides as width x height.
  static void Turned(ScreenOrientation orientation, int& width, int& height);

 private:
  int width_ = 0;
  int height_ = 0;
  ScreenOrientation orientation_ = ScreenOrientation::Portrait;
  bool dirty_ = false;
};

}  // namespace engine
