#pragma once
// The chain on the board: lays a tile at the head or tail through the snake layout, moves it
// there, and zooms and re-centres the board after every tile.

#include "SubGames/domino/core/domino_chain.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace Domino {

class DominoDice;

class DominoDiceSlot : public engine::Component, public ChainLayout {
 public:
  static inline DominoDiceSlot* Instance = nullptr;

  engine::Ref<engine::RectTransform> DiceParentTransform;
  engine::Ref<engine::RectTransform> BackgroundTransform;
  // A laid tile is on its way to its place: the move has not ended, so no other tile is laid.
  bool tileInFlight = false;

  // Lays the tile: out of the mover's hand, onto the board, joined at the head (prepend) or tail.
  // False, with nothing done, while another tile is on its way, when the tile is already laid or
  // when it does not fit that end.
  bool AddDice(DominoDice& tile, bool prepend);
  void MoveDiceToBoard(bool prepend, DominoDice& tile);
  void AnimateBoard(float scale, engine::Vector2 position, float duration);

  DominoDice* HeadDice() const;
  DominoDice* TailDice() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Domino
