/*
 * Turns a one-finger drag into a strike on the current pen. InputDetector forwards the begin, move
 * and end of the drag to InputManager, which keeps its state in the AimDrag base. MoveDrag moves
 * the start onto the pen once the ray finds it and drives the arrow; OnEndDrag reads the arrow's
 * force, pushes the pen and reports the strike. A strike sets isInputLocked, and no further drag
 * is accepted until that is cleared.
 */
#include "SubGames/pen_fight/input_manager.h"

#include "SubGames/pen_fight/arrow_handler.h"
#include "SubGames/pen_fight/camera_manager.h"
#include "SubGames/pen_fight/finger_trail.h"
#include "SubGames/pen_fight/pen_fight_game_manager.h"
#include "SubGames/pen_fight/tutorial.h"
#include "engine/core/engine.h"
#include "engine/core/single_instance.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"

namespace PenFight {

using engine::Physics3D;
using engine::Vector2;
using engine::Vector3;

void InputManager::Awake() { instance = this; }

void InputManager::OnDestroy() { engine::ReleaseInstance(instance, *this); }

void InputManager::Start() {
  engine::Input::multiTouchEnabled = false;
  // A stored 1 means the tutorial still plays, 0 that a flick has been made. The first run has no
  // key and starts with 1.
  if (engine::Preferences::HasKey(tutorialKey)) {
    isTutorialOn = engine::Preferences::GetInt(tutorialKey, 0) == 1;
  } else {
    isTutorialOn = true;
    engine::Preferences::SetInt(tutorialKey, 1);
  }
  // The height serves as the depth in ScreenToTable, which for a camera looking straight down
  // lands on y = 0. It is read once, here.
  if (auto* camera = CameraManager::MainCamera) penToCameraDistance = camera->transform().position().y;
}

void InputManager::OnStartGame() {
  if (isTutorialOn && tutorial) tutorial->StartTutorial();
}

Vector3 InputManager::ScreenToTable(Vector2 screen) const {
  auto* camera = CameraManager::MainCamera;
  return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, penToCameraDistance}) : Vector3();
}

bool InputManager::Valid() const { return !isInputLocked && engine::Input::touchCount() == 1; }

// From the finger back along the drag, a little past where it began; the idle pen lies on the
// layer rays pass through, so only the pen on turn is found.
engine::RaycastHit InputManager::AimingRay(const AimDrag& drag) const {
  const Vector3 back = drag.DragStartPos - drag.DragEndPos;
  const float d = back.magnitude();
  // A drag of no length has no direction; returning a miss also avoids the division by zero below.
  if (d <= 0) return {};
  // For a drag from z = 0 to z = -2 the ray starts at -2 and runs 3 units, to z = 1, so it also
  // finds a pen just beyond the start.
  return Physics3D::Raycast(drag.DragEndPos, back / d, d + 1, ~(1 << Physics3D::kIgnoreRaycastLayer));
}

void InputManager::OnBeginDrag(Vector2 pointer) {
  if (!Valid()) return;
  if (tutorial) tutorial->Stop();
  DragStartPos = ScreenToTable(pointer);
  DragStartScreenPos = pointer;
  if (auto* table = GameManager::instance) table->LockYposition();
  // MoveDrag switches the trail on again while no pen is found, and that enabling clears the
  // points of the last drag.
  if (DraggingTrail) DraggingTrail->gameObject().SetActive(false);
}

void InputManager::DrawLine(Vector2 pointer) {
  if (!Valid()) return;
  MoveDrag(*this, pointer, true);
}

void InputManager::MoveDrag(AimDrag& drag, Vector2 pointer, bool player) {
  auto* camera = CameraManager::MainCamera;
  drag.DragEndPos = ScreenToTable(pointer);
  drag.DragEndScreenPos = pointer;
  float d = Vector3::Distance(drag.DragStartPos, drag.DragEndPos);
  if (!drag.isHitted) {
    if (auto hit = AimingRay(drag)) {
      drag.isHitted = true;
      drag.DrawingHit = hit;
      // From here the drag is measured from the pen, not from where the finger came down, so the
      // length is taken again below. As isHitted stays set, the ray is not cast again and the
      // arrow's foot stays on this point.
      drag.DragStartPos = hit.point;
      if (camera) {
        const Vector3 s = camera->WorldToScreenPoint(hit.point);
        drag.DragStartScreenPos = {s.x, s.y};
      }
      d = Vector3::Distance(drag.DragStartPos, drag.DragEndPos);
    } else if (player && DraggingTrail) {
      if (!DraggingTrail->gameObject().activeSelf()) DraggingTrail->gameObject().SetActive(true);
      DraggingTrail->transform().SetPosition(drag.DragEndPos);
    }
  }
  const bool show = drag.isHitted && d >= kMinDragLength;
  if (arrowHandler) arrowHandler->Show(show);
  // Compared before the field is updated on the next line, so the tick comes only when the arrow
  // appears or disappears.
  if (player && show != isArrowHandlerActive) Haptics::Selection();
  if (player) isArrowHandlerActive = show;
  if (!show || !arrowHandler || !camera) return;
  const Vector3 foot = camera->WorldToScreenPoint(drag.DrawingHit.point);
  // Points from the finger back to the start, which is the way the pen will go.
  const Vector2 along = (drag.DragStartScreenPos - drag.DragEndScreenPos).normalized();
  arrowHandler->HandleArrow({foot.x, foot.y}, along, pointer);
}

void InputManager::OnEndDrag(Vector2) {
  // Cleared before the validity check, so a release that is refused cannot leave the next drag
  // believing it has already found the pen.
  isHitted = false;
  if (!Valid()) return;
  if (arrowHandler) arrowHandler->Show(false);
  isArrowHandlerActive = false;
  auto* table = GameManager::instance;
  const float d = Vector3::Distance(DragStartPos, DragEndPos);
  if (d >= kMinDragLength && table && table->CurrentPen()) {
    // Cast again from the final finger position, because the push is applied where this ray meets
    // the pen, not at the arrow's foot.
    if (auto hit = AimingRay(*this)) {
      if (isTutorialOn) {
        isTutorialOn = false;
        engine::Preferences::SetInt(tutorialKey, 0);
      }
      isInputLocked = true;
      const Vector3 u = (DragStartPos - DragEndPos).normalized();
      table->CurrentPen()->AddForce(u, hit.point, arrowHandler ? arrowHandler->MaxForce() : 0);
      table->OnStrikeAnyPen();
      return;
    }
  }
  // Reached only when no strike was made, either because the drag was too short or because it
  // missed, so the lesson plays again.
  if (isTutorialOn && tutorial) tutorial->StartTutorial();
}

void InputDetector::OnBeginDrag(engine::PointerEventData& e) {
  if (auto* input = InputManager::instance) input->OnBeginDrag(e.position);
}

void InputDetector::OnDrag(engine::PointerEventData& e) {
  if (auto* input = InputManager::instance) input->DrawLine(e.position);
}

void InputDetector::OnEndDrag(engine::PointerEventData& e) {
  if (auto* input = InputManager::instance) input->OnEndDrag(e.position);
}

}  // namespace PenFight
