/*
 * Shows a tile's face or back and turns the player's drags and taps into draws or moves onto the
 * chain. distributed separates boneyard tiles, which a tap draws through the board manager, from
 * dealt ones, which are laid through DominoDiceSlot; Tapable gates both. A drag picks its end in
 * OnBeginDrag, may change it in OnDrag and commits it in OnEndDrag. An accepted tile comes back
 * through ConnectToADice, whose finished move releases the slot and changes the turn.
 */
#include "SubGames/domino/domino_dice.h"

#include <array>
#include <cmath>

#include "SubGames/domino/domino_board_manager.h"
#include "SubGames/domino/domino_dice_slot.h"
#include "SubGames/domino/domino_player.h"
#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"

namespace Domino {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kFlipSeconds = 0.3f;
constexpr float kDragSeconds = 0.2f;
constexpr float kLaySeconds = 0.4f;

BoardManager* Board() { return BoardManager::Instance; }

// The screen's own space: the full-screen drag catcher's rectangle.
engine::RectTransform* ScreenSpace() {
  auto* board = Board();
  return board && board->DarkPanelImage ? board->DarkPanelImage->rectTransform() : nullptr;
}

// The end tiles' colours while the player drags or taps.
void ColourEnds(engine::Color head, engine::Color tail) {
  auto* slot = DominoDiceSlot::Instance;
  if (!slot || slot->Dices.empty()) return;
  if (auto* h = slot->HeadDice()) h->SetColor(head);
  if (auto* t = slot->TailDice()) t->SetColor(tail);
}

}  // namespace

void DominoDice::OnDestroy() { flipTween_.Kill(); }

// Resets the tile to an undealt, face-down boneyard tile and picks its face. Index 3 sits at x 0,
// index 0 at 249 and index 6 at -249.
void DominoDice::InitializeDice(int upPoint, int downPoint, int posIndex) {
  uPoints = upPoint;
  lPoints = downPoint;
  distributed = false;
  upConnected = false;
  lowConnected = false;
  Tapable = true;
  transform().SetLocalScale(Vector3(0.8f, 0.8f, 1));
  transform().SetLocalPosition(Vector3((3 - posIndex) * 83.0f, 0, 0));
  // A face may be named with its halves in either order, so both are tried: halves 5 and 3 give
  // "53" and "35", and a face named "35" matches. The first match is shown and all others are
  // hidden.
  const std::string a = std::to_string(upPoint) + std::to_string(downPoint);
  const std::string b = std::to_string(downPoint) + std::to_string(upPoint);
  bool shown = false;
  if (TilesParent) {
    for (engine::Transform* child : TilesParent->children()) {
      const std::string key = child->gameObject().name().substr(0, 2);
      const bool match = !shown && (key == a || key == b);
      child->gameObject().SetActive(match);
      if (match) {
        shown = true;
        _tileObj = &child->gameObject();
        _tileMat = child->gameObject().GetComponent<engine::UIImage>();
      }
    }
  }
  if (auto* board = Board()) SetColor(board->Color_Primary);
  DiceVisibility(false, false);
  if (ShadowImg) ShadowImg->gameObject().SetActive(false);
}

void DominoDice::SetColor(engine::Color color) {
  if (_tileMat) _tileMat->SetColor(color);
}

// Fakes a turn about the y axis by narrowing the body to the cosine of the angle: full width at 0,
// half at 60, nothing at 90, full again at 180. Face and back swap at 90, where the width is zero
// and the change cannot be seen.
void DominoDice::ApplyFlip(float angle) {
  flip_ = angle;
  if (Body) {
    Vector3 s = Body->localScale();
    s.x = std::fabs(std::cos(angle * 3.14159265f / 180));
    Body->SetLocalScale(s);
  }
  const bool up = angle < 90;
  if (TilesParent) TilesParent->gameObject().SetActive(up);
  if (BackFace) BackFace->SetActive(!up);
}

// Stops a running turn first so that two do not set the angle in turns. The new one starts from
// the current angle, so a tile caught at 120 degrees turns back from there without a jump.
void DominoDice::DiceVisibility(bool show, bool withAnimate) {
  const float target = show ? 0 : 180;
  flipTween_.Kill();
  if (!withAnimate) {
    ApplyFlip(target);
    return;
  }
  engine::Ref<DominoDice> self(this);
  flipTween_ = engine::Tween::Value(flip_, target, kFlipSeconds, [self](float a) {
                 if (self) self->ApplyFlip(a);
               }).SetTarget(*this);
}

void DominoDice::DiceActivation(bool activate) {
  Tapable = activate;
  if (auto* board = Board()) SetColor(activate ? board->Color_Primary : board->Color_Disabled);
}

// Gives the position in the space where the drop limit is measured, or the plain world position
// when there is no drag catcher.
Vector2 DominoDice::ScreenPosition() const {
  auto* space = ScreenSpace();
  return space ? Vector2(space->InverseTransformPoint(transform().position())) : Vector2(transform().position());
}

// Runs the turn, scale and move together over 0.4 seconds, after stopping older tweens that would
// pull the tile elsewhere. The values are local, so the tile must already be a child of the
// chain's parent.
void DominoDice::ConnectToADice(const Placement& p) {
  engine::Transform& t = transform();
  engine::Tween::KillTarget(t);
  engine::tween::LocalRotate(t, Vector3(0, 0, p.rotationZ), kLaySeconds);
  engine::tween::Scale(t, 1.0f, kLaySeconds);
  engine::tween::LocalMove(t, Vector3(p.destination.x, p.destination.y, 0), kLaySeconds).OnComplete([] {
    // The slot is released before the turn changes, so a move made from within ChangeTurn is not
    // refused.
    if (auto* slot = DominoDiceSlot::Instance) slot->tileInFlight = false;
    if (auto* players = DominoPlayerController::Instance) players->ChangeTurn();
  });
  if (ShadowImg) {
    ShadowImg->gameObject().SetActive(true);
    ShadowImg->SetColor(engine::Color::clear());
    if (auto* board = Board()) engine::tween::Tint(*ShadowImg, board->Color_Shadow, kLaySeconds);
  }
}

void DominoDice::SetRaycast(bool on) {
  for (auto* g : gameObject().GetComponentsInChildren<engine::Graphic>(true)) g->raycastTarget = on;
}

// Starts a drag for a dealt, enabled tile while none is being laid. A refused drag leaves
// _isDragging false, which makes the later drag events do nothing.
void DominoDice::OnBeginDrag(engine::PointerEventData&) {
  if (!distributed || !Tapable) return;
  if (DominoDiceSlot::Instance && DominoDiceSlot::Instance->tileInFlight) return;
  _isDragging = true;
  PositionBeforeDrag = transform().position();
  // The tile itself lets the pointer through to the drag catcher while it follows the finger.
  SetRaycast(false);
  if (auto* board = Board(); board && board->DarkPanelImage) board->DarkPanelImage->raycastTarget = true;
  auto* slot = DominoDiceSlot::Instance;
  const EndFit fit = slot ? FitOfTile(*this, slot->Head(), slot->Tail(), slot->Count()) : EndFit{true, false};
  _dicePrepend = fit.head;
  _doubleSide = fit.both;
}

// Follows the pointer while it is over the object named "Dark Frame", raised by the drag offset. A
// pointer at y -50 puts the tile at -35, which just counts as droppable; one at -60 gives -45,
// which does not.
void DominoDice::OnDrag(engine::PointerEventData& e) {
  if (!_isDragging) return;
  auto* hit = e.pointerCurrentRaycast.get();
  if (!hit || hit->name() != "Dark Frame") return;
  auto* space = ScreenSpace();
  Vector2 local;
  if (!space || !space->ScreenPointToLocalPoint(e.position, local)) return;
  engine::Tween::KillTarget(transform());
  const Vector3 to = space->TransformPoint(Vector3(local.x + TileDragOfset.x, local.y + TileDragOfset.y, 0));
  engine::tween::Move(transform(), to, kDragSeconds);
  // The nearer end is chosen before the highlight, which reads it. A tile that fits one end keeps
  // the choice made when the drag began.
  if (_doubleSide) _dicePrepend = CompareDistance();
  HighlightDiceEnds(local.y + TileDragOfset.y >= _limitInYBeforeDrop);
}

void DominoDice::OnEndDrag(engine::PointerEventData&) {
  if (!_isDragging) return;
  engine::Tween::KillTarget(transform());
  // Cleared before HighlightDiceEnds is called below, which then restores the normal colours
  // instead of marking an end.
  _isDragging = false;
  SetRaycast(true);
  if (auto* board = Board(); board && board->DarkPanelImage) board->DarkPanelImage->raycastTarget = false;
  HighlightDiceEnds(false);
  // The drop is judged by where the tile is, not by the pointer. AddDice comes last in the test,
  // so it is tried only for a tile at or above the limit with a slot present.
  auto* slot = DominoDiceSlot::Instance;
  // Dropped low, or refused by the chain: back into the hand.
  if (ScreenPosition().y < _limitInYBeforeDrop || !slot || !slot->AddDice(*this, _dicePrepend))
    engine::tween::Move(transform(), PositionBeforeDrag, kDragSeconds);
}

void DominoDice::OnPointerClick(engine::PointerEventData&) { OnTap(); }

// Draws a boneyard tile or lays a dealt one without dragging. The first tile of the chain is laid
// as its head.
void DominoDice::OnTap() {
  if (!Tapable) return;
  auto* board = Board();
  if (!distributed) {
    if (board && board->LocalPlayerDiceParentTransform) board->PickDiceFromClipBoard(*board->LocalPlayerDiceParentTransform, *this);
    return;
  }
  auto* slot = DominoDiceSlot::Instance;
  if (!slot) return;
  if (slot->Dices.empty()) {
    slot->AddDice(*this, true);
    return;
  }
  const EndFit fit = FitOfTile(*this, slot->Head(), slot->Tail(), slot->Count());
  if (slot->Count() >= 2 && fit.both && _tappedOnDouble) {
    // A tile that fits both ends first shows the ends; a second tap lays it at the head.
    _tappedOnDouble = false;
    if (board) ColourEnds(board->Color_Nonselected, board->Color_Nonselected);
    engine::Ref<DominoDice> self(this);
    // The tiles marked now, which a second tap within the second may leave inside the chain.
    const std::array<engine::Ref<DominoDice>, 2> marked = {slot->HeadDice(), slot->TailDice()};
    engine::Tween::DelayedCall(1, [self, marked] {
      if (!self || !Board()) return;
      for (const auto& d : marked)
        if (d) d->SetColor(Board()->Color_Primary);
    }).SetTarget(*this);
    // The two-step tap is armed again after 4 seconds: a tap 3 seconds after the first lays the
    // tile, while one after 5 seconds shows the ends again.
    engine::Tween::DelayedCall(4, [self] {
      if (self) self->_tappedOnDouble = true;
    }).SetTarget(*this);
    return;
  }
  // A tile that does not fit the head is offered to the tail, and AddDice refuses it if it fits
  // neither, leaving it in the hand.
  slot->AddDice(*this, fit.head);
}

// Measures in world space, so the board's current zoom and shift are included. A tie goes to the
// head, as does an empty chain.
bool DominoDice::CompareDistance() const {
  auto* slot = DominoDiceSlot::Instance;
  if (!slot || slot->Dices.empty()) return true;
  const Vector2 me = transform().position();
  const Vector2 head = slot->HeadDice()->transform().position();
  const Vector2 tail = slot->TailDice()->transform().position();
  return Vector2::Distance(me, head) <= Vector2::Distance(me, tail);
}

void DominoDice::HighlightDiceEnds(bool droppable) {
  auto* slot = DominoDiceSlot::Instance;
  auto* board = Board();
  if (!slot || !board || slot->Dices.empty()) return;
  const engine::Color on = board->Color_Selected, off = board->Color_Nonselected;
  if (!_isDragging) {
    ColourEnds(board->Color_Primary, board->Color_Primary);
    return;
  }
  const engine::Color chosen = droppable ? on : off;
  // When both ends fit, the end not chosen is marked as a candidate too; otherwise it keeps its
  // normal colour. A tile that fits just the tail, held high enough, leaves the head in
  // Color_Primary and gives the tail Color_Selected.
  if (_doubleSide) {
    ColourEnds(_dicePrepend ? chosen : off, _dicePrepend ? off : chosen);
    return;
  }
  ColourEnds(_dicePrepend ? chosen : board->Color_Primary, _dicePrepend ? board->Color_Primary : chosen);
}

}  // namespace Domino
