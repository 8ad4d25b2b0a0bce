/*
 * Raises OnSwipe when a drag ends or an arrow key goes down. A drag is judged by the difference
 * between its press and release points in world space, so its path in between doesn't matter.
 */
#include "SubGames/puzzles/2048/input_recognition.h"

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace Two048 {

void InputRecognition::Start() { mMainCam = engine::Camera::main(); }

// Without a camera the screen point is used unchanged.
engine::Vector2 InputRecognition::ToWorld(engine::Vector2 screen) const {
  if (!mMainCam) return screen;
  const engine::Vector3 w = mMainCam->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {w.x, w.y};
}

// The press position also counts the distance covered before the drag was recognised.
void InputRecognition::OnBeginDrag(engine::PointerEventData& data) { mStartPos = ToWorld(data.pressPosition); }

void InputRecognition::OnEndDrag(engine::PointerEventData& data) {
  mEndPos = ToWorld(data.position);
  const auto direction = SwipeDirection(mEndPos - mStartPos);
  if (!direction) {
    engine::Log::Info("swipe strength too small to recognize");
    return;
  }
  OnSwipe.Raise(*direction);
}

void InputRecognition::Update() {
  using engine::Input;
  using engine::Key;
  const std::pair<Key, Direction> keys[] = {
      {Key::Right, Direction::RIGHT}, {Key::Left, Direction::LEFT}, {Key::Up, Direction::UP}, {Key::Down, Direction::DOWN}};
  for (const auto& [key, direction] : keys)
    if (Input::GetKeyDown(key)) {
      OnSwipe.Raise(direction);
      // At most one key swipe per frame; with several keys down, the first in the table wins.
      return;
    }
}

}  // namespace Two048
