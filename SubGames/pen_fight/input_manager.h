#pragma once
// The drag that aims a flick like a slingshot: a finger on or near the pen on turn drags back
// away from the shot; once the aiming ray from the finger back along the drag finds the pen,
// the arrow grows from the point it found; letting go flicks the pen that way, as hard as the
// arrow is long. The teaching hand plays the same drag.

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/physics3d/physics3d.h"
#include "engine/ui/event_system.h"

namespace PenFight {

class ArrowHandler;
class FingerTrail;
class Tutorial;

// A drag's points on the table plane and on the screen; the start moves to where the aiming ray
// first meets the pen.
struct AimDrag {
  engine::Vector3 DragStartPos, DragEndPos;
  engine::Vector2 DragStartScreenPos, DragEndScreenPos;
  bool isHitted = false;
  engine::RaycastHit DrawingHit;
};

class InputManager : public engine::Component, public AimDrag {
 public:
  static inline InputManager* instance = nullptr;
  // A drag is too short to show the arrow or to flick below this, in table units.
  static constexpr float kMinDragLength = 0.4f;

  bool isInputLocked = false;
  float penToCameraDistance = 0;
  engine::Ref<FingerTrail> DraggingTrail;
  engine::Ref<ArrowHandler> arrowHandler;
  engine::Ref<Tutorial> tutorial;
  bool isTutorialOn = false;
  std::string tutorialKey = "PenFightTeachingHand";
  bool isArrowHandlerActive = false;
  float MaxLength = 3;  // authored, not read

  void OnBeginDrag(engine::Vector2 pointer);
  void DrawLine(engine::Vector2 pointer);
  void OnEndDrag(engine::Vector2 pointer);
  void OnStartGame();

  // The point of the table plane under a screen point.
  engine::Vector3 ScreenToTable(engine::Vector2 screen) const;
  // The drag move to `pointer` for `drag`: the aiming ray while the pen is not yet found, the
  // arrow shown once the drag is long enough. A player's drag also moves the trail and ticks
  // when the arrow comes or goes.
  void MoveDrag(AimDrag& drag, engine::Vector2 pointer, bool player);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool Valid() const;
  engine::RaycastHit AimingRay(const AimDrag& drag) const;
};

// Hands the pointer's drags on its element to the input manager.
class InputDetector : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
 public:
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
};

}  // namespace PenFight
