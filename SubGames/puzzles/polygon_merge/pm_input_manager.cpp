/*
 * Turns the pointer into card placements, either by dragging the current card or by tapping an
 * empty cell. Update sends a press, a hold or a release to its own method, and DraggingCard links
 * the three while LastTransform remembers the cell under the card. Both ways lock input, call
 * SpawnCard to refill the queue and start MoveTo towards the cell. The cell's search unlocks input
 * later; a card dropped off the board unlocks it when it is back.
 */
#include "SubGames/puzzles/polygon_merge/pm_input_manager.h"

#include "SubGames/puzzles/polygon_merge/pm_game_manager.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/tween/shortcuts.h"
#include "ui_kit/audio/audio_manager.h"

namespace PolygonMarge {

namespace {
constexpr float kRayLength = 1000;
}

void PMInputManager::Awake() { instance = this; }

void PMInputManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PMInputManager::Start() {
  for (const auto& cell : Cells)
    if (cell) CellTransforms[&cell->transform()] = cell;
  engine::Input::multiTouchEnabled = false;
}

// A filled cell has its collider off, so the ray passes it by. A hit on something that Start did
// not register also gives null.
PMCell* PMInputManager::CellUnder(engine::Vector2 screen) const {
  if (!MainCamera) return nullptr;
  const auto hit = engine::Physics2D::GetRayIntersection(MainCamera->ScreenPointToRay(screen), kRayLength, CellLayer);
  if (!hit) return nullptr;
  const auto it = CellTransforms.find(&hit.collider->transform());
  return it == CellTransforms.end() ? nullptr : it->second.get();
}

void PMInputManager::Update() {
  if (InputLocked || (SettingPanel && SettingPanel->activeInHierarchy()) || !MainCamera) return;
  using engine::Input;
  const engine::Vector2 pointer = Input::mousePosition();
  // A press on a button or dialog over the board belongs to it.
  if (Input::GetMouseButtonDown(0) && !engine::EventSystem::IsPointerOverUI())
    Press(pointer);
  else if (Input::GetMouseButton(0))
    Hold(pointer);
  else if (Input::GetMouseButtonUp(0))
    Release();
}

void PMInputManager::Press(engine::Vector2 screen) {
  auto* gm = PMGameManager::instance;
  const auto hit = engine::Physics2D::GetRayIntersection(MainCamera->ScreenPointToRay(screen), kRayLength, CardLayer);
  if (hit) {
    if (auto* card = hit.collider->gameObject().GetComponent<PMCard>()) {
      DraggingCard = card;
      if (auto* player = AudioManager::instance; player && gm && gm->Select) player->PlayAudioClip(gm->Select, 1);
      card->OnBeginDrag();
      // The place Release sends the card back to when it is dropped outside the cells.
      DraggingCardStartPos = card->transform().position();
      return;
    }
  }
  PMCell* cell = CellUnder(screen);
  if (!cell || cell->Card || !gm) return;
  PMCard* current = gm->GetLatestCard();
  if (!current) return;
  if (auto* collider = cell->gameObject().GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
  // Taken before SpawnCard, which drops the current card from CardList.
  tempCard = current;
  gm->SpawnCard();
  LockInput();
  tempCard->transform().SetLocalScale(engine::Vector3::one());
  tempCard->MoveTo(0.2f, cell->transform().position(), cell, false);
}

void PMInputManager::Hold(engine::Vector2 screen) {
  if (!DraggingCard) return;
  const engine::Ray ray = MainCamera->ScreenPointToRay(screen);
  if (std::abs(ray.direction.z) > 1e-6f) {
    // The point where the ray meets the plane z = 0: from z = -10 with a direction z of 1 the
    // distance is 10. A ray parallel to the plane has no such point, hence the guard.
    const engine::Vector3 at = ray.GetPoint(-ray.origin.z / ray.direction.z);
    DraggingCard->transform().SetPosition({at.x, at.y, 0});
  }
  PMCell* cell = CellUnder(screen);
  // Enter and exit run only when the cell changes; calling them each frame would restart their
  // scale tweens.
  if (cell && cell != LastTransform.get()) {
    if (LastTransform) LastTransform->OnMousePointerExit();
    LastTransform = cell;
    cell->OnMousePointerEnter();
  } else if (!cell && LastTransform) {
    LastTransform->OnMousePointerExit();
    LastTransform = nullptr;
  }
}

void PMInputManager::Release() {
  if (!DraggingCard) return;
  LockInput();
  if (LastTransform) {
    if (auto* collider = LastTransform->gameObject().GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    if (auto* gm = PMGameManager::instance) gm->SpawnCard();
    // Input stays locked on arrival because the cell may start a merge.
    DraggingCard->MoveTo(0.2f, LastTransform->transform().position(), LastTransform.get(), false);
  } else {
    // No search follows a return to the slot, so this move has to unlock input itself.
    DraggingCard->MoveTo(0.05f, DraggingCardStartPos, nullptr, true);
  }
  DraggingCard = nullptr;
  LastTransform = nullptr;
}

}  // namespace PolygonMarge
