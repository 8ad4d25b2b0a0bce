#include "SubGames/dots_and_boxes/bl_input_detector.h"

#include "SubGames/dots_and_boxes/bl_board_manager.h"
#include "engine/input/input.h"

namespace BoxLine {

void BLInputDetector::OnPointerDown(engine::PointerEventData& e) {
  isPointerDown = true;
  if (auto* board = BLBoardManager::instance) board->OnPointerDown(e.position);
}

void BLInputDetector::OnPointerUp(engine::PointerEventData& e) {
  isPointerDown = false;
  if (auto* board = BLBoardManager::instance) board->OnPointerUp(e.position);
}

void BLInputDetector::Update() {
  if (isPointerDown && BLBoardManager::instance) BLBoardManager::instance->OnDrag(engine::Input::mousePosition());
}

}  // namespace BoxLine
