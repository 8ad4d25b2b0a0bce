#pragma once

#include <utility>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/renderer.h"

namespace engine {

// A value picked at random between two bounds for each particle.
struct ParticleRange {
  float min = 0, max = 0;
  ParticleRange() = default;
  ParticleRange(float v) : min(v), max(v) {}  // NOLINT: a single value is the common case
  ParticleRange(float lo, float hi) : min(lo), max(hi) {}
  float Pick() const;
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 0;
};

struct Particle {
  Vector3 position;  // in the simulation space
  Vector3 velocity;
  Color color;
  float size = 1;
  float rotation = 0;  // degrees about z
  float spin = 0;      // degrees per second
  float age = 0;
  float lifetime = 1;
};

// Emits and moves small coloured shapes: enough for confetti, coin bursts and glows. It works
// in the x-y plane of its object: emission shapes and directions turn with the object, and
// "up" is the object's +y.
class ParticleSystem : public Renderer {
 public:
  enum class Shape { Point, Circle, Cone, Box };
  enum class Space { Local, World };
  enum class Look { Quad, Circle, Confetti };
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };

  // One cycle of emission; a looping system repeats it, bursts included.
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  bool unscaledTime = false;
  int maxParticles = 1000;

  ParticleRange startLifetime = 5;
  ParticleRange startSpeed = 5;
  ParticleRange startSize = 1;
  ParticleRange startRotation = 0;
  ParticleRange angularVelocity = 0;
  Color startColor = Color::white();
  // When not empty, each particle takes one of these instead (confetti).
  std::vector<Color> palette;
  // Keys (0 to 1 of the lifetime) the start colour is multiplied by; empty keeps it.
  std::vector<std::pair<float, Color>> colorOverLifetime;

  float rateOverTime = 10;  // particles a second
  std::vector<ParticleBurst> bursts;

  Shape shape = Shape::Cone;
  float radius = 1;        // circle and cone
  float angle = 25;        // cone: half the spread around up, in degrees
  float arc = 360;         // circle: degrees of the circle used, from +x counter-clockwise
  Vector3 boxSize = Vector3(1, 1, 0);

  Space simulationSpace = Space::Local;
  Vector3 gravity;  // world units per second squared, in world space
  // Pulls every particle toward a world point with this acceleration; 0 turns it off.
  Vector3 forceCenter;
  float forceStrength = 0;

  Look look = Look::Quad;

  void Play();
  void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
  void Clear();
  void Restart();
  // Emits now, outside the schedule.
  void Emit(int count);

  // Playing from Play until Stop, or until a run that does not loop has emitted and its
  // particles are gone.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }

  // A particle's position in world space.
  Vector3 WorldPosition(const Particle& p) const;
  Color ColorOf(const Particle& p) const;

  void Awake() override;
  void Update() override;
  void Draw(DrawContext& context) override;

 private:
  void Step(float dt);
  void EmitOne();
  void EmitSchedule(float from, float to);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0;          // seconds into the current cycle
  bool cycleFresh_ = true;  // bursts at the very start of the cycle are due
  float emitCarry_ = 0;
};

}  // namespace engine
