/*
 * Runs a Bullet world beside the engine's objects. Colliders and rigid bodies own their Bullet
 * objects, while one shared State lists the enabled components and holds the world and the pairs
 * in contact. A fixed step first carries changes made by code into Bullet, then simulates, writes
 * the bodies' places back to their objects and at last tells handlers about new contacts. A
 * collider lends its shape to the body on its object, or stands as a static object when there is
 * none. The world is made when first needed and dropped with its last component, and a Bullet
 * object has to leave it before being freed.
 */
#include "engine/physics3d/physics3d.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {

// Surfaces this close count as touching: Bullet keeps contact points a little before they meet.
constexpr float kTouching = 0.002f;
// Shapes keep a thin collision margin (Bullet's default is 4 cm): outside a hull's points, taken
// from inside a box's extents.
constexpr float kMargin = 0.004f;
// What the user index of a Bullet object says its user pointer is.
constexpr int kColliderObject = 0, kBodyObject = 1;

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 Of(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion Of(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Drag as a rate per second becomes Bullet's share of speed lost per second.
float Damping(float drag) { return drag > 0 ? 1 - std::exp(-drag) : 0; }

// The order of the members matters: the world keeps pointers to the four before it, and as the
// last member it is destroyed first.
struct Parts {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

using Pair = std::pair<const btCollisionObject*, const btCollisionObject*>;

// A contact noted while Bullet's manifolds are walked and dispatched afterwards, when handlers may
// change the world. The velocities are those from before the step, since the solver has already
// altered the bodies' own by then.
struct PendingContact {
  Ref<Collider> a, b;
  Vector3 velocityA, velocityB;
  Vector3 point;
  bool trigger = false;
};

struct State {
  std::unique_ptr<Parts> parts;
  std::vector<Collider*> colliders;  // in the order they were enabled
  std::vector<Rigidbody*> bodies;
  std::vector<Pair> touching;  // sorted: the pairs in contact after the last step
  Runtime* steppedBy = nullptr;  // the runtime whose fixed steps step the world
  // Stays true while handlers run, not just during the simulation, so that removing the last
  // component in a handler cannot free the world under Step.
  bool stepping = false;
  bool dropPending = false;
};
State& Get() {
  static State state;
  return state;
}

// The & 31 keeps the shift within the width of an int: layer 33 would act as layer 1.
bool InMask(const Collider& c, int mask) { return (mask & (1 << (c.gameObject().layer & 31))) != 0; }
bool IsTrigger(const btCollisionObject* o) { return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0; }
// The limit is on the squared distance, so a change of up to 1e-5 units counts as none.
bool Moved(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() > 1e-10f; }
// The dot product is the cosine of half the angle between the two, so this ignores turns below
// roughly 0.001 radians. The absolute value is needed because q and -q are the same rotation.
bool Turned(Quaternion a, Quaternion b) { return std::fabs(Quaternion::Dot(a, b)) < 1 - 1e-7f; }

// No contact of a removed object may be taken for a new one's later.
void Forget(const btCollisionObject* o) {
  // The pairs are bare addresses. A new object allocated at a freed address would match the old
  // pair, and its first contact would go unheard. Erasing keeps the rest in sorted order.
  std::erase_if(Get().touching, [o](const Pair& p) { return p.first == o || p.second == o; });
}

// The world goes with the last thing in it; inside a step, once the step is over.
void DropWhenEmpty() {
  auto& s = Get();
  if (!s.parts || !s.colliders.empty() || !s.bodies.empty()) return;
  // Step still uses the world here. It asks again when it is done, and the world then stays if a
  // handler has added something in the meantime.
  if (s.stepping) {
    s.dropPending = true;
    return;
  }
  Physics3D::Reset();
}

void Dispatch(const PendingContact& c, Collider* self, Collider* other, Vector3 selfVelocity, Vector3 otherVelocity) {
  if (!self || !other) return;
  // The velocity is the other side's as seen from this one: if A moves at 10 along x into a
  // resting B, A hears -10 and B hears +10.
  const Collision event{other, &other->gameObject(), other->attachedRigidbody(), otherVelocity - selfVelocity, c.point};
  for (auto* handler : self->gameObject().GetComponents<ICollisionHandler>()) {
    auto* component = dynamic_cast<Component*>(handler);
    // Asked again before each handler, since the one before it may have switched this component
    // off.
    if (!component || !component->isActiveAndEnabled()) continue;
    if (c.trigger)
      handler->OnTriggerEnter(*other);
    else
      handler->OnCollisionEnter(event);
  }
}

}  // namespace

// ---- The world

Collider* Physics3D::ColliderOf(const btCollisionObject* o) {
  // The user index must be read before the user pointer is cast, as it tells which type is behind
  // it. A body answers with its first collider, whichever of its shapes was touched; all of them
  // sit on the body's object, so the layer is the same.
  if (!o || !o->getUserPointer()) return nullptr;
  if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
  auto* body = static_cast<Rigidbody*>(o->getUserPointer());
  return body->colliders_.empty() ? nullptr : body->colliders_.front();
}

Rigidbody* Physics3D::BodyOf(const btCollisionObject* o) {
  return o && o->getUserIndex() == kBodyObject ? static_cast<Rigidbody*>(o->getUserPointer()) : nullptr;
}

bool Physics3D::HasWorld() { return Get().parts != nullptr; }

btDiscreteDynamicsWorld& Physics3D::World() {
  auto& s = Get();
  if (!s.parts) {
    s.parts = std::make_unique<Parts>();
    s.parts->world.setGravity(Bt(gravity));
    // Penetration is pushed out apart from the contact's impulse, so only a body that presses on
    // a surface rubs on it: one whose height is frozen slides across it freely.
    btContactSolverInfo& solver = s.parts->world.getSolverInfo();
    solver.m_splitImpulse = true;
    // Bullet's default splits only penetration deeper than 4 cm; zero covers shallow overlaps too.
    solver.m_splitImpulsePenetrationThreshold = 0;
  }
  // Stepped on every fixed step of the runtime for as long as it runs; without a world a step
  // does nothing.
  if (Runtime::Exists() && s.steppedBy != &Runtime::Get()) {
    Runtime& runtime = Runtime::Get();
    // Remembered across Reset, so a new world in the same runtime does not add a second step to
    // each fixed step. It is cleared only at shutdown, after which the next runtime registers
    // again.
    s.steppedBy = &runtime;
    runtime.AddSystem(Phase::FixedStep, [] { Physics3D::Step(Time::fixedDeltaTime); });
    runtime.AtShutdown([] {
      Physics3D::Reset();
      Get().steppedBy = nullptr;
    });
  }
  return s.parts->world;
}

// Frees in order: statics and bodies leave the world, then the objects go, then the shapes they
// pointed to, then the world. The links are cleared directly, since Detach would reshape bodies on
// the way out. Components are no longer listed afterwards and come back into the lists through
// OnEnable.
void Physics3D::Reset() {
  auto& s = Get();
  if (s.parts) {
    btDiscreteDynamicsWorld& world = s.parts->world;
    for (Collider* c : s.colliders) {
      if (c->static_) world.removeCollisionObject(c->static_.get());
      c->static_.reset();
      c->body_ = nullptr;
      c->attached_ = false;
    }
    for (Rigidbody* r : s.bodies) {
      if (r->body_ && r->body_->isInWorld()) world.removeRigidBody(r->body_.get());
      r->body_.reset();
      r->compound_.reset();
      r->colliders_.clear();
    }
    for (Collider* c : s.colliders) c->shape_.reset();
  }
  s.colliders.clear();
  s.bodies.clear();
  s.touching.clear();
  s.dropPending = false;
  s.parts.reset();
}

// Bodies whose object is no longer where MarkPlaced recorded it were moved by code, so they follow
// it and keep their velocity. Colliders come second; their Sync may attach or rebuild shapes but
// leaves the list walked here unchanged.
void Physics3D::SyncWithObjects() {
  auto& s = Get();
  for (Rigidbody* r : s.bodies) {
    if (!r->body_) continue;
    if (Moved(r->transform().position(), r->placedPosition_) || Turned(r->transform().rotation(), r->placedRotation_)) {
      r->PlaceBodyAtObject();
      r->MarkPlaced();
    }
  }
  for (Collider* c : s.colliders) c->Sync();
}

void Physics3D::Step(float seconds) {
  auto& s = Get();
  if (!s.parts || seconds <= 0) return;
  s.stepping = true;
  SyncWithObjects();
  // Taken before the solver runs, because a contact's impulse would hide the speed at which the
  // two sides met.
  for (Rigidbody* r : s.bodies)
    if (r->body_) r->velocityBeforeStep_ = Of(r->body_->getLinearVelocity());
  // Zero substeps makes Bullet take the whole time as one step, with no clock or interpolation of
  // its own; the frame loop already supplies fixed steps.
  s.parts->world.stepSimulation(seconds, 0);
  for (Rigidbody* r : s.bodies) {
    if (!r->body_ || !r->body_->isInWorld()) continue;
    r->HoldFrozenAxes();
    const btVector3 w = r->body_->getAngularVelocity();
    const float speed = w.length();
    // Scales the whole vector so that the axis stays: a spin of 14 with a limit of 7 is halved.
    if (speed > r->maxAngularVelocity_) r->body_->setAngularVelocity(w * (r->maxAngularVelocity_ / speed));
    r->PlaceObjectAtBody();
    // Without this the next sync would take the step's own movement for a move by code.
    r->MarkPlaced();
  }
  DispatchNewContacts();
  s.stepping = false;
  if (s.dropPending) DropWhenEmpty();
}

// The pairs that touch now and did not after the last step, heard by both sides.
void Physics3D::DispatchNewContacts() {
  auto& s = Get();
  btCollisionDispatcher& dispatcher = s.parts->dispatcher;
  std::vector<Pair> now;
  std::vector<PendingContact> fresh;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      // A manifold also keeps points that are still apart. One point close enough settles the
      // pair, hence the break below.
      if (pt.getDistance() >= kTouching) continue;
      const btCollisionObject *a = m->getBody0(), *b = m->getBody1();
      // Ordered by address, so the pair compares equal from step to step whichever side Bullet
      // lists first.
      const Pair pair = a < b ? Pair{a, b} : Pair{b, a};
      now.push_back(pair);
      if (!std::binary_search(s.touching.begin(), s.touching.end(), pair)) {
        PendingContact c{ColliderOf(a), ColliderOf(b), {}, {}, Of(pt.getPositionWorldOnB()), IsTrigger(a) || IsTrigger(b)};
        if (auto* ra = BodyOf(a)) c.velocityA = ra->velocityBeforeStep_;
        if (auto* rb = BodyOf(b)) c.velocityB = rb->velocityBeforeStep_;
        fresh.push_back(std::move(c));
      }
      break;
    }
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());
  // Replaced before the handlers run: an object removed by a handler is then erased from the new
  // list. Pairs that have parted are not in it, so their next touch is heard as a new contact.
  s.touching = std::move(now);
  for (const auto& c : fresh) {
    Dispatch(c, c.a.get(), c.b.get(), c.velocityA, c.velocityB);
    Dispatch(c, c.b.get(), c.a.get(), c.velocityB, c.velocityA);
  }
}

RaycastHit Physics3D::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
  auto& s = Get();
  const float length = direction.magnitude();
  if (!s.parts || length <= 0 || maxDistance <= 0) return {};
  SyncWithObjects();
  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    int mask = ~0;
    // Triggers never stop a ray. The base class's test is kept for Bullet's own filter groups.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (!o || IsTrigger(o)) return false;
      const Collider* c = ColliderOf(o);
      return c && InMask(*c, mask) && ClosestRayResultCallback::needsCollision(proxy);
    }
  };
  // The direction need not be of unit length: (0, 0, 2) with a reach of 5 is multiplied by 2.5 and
  // ends 5 units away. A hit at fraction 0.4 is then at distance 2.
  const btVector3 from = Bt(origin), to = Bt(origin + direction * (maxDistance / length));
  Callback callback(from, to);
  callback.mask = layerMask;
  s.parts->world.rayTest(from, to, callback);
  if (!callback.hasHit()) return {};
  RaycastHit hit;
  hit.collider = ColliderOf(callback.m_collisionObject);
  hit.point = Of(callback.m_hitPointWorld);
  hit.normal = Of(callback.m_hitNormalWorld);
  hit.distance = callback.m_closestHitFraction * maxDistance;
  return hit;
}

// ---- Colliders

Collider::Collider() = default;

// Does the work of OnDisable for a collider destroyed while enabled; after an OnDisable these
// calls find nothing left to do.
Collider::~Collider() {
  Detach();
  std::erase(Get().colliders, this);
  DropWhenEmpty();
}

void Collider::OnEnable() {
  auto& s = Get();
  Physics3D::World();
  std::erase(s.colliders, this);
  s.colliders.push_back(this);
  // Built on first use, so the fields set right after adding the component count.
  attached_ = false;
}

void Collider::OnDisable() {
  Detach();
  std::erase(Get().colliders, this);
  DropWhenEmpty();
}

void Collider::Rebuild() {
  if (isActiveAndEnabled()) Attach();
}

void Collider::Attach() {
  Detach();
  // Set even if no shape comes of it, so Sync does not try again on every step; a change of scale
  // or a Rebuild does.
  attached_ = true;
  const Transform& t = transform();
  syncedScale_ = t.lossyScale();
  syncedPosition_ = t.position();
  syncedRotation_ = t.rotation();
  auto* rb = gameObject().GetComponent<Rigidbody>();
  // A Rigidbody that is switched off has no body_, and the collider then stands as a static
  // object.
  if (rb && rb->body_) {
    body_ = rb;
    rb->colliders_.push_back(this);
    rb->Reshape();
    return;
  }
  shape_ = MakeShape(Abs(syncedScale_), Vector3::zero());
  if (!shape_) return;
  static_ = std::make_unique<btCollisionObject>();
  static_->setCollisionShape(shape_.get());
  static_->setWorldTransform(btTransform(Bt(syncedRotation_), Bt(syncedPosition_)));
  static_->setFriction(material.friction);
  static_->setRollingFriction(material.rollingFriction);
  static_->setSpinningFriction(material.rollingFriction);
  static_->setRestitution(material.bounciness);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  static_->setCollisionFlags(flags);
  static_->setUserPointer(this);
  static_->setUserIndex(kColliderObject);
  // The mask leaves out the static group, so two static colliders are never tested against each
  // other.
  Physics3D::World().addCollisionObject(static_.get(), btBroadphaseProxy::StaticFilter,
                                        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

void Collider::Detach() {
  auto& s = Get();
  if (static_) {
    if (s.parts) s.parts->world.removeCollisionObject(static_.get());
    Forget(static_.get());
    static_.reset();
  }
  if (body_) {
    Rigidbody* rb = body_;
    body_ = nullptr;
    // Taken off the list before the body is reshaped: Reshape calls MakeShape on each listed
    // collider, and this one may be in its destructor, with its derived part already gone.
    std::erase(rb->colliders_, this);
    rb->Reshape();
  }
  shape_.reset();
  attached_ = false;
}

void Collider::Sync() {
  if (!attached_) {
    if (isActiveAndEnabled()) Attach();
    return;
  }
  const Transform& t = transform();
  const Vector3 scale = t.lossyScale();
  // Scale is built into the shape's points and extents, so a change needs a new shape, while a
  // move only needs a new transform.
  if (Moved(scale, syncedScale_)) {
    Attach();
    return;
  }
  // A shape on a rigid body moves with that body.
  if (!static_) return;
  const Vector3 p = t.position();
  const Quaternion q = t.rotation();
  if (!Moved(p, syncedPosition_) && !Turned(q, syncedRotation_)) return;
  syncedPosition_ = p;
  syncedRotation_ = q;
  static_->setWorldTransform(btTransform(Bt(q), Bt(p)));
  // Lets a ray cast before the next step find the collider at its new place.
  if (auto& s = Get(); s.parts) s.parts->world.updateSingleAabb(static_.get());
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vector3 scale, Vector3 offset) const {
  const Vector3 half = Vector3::Scale(Abs(size), scale) * 0.5f;
  // The floor keeps a flat box from having a zero extent. A size of 2 at scale 3 gives a half
  // extent of 3.
  auto box = std::make_unique<btBoxShape>(btVector3(std::max(half.x, 1e-4f), std::max(half.y, 1e-4f), std::max(half.z, 1e-4f)));
  box->setMargin(kMargin);
  box->initializePolyhedralFeatures();
  const Vector3 at = Vector3::Scale(center, scale) + offset;
  if (at.sqrMagnitude() == 0) return box;
  // An off-centre box is a compound of one, owning its child.
  struct Offset : btCompoundShape {
    std::unique_ptr<btBoxShape> child;
  };
  // Bullet's compound stores a bare pointer to its child, so the box has to be kept alive
  // alongside it.
  auto compound = std::make_unique<Offset>();
  compound->addChildShape(btTransform(btQuaternion::getIdentity(), Bt(at)), box.get());
  compound->child = std::move(box);
  return compound;
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(Vector3 scale, Vector3 offset) const {
  // Fewer than four points cannot enclose a volume; the collider then has no shape.
  if (!sharedMesh || sharedMesh->vertices.size() < 4) return nullptr;
  auto hull = std::make_unique<btConvexHullShape>();
  // The false puts off the bounds until all points are in, and they are worked out once below. The
  // shape is the convex hull, so hollows in the mesh are filled.
  for (const Vector3& v : sharedMesh->vertices) hull->addPoint(Bt(Vector3::Scale(v, scale) + offset), false);
  hull->recalcLocalAabb();
  hull->optimizeConvexHull();
  hull->setMargin(kMargin);
  hull->initializePolyhedralFeatures();
  return hull;
}

// ---- Rigid bodies

Rigidbody::Rigidbody() : maxAngularVelocity_(Physics3D::defaultMaxAngularVelocity) {}

Rigidbody::~Rigidbody() {
  Destroy();
  std::erase(Get().bodies, this);
  DropWhenEmpty();
}

void Rigidbody::OnEnable() {
  auto& s = Get();
  Physics3D::World();
  std::erase(s.bodies, this);
  s.bodies.push_back(this);
  // The new body has no shape and stays out of the world until a collider attaches. Detached
  // colliders are left unattached, and the next Sync gives their shapes to this body.
  Create();
  // The object's static shapes move onto this body on their next use.
  for (auto* c : gameObject().GetComponents<Collider>())
    if (c->attached_ && c->static_) c->Detach();
}

void Rigidbody::OnDisable() {
  Destroy();
  std::erase(Get().bodies, this);
  DropWhenEmpty();
}

void Rigidbody::Create() {
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, nullptr);
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserPointer(this);
  body_->setUserIndex(kBodyObject);
  // The body never falls asleep, so a force or velocity set by code acts without waking it first.
  body_->setActivationState(DISABLE_DEACTIVATION);
  body_->setFlags(body_->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  // Bullet multiplies the velocity by (1 - damping) to the power of the step's seconds, which with
  // Damping's value comes to e^(-drag * seconds): a drag of 2 leaves about 0.14 of the speed after
  // a second.
  body_->setDamping(Damping(drag_), Damping(angularDrag_));
  PlaceBodyAtObject();
  MarkPlaced();
  ApplyFactors();
}

void Rigidbody::Destroy() {
  if (!body_) return;
  auto& s = Get();
  if (s.parts && body_->isInWorld()) s.parts->world.removeRigidBody(body_.get());
  Forget(body_.get());
  // Its shapes stay switched on, as static ones from their next use.
  for (Collider* c : colliders_) {
    // Cleared by hand because Detach would change the list being walked and reshape a body that is
    // about to go.
    c->body_ = nullptr;
    c->attached_ = false;
    c->shape_.reset();
  }
  colliders_.clear();
  body_.reset();
  compound_.reset();
}

// The body is in the world while it has a shape; changing its shapes takes it out and back in,
// with a mass and inertia to match. One collider's shape is the body's own (convex, so it can
// be swept); more are held by a compound.
void Rigidbody::Reshape() {
  if (!body_) return;
  auto& s = Get();
  if (body_->isInWorld()) {
    s.parts->world.removeRigidBody(body_.get());
    // A contact that lasts through the reshape is therefore heard again as a new one.
    Forget(body_.get());
  }
  body_->setCollisionShape(nullptr);
  compound_.reset();
  const Vector3 scale = Abs(transform().lossyScale());
  // Bullet turns a body about its origin, which here is the centre of mass, so the shapes are
  // shifted the other way: a centre 0.5 below the object's origin at scale 2 moves them up by 1.
  const Vector3 shift = Vector3::Scale(centerOfMass_, scale) * -1.0f;
  std::vector<btCollisionShape*> shapes;
  for (Collider* c : colliders_) {
    c->shape_ = c->MakeShape(scale, shift);
    if (c->shape_) shapes.push_back(c->shape_.get());
  }
  if (shapes.empty()) return;
  btCollisionShape* shape = shapes.front();
  if (shapes.size() > 1) {
    compound_ = std::make_unique<btCompoundShape>();
    for (btCollisionShape* child : shapes) compound_->addChildShape(btTransform::getIdentity(), child);
    shape = compound_.get();
  }
  body_->setCollisionShape(shape);
  btVector3 inertia(0, 0, 0);
  shape->calculateLocalInertia(mass_, inertia);
  body_->setMassProps(mass_, inertia);
  body_->updateInertiaTensor();
  // The first collider's material and trigger flag hold for the whole body, since Bullet keeps
  // them per object and not per shape.
  const Collider& first = *colliders_.front();
  body_->setFriction(first.material.friction);
  body_->setRollingFriction(first.material.rollingFriction);
  body_->setSpinningFriction(first.material.rollingFriction);
  body_->setRestitution(first.material.bounciness);
  int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (first.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body_->setCollisionFlags(flags);
  if (continuous_) {
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 extent = (hi - lo) * 0.5f;
    // The thinnest half extent sets the sweep: at 0.2, a move of more than 0.2 in a step is swept
    // with a sphere of 0.18. The floor keeps the threshold above zero, which would switch sweeping
    // off.
    const float r = std::max(extent[extent.minAxis()], 1e-3f);
    body_->setCcdMotionThreshold(r);
    body_->setCcdSweptSphereRadius(r * 0.9f);
  } else {
    body_->setCcdMotionThreshold(0);
  }
  PlaceBodyAtObject();
  s.parts->world.addRigidBody(body_.get());
  // Has to follow addRigidBody, which gives the body the world's gravity and so undoes the part
  // taken away for frozen axes.
  ApplyFactors();
}

Vector3 Rigidbody::WorldCenterOffset() const {
  return transform().rotation() * Vector3::Scale(centerOfMass_, transform().lossyScale());
}

void Rigidbody::PlaceBodyAtObject() {
  if (!body_) return;
  const Transform& t = transform();
  body_->setWorldTransform(btTransform(Bt(t.rotation()), Bt(t.position() + WorldCenterOffset())));
  body_->setInterpolationWorldTransform(body_->getWorldTransform());
  // Moving the object also moves the place its frozen axes are held at; otherwise the next step
  // would pull it back.
  frozenPosition_ = Of(body_->getWorldTransform().getOrigin());
  if (auto& s = Get(); s.parts && body_->isInWorld()) s.parts->world.updateSingleAabb(body_.get());
}

void Rigidbody::PlaceObjectAtBody() {
  const btTransform& w = body_->getWorldTransform();
  const Quaternion q = Of(w.getRotation());
  Transform& t = transform();
  t.SetRotation(q);
  // The reverse of PlaceBodyAtObject: with the centre of mass 1 above the object's origin and no
  // turn, a body at height 3 puts its object at 2.
  t.SetPosition(Of(w.getOrigin()) - q * Vector3::Scale(centerOfMass_, t.lossyScale()));
}

void Rigidbody::MarkPlaced() {
  // Read back from the transform and not from the body, so the later comparison is with what the
  // transform itself returns.
  placedPosition_ = transform().position();
  placedRotation_ = transform().rotation();
}

// Frozen rotations are out of the solver's reach. A frozen position is not: a contact the body
// could not move away from along that axis would push ever harder and fling it sideways through
// friction. The axis is kept free in the step but without gravity, and put back after it.
void Rigidbody::ApplyFactors() {
  if (!body_) return;
  using C = RigidbodyConstraints;
  const auto off = [this](C flag) { return Has(constraints_, flag) ? 0.0f : 1.0f; };
  body_->setAngularFactor(btVector3(off(C::FreezeRotationX), off(C::FreezeRotationY), off(C::FreezeRotationZ)));
  // Gravity is read here, so a later change of it reaches a body when its factors are next
  // applied.
  btVector3 g = Bt(Physics3D::gravity);
  g *= btVector3(off(C::FreezePositionX), off(C::FreezePositionY), off(C::FreezePositionZ));
  body_->setGravity(g);
}

// After each step the frozen axes are put back: their velocity zeroed, their position held.
void Rigidbody::HoldFrozenAxes() {
  if (constraints_ == RigidbodyConstraints::None) return;
  using C = RigidbodyConstraints;
  btVector3 v = body_->getLinearVelocity(), w = body_->getAngularVelocity();
  btTransform t = body_->getWorldTransform();
  const C positions[3] = {C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ};
  const C rotations[3] = {C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ};
  // This is the held place of the centre of mass, which is the body's origin in Bullet, along
  // world axes.
  const float frozen[3] = {frozenPosition_.x, frozenPosition_.y, frozenPosition_.z};
  for (int axis = 0; axis < 3; ++axis) {
    if (Has(constraints_, positions[axis])) {
      v[axis] = 0;
      t.getOrigin()[axis] = frozen[axis];
    }
    if (Has(constraints_, rotations[axis])) w[axis] = 0;
  }
  body_->setLinearVelocity(v);
  body_->setAngularVelocity(w);
  body_->setWorldTransform(t);
}

void Rigidbody::SetMass(float mass) {
  // Bullet treats a mass of zero as a static body, hence the floor. The reshape works out the
  // inertia for the new mass.
  mass_ = std::max(mass, 1e-4f);
  Reshape();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  if (body_) body_->setDamping(Damping(drag_), Damping(angularDrag_));
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  if (body_) body_->setDamping(Damping(drag_), Damping(angularDrag_));
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
  const Vector3 v = velocity(), w = angularVelocity();
  centerOfMass_ = local;
  Reshape();
  SetVelocity(v);
  SetAngularVelocity(w);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  if (!body_) return;
  // Axes freeze where the body is now. This has to come before HoldFrozenAxes, which would
  // otherwise put the body back at an older place.
  frozenPosition_ = Of(body_->getWorldTransform().getOrigin());
  ApplyFactors();
  HoldFrozenAxes();
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = std::max(radiansPerSecond, 0.0f); }

void Rigidbody::SetContinuous(bool on) {
  continuous_ = on;
  Reshape();
}

Vector3 Rigidbody::velocity() const { return body_ ? Of(body_->getLinearVelocity()) : Vector3(); }

void Rigidbody::SetVelocity(Vector3 v) {
  if (!body_) return;
  body_->setLinearVelocity(Bt(v));
  // Drops the part along a frozen axis: with FreezePositionY, (1, 2, 3) becomes (1, 0, 3).
  HoldFrozenAxes();
}

Vector3 Rigidbody::angularVelocity() const { return body_ ? Of(body_->getAngularVelocity()) : Vector3(); }

void Rigidbody::SetAngularVelocity(Vector3 v) {
  if (!body_) return;
  body_->setAngularVelocity(Bt(v));
  HoldFrozenAxes();
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }

// Moves object and body together and leaves the velocities as they are; without a body only the
// object moves.
void Rigidbody::Teleport(Vector3 position, Quaternion rotation) {
  Transform& t = transform();
  t.SetPosition(position);
  t.SetRotation(rotation);
  PlaceBodyAtObject();
  MarkPlaced();
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint) {
  // Bullet clears forces after each step, so the force acts for exactly the next one.
  if (!body_) return;
  // Bullet wants the point relative to the centre of mass: a force of 10 along z applied 2 along x
  // from it adds a torque of -20 about y.
  body_->applyForce(Bt(force), Bt(worldPoint) - body_->getCenterOfMassPosition());
}

void Rigidbody::AddForce(Vector3 force) {
  if (body_) body_->applyCentralForce(Bt(force));
}

}  // namespace engine
