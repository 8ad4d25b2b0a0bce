/*
 * Animates the three drawn elements of the board with tweens: fill amounts reveal pieces and
 * strikes, and the x scale grows the grid lines. Each Initiate places the object, puts it back to
 * its undrawn state and then starts an animation held in a member, so a reused object can drop its
 * old one first. TTTUIManager pools these objects and calls Initiate again for each use.
 */
#include "SubGames/line_games/tic_tac_toe/ttt_pieces.h"

#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"

namespace TicTacToe {

using engine::Vector2;
using engine::Vector3;

namespace {
engine::RectTransform& RectOf(engine::Component& c) { return static_cast<engine::RectTransform&>(c.transform()); }
}  // namespace

void TTTGamePiece::Initiate(SYMBOLS symbol, Vector2 size, Vector2 position) {
  sym = symbol;
  auto& rt = RectOf(*this);
  rt.SetAnchoredPosition(position);
  ResetDim(size);
  ResetFade();
  ResetFill();
  const bool cross = symbol == SYMBOLS::CROSS;
  circleImg->gameObject().SetActive(!cross);
  fin01->gameObject().SetActive(cross);
  fin02->gameObject().SetActive(cross);
  draw_.Kill();
  draw_ = engine::Sequence::Create();
  if (cross) {
    // The strokes run one after the other at half of tweenTime each, so a cross takes as long as a
    // circle: twice 0.15 s against 0.3 s by default.
    draw_.Append(engine::tween::FillAmount(*fin01, 1, tweenTime / 2).SetEase(engine::Ease::Linear));
    draw_.Append(engine::tween::FillAmount(*fin02, 1, tweenTime / 2).SetEase(engine::Ease::Linear));
  } else {
    draw_.Append(engine::tween::FillAmount(*circleImg, 1, tweenTime).SetEase(engine::Ease::Linear));
  }
  draw_.SetTarget(*this);
}

void TTTGamePiece::ResetFill() {
  draw_.Kill();
  circleImg->SetFillAmount(0);
  fin01->SetFillAmount(0);
  fin02->SetFillAmount(0);
}

void TTTGamePiece::ResetDim(Vector2 size) {
  RectOf(*this).SetSizeDelta(size);
  // The strokes keep their designed aspect at the piece's width.
  const Vector2 fin = {finDim.x * size.x, finDim.y * size.x};
  // Both sides derive from the width: a piece 100 wide gets strokes of 120 by 24.
  RectOf(*fin01).SetSizeDelta(fin);
  RectOf(*fin02).SetSizeDelta(fin);
}

void TTTGamePiece::ResetFade() {
  // A FadeOut still running would pull the alpha back down after the reset.
  engine::Tween::KillTarget(*fade);
  fade->SetAlpha(1);
}

void TTTGamePiece::FadeOut(float duration) { engine::tween::Fade(*fade, 0, duration).SetTarget(*fade); }

void TTTSkrikePiece::Initiate(Vector2 position, float length, float rotation, engine::Color color,
                              std::function<void()> finish) {
  auto& rt = RectOf(*this);
  rt.SetAnchoredPosition(position);
  rt.SetSizeDelta({length, length * strikeInitDim.y});
  rt.SetLocalEulerAngles({0, 0, rotation});
  strikeImg->SetColor(color);
  ResetFill();
  fill_ = engine::tween::FillAmount(*strikeImg, 1, tweenTime).SetEase(engine::Ease::Linear).OnComplete(std::move(finish));
  fill_.SetTarget(*this);
}

void TTTSkrikePiece::ResetFill() {
  fill_.Kill();
  strikeImg->SetFillAmount(0);
}

void TTTBoardLine::Initiate(Vector2 position, float length, float rotation) {
  auto& rt = RectOf(*this);
  rt.SetAnchoredPosition(position);
  // With the default 400 by 20 aspect, a line of length 480 becomes 24 thick.
  rt.SetSizeDelta({length, length * strikeInitDim.y / strikeInitDim.x});
  rt.SetLocalEulerAngles({0, 0, rotation});
  ResetScaleX();
  grow_ = engine::tween::ScaleX(rt, 1, tweenTime).SetEase(engine::Ease::OutQuad);
  grow_.SetTarget(*this);
}

void TTTBoardLine::ResetScaleX() {
  grow_.Kill();
  auto& rt = RectOf(*this);
  // The scale is local, so a line rotated by 90 degrees also grows along its own length.
  rt.SetLocalScale({0, 1, 1});
}

void TTTBoardLine::Reverse() {
  grow_.Kill();
  grow_ = engine::tween::ScaleX(RectOf(*this), 0, tweenTime / 2).SetEase(engine::Ease::InQuad);
  grow_.SetTarget(*this);
}

}  // namespace TicTacToe
