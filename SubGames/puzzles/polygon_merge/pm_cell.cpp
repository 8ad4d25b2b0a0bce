/*
 * Handles what follows a card's landing on a cell: search, merge, and search again until nothing
 * more matches. OnPlaceCard leads to SearchMatch; a group of three or more goes on to
 * OnMatchFound, then by timer to OnMatchedCardMoved and back to OnPlaceCard. The group travels
 * between these steps in PMGameManager::MatchedCards, which the cells share, so input has to stay
 * locked until the chain ends. The search that finds no group unlocks it and tests for the end of
 * the game.
 */
#include "SubGames/puzzles/polygon_merge/pm_cell.h"

#include "SubGames/puzzles/polygon_merge/core/pm_rules.h"
#include "SubGames/puzzles/polygon_merge/pm_game_manager.h"
#include "SubGames/puzzles/polygon_merge/pm_input_manager.h"
#include "SubGames/puzzles/polygon_merge/pm_ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween.h"
#include "ui_kit/audio/audio_manager.h"
#include "ui_kit/vibration/vibration_system.h"

namespace PolygonMarge {

namespace {
void LockInput(bool locked) {
  if (auto* input = PMInputManager::instance) locked ? input->LockInput() : input->UnlockInput();
}
}  // namespace

void PMCell::Awake() {
  // These strings must match the ones given to Invoke below.
  RegisterInvokable("SearchMatchAgain", [this] { SearchMatchAgain(); });
  RegisterInvokable("OnMatchedCardMoved", [this] { OnMatchedCardMoved(); });
}

void PMCell::SetIsFilled(bool filled) {
  isfilled = filled;
  if (!filled) Card = nullptr;
  if (auto* collider = gameObject().GetComponent<engine::Collider2D>()) collider->SetEnabled(!filled);
}

void PMCell::OnPlaceCard(bool byPointer) {
  SetIsFilled(true);
  if (byPointer) {
    OnMousePointerExit();
    SearchMatch(gameObject().name());
  } else {
    Invoke("SearchMatchAgain", 0.3f);
  }
}

void PMCell::SearchMatch(const std::string& root) {
  auto* gm = PMGameManager::instance;
  if (!gm || !Card || gameObject().name() != root) return;
  // The group of this cell's value connected to it, depth first in each cell's neighbour order.
  gm->MatchedCards.clear();
  for (int i : MatchGroup(gm->Shape(), gm->Numbers(), gm->IndexOf(*this))) {
    gm->AllCells[i]->isChecked = true;
    gm->MatchedCards.push_back(gm->AllCells[i]->Card);
  }
  for (const auto& cell : gm->AllCells) cell->isChecked = false;
  const int n = Card->Number;
  if (gm->MatchedCards.size() >= 3) {
    LockInput(true);
    previousCardNumber = n;
    OnMatchFound();
    return;
  }
  // The chain is over, so the player may move again; on a full board OnDead locks input once more.
  LockInput(false);
  gm->MatchedCards.clear();
  if (gm->CheckGameOver())
    if (auto* ui = PMUIManager::instance) ui->StartDead();
}

void PMCell::SearchMatchAgain() { SearchMatch(gameObject().name()); }

void PMCell::OnMatchFound() {
  auto* gm = PMGameManager::instance;
  if (!gm) return;
  if (auto* vibration = VibrationSystem::instance) vibration->Vibrate(VibrationSystem::DurationType::MINIMAL);
  if (auto* player = AudioManager::instance; player && gm->Matched) player->PlayAudioClip(gm->Matched, 1);
  const int n = previousCardNumber;
  // Merging the top value widens the supply. With both fields at 3, three 3s make a 4 and raise
  // both to 4, and the next rise then takes a merge of 4s.
  if (n == gm->CurrentIncreamentRange) {
    gm->CurrentIncreamentRange = n + 1;
    ++gm->MaxNumber;
  }
  previousCardNumber = n + 1;
  const auto matched = gm->MatchedCards;
  gm->SpawnCardAtPosition(n + 1, transform().position(), this);
  for (const auto& card : matched) {
    // The old card of this cell stays where it is until it is destroyed. Freeing its ParentCell
    // would clear Card, which already holds the merged card.
    if (!card || card->ParentCell.get() == this) continue;
    if (card->ParentCell) card->ParentCell->SetIsFilled(false);
    card->MoveTo(0.2f, transform().position(), nullptr, false);
  }
  if (auto* ui = PMUIManager::instance) ui->UpdateScore(static_cast<int>(matched.size()), n + 1);
  Invoke("OnMatchedCardMoved", 0.2f);
}

void PMCell::OnMatchedCardMoved() {
  auto* gm = PMGameManager::instance;
  if (!gm) return;
  for (const auto& card : gm->MatchedCards)
    if (card) engine::Destroy(card->gameObject());
  gm->MatchedCards.clear();
  // The merged card is tested 0.3 s from here, which puts the merges of a chain 0.5 s apart.
  OnPlaceCard(false);
}

void PMCell::OnMousePointerEnter() {
  if (spriteRenderer) {
    spriteRenderer->sortingOrder = 5;
    spriteRenderer->SetColor(engine::Color::Hex("#7CF29A"));
  }
  engine::Tween::KillTarget(transform());
  engine::tween::Scale(transform(), 1.1f, 0.5f);
}

void PMCell::OnMousePointerExit() {
  if (spriteRenderer) {
    spriteRenderer->sortingOrder = 1;
    spriteRenderer->SetColor(engine::Color::white());
  }
  engine::Tween::KillTarget(transform());
  engine::tween::Scale(transform(), 0.85f, 1.0f);
}

}  // namespace PolygonMarge
