#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"

namespace QuorUI {

struct BGColor {
  engine::Color TopColor;
  engine::Color BottomColor;
};

// A two-colour vertical gradient behind a board game (and the lobby's featured tiles): random
// shades, light at the top and dark at the bottom, or an entry of a list.
class BoardGameBackground : public engine::Component {
 public:
  std::vector<BGColor> m_bgColors;
  engine::Ref<engine::Gradient> _uiGradient;
  bool isRandomListColor = false;
  bool m_autoColorSet = true;

  void Awake() override;
  void Start() override;

  void RandomColor();
  // An index outside the list is logged and changes nothing.
  void SetColor(int colorIndex);
  void UpdateColor(engine::Color topColor, engine::Color bottomColor);
};

}  // namespace QuorUI
