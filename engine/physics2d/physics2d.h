#pragma once
// 2D physics over Box2D, one top-down world for the run (no gravity unless set). World units are
// physics units, in the plane z = 0. Colliders are components: while enabled and active they are
// shapes in the world at their object's place, on their object's body when it has a Rigidbody2D
// and on a static body of their own otherwise; a hidden object leaves the simulation. The world
// steps on the frame loop's fixed steps (so it follows the time scale, with the loop's cap on
// steps a frame); contacts that begin during a step are dispatched after it, to the components
// of both objects that implement ICollisionHandler2D, and so are the sensor overlaps that go on
// from an earlier step.
//
//   auto& cell = go.AddComponent<engine::CircleCollider2D>();
//   cell.radius = 0.5f;
//   if (auto* hit = engine::Physics2D::OverlapPoint(worldPoint, 1 << kCellLayer)) ...

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class Rigidbody2D;

// How a surface slides and bounces.
struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0;
};

class Collider2D : public Component {
 public:
  Vector2 offset;
  bool isTrigger = false;
  PhysicsMaterial2D material;
  float density = 1;

  ~Collider2D() override;
  void OnEnable() override;
  void OnDisable() override;

  // The shape's world-space test, kept in step with the object's place.
  bool OverlapPoint(Vector2 world);
  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  // Rebuilds the shape after a change of its fields (those set right after adding the
  // component apply by themselves: the shape is built on first use).
  void Rebuild();

 protected:
  // Adds the shape to `body` in the body's frame: `at` is the collider's object relative to the
  // body's (zero on its own object), `scale` the object's world scale.
  virtual void AddShape(b2Body& body, Vector2 at, Vector2 scale) = 0;
  b2Fixture* AddFixture(b2Body& body, const void* shape);

 private:
  friend class Physics2D;
  friend class Rigidbody2D;
  void Attach();
  void Detach();
  void Sync();
  b2Body* ownBody_ = nullptr;  // a static body, when no rigidbody carries the shape
  Rigidbody2D* rigidbody_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  bool attached_ = false;
  Vector3 syncedPosition_;
  Vector3 syncedScale_;
  float syncedAngle_ = 0;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

 protected:
  void AddShape(b2Body& body, Vector2 at, Vector2 scale) override;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size = {1, 1};

 protected:
  void AddShape(b2Body& body, Vector2 at, Vector2 scale) override;
};

// A convex polygon of up to eight points, in the object's own units.
class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vector2> points;
  void SetPoints(std::vector<Vector2> p) {
    points = std::move(p);
    Rebuild();
  }

 protected:
  void AddShape(b2Body& body, Vector2 at, Vector2 scale) override;
};

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// A moving body. A dynamic body moves its object; a kinematic one follows its object (moved by
// code or tweens) and pushes dynamic bodies without being pushed. An object with a dynamic body
// that code moves (or whose parent moves) takes its body along before the next step, keeping
// the body's velocity.
class Rigidbody2D : public Component {
 public:
  float linearDrag = 0;   // damping of the velocity, per second
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  // Continuous collision against other moving bodies, so a fast one never passes through.
  bool isBullet = false;

  void OnEnable() override;
  void OnDisable() override;
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  // Switching the type keeps the place and stops the body.
  void SetBodyType(RigidbodyType2D type);
  // The mass from the colliders' densities, or the one set.
  float mass() const;
  void SetMass(float mass);
  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // Moves the body (and its object) at once, without sweeping through what lies between.
  void Teleport(Vector2 position);
  // A force at the centre of mass for the next step only.
  void AddForce(Vector2 force);
  void AddImpulse(Vector2 impulse);
  bool IsSleeping() const;
  b2Body* body() const { return body_; }

 private:
  friend class Physics2D;
  friend class Collider2D;
  void Create();
  void ApplyFields();
  // Where the body last put its object (or the object stood when the body was made).
  void MarkPlaced();
  b2Body* body_ = nullptr;
  Vector2 placed_;
  float placedAngle_ = 0;
  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float mass_ = -1;  // -1: from the densities
};

// One contact or sensor entry, as one side sees it.
struct Collision2D {
  Collider2D* collider = nullptr;       // this side's
  Collider2D* otherCollider = nullptr;  // the other side's
  GameObject* gameObject = nullptr;     // the other side's object
  float relativeSpeed = 0;              // of the two bodies when they met
  Vector2 point;
};

// Components that hear their object's contacts, after the step in which they began; a sensor
// overlap is heard again after every later step while it lasts (OnTriggerStay2D).
struct ICollisionHandler2D {
  virtual ~ICollisionHandler2D() = default;
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(const Collision2D&) {}
  virtual void OnTriggerStay2D(const Collision2D&) {}
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  // The topmost (last enabled) collider on the layers of `layerMask` that holds the point.
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = ~0);
  // Where a camera ray meets the 2D scene (z = 0) within `distance`, and the collider there.
  static RaycastHit2D GetRayIntersection(const Ray& ray, float distance, int layerMask = ~0);
  // The first collider a 2D ray meets from `origin` along `direction` within `distance`.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask = ~0);

  // Whether objects of two layers touch (all do unless told otherwise).
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  static inline Vector2 gravity = {0, 0};
  static inline int velocityIterations = 8;
  static inline int positionIterations = 3;

  // One step of `seconds`; the frame loop calls it on every fixed step.
  static void Step(float seconds);
  static b2World& World();
  // Drops the world; the next use makes a new one (a new run, or a new test).
  static void Reset();
};

}  // namespace engine
