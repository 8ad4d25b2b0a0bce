/*
 * Takes a tile from the mover's hand, adds it to the chain and re-frames the board around the
 * result. AddDice makes all its checks before changing anything, then MoveDiceToBoard gets the
 * placement from ChainLayout and starts the animations. tileInFlight is set here and cleared when
 * the tile's own move ends, which blocks further tiles in between.
 */
#include "SubGames/domino/domino_dice_slot.h"

#include <algorithm>

#include "SubGames/domino/domino_dice.h"
#include "SubGames/domino/domino_player.h"
#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"

namespace Domino {

using engine::Vector3;

void DominoDiceSlot::Awake() { engine::KeepFirstInstance(Instance, *this); }

void DominoDiceSlot::Start() {
  const engine::Rect r = static_cast<engine::RectTransform&>(transform()).rect();
  boardRect = {r.width, r.height};
}

void DominoDiceSlot::OnDestroy() { engine::ReleaseInstance(Instance, *this); }

// The cast holds because tiles join the chain through AddDice as DominoDice; a null end stays
// null.
DominoDice* DominoDiceSlot::HeadDice() const { return static_cast<DominoDice*>(Head()); }
DominoDice* DominoDiceSlot::TailDice() const { return static_cast<DominoDice*>(Tail()); }

bool DominoDiceSlot::AddDice(DominoDice& tile, bool prepend) {
  auto* players = DominoPlayerController::Instance;
  if (!players || !DiceParentTransform || tileInFlight) return false;
  // A tile already on the chain is never laid twice (a late tap after its drag, say).
  if (std::find(Dices.begin(), Dices.end(), static_cast<DiceData*>(&tile)) != Dices.end()) return false;
  if (!Fits(tile, prepend)) {
    engine::Log::Warning("A tile that does not fit that end was not laid");
    return false;
  }
  tileInFlight = true;
  tile.Tapable = false;
  // Reparented before the layout runs, since the placement is applied as local position and
  // rotation.
  tile.transform().SetParent(DiceParentTransform.get(), true);
  // The mover is read from the turn flag now, because the end of the tile's move passes the turn
  // on.
  DominoPlayer* mover = players->ClientPlayerTurn ? players->LocalPlayer.get() : players->OpponentPlayer.get();
  if (mover) {
    auto& hand = mover->m_PlayerDiceList;
    hand.erase(std::remove_if(hand.begin(), hand.end(), [&](const engine::Ref<DominoDice>& d) { return d.get() == &tile; }),
               hand.end());
    mover->ResizeAllDices();
  }
  if (prepend) tile.transform().SetSiblingIndex(1);
  MoveDiceToBoard(prepend, tile);
  return true;
}

void DominoDiceSlot::MoveDiceToBoard(bool prepend, DominoDice& tile) {
  const Placement p = ChainLayout::AddDice(tile, prepend);
  tile.ConnectToADice(p);
  AnimateBoard(p.zoom, p.boardPosition, 0.5f);
}

void DominoDiceSlot::AnimateBoard(float scale, engine::Vector2 position, float duration) {
  if (DiceParentTransform) {
    engine::tween::LocalMove(*DiceParentTransform, Vector3(position.x, position.y, 0), duration);
    engine::tween::Scale(*DiceParentTransform, scale, duration);
  }
  // The background follows at 30 percent, which gives a sense of depth: a board scale of 0.5 gives
  // it 0.85, and a shift of 100 moves it 30.
  if (BackgroundTransform) {
    engine::tween::LocalMove(*BackgroundTransform, Vector3(position.x * 0.3f, position.y * 0.3f, 0), duration);
    engine::tween::Scale(*BackgroundTransform, (scale - 1) * 0.3f + 1, duration);
  }
}

}  // namespace Domino
