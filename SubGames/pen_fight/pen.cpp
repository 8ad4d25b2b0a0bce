#include "SubGames/pen_fight/pen.h"

#include <algorithm>

#include "SubGames/pen_fight/pen_fight_audio_manager.h"
#include "SubGames/pen_fight/pen_fight_game_manager.h"
#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "engine/tween/render_tweens.h"

namespace PenFight {

using engine::GameObject;
using engine::RigidbodyConstraints;
using engine::Vector3;

namespace {

// The glow and the shadow lie flat just over the table, under the pen, a little longer than it.
constexpr float kGlowLength = 1.18f, kGlowWidth = 0.95f;
constexpr float kShadowLength = 1.06f, kShadowWidth = 0.62f;

// Drawn in the order of their heights, like everything on the table: a pen that falls past the
// edge goes under the table's top.
engine::SpriteRenderer& FlatPicture(GameObject& pen, const char* name, const char* path, float lengthShare,
                                    float width, float height) {
  auto& go = GameObject::Create(name, &pen.transform());
  auto& r = go.AddComponent<engine::SpriteRenderer>();
  r.SetSprite(engine::LoadPicture(path));
  const engine::Vector2 size = r.size();
  go.transform().SetLocalPosition({0, height, 0});
  go.transform().SetLocalEulerAngles({90, 0, 0});
  // The pen's x scale is its length, so the x share stretches with it.
  if (size.x > 0 && size.y > 0) go.transform().SetLocalScale({lengthShare / size.x, width / size.y, 1});
  return r;
}

}  // namespace

GameObject& BuildPen(const PenTemplate& t, engine::Transform* parent, float friction) {
  auto& go = GameObject::Create("Pen " + t.penName, parent);
  go.SetTag(Pen::kTag);
  go.transform().SetLocalScale({t.length, 1, 1});
  auto& mesh = go.AddComponent<engine::MeshRenderer>();
  mesh.mesh = t.mesh;
  auto& collider = go.AddComponent<engine::MeshCollider>();
  collider.sharedMesh = t.mesh;
  collider.material.friction = friction;
  collider.material.rollingFriction = 0.05f;
  auto& body = go.AddComponent<engine::Rigidbody>();
  body.SetMass(t.mass);
  body.SetDrag(t.drag);
  body.SetAngularDrag(t.angularDrag);
  body.SetContinuous(true);
  auto& marker = GameObject::Create("CenterOfMass", &go.transform());
  marker.transform().SetLocalPosition(t.centerOfMass);
  // Just over the table, a little above the pen's lowest point (which may sink a hair into it).
  float lowest = 0;
  if (t.mesh)
    for (const Vector3& v : t.mesh->vertices) lowest = std::min(lowest, v.y);
  FlatPicture(go, "Shadow", "PenFight/pen_shadow.svg", kShadowLength, kShadowWidth, lowest + 0.02f);
  auto& glow = FlatPicture(go, "Glow", "PenFight/pen_glow.svg", kGlowLength, kGlowWidth, lowest + 0.03f);
  glow.gameObject().SetActive(false);

  auto& pen = go.AddComponent<Pen>();
  pen.m_rigidBody = &body;
  pen.m_Collider = &collider;
  pen.m_centerOfMass = &marker.transform();
  pen.MovingLinearDrag = t.MovingLinearDrag;
  pen.ForceAmount = t.ForceAmount;
  pen.PenGlow = &glow;
  pen.PenLevel = t.PenLevel;
  pen.penName = t.penName;
  return go;
}

float Pen::PenWidth() const { return transform().localScale().x; }
float Pen::Height() const { return transform().position().y; }

float Pen::VelocityMagnitude() const {
  return knockedOut || !m_rigidBody ? 0 : m_rigidBody->velocity().sqrMagnitude();
}

float Pen::AngularVelocityMagnitude() const {
  return knockedOut || !m_rigidBody ? 0 : m_rigidBody->angularVelocity().sqrMagnitude();
}

float Pen::TotalVelocity() const { return VelocityMagnitude() + AngularVelocityMagnitude(); }

void Pen::Start() {
  if (!m_rigidBody) return;
  InitialLinearDrag = m_rigidBody->drag();
  if (m_centerOfMass) m_rigidBody->SetCenterOfMass(m_centerOfMass->localPosition());
}

void Pen::OnDestroy() { GlowingSequence.Kill(); }

void Pen::AddForce(Vector3 direction, Vector3 position, float forceModifier) {
  if (auto* audio = AudioManager::instance) audio->TriggerClip(SoundType::PenHit, 1);
  if (!m_rigidBody) return;
  // In the table plane only, at the pen's own height: a flick never lifts the pen.
  const Vector3 force = Vector3(direction.x, 0, direction.z) * (forceModifier * ForceAmount);
  m_rigidBody->AddForceAtPosition(force, {position.x, Height(), position.z});
}

void Pen::Highlight(bool active) {
  if (!PenGlow) return;
  GlowingSequence.Kill();
  PenGlow->gameObject().SetActive(active);
  if (!active) return;
  PenGlow->SetAlpha(1);
  GlowingSequence = engine::Sequence::Create();
  GlowingSequence.Append(engine::tween::Fade(*PenGlow, 0, 0.8f))
      .Append(engine::tween::Fade(*PenGlow, 1, 0.8f))
      .SetLoops(-1)
      .SetAutoKill(false)
      .SetTarget(*this);
}

void Pen::ReduceDrag() {
  if (m_rigidBody) m_rigidBody->SetDrag(MovingLinearDrag);
}

void Pen::ResetDrag() {
  if (m_rigidBody) m_rigidBody->SetDrag(InitialLinearDrag);
}

void Pen::LockYposition() {
  if (m_rigidBody) m_rigidBody->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX);
}

void Pen::UnlockYposition() {
  if (m_rigidBody) m_rigidBody->SetConstraints(RigidbodyConstraints::FreezeRotationX);
}

void Pen::OnTriggerEnter(engine::Collider&) {
  if (knockedOut) return;
  knockedOut = true;
  if (auto* audio = AudioManager::instance) audio->TriggerClip(SoundType::PenFall, 1);
  if (auto* table = GameManager::instance) table->OnPenKnockedOut();
}

void Pen::OnCollisionEnter(const engine::Collision& collision) {
  // Both pens hear a contact; the first player's alone sounds it.
  if (playerType != PlayerType::Player1 || !collision.gameObject || !collision.gameObject->CompareTag(kTag)) return;
  const float volume = collision.relativeVelocity.sqrMagnitude() / 140;
  if (volume <= 0.2f) return;
  if (auto* audio = AudioManager::instance) audio->TriggerClip(SoundType::PenToPen, volume);
  Haptics::MediumImpact();
}

}  // namespace PenFight
