#include "engine/physics2d/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

struct State {
  std::unique_ptr<b2World> world;
  std::vector<Collider2D*> colliders;  // in the order they were enabled
};
State& Get() {
  static State state;
  return state;
}

float AngleOf(const Transform& t) { return t.eulerAngles().z * 3.14159265358979f / 180.0f; }

bool InMask(const Collider2D& c, int mask) { return (mask & (1 << c.gameObject().layer)) != 0; }

}  // namespace

b2World& Physics2D::World() {
  auto& s = Get();
  if (!s.world) s.world = std::make_unique<b2World>(b2Vec2(0, 0));
  return *s.world;
}

void Physics2D::Reset() {
  auto& s = Get();
  for (Collider2D* c : s.colliders) c->body_ = nullptr;
  s.colliders.clear();
  s.world.reset();
}

Collider2D::~Collider2D() {
  auto& s = Get();
  if (body_ && s.world) s.world->DestroyBody(body_);
  body_ = nullptr;
  std::erase(s.colliders, this);
}

void Collider2D::OnEnable() {
  auto& s = Get();
  std::erase(s.colliders, this);
  s.colliders.push_back(this);
  b2BodyDef def;
  def.type = b2_staticBody;
  body_ = Physics2D::World().CreateBody(&def);
  // A new body: the first sync adds the shape and places it.
  syncedScale_ = Vector3(-1, -1, -1);
  syncedPosition_ = Vector3(std::nanf(""), 0, 0);
  Sync();
}

void Collider2D::OnDisable() {
  auto& s = Get();
  if (body_ && s.world) s.world->DestroyBody(body_);
  body_ = nullptr;
  std::erase(s.colliders, this);
}

void Collider2D::Rebuild() {
  if (!body_) return;
  syncedScale_ = Vector3(-1, -1, -1);
  Sync();
}

void Collider2D::Sync() {
  if (!body_) return;
  const Transform& t = transform();
  const Vector3 position = t.position();
  const Vector3 scale = t.lossyScale();
  const float angle = AngleOf(t);
  if (!(scale == syncedScale_)) {
    while (b2Fixture* f = body_->GetFixtureList()) body_->DestroyFixture(f);
    AddShape(*body_, {std::abs(scale.x), std::abs(scale.y)});
    syncedScale_ = scale;
  }
  if (!(position == syncedPosition_) || angle != syncedAngle_) {
    body_->SetTransform(b2Vec2(position.x, position.y), angle);
    syncedPosition_ = position;
    syncedAngle_ = angle;
  }
}

bool Collider2D::OverlapPoint(Vector2 world) {
  Sync();
  if (!body_) return false;
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
    if (f->TestPoint(b2Vec2(world.x, world.y))) return true;
  return false;
}

void CircleCollider2D::AddShape(b2Body& body, Vector2 scale) {
  b2CircleShape shape;
  shape.m_p.Set(offset.x * scale.x, offset.y * scale.y);
  shape.m_radius = std::max(radius * std::max(scale.x, scale.y), 1e-4f);
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = isTrigger;
  body.CreateFixture(&def);
}

void BoxCollider2D::AddShape(b2Body& body, Vector2 scale) {
  b2PolygonShape shape;
  shape.SetAsBox(std::max(size.x * scale.x / 2, 1e-4f), std::max(size.y * scale.y / 2, 1e-4f),
                 b2Vec2(offset.x * scale.x, offset.y * scale.y), 0);
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = isTrigger;
  body.CreateFixture(&def);
}

void PolygonCollider2D::AddShape(b2Body& body, Vector2 scale) {
  if (points.size() < 3) return;
  std::vector<b2Vec2> vs;
  for (size_t i = 0; i < points.size() && i < b2_maxPolygonVertices; ++i)
    vs.emplace_back((points[i].x + offset.x) * scale.x, (points[i].y + offset.y) * scale.y);
  float area = 0;
  for (size_t i = 0; i < vs.size(); ++i) area += b2Cross(vs[i], vs[(i + 1) % vs.size()]);
  if (std::abs(area) < 1e-6f) return;  // a degenerate polygon: no shape
  b2PolygonShape shape;
  shape.Set(vs.data(), static_cast<int32>(vs.size()));
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = isTrigger;
  body.CreateFixture(&def);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  auto& s = Get();
  for (auto it = s.colliders.rbegin(); it != s.colliders.rend(); ++it)
    if (InMask(**it, layerMask) && (*it)->OverlapPoint(point)) return *it;
  return nullptr;
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, int layerMask) {
  if (std::abs(ray.direction.z) < 1e-6f) return {};
  const float t = -ray.origin.z / ray.direction.z;
  if (t < 0 || t > distance) return {};
  const Vector3 at = ray.GetPoint(t);
  RaycastHit2D hit;
  hit.collider = OverlapPoint({at.x, at.y}, layerMask);
  hit.point = {at.x, at.y};
  hit.distance = t;
  return hit;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  if (length <= 0 || distance <= 0) return {};
  auto& s = Get();
  for (Collider2D* c : s.colliders) c->Sync();
  struct Callback : b2RayCastCallback {
    int mask = 0;
    RaycastHit2D best;
    float bestFraction = 2;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float fraction) override {
      for (Collider2D* c : Get().colliders)
        if (c->body() == fixture->GetBody() && InMask(*c, mask) && fraction < bestFraction) {
          bestFraction = fraction;
          best.collider = c;
          best.point = {point.x, point.y};
        }
      return 1;  // keep looking for a nearer one on the layers asked for
    }
  } callback;
  callback.mask = layerMask;
  const b2Vec2 from(origin.x, origin.y);
  const b2Vec2 to(origin.x + direction.x / length * distance, origin.y + direction.y / length * distance);
  World().RayCast(&callback, from, to);
  if (callback.best) callback.best.distance = callback.bestFraction * distance;
  return callback.best;
}

}  // namespace engine
