#pragma once
// The bot's turn: it aims the arrow from an end of its pen straight at the other pen, sometimes
// after a feint from the other end, and flicks.

#include "SubGames/pen_fight/core/pen_aim.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace PenFight {

class ArrowHandler;

class BotDecisionMaker : public engine::Component {
 public:
  static inline BotDecisionMaker* instance = nullptr;

  engine::Ref<ArrowHandler> arrowHandler;
  engine::Vector3 forceApplyingPosition;
  engine::Vector3 forceApplyingDirection;
  float forceApplyingDistance = 0;
  int side = 1;
  float forceModifier = 1;

  void Maketurn();

  void Awake() override;
  void OnDestroy() override;

 private:
  void Aim();
  void Strike();
  engine::Vector2 ScreenOf(engine::Vector3 world) const;
};

}  // namespace PenFight
