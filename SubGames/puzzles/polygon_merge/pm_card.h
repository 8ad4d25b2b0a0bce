#pragma once
// A card of polygon merge: a coloured hexagon with its number, picked up only while it waits as
// the current card.

#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace PolygonMarge {

class PMCell;

class PMCard : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> MyRenderer;
  engine::Ref<engine::TextMesh> NumberText;
  engine::Ref<engine::TextMesh> TextMeshRenderer;  // the text's renderer, for its sorting order
  int Number = 1;
  engine::Ref<engine::PolygonCollider2D> PolygonCollider;
  engine::Ref<PMCell> ParentCell;

  void MoveTo(float duration, engine::Vector3 position, PMCell* cell, bool shouldUnlockInput);
  void MakeCellandCardRef(PMCell* cell);
  void SetOpacity(float alpha);
  // Picked up by the pointer: drawn over everything, full size, no longer found by the pointer.
  void OnBeginDrag();
  void SetSortingOrders(int card, int text);
  void EnableCollider(bool on);
};

}  // namespace PolygonMarge
