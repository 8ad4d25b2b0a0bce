#pragma once
// 3D physics over Bullet: a world with downward gravity that exists while anything uses it (it
// is made with the first collider or body and dropped with the last, so a table scene gets a
// world of its own). It steps on the frame loop's fixed steps, Time::fixedDeltaTime long, and
// runs on the main thread only.
//
// Colliders are components. While enabled and active, a collider on an object with a Rigidbody
// is that body's shape; any other collider is a static shape at its object's place. A trigger
// takes part in no contact and reports the bodies that enter it. Contacts and trigger entries
// that begin during a step are handed, after the step, to the components of both objects that
// implement ICollisionHandler.
//
// Drag is a rate: a body left alone with drag d keeps e^(-d t) of its speed after t seconds
// (Bullet's damping per second is 1 - e^(-d)). Friction and bounciness of two touching surfaces
// multiply; penetration is pushed out apart from the contact's impulse, so a body rubs on a
// surface only while it presses on it (one whose height is frozen slides freely). Bodies never
// fall asleep, so every motion, however slow, is seen, and they do not precess (no gyroscopic
// forces), which keeps a body at rest on its contacts still.
//
//   auto& body = pen.AddComponent<engine::Rigidbody>();
//   body.SetMass(0.2f);
//   pen.AddComponent<engine::MeshCollider>().sharedMesh = mesh;
//   body.AddForceAtPosition(push, worldPoint);  // for the next step only
//   if (auto hit = engine::Physics3D::Raycast(from, along, 4, ~(1 << engine::Physics3D::kIgnoreRaycastLayer))) ...

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btDiscreteDynamicsWorld;

namespace engine {

struct Mesh;
class Rigidbody;

// How a surface slides, rolls and bounces. Rolling friction resists a body rolling or turning
// on its contact (a pen spinning on its end), as a torque against the weight on the contact.
struct PhysicsMaterial {
  float friction = 0.6f;
  float rollingFriction = 0;
  float bounciness = 0;
};

class Collider : public Component {
 public:
  bool isTrigger = false;
  PhysicsMaterial material;

  Collider();
  ~Collider() override;
  void OnEnable() override;
  void OnDisable() override;

  Rigidbody* attachedRigidbody() const { return body_; }
  // Rebuilds the shape after a change of its fields (fields set right after adding the component
  // apply by themselves: the shape is built on first use).
  void Rebuild();

 protected:
  // The shape in the object's frame at the object's world scale, moved by `offset` (a body's
  // shapes are placed about its centre of mass).
  virtual std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale, Vector3 offset) const = 0;

 private:
  friend class Physics3D;
  friend class Rigidbody;
  void Attach();
  void Detach();
  void Sync();
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> static_;  // when no body carries the shape
  Rigidbody* body_ = nullptr;
  bool attached_ = false;
  Vector3 syncedPosition_;
  Quaternion syncedRotation_;
  Vector3 syncedScale_;
};

// A box of `size` about `center`, in the object's units. A box off its body's centre of mass is
// not swept by continuous collision.
class BoxCollider : public Collider {
 public:
  Vector3 center;
  Vector3 size = Vector3::one();

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale, Vector3 offset) const override;
};

// The convex hull of a mesh's points, in the object's units.
class MeshCollider : public Collider {
 public:
  std::shared_ptr<const Mesh> sharedMesh;

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale, Vector3 offset) const override;
};

// Axes of a body held still, in world axes. Setting them zeroes the velocity along those axes.
enum class RigidbodyConstraints : uint8_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePositionZ = 4,
  FreezeRotationX = 8,
  FreezeRotationY = 16,
  FreezeRotationZ = 32,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool Has(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) != 0;
}

// A moving body driven by the world; it moves its object after every step. An object moved by
// code (or with its parent) takes its body along before the next step, keeping its velocity.
class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;
  void OnEnable() override;
  void OnDisable() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  // The centre of mass in the object's own units (the object's origin by default).
  Vector3 centerOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(Vector3 local);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  // Radians per second; the angular speed is cut back to it after every step.
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);
  // Continuous collision: a fast body is swept along its path, so it never passes through
  // another body or a static shape between two steps.
  bool continuous() const { return continuous_; }
  void SetContinuous(bool on);

  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  // Radians per second about each world axis.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 v);
  Vector3 position() const;
  Quaternion rotation() const;
  // Puts the body (and its object) there at once, without sweeping through what lies between.
  void Teleport(Vector3 position, Quaternion rotation);
  // A force at a world point (a push off the centre of mass also turns the body), or at the
  // centre of mass; it acts for the next step only.
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint);
  void AddForce(Vector3 force);

  btRigidBody* body() const { return body_.get(); }

 private:
  friend class Physics3D;
  friend class Collider;
  void Create();
  void Destroy();
  void Reshape();
  void MarkPlaced();
  // Object and body frames: the body sits at the centre of mass.
  void PlaceBodyAtObject();
  void PlaceObjectAtBody();
  void ApplyFactors();
  void HoldFrozenAxes();
  Vector3 WorldCenterOffset() const;

  // With more than one collider, the shape that holds them.
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> colliders_;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  Vector3 centerOfMass_;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  float maxAngularVelocity_;
  bool continuous_ = false;
  Vector3 frozenPosition_;
  Vector3 placedPosition_;
  Quaternion placedRotation_;
  Vector3 velocityBeforeStep_;
};

// A contact as one side sees it: the other side's collider, object and body, and the velocity
// of the other relative to this one just before they met.
struct Collision {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;
  Vector3 relativeVelocity;
  Vector3 point;
};

// Components that hear their object's contacts and trigger entries, after the step in which
// they began. Both sides hear a trigger entry: the body's object of the trigger, the trigger's
// object of the body.
struct ICollisionHandler {
  virtual ~ICollisionHandler() = default;
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics3D {
 public:
  // The layer ray queries pass through.
  static constexpr int kIgnoreRaycastLayer = 2;

  static inline Vector3 gravity = {0, -9.81f, 0};
  // What a body's maximum angular speed starts at, radians per second.
  static inline float defaultMaxAngularVelocity = 7;

  // The first collider a ray meets from `origin` along `direction` within `maxDistance`, on the
  // layers of `layerMask`; triggers are not seen.
  static RaycastHit Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask = ~0);

  // One step of `seconds`; the frame loop calls it on every fixed step while a world exists.
  static void Step(float seconds);
  static bool HasWorld();
  static btDiscreteDynamicsWorld& World();
  // Drops the world; the next use makes a new one.
  static void Reset();

 private:
  static Collider* ColliderOf(const btCollisionObject* object);
  static Rigidbody* BodyOf(const btCollisionObject* object);
  // Bodies whose objects code moved go with them, and static shapes follow their objects.
  static void SyncWithObjects();
  static void DispatchNewContacts();
};

}  // namespace engine
