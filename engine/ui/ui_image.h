#pragma once

#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

// A UI picture: a sprite stretched over the rectangle, or a plain colour without one. Filled
// mode shows only part of it, cut horizontally, vertically or like a clock hand.
class UIImage : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top,
  // 3 left.
  enum Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
  enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

  Watched<std::shared_ptr<Sprite>> sprite{this, nullptr};
  Watched<Type> type{this, Type::Simple};
  Watched<FillMethod> fillMethod{this, FillMethod::Horizontal};
  Watched<int> fillOrigin{this, 0};
  Watched<bool> fillClockwise{this, true};
  // Letterboxes the sprite inside the rectangle at its own aspect.
  Watched<bool> preserveAspect{this, false};

  void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f);
  void SetFilled(FillMethod method, int origin = 0) {
    type = Type::Filled;
    fillMethod = method;
    fillOrigin = origin;
  }

  void PopulateMesh(GraphicMesh& out, const GraphicContext& context) override;

 private:
  void ApplyFill(Geometry& g, Vector2 box) const;
  float fillAmount_ = 1;
};

}  // namespace engine
