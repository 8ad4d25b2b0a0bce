/*
 * Keeps one man's state and turns physics callbacks into sounds and pocket reports. The table
 * gives it a colour, then the board and pockets, from which it works out its angles for aiming.
 * While it moves, contacts play sounds according to speed, and a pocket sensor that passes the
 * falling test hands it to BoardManager::Pot. The potted flag ends that reporting and also
 * releases the face from its upright pose.
 */
#include "SubGames/carrom/carrom_pawn.h"

#include <algorithm>

#include "SubGames/carrom/carrom_audio_manager.h"
#include "SubGames/carrom/carrom_board_manager.h"
#include "SubGames/carrom/carrom_table.h"
#include "SubGames/carrom/core/carrom_bot.h"
#include "engine/core/engine.h"

namespace CARROM {

void Pawn::Awake() {
  if (!mRigidBody) mRigidBody = gameObject().GetComponent<engine::Rigidbody2D>();
}

void Pawn::LateUpdate() {
  // The face is round: its spin on the table shows nothing but a ragged outline, so it stays
  // upright; in a pocket the shake turns it.
  if (m_ImageRef && !mIsPot) m_ImageRef->transform().SetRotation(engine::Quaternion::identity());
}

// Any type other than red or black, NONE included, shows the white picture.
void Pawn::ConvertTo(PawnType type, int id) {
  mCurrentType = type;
  mId = id;
  if (m_ImageRef) {
    switch (type) {
      case PawnType::RED: m_ImageRef->SetSprite(m_RedPawnImage); break;
      case PawnType::BLACK: m_ImageRef->SetSprite(m_BlackPawnImage); break;
      default: m_ImageRef->SetSprite(m_WhitePawnImage); break;
    }
  }
  if (mIdText) mIdText->SetActive(false);
}

// The angles are taken from where the man stands at this moment, so a man moved afterwards needs
// UpdatePotAngles again.
void Pawn::RegisterBoardManager(BoardManager& board, const std::array<engine::Ref<engine::GameObject>, 4>& pots) {
  mBoardManager = &board;
  mAllPots = pots;
  UpdatePotAngles();
}

namespace {
// Reads the world position, which equals the table position as long as the board's centre stays at
// the world origin.
engine::Vector2 LocalOf(const engine::GameObject& go) {
  const auto p = go.transform().position();
  return {p.x, p.y};
}
}  // namespace

engine::Vector2 Pawn::LocalPosition() const { return LocalOf(gameObject()); }

void Pawn::UpdatePotAngles() {
  std::array<engine::Vector2, 4> pockets{};
  for (int i = 0; i < 4; ++i)
    if (mAllPots[i]) pockets[i] = LocalOf(*mAllPots[i]);
  mPotAngles = PotAngles(LocalPosition(), pockets);
}

// A missing pocket gives 0, the same result as standing exactly on one.
float Pawn::GetPotDistance(PotType pot) const {
  const auto& p = mAllPots[static_cast<int>(pot)];
  return p ? engine::Vector2::Distance(LocalPosition(), LocalOf(*p)) : 0;
}

void Pawn::EnablePhysics() {
  if (!mRigidBody) return;
  mRigidBody->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

// Only the body type changes. The velocity is left as it was, so a caller that wants the man at
// rest has to stop it separately.
void Pawn::DisablePhysics() {
  if (!mRigidBody) return;
  mRigidBody->SetBodyType(engine::RigidbodyType2D::Kinematic);
}

bool Pawn::IsPhysicsEnabled() const {
  return mRigidBody && mRigidBody->bodyType() == engine::RigidbodyType2D::Dynamic;
}

// Both the result and the threshold are squared: 0.0001 means a speed of 0.01. The call can set
// isMoved but never clears it, so the flag outlasts the motion.
float Pawn::GetVelocityMagnitude() {
  const float v = mRigidBody ? mRigidBody->velocity().sqrMagnitude() : 0;
  if (v > 0.0001f) isMoved = true;
  return v;
}

void Pawn::OnCollisionEnter2D(const engine::Collision2D& c) {
  // The limit is squared too, about 0.55 in speed: a touch at 0.5 gives 0.25 and stays silent, one
  // at 0.6 gives 0.36 and is heard.
  if (c.relativeSpeed * c.relativeSpeed <= 0.3f || !c.gameObject || !AudioManager::instance) return;
  const float speed = mRigidBody ? mRigidBody->velocity().magnitude() : 0;
  if (c.gameObject->CompareTag("sides")) {
    AudioManager::instance->PlayAudio(AudioType::SIDE_COLLISION, speed / 30, 0, 1);
  } else if (c.gameObject->CompareTag("pawns")) {
    auto* other = c.otherCollider ? c.otherCollider->attachedRigidbody() : nullptr;
    const float otherSpeed = other ? other->velocity().magnitude() : 0;
    // The faster of the two counts, so a resting man struck hard is not quiet. A speed of 15 gives
    // 0.5.
    AudioManager::instance->PlayAudio(AudioType::PAWN_TO_PAWN, std::max(speed, otherSpeed) / 30, 0, 1);
  }
}

// Entering the sensor is not yet falling in, so the same test runs on entry and again for as long
// as the two overlap.
void Pawn::OnTriggerEnter2D(const engine::Collision2D& c) { OnTriggerStay2D(c); }

void Pawn::OnTriggerStay2D(const engine::Collision2D& c) {
  // The potted check keeps a man that still overlaps the sensor from being handed over twice.
  if (mIsPot || !mBoardManager || !FallsIntoPocket(c, gameObject())) return;
  // The table receives the pocket's centre, not the spot where the man was caught.
  const auto p = c.gameObject->transform().position();
  mBoardManager->Pot(*this, {p.x, p.y});
}

}  // namespace CARROM
