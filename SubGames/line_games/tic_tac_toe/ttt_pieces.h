#pragma once
// The drawn elements of the tic-tac-toe board: a piece that draws itself stroke by stroke, the
// strike over a winning line, and a grid line that grows along its axis.

#include <functional>

#include "SubGames/line_games/tic_tac_toe/core/ttt_types.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"

namespace TicTacToe {

class TTTGamePiece : public engine::Component {
 public:
  engine::Ref<engine::UIImage> circleImg;
  engine::Ref<engine::UIImage> fin01;
  engine::Ref<engine::UIImage> fin02;
  engine::Ref<engine::CanvasGroup> fade;
  float tweenTime = 0.3f;
  SYMBOLS sym = SYMBOLS::NOT_ANYTHING;
  // The strokes' designed size: their length and thickness for a piece of width 1.
  engine::Vector2 finDim = {1.2f, 0.24f};
  // The cell it stands on and the seat that placed it.
  int row = -1, column = -1, seat = -1;

  // Shows the symbol at `position` in a box of `size`, drawing it in.
  void Initiate(SYMBOLS symbol, engine::Vector2 size, engine::Vector2 position);
  void ResetFill();
  void ResetDim(engine::Vector2 size);
  void ResetFade();
  void FadeOut(float duration);

 private:
  engine::Sequence draw_;
};

class TTTSkrikePiece : public engine::Component {
 public:
  engine::Ref<engine::UIImage> strikeImg;
  float tweenTime = 0.3f;
  engine::Vector2 strikeInitDim = {1, 0.08f};  // thickness per unit of length

  // Fills the strike along its length, then runs `finish`.
  void Initiate(engine::Vector2 position, float length, float rotation, engine::Color color, std::function<void()> finish);
  void ResetFill();

 private:
  engine::Tween fill_;
};

class TTTBoardLine : public engine::Component {
 public:
  engine::Ref<engine::UIImage> strikeImg;
  float tweenTime = 0.3f;
  engine::Vector2 strikeInitDim = {400, 20};  // the picture's aspect

  void Initiate(engine::Vector2 position, float length, float rotation);
  void ResetScaleX();
  // Shrinks back to nothing in half the time.
  void Reverse();

 private:
  engine::Tween grow_;
};

}  // namespace TicTacToe
