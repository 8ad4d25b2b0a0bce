#include "SubGames/dots_and_boxes/bl_player_manager.h"

#include "SubGames/dots_and_boxes/bl_ai_manager.h"
#include "SubGames/dots_and_boxes/bl_board_manager.h"
#include "SubGames/dots_and_boxes/bl_ui_manager.h"
#include "engine/core/engine.h"

namespace BoxLine {

void BLPlayerManager::Awake() { instance = this; }
void BLPlayerManager::OnDestroy() { engine::ReleaseInstance(instance, *this); }

BLPlayers& BLPlayerManager::state() {
  BLMatch* match = BLBoardManager::instance ? BLBoardManager::instance->match() : nullptr;
  return match ? match->players : unset_;
}

void BLPlayerManager::RandomizePlayerTurn() {
  state().RandomizePlayerTurn(engine::Random::Range(0, 6));
  if (LastTurn() != BLPlayerType::None) return;
  auto* ai = BLAIManager::instance;
  auto* ui = BLUIManager::instance;
  if (isEnemyTurn() && ai && ai->isActive) {
    if (ui) ui->StartThinking(1.2f);
    ai->MakeDecision(true);
  } else if (ui) {
    ui->StopThinking();
  }
}

}  // namespace BoxLine
