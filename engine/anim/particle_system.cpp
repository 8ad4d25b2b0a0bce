/*
 * Simulates short-lived particles on the CPU and turns them into triangles. Update picks the
 * scaled or unscaled frame time and hands it to Step, which moves and expires the living particles
 * before emitting new ones from the rate and the bursts. Scheduled and manual emission both end in
 * EmitOne, which fixes a particle's random start values in the current simulation space. Draw
 * reads the same list through WorldPosition and ColorOf, so changing the space while particles
 * live reinterprets their stored positions.
 */
#include "engine/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"

namespace engine {

// Equal bounds return without drawing a random number; bounds given in reverse order are swapped
// first.
float ParticleRange::Pick() const { return min == max ? min : Random::Range(std::min(min, max), std::max(min, max)); }

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  // Calling this while emission runs changes nothing, so the cycle is not restarted; Restart stops
  // first to get past this check.
  if (emitting_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0;
  cycleFresh_ = true;
  emitCarry_ = 0;
}

void ParticleSystem::Stop(StopBehavior behavior) {
  // Particles left alive after a plain stop still move and expire, because Step does not look at
  // this flag.
  playing_ = false;
  emitting_ = false;
  if (behavior == StopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Restart() {
  Stop(StopBehavior::StopEmittingAndClear);
  Play();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Update() { Step(unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

void ParticleSystem::Step(float dt) {
  if (dt <= 0) return;
  // Move the living first, so a particle is drawn where it was born in its first frame.
  Vector3 g = gravity, center = forceCenter;
  // Gravity and the force centre are given in world space, so they are converted again in each
  // step to stay right while the object turns or moves.
  if (simulationSpace == Space::Local) {
    g = transform().InverseTransformDirection(gravity);
    center = transform().InverseTransformPoint(forceCenter);
  }
  for (Particle& p : particles_) {
    p.age += dt;
    Vector3 accel = g;
    if (forceStrength != 0) accel += (center - p.position).normalized() * forceStrength;
    // Velocity changes before position, so the new speed already counts in this step.
    p.velocity += accel * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    float remaining = dt;
    // One long frame may cross several cycle ends. With duration 1, time_ 0.9 and dt 0.25, the
    // first pass covers 0.1 to the end and a looping system spends the other 0.15 in the next
    // cycle. A duration of 0 or less has no end.
    while (remaining > 0 && emitting_) {
      const float left = duration - time_;
      const bool ends = duration > 0 && remaining >= left;
      const float step = ends ? left : remaining;
      // A start below zero lets a burst at time 0 through, since EmitSchedule leaves out the lower
      // bound of its window.
      const float from = cycleFresh_ ? -1.0f : time_;
      cycleFresh_ = false;
      time_ = ends ? duration : time_ + step;
      remaining -= step;
      EmitSchedule(from, time_);
      // The fraction of a particle is carried over: at 30 a second and 60 frames a second each
      // frame adds 0.5, so one is born every second frame.
      emitCarry_ += rateOverTime * step;
      const int n = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(n);
      Emit(n);
      if (!ends) break;
      if (loop) {
        time_ = 0;
        cycleFresh_ = true;
      } else {
        emitting_ = false;
      }
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::EmitSchedule(float from, float to) {
  // Both bounds shift by the same tolerance, so a burst at 0.5 fires when rounding leaves the
  // clock at 0.499995 and is not repeated in the next step.
  for (const ParticleBurst& b : bursts)
    if (b.time > from + 1e-5f && b.time <= to + 1e-5f) Emit(b.count);
}

void ParticleSystem::EmitOne() {
  // At the limit the new particle is dropped, not postponed; the carry has already been spent.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Vector3 pos, dir(0, 1, 0);
  switch (shape) {
    case Shape::Point: {
      Vector2 d = Random::InsideUnitCircle().normalized();
      dir = d.sqrMagnitude() > 0 ? Vector3(d) : Vector3(0, 1, 0);
      break;
    }
    case Shape::Circle: {
      const float a = Random::Range(0.0f, std::clamp(arc, 0.0f, 360.0f)) * Mathf::Deg2Rad;
      dir = Vector3(std::cos(a), std::sin(a), 0);
      // The square root spreads particles evenly over the area: a quarter of them land within half
      // the radius.
      pos = dir * (radius * std::sqrt(Random::Value()));
      break;
    }
    case Shape::Cone: {
      // Measured from +x, so an angle of 25 gives directions from 65 to 115 degrees.
      const float a = (90 + Random::Range(-angle, angle)) * Mathf::Deg2Rad;
      dir = Vector3(std::cos(a), std::sin(a), 0);
      pos = Vector3(Random::Range(-radius, radius), 0, 0);
      break;
    }
    case Shape::Box:
      pos = Vector3(Random::Range(-0.5f, 0.5f) * boxSize.x, Random::Range(-0.5f, 0.5f) * boxSize.y,
                    Random::Range(-0.5f, 0.5f) * boxSize.z);
      break;
  }
  Particle p;
  const float speed = startSpeed.Pick();
  if (simulationSpace == Space::World) {
    p.position = transform().TransformPoint(pos);
    p.velocity = transform().TransformDirection(dir) * speed;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  p.color = palette.empty() ? startColor : palette[static_cast<size_t>(Random::Range(0, static_cast<int>(palette.size())))];
  p.size = startSize.Pick();
  p.rotation = startRotation.Pick();
  p.spin = angularVelocity.Pick();
  // A positive minimum keeps the age divided by lifetime in ColorOf meaningful.
  p.lifetime = std::max(startLifetime.Pick(), 1e-4f);
  particles_.push_back(p);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  return simulationSpace == Space::World ? p.position : transform().TransformPoint(p.position);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  if (colorOverLifetime.empty()) return p.color;
  const float t = p.lifetime > 0 ? Mathf::Clamp01(p.age / p.lifetime) : 1;
  // Keys must be in ascending order. Times before the first key take its colour and times after
  // the last keep the last one.
  Color tint = colorOverLifetime.back().second;
  if (t <= colorOverLifetime.front().first) {
    tint = colorOverLifetime.front().second;
  } else {
    for (size_t i = 1; i < colorOverLifetime.size(); ++i) {
      const auto& [t1, c1] = colorOverLifetime[i];
      if (t > t1) continue;
      const auto& [t0, c0] = colorOverLifetime[i - 1];
      tint = Color::Lerp(c0, c1, t1 > t0 ? (t - t0) / (t1 - t0) : 1);
      break;
    }
  }
  return p.color * tint;
}

void ParticleSystem::Draw(DrawContext& context) {
  if (particles_.empty()) return;
  constexpr int kCircleSides = 12;
  std::vector<WorldVertex> verts;
  std::vector<uint32_t> idx;
  verts.reserve(particles_.size() * 4);
  idx.reserve(particles_.size() * 6);
  // The absolute value keeps a mirrored object from giving negative sizes.
  const float scale = std::fabs(transform().lossyScale().x);
  for (const Particle& p : particles_) {
    const Vector3 c = WorldPosition(p);
    const Color color = ColorOf(p);
    const float half = p.size * 0.5f * (simulationSpace == Space::Local ? scale : 1);
    const float r = p.rotation * Mathf::Deg2Rad;
    const Vector3 ax(std::cos(r), std::sin(r), 0), ay(-std::sin(r), std::cos(r), 0);
    // Indices count from this particle's first vertex, as all particles share one buffer.
    const uint32_t base = static_cast<uint32_t>(verts.size());
    if (look == Look::Circle) {
      verts.push_back({c, color, {}});
      for (int i = 0; i < kCircleSides; ++i) {
        const float a = 2 * Mathf::PI * static_cast<float>(i) / kCircleSides;
        verts.push_back({c + (ax * std::cos(a) + ay * std::sin(a)) * half, color, {}});
        // The modulo closes the fan: side 11 joins rim vertex 12 back to rim vertex 1.
        const uint32_t next = 1 + static_cast<uint32_t>((i + 1) % kCircleSides);
        idx.insert(idx.end(), {base, base + 1 + static_cast<uint32_t>(i), base + next});
      }
      continue;
    }
    float w = half, h = half;
    if (look == Look::Confetti) {
      // A paper strip flutters: its width swings with the spin as it tumbles.
      h = half * 0.5f;
      w = half * std::max(0.15f, std::fabs(std::cos(p.age * 6 + p.rotation * 0.05f)));
    }
    const Vector3 dx = ax * w, dy = ay * h;
    verts.push_back({c - dx - dy, color, {0, 0}});
    verts.push_back({c + dx - dy, color, {1, 0}});
    verts.push_back({c + dx + dy, color, {1, 1}});
    verts.push_back({c - dx + dy, color, {0, 1}});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  context.AddWorldTriangles(verts, idx);
}

}  // namespace engine
