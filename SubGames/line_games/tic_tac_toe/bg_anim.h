#pragma once
// Two background decorations of the tic-tac-toe screens: a shape that spins while it grows and
// shrinks at random spots, and one that fades out as it grows.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace TicTacToe {

class BGAnim01 : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  float duration = 1;
  float rotSpeed = 2;
  engine::Ref<engine::RectTransform> rect;  // the parent it appears in

  void Start() override;
  void Update() override;

 private:
  void Cycle();
  engine::Sequence cycle_;
};

class BGAnim02 : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  float duration = 1;
  engine::Ref<engine::RectTransform> rect;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  void Start() override;

 private:
  void Cycle();
  engine::Sequence cycle_;
};

// A random point of the rectangle in its own units, for a child placed at its centre.
engine::Vector2 RandomPointIn(const engine::RectTransform& rect);

}  // namespace TicTacToe
