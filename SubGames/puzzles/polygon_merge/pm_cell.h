#pragma once
// One of the 19 cells: the card on it, its neighbours, the search for a group of equal cards
// around it and the merge that follows.

#include <string>
#include <vector>

#include "SubGames/puzzles/polygon_merge/pm_card.h"
#include "engine/core/component.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite_renderer.h"

namespace PolygonMarge {

class PMCell : public engine::Component {
 public:
  std::vector<engine::Ref<PMCell>> NearbyCells;
  engine::Ref<PMCard> Card;
  bool isChecked = false;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  bool isfilled = false;
  int previousCardNumber = 0;

  bool IsFilled() const { return isfilled; }
  // True switches off the cell's collider; false empties the cell and lets the pointer find it.
  void SetIsFilled(bool filled);

  void Awake() override;
  void OnPlaceCard(bool byPointer);
  void SearchMatch(const std::string& root);
  void SearchMatchAgain();
  void OnMatchFound();
  void OnMatchedCardMoved();
  void OnMousePointerEnter();
  void OnMousePointerExit();
};

}  // namespace PolygonMarge
