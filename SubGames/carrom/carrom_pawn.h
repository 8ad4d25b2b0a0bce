#pragma once
// One carrom man: its face, its body in the physics world, its angles to the four pockets, and
// the sounds of its contacts. A pocket sensor hands it to the table.

#include <array>
#include <memory>

#include "SubGames/carrom/core/carrom_types.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace CARROM {

class BoardManager;

class Pawn : public engine::Component, public engine::ICollisionHandler2D {
 public:
  std::shared_ptr<engine::Sprite> m_RedPawnImage, m_BlackPawnImage, m_WhitePawnImage;
  engine::Ref<engine::SpriteRenderer> m_ImageRef;
  int mId = 0;
  PawnType mCurrentType = PawnType::NONE;
  engine::Ref<BoardManager> mBoardManager;
  engine::Ref<engine::Rigidbody2D> mRigidBody;
  std::array<engine::Ref<engine::GameObject>, 4> mAllPots;
  std::array<float, 4> mPotAngles{};
  engine::Ref<engine::GameObject> mIdText;
  bool mIsPot = false;
  bool isMoved = false;
  // The shake in its pocket; the table kills it when the man is returned before it ends.
  engine::Tween mPotTween;

  void ConvertTo(PawnType type, int id);
  void RegisterBoardManager(BoardManager& board, const std::array<engine::Ref<engine::GameObject>, 4>& pots);
  void UpdatePotAngles();
  float GetPotAngle(PotType pot) const { return mPotAngles[static_cast<int>(pot)]; }
  float GetPotDistance(PotType pot) const;
  void EnablePhysics();
  void DisablePhysics();
  bool IsPhysicsEnabled() const;
  // The squared speed; marks the man as moved above the settle threshold.
  float GetVelocityMagnitude();
  int GetId() const { return mId; }
  PawnType GetPawnType() const { return mCurrentType; }
  bool IsPot() const { return mIsPot; }
  bool IsRed() const { return mCurrentType == PawnType::RED; }
  engine::Vector2 LocalPosition() const;

  void Awake() override;
  void LateUpdate() override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void OnTriggerEnter2D(const engine::Collision2D& c) override;
  void OnTriggerStay2D(const engine::Collision2D& c) override;
};

}  // namespace CARROM
