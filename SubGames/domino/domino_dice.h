#pragma once
// One domino tile of the scene: its faces, turning face up and down, its colours, the player's
// drag and tap, and its move onto the chain.

#include "SubGames/domino/core/domino_chain.h"
#include "SubGames/domino/core/domino_types.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace Domino {

class DominoDice : public engine::Component,
                   public DiceData,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler,
                   public engine::IPointerClickHandler {
 public:
  // The 28 faces, each named by the digits of its halves ("35" shows [3|5]).
  engine::Ref<engine::RectTransform> TilesParent;
  // What turns over: the faces and the back.
  engine::Ref<engine::RectTransform> Body;
  engine::Ref<engine::GameObject> BackFace;
  engine::Vector3 PositionBeforeDrag;
  engine::Ref<engine::UIImage> ShadowImg;
  engine::Ref<engine::UIImage> _tileMat;
  engine::Ref<engine::GameObject> _tileObj;
  // In the screen's own space: centre origin, canvas units, y up.
  float _limitInYBeforeDrop = -35;
  engine::Vector3 TileDragOfset = {0, 15, -150};
  bool _dicePrepend = false;
  bool _doubleSide = false;
  bool _isDragging = false;
  bool _tappedOnDouble = true;

  void InitializeDice(int upPoint, int downPoint, int posIndex);
  void SetColor(engine::Color color);
  // Face up at 0 degrees about the y axis, face down at 180.
  void DiceVisibility(bool show, bool withAnimate);
  void ShowDicePoints(bool withAnimation) { DiceVisibility(true, withAnimation); }
  void DiceActivation(bool activate);
  bool FaceUp() const { return flip_ < 90; }
  // Turns and moves the tile to its place on the chain; the move's end ends the turn.
  void ConnectToADice(const Placement& placement);

  // The player's input.
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnTap();
  // Whether the tile is at least as near the head tile as the tail tile.
  bool CompareDistance() const;
  void HighlightDiceEnds(bool droppable);

  engine::RectTransform& rect() const { return static_cast<engine::RectTransform&>(transform()); }
  // Where the tile is in the screen's own space.
  engine::Vector2 ScreenPosition() const;

  void OnDestroy() override;

 private:
  void ApplyFlip(float angle);
  void SetRaycast(bool on);
  float flip_ = 180;
  engine::Tween flipTween_;
};

}  // namespace Domino
