#pragma once
// A seat's card: its picture, its name, a star for each round won (three to win the match) and
// the glow that marks whose turn it is.

#include <array>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace PenFight {

class Pen;

class PlayerProfile : public engine::Component {
 public:
  std::array<engine::Ref<engine::UIImage>, 3> WinIndicators;
  engine::Color PlayerIndicatorColor = engine::Color::Hex("#F5B82E");
  engine::Color BotIndicatorColor = engine::Color::Hex("#E85A57");
  engine::Ref<engine::UIImage> PlayerProfilePic;
  engine::Ref<engine::UIImage> BotProfilePic;
  engine::Ref<engine::Text> PlayerName;
  engine::Ref<engine::UIImage> TurnIndicator;

  void InitProfile(const Pen& pen);
  void UpdateScore(const Pen& pen);
  void IndicateTurn(bool onTurn);
};

}  // namespace PenFight
