#pragma once
// The striker: placed along the baseline by the seat's slider, pulled back and released to
// shoot (the drag ring, aim bar and glow show the force and the aim), checked for overlapping a
// man, and driven through the same steps by the computer seat's animated aim.

#include <functional>
#include <vector>

#include "SubGames/carrom/core/carrom_aim.h"
#include "SubGames/carrom/core/carrom_ticker.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"

namespace CARROM {

class CarromPlayer;

class Striker : public engine::Component, public engine::ICollisionHandler2D {
 public:
  // A shot left the striker; cleared when the striker is destroyed.
  static inline engine::Event<> OnStrike;

  float m_BoundaryLeft = -3.2f;
  engine::Ref<engine::GameObject> m_StrikeGlow;
  engine::Ref<engine::GameObject> m_StrikerDragArea;
  engine::Ref<engine::GameObject> m_StrikerDirectionBar;
  engine::Ref<engine::SpriteRenderer> m_StrikerBodyImage;
  engine::Ref<engine::GameObject> m_InvalidStrikerPosHint;
  std::vector<engine::Color> ArrowColors;
  float m_MaxScaleAllowed = 2.2f;
  float m_MaxTouchMagnitudeAllowed = 4;
  float m_MaxBarScaleAllowed = 3;
  int m_MaxForceAllowed = 700;
  float m_StrikerSize = 0.58f;  // the body picture's width, world units
  engine::Ref<engine::Rigidbody2D> mRigidBody;
  engine::Ref<engine::CircleCollider2D> mCircleCollider;
  bool mIsLocked = false;
  engine::Ref<engine::Camera> mMainCam;
  engine::Tween mCurrentMoveTween;
  Ticker mStrikeDelayTicker;
  bool shouldDiscard = false;
  bool shouldCheckPositionValidity = false;
  bool didDragBegin = false;
  bool mIsPot = false;
  float directionBarDefaultWidth = 1;
  bool isStrikerMoving = false;
  float MaxVol = 0.6f;
  std::function<void()> temp;

  void OnTurnChange(CarromPlayer& seat);
  void MoveViaSlider(float fraction);
  engine::Vector2 GetPosByPercentage(float fraction) const;
  float GetPercentageByPos(engine::Vector2 p) const;
  float GetStrikerSize() const { return m_StrikerSize; }
  void ValidateStrikerPosition(bool valid);
  void Halt();
  void CancelStriking();
  void EnablePhysics();
  void DisablePhysics();
  float GetVelocityMagnitude() const;
  bool IsPot() const { return mIsPot; }
  bool IsLocked() const { return mIsLocked; }
  void Lock() { mIsLocked = true; }
  void Unlock() { mIsLocked = false; }

  // Pointer drag on the striker's picture; screen points.
  void OnBeginDrag(engine::Vector2 screen);
  void OnDrag(engine::Vector2 screen);
  void OnEndDrag(engine::Vector2 screen);

  void Strike(engine::Vector2 direction, float force, float delay);
  void StrikeImmediate(engine::Vector2 direction, float force);

  float mDirectionBarWidth() const;
  void SetDirectionBarWidth(float width);

  // The computer seat's moves.
  void AnimateToRandomPositions(int count, float totalTime, std::function<void()> callback);
  void AnimateToPosition(engine::Vector2 p, float time, std::function<void()> callback);
  void AnimateStrikerDragArea(engine::Vector2 direction, std::function<void()> callback);
  void OnBeginDragByAi();
  void OnDragByAi(engine::Vector2 screen);
  void StrikeByAi();

  engine::Vector2 LocalPosition() const;
  StrikerTuning Tuning() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void OnTriggerEnter2D(const engine::Collision2D& c) override;
  void OnTriggerStay2D(const engine::Collision2D& c) override;

 private:
  engine::Vector2 PullTo(engine::Vector2 screen) const;
  void ShowDragLook(engine::Vector2 pull);
  void ShowAimParts(bool on);
  engine::Tween pointerTween_;
  engine::HandlerId turnHandler_ = 0, sliderHandler_ = 0;
};

// The striker's touch area on the playing screen: a see-through picture kept over the striker
// that hands its drags to it.
class StrikerTouchArea : public engine::Component,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
 public:
  engine::Ref<Striker> striker;
  void LateUpdate() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
};

}  // namespace CARROM
