#pragma once
// 2D physics over Box2D, one world for the run. Colliders are components: while enabled and
// active they are shapes in the world at their object's place (world units are physics units,
// the plane z = 0); their object's layer decides which queries see them.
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
class b2World;

namespace engine {

class Collider2D : public Component {
 public:
  Vector2 offset;
  bool isTrigger = false;

  ~Collider2D() override;
  void OnEnable() override;
  void OnDisable() override;

  // The shape's world-space test, kept in step with the object's place.
  bool OverlapPoint(Vector2 world);
  b2Body* body() const { return body_; }

 protected:
  // Adds the shape in the body's own frame, scaled by the object's scale.
  virtual void AddShape(b2Body& body, Vector2 scale) = 0;
  // Rebuilds the shape after a change of its fields.
  void Rebuild();

 private:
  friend class Physics2D;
  void Sync();
  b2Body* body_ = nullptr;
  Vector3 syncedPosition_;
  Vector3 syncedScale_;
  float syncedAngle_ = 0;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

 protected:
  void AddShape(b2Body& body, Vector2 scale) override;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size = {1, 1};

 protected:
  void AddShape(b2Body& body, Vector2 scale) override;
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
  void AddShape(b2Body& body, Vector2 scale) override;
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

  static b2World& World();
  // Drops the world; the next use makes a new one (a new run, or a new test).
  static void Reset();
};

}  // namespace engine
