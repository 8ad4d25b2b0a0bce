/*
 * Simulates a swarm of short-lived pieces and draws it as a single widget mesh. Emit appends
 * pieces with random starting values, Update ages, moves and drops them, and PopulateMesh turns
 * the survivors into confetti quads or scaled copies of the sprite. All of them work on pieces_,
 * and whatever changes it marks the widget dirty so that the mesh follows.
 */
#include "hub/matchmaking/ui_particles.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/geometry.h"

namespace QuorKit::UI {

using namespace engine;

void UiParticles::Play() { Emit(burstCount); }

void UiParticles::Emit(int count) {
  // A negative count is raised to zero before the cast, which would otherwise turn it into a huge
  // size.
  pieces_.reserve(pieces_.size() + static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    Piece p;
    p.position = origin + Vector2(Random::Range(-originJitter.x, originJitter.x),
                                  Random::Range(-originJitter.y, originJitter.y));
    // 90 degrees is straight up, so a spread of 60 sends pieces out between 30 and 150 degrees.
    const float angle = (90 + Random::Range(-spread, spread)) * Mathf::Deg2Rad;
    const float v = Random::Range(speed.x, speed.y);
    p.velocity = Vector2(std::cos(angle), std::sin(angle)) * v;
    p.rotation = Random::Range(0.0f, 360.0f);
    p.spin = Random::Range(-spin, spin);
    p.life = Random::Range(lifetime.x, lifetime.y);
    p.size = Random::Range(size.x, size.y);
    p.color = palette.empty() ? Color::white() : palette[static_cast<size_t>(Random::Range(0, static_cast<int>(palette.size())))];
    pieces_.push_back(p);
  }
  SetDirty();
}

Vector2 UiParticles::AttractorPoint() const {
  RectTransform* self = rectTransform();
  if (!attractor || !self) return {};
  // Brought into the widget's own units so that it can be compared with piece positions.
  const Vector3 local = self->InverseTransformPoint(attractor->position());
  return {local.x, local.y};
}

void UiParticles::Update() {
  if (pieces_.empty()) return;
  const float dt = Time::deltaTime;
  const bool pulled = attractor && attraction != 0;
  const Vector2 target = pulled ? AttractorPoint() : Vector2();
  // Share of the velocity kept this frame: drag 0.6 over 0.1 seconds keeps 0.94. The floor at zero
  // stops pieces on a very long frame instead of reversing them.
  const float keep = std::max(0.0f, 1 - drag * dt);
  // Survivors are packed to the front in place and in order. The write index never passes the
  // piece being read, and pieces skipped by continue are cut off by the resize.
  size_t alive = 0;
  for (Piece& p : pieces_) {
    p.age += dt;
    if (p.age >= p.life) continue;
    Vector2 accel = gravity;
    if (pulled) {
      Vector2 to = target - p.position;
      const float d = to.magnitude();
      // The first 0.2 seconds are exempt, so a piece born inside the radius is still seen.
      if (d <= absorbRadius && p.age > 0.2f) continue;
      // Dividing by the distance makes the pull equally strong from anywhere. Within one unit it
      // is left out, which also avoids dividing by zero.
      if (d > 1) accel = accel + to * (attraction / d);
    }
    p.velocity = (p.velocity + accel * dt) * keep;
    p.position = p.position + p.velocity * dt;
    p.rotation += p.spin * dt;
    pieces_[alive++] = p;
  }
  pieces_.resize(alive);
  SetDirty();
}

void UiParticles::PopulateMesh(GraphicMesh& out, const GraphicContext& ctx) {
  if (pieces_.empty()) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const Rect r = rt->rect();
  const Color base = color_ * stateTint_;
  // One tessellation of the sprite, mapped onto every particle.
  static thread_local Geometry unit;
  // The sprite is prepared once at the largest piece size and scaled down for each piece. The
  // minimum of 1 keeps the divisions by S valid.
  const float S = std::max(size.y, 1.0f);
  Geometry& g = out.For(look == Look::Sprite && sprite ? sprite->ImageForBox(Vector2(S, S), ctx.pixelScale) : nullptr);
  if (look == Look::Sprite && sprite) {
    // The buffer outlives the call, so shapes from the previous build must go first.
    unit.Clear();
    sprite->Tessellate(Rect(0, 0, S, S), ctx.pixelScale, Color::white(), unit);
  }
  for (const Piece& p : pieces_) {
    const float left = p.life - p.age;
    // With a fadeOut of 0.4, a piece with 0.1 seconds left is drawn at a quarter of its alpha.
    const float alpha = fadeOut > 0 ? Mathf::Clamp01(left / fadeOut) : 1;
    const Color tint = base * p.color.WithAlpha(p.color.a * alpha);
    // Turns y-up pivot units into y-down units from the top left corner: in a rectangle from -50
    // to 50, (0, 20) becomes (50, 30).
    const Vector2 c(p.position.x - r.xMin(), r.yMax() - p.position.y);
    const float rad = p.rotation * Mathf::Deg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    if (look == Look::Sprite && sprite) {
      // A coin turning about its vertical axis: its width follows the spin.
      const float sx = p.size / S * std::max(0.15f, std::fabs(cs));
      const float sy = p.size / S;
      Affine2 m{sx, 0, 0, sy, 0, 0};
      // Shifts the scaled box so that its middle, not its corner, lands on the piece.
      m.tx = c.x - S * 0.5f * sx;
      m.ty = c.y - S * 0.5f * sy;
      g.Append(unit, m, tint);
      continue;
    }
    // Confetti: a strip twice as long as wide, turning in the plane and tumbling.
    const float hw = p.size * 0.5f * (0.35f + 0.65f * std::fabs(std::sin(rad * 1.7f)));
    // At size 20 the half height stays 5 while the half width swings between 3.5 and 10.
    const float hh = p.size * 0.25f;
    const Vector2 ax(cs * hw, sn * hw), ay(-sn * hh, cs * hh);
    const uint32_t i0 = g.AddVertex(c - ax - ay, tint);
    const uint32_t i1 = g.AddVertex(c + ax - ay, tint);
    const uint32_t i2 = g.AddVertex(c + ax + ay, tint);
    const uint32_t i3 = g.AddVertex(c - ax + ay, tint);
    g.AddTriangle(i0, i1, i2);
    g.AddTriangle(i0, i2, i3);
  }
}

}  // namespace QuorKit::UI
