/*
 * Moves a card between slot, pointer and cell, and keeps the links between card and cell in step.
 * MoveTo claims the target cell at once but calls PMCell::OnPlaceCard only on arrival, so the
 * board already counts the cell as taken during the flight. Cards in motion draw at 100 and 101,
 * settled ones at 10 and 11.
 */
#include "SubGames/puzzles/polygon_merge/pm_card.h"

#include "SubGames/puzzles/polygon_merge/pm_cell.h"
#include "SubGames/puzzles/polygon_merge/pm_input_manager.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween.h"

namespace PolygonMarge {

void PMCard::SetSortingOrders(int card, int text) {
  if (MyRenderer) MyRenderer->sortingOrder = card;
  if (TextMeshRenderer) TextMeshRenderer->sortingOrder = text;
}

void PMCard::EnableCollider(bool on) {
  if (PolygonCollider) PolygonCollider->SetEnabled(on);
}

void PMCard::SetOpacity(float alpha) {
  if (MyRenderer) MyRenderer->SetAlpha(alpha);
  if (NumberText) NumberText->SetAlpha(alpha);
}

void PMCard::OnBeginDrag() {
  SetSortingOrders(100, 101);
  engine::tween::Scale(transform(), 1.0f, 1.0f);
  EnableCollider(false);
}

// With a null cell the card gives up its present cell, which also clears that cell's Card.
void PMCard::MakeCellandCardRef(PMCell* cell) {
  if (cell) {
    cell->Card = this;
    cell->SetIsFilled(true);
  } else if (ParentCell) {
    ParentCell->SetIsFilled(false);
  }
  ParentCell = cell;
}

void PMCard::MoveTo(float duration, engine::Vector3 position, PMCell* cell, bool shouldUnlockInput) {
  SetSortingOrders(100, 101);
  EnableCollider(false);
  MakeCellandCardRef(cell);
  // A tap can place a card that is still on its 0.4 s way to the slot, since the 0.2 s placement
  // before it may unlock input first. That older move has to stop here.
  engine::Tween::KillTarget(transform());
  engine::tween::Scale(transform(), 0.85f, 1.0f);
  engine::Ref<PMCard> self(this);
  engine::Ref<PMCell> target(cell);
  // Kept apart from target, which can also read null on arrival because the cell is gone. Only a
  // move that was never meant for a cell makes the card pickable again.
  const bool hasCell = cell != nullptr;
  engine::tween::Move(transform(), position, duration).SetEase(engine::Ease::Linear).OnComplete([self, target, hasCell,
                                                                                                   shouldUnlockInput] {
    if (!self) return;
    if (!hasCell)
      self->EnableCollider(true);
    else if (target)
      target->OnPlaceCard(true);
    self->SetSortingOrders(10, 11);
    if (shouldUnlockInput && PMInputManager::instance) PMInputManager::instance->UnlockInput();
  });
}

}  // namespace PolygonMarge
