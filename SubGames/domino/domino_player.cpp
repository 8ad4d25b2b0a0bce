/*
 * Deals the two hands, spaces them, plays the bot and passes the turn. Both hands are drawn from
 * the game manager's one list, each deal removing what it takes, so no tile reaches both sides.
 * ChangeTurn closes each move: it ends the round if the mover's holder is empty, otherwise flips
 * the side and either notifies the player or schedules ThroughDice on the bot.
 */
#include "SubGames/domino/domino_player.h"

#include <algorithm>

#include "SubGames/domino/domino_board_manager.h"
#include "SubGames/domino/domino_dice.h"
#include "SubGames/domino/domino_dice_slot.h"
#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"

namespace Domino {

using engine::Vector3;

namespace {

// Drops references to destroyed tiles but keeps the order. Indexes made from this list fit this
// list, not m_PlayerDiceList.
std::vector<DominoDice*> Alive(const std::vector<engine::Ref<DominoDice>>& hand) {
  std::vector<DominoDice*> out;
  for (const auto& d : hand)
    if (d) out.push_back(d.get());
  return out;
}

}  // namespace

void DominoPlayer::Awake() {
  RegisterInvokable("ThroughDice", [this] { ThroughDice(); });
}

void DominoPlayer::InitializePlayer(std::vector<engine::Ref<DominoDice>>& list, bool isBot) {
  IsBot = isBot;
  // Steps from 243 to -243 in units of 81, seven places in all. A dead reference still uses up its
  // place, and a short list ends the deal early.
  for (int a = 3; a >= -3 && !list.empty(); --a) {
    const int pick = engine::Random::Range(0, static_cast<int>(list.size()));
    DominoDice* tile = list[pick].get();
    list.erase(list.begin() + pick);
    if (!tile) continue;
    tile->transform().SetParent(HolderTransform.get(), false);
    tile->transform().SetLocalScale(Vector3::one());
    tile->transform().SetLocalPosition(Vector3(_initialDistance * a, 0, 0));
    tile->distributed = true;
    m_PlayerDiceList.push_back(tile);
    tile->Tapable = !isBot;
    if (isBot) {
      tile->transform().SetLocalScale(Vector3(1, 0.5f, 1));
    } else {
      tile->ShowDicePoints(false);
    }
  }
  // Fitted to the hand's width from the start, as after every later change.
  ResizeAllDices();
}

void DominoPlayer::ResizeAllDices() {
  if (!HolderTransform) return;
  const int n = HolderTransform->childCount();
  if (n == 0) return;
  const float width = HolderTransform->rect().width;
  // Crowding shrinks the holder, not the gaps inside it. A bot hand 430 wide with 7 tiles gets
  // 61.4 per tile, so a scale of about 0.76; its cap is 0.8 even with room to spare.
  const float spacing = std::min(_initialDistance, width / static_cast<float>(n));
  const float scale = std::min(spacing / _initialDistance, IsBot ? 0.8f : 1.0f);
  HolderTransform->SetLocalScale(Vector3(scale, scale, 1));
  // Index 0 sits at the right end, as in the deal: with 7 tiles it goes to 243.
  for (int i = 0; i < n; ++i)
    engine::tween::LocalMoveX(*HolderTransform->GetChild(i), ((n - 1) * 0.5f - i) * _initialDistance, 0.2f);
}

void DominoPlayer::ThroughDice() {
  auto* slot = DominoDiceSlot::Instance;
  auto* board = BoardManager::Instance;
  if (!slot || !board) return;
  const std::vector<DominoDice*> tiles = Alive(m_PlayerDiceList);
  const Tiles hand(tiles.begin(), tiles.end());
  std::vector<int> playable = AI::DraggableDiceIndexesFromPlayer(hand, AI::AvailableDicePointsToConnect(board->BoardTiles()));
  if (playable.empty()) {
    board->DontHaveMatchedDice();
    return;
  }
  AI::SortForBot(hand, playable);
  engine::Ref<DominoDice> tile(tiles[playable.front()]);
  // The pause grows with the choice, 0.3 for three playable tiles. Tile and slot are looked at
  // again afterwards, since either may have gone meanwhile.
  engine::Tween::DelayedCall(0.1f * static_cast<float>(playable.size()), [tile] {
    auto* s = DominoDiceSlot::Instance;
    if (!tile || !s) return;
    tile->ShowDicePoints(true);
    s->AddDice(*tile, AI::BotLaysAtHead(*tile, s->Head(), s->Count()));
  }).SetTarget(*this);
}

void DominoPlayerController::Awake() { engine::KeepFirstInstance(Instance, *this); }

void DominoPlayerController::Start() {
  if (LocalPlayer) LocalPlayer->gameObject().SetActive(false);
  if (OpponentPlayer) OpponentPlayer->gameObject().SetActive(false);
}

void DominoPlayerController::OnDestroy() { engine::ReleaseInstance(Instance, *this); }

void DominoPlayerController::InitializePlayers() {
  auto* game = DominoGameManager::Instance;
  if (!game || !LocalPlayer || !OpponentPlayer) return;
  LocalPlayer->gameObject().SetActive(true);
  OpponentPlayer->gameObject().SetActive(true);
  LocalPlayer->InitializePlayer(game->m_InitialisedDiceList, false);
  OpponentPlayer->InitializePlayer(game->m_InitialisedDiceList, true);
}

void DominoPlayerController::ChangeTurn() {
  auto* board = BoardManager::Instance;
  // The flag has not flipped yet, so this is the side that has just moved.
  DominoPlayer* moved = ClientPlayerTurn ? LocalPlayer.get() : OpponentPlayer.get();
  if (moved && moved->HolderTransform && moved->HolderTransform->childCount() == 0) {
    if (board) board->RoundEnd(ClientPlayerTurn);
    return;
  }
  ClientPlayerTurn = !ClientPlayerTurn;
  if (!board) return;
  board->UpdateAvailabilityOfDices();
  // Read after the availability update, so a round that is over by then prompts neither side.
  if (board->roundOver()) return;
  if (ClientPlayerTurn) {
    board->AnimateNotification(board->NotifyYourTurn);
  } else if (OpponentPlayer) {
    // The name must match the one registered in DominoPlayer::Awake.
    OpponentPlayer->Invoke("ThroughDice", 1);
  }
}

void DominoPlayerController::ShowOpponentDices() {
  if (LocalPlayer && LocalPlayer->DeckLineObj) LocalPlayer->DeckLineObj->SetActive(false);
  if (OpponentPlayer && OpponentPlayer->DeckLineObj) OpponentPlayer->DeckLineObj->SetActive(false);
  if (!OpponentPlayer) return;
  for (const auto& d : OpponentPlayer->m_PlayerDiceList) {
    if (!d) continue;
    d->DiceVisibility(true, true);
    // Undoes the half-height squash the deal gave the bot's tiles.
    engine::tween::Scale(d->transform(), 1.0f, 0.3f);
  }
}

}  // namespace Domino
