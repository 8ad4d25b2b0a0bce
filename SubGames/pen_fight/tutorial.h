#pragma once
// The teaching hand: a looping demonstration of the drag over the player's pen, which drives the
// real arrow exactly as a finger along the same path would, until the first flick.

#include <vector>

#include "SubGames/pen_fight/input_manager.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace PenFight {

class Tutorial : public engine::Component, public AimDrag {
 public:
  engine::Ref<engine::UIImage> Hand;
  // The hand's pivot at its fingertip, moved along the path and turned to waggle the hand.
  engine::Ref<engine::RectTransform> HandParent;
  std::vector<engine::Ref<engine::RectTransform>> points;
  engine::Ref<engine::RectTransform> LastPoint;
  float HandFadingDuration = 0.4f;
  float SequenceInterval = 0.5f;
  float SpeedModifier = 1;
  float TutorialRestartInterval = 0.5f;
  engine::Sequence tutorialSequence;

  void StartTutorial();
  void Stop();
  void Reset();
  // The input's drag move with the fingertip's screen point for the pointer.
  void DrawLine();

  void OnDestroy() override;
};

}  // namespace PenFight
