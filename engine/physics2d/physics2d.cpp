/*
 * Ties components to a Box2D world: rigid bodies and colliders hold pointers to its bodies and
 * fixtures, and one shared State lists the enabled components together with the queued contacts.
 * Colliders build their fixtures late, on the first Sync from a step or a query. Step pushes
 * object transforms into the world, advances it, copies dynamic bodies back to their objects and
 * only then calls the collision handlers, because Box2D locks the world against changes while it
 * steps.
 */
#include "engine/physics2d/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <bitset>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

// Degrees in one radian, about 57.3: multiply to get degrees, divide to get radians.
constexpr float kDegrees = 180.0f / 3.14159265358979f;

// A contact noted down during the world step and handed to the handlers after it.
struct PendingContact {
  enum Kind { Collision, TriggerEntry, TriggerStay };
  Ref<Collider2D> a, b;
  float speed = 0;
  Vector2 point;
  Kind kind = Collision;
};

// AddFixture stores the collider's address in the fixture's user data; this reads it back.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Ignored layer pairs are refused first; the rest goes through Box2D's own category, mask and
// group rules.
struct Filter : b2ContactFilter {
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    if (ca && cb && Physics2D::GetIgnoreLayerCollision(ca->gameObject().layer, cb->gameObject().layer)) return false;
    return b2ContactFilter::ShouldCollide(a, b);
  }
};

struct Listener : b2ContactListener {
  std::vector<PendingContact>* queue = nullptr;
  std::vector<const b2Contact*> begun;  // this step's, so they are not heard as stays as well
  // Runs inside the world step, where bodies and fixtures must not be created or destroyed, so it
  // only queues.
  void BeginContact(b2Contact* contact) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb || !queue) return;
    // The difference of the two bodies' velocities as the contact begins; spin is not counted.
    const b2Vec2 dv = fa->GetBody()->GetLinearVelocity() - fb->GetBody()->GetLinearVelocity();
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // Sensor contacts have no manifold points, so the position of the first fixture's body stands
    // in.
    const b2Vec2 p = contact->GetManifold()->pointCount > 0 ? manifold.points[0] : fa->GetBody()->GetPosition();
    const bool trigger = fa->IsSensor() || fb->IsSensor();
    queue->push_back({ca, cb, dv.Length(), {p.x, p.y}, trigger ? PendingContact::TriggerEntry : PendingContact::Collision});
    if (trigger) begun.push_back(contact);
  }
};

// Sensor overlaps that began before this step and still hold, queued after its entries.
void QueueStays(b2World& world, Listener& listener, std::vector<PendingContact>& queue) {
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    if (!c->IsTouching() || !(fa->IsSensor() || fb->IsSensor())) continue;
    // Contacts that began in this step already have their entry queued; without this test they
    // would be reported twice.
    if (std::find(listener.begun.begin(), listener.begun.end(), c) != listener.begun.end()) continue;
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb) continue;
    const b2Vec2 p = fa->GetBody()->GetPosition();
    queue.push_back({ca, cb, 0, {p.x, p.y}, PendingContact::TriggerStay});
  }
  // Emptied each step, because Box2D frees contacts and a kept pointer could later match a new
  // one.
  listener.begun.clear();
}

struct State {
  std::unique_ptr<b2World> world;
  std::vector<Collider2D*> colliders;  // in the order they were enabled
  std::vector<Rigidbody2D*> bodies;
  std::vector<PendingContact> contacts;
  std::bitset<32 * 32> ignored;
  // The world steps on the running frame loop's fixed steps: hooked in once per frame loop,
  // however many worlds a reset makes.
  bool hooked = false;
  Filter filter;
  Listener listener;
};
State& Get() {
  static State state;
  return state;
}

float AngleOf(const Transform& t) { return t.eulerAngles().z / kDegrees; }
// The mask has one bit per layer: layer 3 is tested against 1 << 3, which is 8.
bool InMask(const Collider2D& c, int mask) { return (mask & (1 << c.gameObject().layer)) != 0; }
b2BodyType ToBox2D(RigidbodyType2D t) {
  return t == RigidbodyType2D::Dynamic ? b2_dynamicBody : t == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_staticBody;
}

// Tells the handlers on one side of a contact about the other side. Step calls it twice with the
// sides swapped, so both objects hear of it.
void Dispatch(const PendingContact& c, Collider2D* self, Collider2D* other) {
  if (!self || !other) return;
  Collision2D event{self, other, &other->gameObject(), c.speed, c.point};
  for (auto* handler : self->gameObject().GetComponents<ICollisionHandler2D>()) {
    // A handler is called only if it is also a component and is enabled at this moment, so one
    // switched off by an earlier handler is passed over.
    auto* component = dynamic_cast<Component*>(handler);
    if (!component || !component->isActiveAndEnabled()) continue;
    switch (c.kind) {
      case PendingContact::Collision: handler->OnCollisionEnter2D(event); break;
      case PendingContact::TriggerEntry: handler->OnTriggerEnter2D(event); break;
      case PendingContact::TriggerStay: handler->OnTriggerStay2D(event); break;
    }
  }
}

}  // namespace

// Makes the world on first use, with the gravity set at that moment, and makes a new one on the
// first call after a Reset.
b2World& Physics2D::World() {
  auto& s = Get();
  if (!s.world) {
    s.world = std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y));
    s.world->SetContactFilter(&s.filter);
    s.listener.queue = &s.contacts;
    s.world->SetContactListener(&s.listener);
    if (Runtime::Exists() && !s.hooked) {
      s.hooked = true;
      Runtime::Get().AddSystem(Phase::FixedStep, [] { Physics2D::Step(Time::fixedDeltaTime); });
      // Clearing the flag lets the next runtime get a step hook of its own; Reset alone leaves it
      // set, so the same runtime is not hooked twice.
      Runtime::Get().AtShutdown([] {
        Physics2D::Reset();
        Get().hooked = false;
      });
    }
  }
  return *s.world;
}

void Physics2D::Reset() {
  auto& s = Get();
  // Bodies and fixtures are freed with the world, so the components' pointers to them are cleared
  // before it goes. Ignored layer pairs are kept.
  for (Collider2D* c : s.colliders) {
    c->ownBody_ = nullptr;
    c->fixtures_.clear();
    c->rigidbody_ = nullptr;
  }
  for (Rigidbody2D* r : s.bodies) r->body_ = nullptr;
  s.colliders.clear();
  s.bodies.clear();
  s.contacts.clear();
  s.listener.begun.clear();
  s.world.reset();
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || b < 0 || a > 31 || b > 31) return;
  // Stored both ways round, so a lookup need not order its layers: 3 and 5 set bits 3 * 32 + 5 =
  // 101 and 5 * 32 + 3 = 163.
  Get().ignored[a * 32 + b] = ignore;
  Get().ignored[b * 32 + a] = ignore;
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  if (a < 0 || b < 0 || a > 31 || b > 31) return false;
  return Get().ignored[a * 32 + b];
}

void Physics2D::Step(float seconds) {
  auto& s = Get();
  if (!s.world || seconds <= 0) return;
  // Kinematic bodies follow their objects; moved statics are placed before the step.
  // Dynamic ones are taken along when their objects were moved since the last step.
  for (Rigidbody2D* r : s.bodies) {
    if (!r->body_) continue;
    const Vector3 p = r->transform().position();
    const float angle = AngleOf(r->transform());
    if (r->type_ == RigidbodyType2D::Dynamic) {
      // A dynamic body still where the last step or Teleport left its object belongs to the
      // simulation. Placing it again from the object would be needless and would keep it from
      // sleeping.
      if (std::abs(p.x - r->placed_.x) < 1e-5f && std::abs(p.y - r->placed_.y) < 1e-5f &&
          std::abs(angle - r->placedAngle_) < 1e-5f)
        continue;
      // A sleeping body would otherwise hang at its new place without falling.
      r->body_->SetAwake(true);
    }
    r->body_->SetTransform(b2Vec2(p.x, p.y), angle);
  }
  // After the bodies are placed and before the world moves, so colliders enabled or rescaled since
  // the last step take part in this one.
  for (Collider2D* c : s.colliders) c->Sync();
  s.world->Step(seconds, velocityIterations, positionIterations);
  QueueStays(*s.world, s.listener, s.contacts);
  // Dynamic bodies move their objects.
  for (Rigidbody2D* r : s.bodies) {
    if (!r->body_ || r->type_ != RigidbodyType2D::Dynamic) continue;
    const b2Vec2 p = r->body_->GetPosition();
    auto& t = r->transform();
    // The simulation knows only x and y; the object keeps its own z.
    t.SetPosition({p.x, p.y, t.position().z});
    if (!r->freezeRotation) {
      Vector3 e = t.eulerAngles();
      e.z = r->body_->GetAngle() * kDegrees;
      t.SetEulerAngles(e);
    }
    // Records the pose just written, so the next step does not take it for a move made by game
    // code.
    r->MarkPlaced();
  }
  // Contacts begun in the step and the sensor overlaps that go on, now that the world may be
  // changed again.
  auto contacts = std::move(s.contacts);
  s.contacts.clear();
  for (const auto& c : contacts) {
    Dispatch(c, c.a.get(), c.b.get());
    Dispatch(c, c.b.get(), c.a.get());
  }
}

// ---- Colliders

Collider2D::~Collider2D() {
  Detach();
  std::erase(Get().colliders, this);
}

void Collider2D::OnEnable() {
  auto& s = Get();
  // Removed before it is added, so enabling twice leaves one entry. The collider moves to the end,
  // which OverlapPoint searches first.
  std::erase(s.colliders, this);
  s.colliders.push_back(this);
  // Built on first use, so the fields set right after adding the component count.
  attached_ = false;
}

void Collider2D::OnDisable() {
  Detach();
  std::erase(Get().colliders, this);
}

// Makes one fixture from the collider's current fields. Box2D copies the shape, so callers may
// pass a local one.
b2Fixture* Collider2D::AddFixture(b2Body& body, const void* shape) {
  b2FixtureDef def;
  def.shape = static_cast<const b2Shape*>(shape);
  def.isSensor = isTrigger;
  def.friction = material.friction;
  def.restitution = material.bounciness;
  def.density = density;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  b2Fixture* f = body.CreateFixture(&def);
  fixtures_.push_back(f);
  return f;
}

void Collider2D::Attach() {
  Detach();
  // Set even if AddShape then adds nothing, as for a polygon with two points; Sync would otherwise
  // try again on each call.
  attached_ = true;
  auto& world = Physics2D::World();
  const Vector3 scale = transform().lossyScale();
  syncedScale_ = scale;
  syncedPosition_ = transform().position();
  syncedAngle_ = AngleOf(transform());
  auto* rb = gameObject().GetComponent<Rigidbody2D>();
  // A rigid body that is switched off has no body_, and the collider then gets a static body of
  // its own below.
  if (rb && rb->body_) {
    rigidbody_ = rb;
    // Absolute values, since a mirrored object has a negative scale and shapes need positive
    // sizes.
    AddShape(*rb->body_, {0, 0}, {std::abs(scale.x), std::abs(scale.y)});
    // Creating a fixture with density makes Box2D recompute the body's mass, so the mass set on
    // the component has to be put back.
    rb->ApplyFields();
    return;
  }
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position.Set(syncedPosition_.x, syncedPosition_.y);
  def.angle = syncedAngle_;
  ownBody_ = world.CreateBody(&def);
  AddShape(*ownBody_, {0, 0}, {std::abs(scale.x), std::abs(scale.y)});
}

// Takes the collider's fixtures out of the world. On a rigid body they go one by one, as the body
// may carry other colliders' shapes; a body of its own takes its fixtures with it. Without a world
// there is nothing to destroy and only the pointers are cleared.
void Collider2D::Detach() {
  auto& s = Get();
  if (s.world) {
    if (rigidbody_ && rigidbody_->body_)
      for (b2Fixture* f : fixtures_) rigidbody_->body_->DestroyFixture(f);
    if (ownBody_) s.world->DestroyBody(ownBody_);
  }
  fixtures_.clear();
  ownBody_ = nullptr;
  rigidbody_ = nullptr;
  attached_ = false;
}

void Collider2D::Rebuild() {
  if (!isActiveAndEnabled()) return;
  Attach();
}

// Brings the fixtures up to date with the object: builds them if there are none yet, rebuilds them
// if the scale changed, because the scale is worked into the shapes, and otherwise just moves the
// collider's own static body. Shapes on a rigid body move with that body.
void Collider2D::Sync() {
  if (!attached_) {
    if (isActiveAndEnabled()) Attach();
    return;
  }
  const Vector3 scale = transform().lossyScale();
  if (!(scale == syncedScale_)) {
    Attach();
    return;
  }
  if (!ownBody_) return;
  const Vector3 position = transform().position();
  const float angle = AngleOf(transform());
  if (!(position == syncedPosition_) || angle != syncedAngle_) {
    ownBody_->SetTransform(b2Vec2(position.x, position.y), angle);
    syncedPosition_ = position;
    syncedAngle_ = angle;
  }
}

bool Collider2D::OverlapPoint(Vector2 world) {
  Sync();
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(b2Vec2(world.x, world.y))) return true;
  return false;
}

void CircleCollider2D::AddShape(b2Body& body, Vector2 at, Vector2 scale) {
  b2CircleShape shape;
  shape.m_p.Set(at.x + offset.x * scale.x, at.y + offset.y * scale.y);
  // A circle cannot be stretched, so the larger scale counts: radius 0.5 at scale (2, 3) gives
  // 1.5. The floor keeps a zero scale from making an empty shape.
  shape.m_radius = std::max(radius * std::max(scale.x, scale.y), 1e-4f);
  AddFixture(body, &shape);
}

void BoxCollider2D::AddShape(b2Body& body, Vector2 at, Vector2 scale) {
  b2PolygonShape shape;
  // SetAsBox takes half sizes: a width of 2 at scale 3 passes 3.
  shape.SetAsBox(std::max(size.x * scale.x / 2, 1e-4f), std::max(size.y * scale.y / 2, 1e-4f),
                 b2Vec2(at.x + offset.x * scale.x, at.y + offset.y * scale.y), 0);
  AddFixture(body, &shape);
}

void PolygonCollider2D::AddShape(b2Body& body, Vector2 at, Vector2 scale) {
  if (points.size() < 3) return;
  std::vector<b2Vec2> vs;
  // Box2D polygons have a fixed largest number of vertices; points beyond it are left out.
  for (size_t i = 0; i < points.size() && i < b2_maxPolygonVertices; ++i)
    vs.emplace_back(at.x + (points[i].x + offset.x) * scale.x, at.y + (points[i].y + offset.y) * scale.y);
  float area = 0;
  // Sums to twice the signed area, which is 2 for a unit square listed counterclockwise. The sign
  // depends on the winding, so only the magnitude is tested.
  for (size_t i = 0; i < vs.size(); ++i) area += b2Cross(vs[i], vs[(i + 1) % vs.size()]);
  if (std::abs(area) < 1e-6f) return;  // a degenerate polygon: no shape
  b2PolygonShape shape;
  shape.Set(vs.data(), static_cast<int32>(vs.size()));
  AddFixture(body, &shape);
}

// ---- Rigid bodies

void Rigidbody2D::Create() {
  auto& world = Physics2D::World();
  b2BodyDef def;
  def.type = ToBox2D(type_);
  const Vector3 p = transform().position();
  def.position.Set(p.x, p.y);
  def.angle = AngleOf(transform());
  body_ = world.CreateBody(&def);
  // Without this the first step would compare the object with a pose that was never recorded.
  MarkPlaced();
}

void Rigidbody2D::MarkPlaced() {
  const Vector3 p = transform().position();
  placed_ = {p.x, p.y};
  placedAngle_ = AngleOf(transform());
}

// Copies the component's settings to the body. It has to run again after anything that makes Box2D
// recompute the mass, such as a new fixture or a change of type.
void Rigidbody2D::ApplyFields() {
  if (!body_) return;
  body_->SetLinearDamping(linearDrag);
  body_->SetAngularDamping(angularDrag);
  body_->SetFixedRotation(freezeRotation);
  body_->SetBullet(isBullet);
  if (mass_ > 0 && type_ == RigidbodyType2D::Dynamic) {
    // Starts from the mass the shapes and their densities give, so repeated calls do not scale an
    // already scaled inertia.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    // Inertia grows in step with mass: if the shapes give mass 2 and inertia 3, a mass_ of 4 makes
    // the inertia 6.
    if (md.mass > 0) md.I *= mass_ / md.mass;
    md.mass = mass_;
    body_->SetMassData(&md);
  }
}

void Rigidbody2D::OnEnable() {
  auto& s = Get();
  std::erase(s.bodies, this);
  s.bodies.push_back(this);
  Create();
  ApplyFields();
  // The object's shapes move onto this body on their next use.
  for (auto* c : gameObject().GetComponents<Collider2D>())
    if (c->attached_) c->Detach();
}

void Rigidbody2D::OnDisable() {
  auto& s = Get();
  // Before the body is destroyed, since these colliders' fixtures belong to it and their pointers
  // would dangle.
  for (auto* c : gameObject().GetComponents<Collider2D>())
    if (c->rigidbody_ == this) c->Detach();
  if (body_ && s.world) s.world->DestroyBody(body_);
  body_ = nullptr;
  std::erase(s.bodies, this);
  // Shapes still switched on stay in the world, on bodies of their own from their next use.
}

Rigidbody2D::~Rigidbody2D() {
  auto& s = Get();
  if (body_ && s.world) {
    // DestroyBody frees the fixtures itself, so the colliders only forget their pointers here.
    for (Collider2D* c : s.colliders)
      if (c->rigidbody_ == this) {
        c->fixtures_.clear();
        c->rigidbody_ = nullptr;
      }
    s.world->DestroyBody(body_);
  }
  body_ = nullptr;
  std::erase(s.bodies, this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  type_ = type;
  if (!body_) return;
  body_->SetType(ToBox2D(type));
  // The body starts its new type at rest, without the speed it had under the old one.
  body_->SetLinearVelocity(b2Vec2(0, 0));
  body_->SetAngularVelocity(0);
  ApplyFields();
}

// With a body this is the mass the simulation uses, which may come from the shapes' densities;
// without one it is the value set, never below 0.
float Rigidbody2D::mass() const { return body_ ? body_->GetMass() : std::max(mass_, 0.0f); }

void Rigidbody2D::SetMass(float mass) {
  mass_ = mass;
  ApplyFields();
}

Vector2 Rigidbody2D::velocity() const {
  if (!body_) return {};
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kDegrees : 0; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (body_) body_->SetAngularVelocity(degreesPerSecond / kDegrees);
}

// Moves the object and the body at once and keeps z, angle and velocity. Recording the pose stops
// the next step from treating it as another move.
void Rigidbody2D::Teleport(Vector2 position) {
  auto& t = transform();
  t.SetPosition({position.x, position.y, t.position().z});
  if (body_) body_->SetTransform(b2Vec2(position.x, position.y), AngleOf(t));
  MarkPlaced();
}

void Rigidbody2D::AddForce(Vector2 force) {
  // Box2D clears forces after each step, so the force acts for exactly the next one.
  if (body_) body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::AddImpulse(Vector2 impulse) {
  // Changes the velocity at once, unlike a force; the last argument wakes a sleeping body.
  if (body_) body_->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
}

bool Rigidbody2D::IsSleeping() const { return !body_ || !body_->IsAwake(); }

// ---- Queries

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  auto& s = Get();
  // From the last enabled to the first, so where colliders overlap the one enabled latest wins.
  for (auto it = s.colliders.rbegin(); it != s.colliders.rend(); ++it)
    if (InMask(**it, layerMask) && (*it)->OverlapPoint(point)) return *it;
  return nullptr;
}

// Finds where the ray crosses the plane z = 0 and looks for a collider at that point. A ray
// parallel to the plane gives an empty result, as does a crossing behind the origin or beyond
// distance.
RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, int layerMask) {
  if (std::abs(ray.direction.z) < 1e-6f) return {};
  // From z = -10 with a direction z of 1 this is 10; with a direction z of -1 it is -10, behind
  // the origin.
  const float t = -ray.origin.z / ray.direction.z;
  if (t < 0 || t > distance) return {};
  const Vector3 at = ray.GetPoint(t);
  RaycastHit2D hit;
  hit.collider = OverlapPoint({at.x, at.y}, layerMask);
  hit.point = {at.x, at.y};
  hit.distance = t;
  // Point and distance are filled in even when no collider was found there.
  return hit;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  if (length <= 0 || distance <= 0) return {};
  auto& s = Get();
  // Before the cast, so colliders enabled since the last step already have fixtures to hit.
  for (Collider2D* c : s.colliders) c->Sync();
  struct Callback : b2RayCastCallback {
    int mask = 0;
    RaycastHit2D best;
    // Fractions along the ray run from 0 to 1, so starting at 2 lets the first hit count.
    float bestFraction = 2;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float fraction) override {
      Collider2D* c = ColliderOf(fixture);
      if (c && InMask(*c, mask) && fraction < bestFraction) {
        bestFraction = fraction;
        best.collider = c;
        best.point = {point.x, point.y};
      }
      return 1;  // keep looking for a nearer one on the layers asked for
    }
  } callback;
  callback.mask = layerMask;
  const b2Vec2 from(origin.x, origin.y);
  // The direction is brought to length 1 first: (3, 4) with distance 10 ends at origin + (6, 8).
  const b2Vec2 to(origin.x + direction.x / length * distance, origin.y + direction.y / length * distance);
  World().RayCast(&callback, from, to);
  // The fraction is of the whole ray: 0.25 of a distance of 10 is 2.5.
  if (callback.best) callback.best.distance = callback.bestFraction * distance;
  return callback.best;
}

}  // namespace engine
