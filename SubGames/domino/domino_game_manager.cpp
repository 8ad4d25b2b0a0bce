/*
 * Carries a round from shuffle to first move. Start schedules StartGame, which shuffles, builds
 * the tiles into four pools, lets DominoPlayerController deal from m_InitialisedDiceList, packs
 * the leftovers into the two middle pools and passes the first turn. The order is fixed: dealing
 * takes tiles out of the pools, so packing has to follow it. Restart and exit clear the static
 * match before calling GameManager.
 */
#include "SubGames/domino/domino_game_manager.h"

#include "SubGames/domino/domino_board_manager.h"
#include "SubGames/domino/domino_dice.h"
#include "SubGames/domino/domino_hub.h"
#include "SubGames/domino/domino_player.h"
#include "engine/core/engine.h"
#include "engine/tween/ui_tweens.h"
#include "hub/game_management/game_manager.h"
#include "hub/settings/settings_popup.h"
#include "ui_kit/dialogs/confirmation_panel.h"

namespace Domino {

using engine::Log;
using QuorKit::GameManagementSystem::GameManager;

void DominoGameManager::Awake() {
  if (!engine::KeepFirstInstance(Instance, *this)) return;
  RegisterInvokable("StartGame", [this] { StartGame(); });
}

void DominoGameManager::Start() {
  // A duplicate that lost the instance in Awake must neither subscribe nor start a second deal.
  if (Instance != this) return;
  if (SettingsPopup::Instance) restartHandler_ = SettingsPopup::Instance->OnRestartGame.Add([this] { RestartGame(); });
  Invoke("StartGame", 0.1f);
}

void DominoGameManager::OnDestroy() {
  // The handler captures this, so it has to go before the object does; an id of zero means Start
  // never subscribed.
  if (restartHandler_ && SettingsPopup::Instance) SettingsPopup::Instance->OnRestartGame.Remove(restartHandler_);
  engine::ReleaseInstance(Instance, *this);
}

std::array<DicePattern, kTileCount> DominoGameManager::Shuffle() const {
  return Domino::Shuffle([](int min, int max) { return engine::Random::Range(min, max); });
}

void DominoGameManager::StartGame() {
  Log::Info("game is starting");
  DicePaterns = Shuffle();
  InitAllDices();
  auto* players = DominoPlayerController::Instance;
  if (players) players->InitializePlayers();
  PlaceExtraDicesOnPanel();
  if (players) {
    // ChangeTurn flips this flag, so true here gives the bot the first move. Both hands must be
    // dealt by now, because ChangeTurn reads an empty holder as the end of the round.
    players->ClientPlayerTurn = engine::Random::Range(0, 100) % 2 == 0;
    players->ChangeTurn();
  }
  if (Round_Number == 0 && DominoHub::OnGameStarted) DominoHub::OnGameStarted(0);
  Round_Number += 1;
  if (auto* board = BoardManager::Instance) board->InitializeBoard();
}

void DominoGameManager::InitAllDices() {
  m_InitialisedDiceList.clear();
  if (!diceTemplate || m_DicePoolParentTransform.size() < 4) return;
  for (int j = 0; j < kTileCount; ++j) {
    // With seven to a pool, tile 9 lands in pool 1 with index 2.
    engine::RectTransform* pool = m_DicePoolParentTransform[j / kPoolSize].get();
    auto& go = diceTemplate.Instantiate(pool);
    go.transform().SetLocalPosition(engine::Vector3::zero());
    go.transform().SetLocalScale(engine::Vector3::one());
    auto* tile = go.GetComponent<DominoDice>();
    if (!tile) continue;
    tile->InitializeDice(DicePaterns[j].u, DicePaterns[j].l, j % kPoolSize);
    m_InitialisedDiceList.push_back(tile);
  }
}

void DominoGameManager::PlaceExtraDicesOnPanel() {
  if (m_DicePoolParentTransform.size() < 4) return;
  auto& pools = m_DicePoolParentTransform;
  // Pools holding 4, 3, 5 and 2 after the deal end as 0, 7, 7 and 0: pool 1 fills first, pool 2
  // takes the rest.
  for (int from : {0, 3}) {
    // Children leave the pool as they move, so always take the first.
    while (pools[from] && pools[from]->childCount() > 0) {
      engine::Transform* tile = pools[from]->GetChild(0);
      engine::RectTransform* into = pools[1]->childCount() < kPoolSize ? pools[1].get() : pools[2].get();
      tile->SetParent(into, true);
    }
  }
  for (int row : {1, 2}) {
    for (int i = 0; i < pools[row]->childCount(); ++i) {
      // Seven tiles run from x = 204 down to -204, centred on the row.
      engine::Transform* tile = pools[row]->GetChild(i);
      tile->SetLocalPosition(engine::Vector3((3 - i) * 68.0f, 0, 0));
    }
  }
}

void DominoGameManager::ExtraDicePanel(bool show) {
  if (!extraDicePanel) return;
  // Stops a slide still in progress, so quick open and close calls don't pull the panel both ways.
  engine::Tween::KillTarget(*extraDicePanel);
  engine::tween::AnchorMoveX(*extraDicePanel, show ? 0.0f : 1200.0f, 0.5f);
}

void DominoGameManager::ResetGame() { match.ResetGame(); }

void DominoGameManager::RestartGame() {
  ResetGame();
  if (auto* gm = GameManager::Instance) gm->RestartCurrentGameLevel();
}

void DominoGameManager::BackToLobby() {
  ResetGame();
  if (auto* gm = GameManager::Instance) gm->CloseGame();
}

void DominoGameManager::ShowExitConfirmationPanel() {
  auto* dialog = ConfirmationPanel::instance;
  if (!dialog) return;
  engine::Ref<DominoGameManager> self(this);
  dialog->ShowConfirmationPanel(
      "Are you sure you want to exit?",
      [self] {
        if (self) self->BackToLobby();
      },
      [] {
        if (auto* d = ConfirmationPanel::instance) d->HideConfirmationPanel();
      },
      "YES", "NO", "CONFIRM");
}

void DominoGameManager::ShowSettings() {
  if (SettingsPopup::Instance) SettingsPopup::Instance->Show(SettingsGroupID::GAME_NO_RULE);
}

}  // namespace Domino
