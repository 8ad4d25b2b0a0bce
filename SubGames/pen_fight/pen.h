#pragma once
// One pen on the table: its body, the strike, the turn glow, the two constraint phases of a
// flick, its knock-out when it falls into a trigger zone and the sound of a hard contact.

#include <memory>
#include <string>

#include "SubGames/pen_fight/pen_fight_types.h"
#include "SubGames/pen_fight/pen_line_up.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace PenFight {

class Pen : public engine::Component, public engine::ICollisionHandler {
 public:
  // The tag of every pen, which the contact sound looks for.
  static constexpr const char* kTag = "pen";

  int penID = 0;
  engine::Ref<engine::Rigidbody> m_rigidBody;
  engine::Ref<engine::MeshCollider> m_Collider;
  engine::Ref<engine::Transform> m_centerOfMass;
  float MovingLinearDrag = 0.5f;
  float ForceAmount = 530;
  engine::Ref<engine::SpriteRenderer> PenGlow;
  PlayerType playerType = PlayerType::Player1;
  engine::Sequence GlowingSequence;
  int PenLevel = 0;
  std::string penName = "Green";
  int Score = 0;
  bool isAi = false;
  engine::Ref<engine::Transform> Point1, Point2;  // authored, not read
  float InitialLinearDrag = 0;
  engine::Ref<Pen> OpponentPen;
  bool knockedOut = false;

  float PenWidth() const;
  float Height() const;
  float VelocityMagnitude() const;
  float AngularVelocityMagnitude() const;
  float TotalVelocity() const;

  void AddForce(engine::Vector3 direction, engine::Vector3 position, float forceModifier);
  void Highlight(bool active);
  void ReduceDrag();
  void ResetDrag();
  void LockYposition();
  void UnlockYposition();

  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

// Builds a pen of the template under `parent`: the stretched mesh with its hull, the body, the
// centre-of-mass marker, the turn glow and a soft shadow.
engine::GameObject& BuildPen(const PenTemplate& pen, engine::Transform* parent, float friction);

}  // namespace PenFight
