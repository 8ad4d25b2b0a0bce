/*
 * Checks the physics world by running it: a test builds a Harness, puts blocks in the scene, runs
 * a frame, then sets velocities or forces and steps the world by hand for a known time. Expected
 * values are worked out from the step length, the sizes and the speeds, with tolerances for what
 * the solver adds. Gravity and the default maximum angular speed are static and outlive a test, so
 * whatever changes them puts them back. Loops over cases destroy their objects and run a frame, so
 * that the next case starts in an empty scene.
 */
#include "engine/physics3d/physics3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

// Seconds per hand-driven step, 200 to the second, so Steps(100) is half a second of motion.
constexpr float kStep = 0.005f;

// Hears its object's contacts and trigger entries.
class Recorder : public Component, public ICollisionHandler {
 public:
  // The copies keep raw pointers to the other side's collider, object and body, so read them only
  // while those objects live.
  std::vector<Collision> hits;
  std::vector<GameObject*> entered;
  void OnCollisionEnter(const Collision& c) override { hits.push_back(c); }
  void OnTriggerEnter(Collider& other) override { entered.push_back(&other.gameObject()); }
};

// Runs the world without gravity for the test's life, as in space.
struct Weightless {
  // Taken before the constructor body zeroes gravity. The destructor puts it back even when a
  // failed ASSERT leaves the test early.
  Vector3 kept = Physics3D::gravity;
  Weightless() { Physics3D::gravity = Vector3::zero(); }
  ~Weightless() { Physics3D::gravity = kept; }
};

// A mass of 0 adds no Rigidbody, which leaves the collider a static shape. The size can be set
// after the collider is added because the shape is built on first use.
GameObject& Block(const std::string& name, Vector3 at, Vector3 size, float mass, const char* tag = "Untagged") {
  auto& go = GameObject::Create(name);
  go.SetTag(tag);
  go.transform().SetPosition(at);
  go.AddComponent<BoxCollider>().size = size;
  if (mass > 0) go.AddComponent<Rigidbody>().SetMass(mass);
  return go;
}

void Steps(int n) {
  for (int i = 0; i < n; ++i) Physics3D::Step(kStep);
}

TEST(Physics3D, TheWorldLivesFromTheFirstShapeToTheLast) {
  testing::Harness h;
  EXPECT_FALSE(Physics3D::HasWorld());
  auto& table = Block("Table", {0, -1, 0}, {10, 1, 10}, 0);
  auto& pen = Block("Pen", {0, 1, 0}, {2, 0.2f, 0.2f}, 1);
  h.RunFrames(1);
  EXPECT_TRUE(Physics3D::HasWorld());
  // The static table goes first, so the world must now be held up by the body alone; the frame
  // after each Destroy lets the removal take effect before the check.
  Destroy(table);
  h.RunFrames(1);
  EXPECT_TRUE(Physics3D::HasWorld()) << "the pen is still in it";
  Destroy(pen);
  h.RunFrames(1);
  EXPECT_FALSE(Physics3D::HasWorld());
  h.RunFrames(2);  // fixed steps without a world do nothing
}

// A force at a point off the centre of mass acts for exactly one step: the body moves by
// F / m * dt and turns, and the next step adds nothing. A shifted centre of mass makes a push at
// the object's own origin turn the body too.
TEST(Physics3D, AForceAtAPointActsForTheNextStepOnly) {
  testing::Harness h;
  Weightless space;
  struct Case {
    Vector3 centerOfMass;
    Vector3 pointFromOrigin;
    bool turns;
  };
  // The push is along x, so an arm along z turns the body about y: 0.5 * 10 = 5 of torque in the
  // second case. In the third the point is the origin but the centre lies 0.4 behind it, giving
  // 0.4 * 10 = 4.
  for (const Case& c : {Case{{0, 0, 0}, {0, 0, 0}, false}, Case{{0, 0, 0}, {0, 0, 0.5f}, true},
                        Case{{0, 0, -0.4f}, {0, 0, 0}, true}}) {
    auto& go = Block("Body", {0, 0, 0}, {1, 0.2f, 1}, 2);
    auto& rb = *go.GetComponent<Rigidbody>();
    rb.SetCenterOfMass(c.centerOfMass);
    h.RunFrames(1);
    // The frame before may already have stepped the body, so its place and both velocities start
    // afresh here. The force has to come after that frame too, or a step within it could use the
    // force up.
    rb.Teleport({0, 0, 0}, Quaternion::identity());
    rb.SetVelocity({});
    rb.SetAngularVelocity({});
    rb.AddForceAtPosition({10, 0, 0}, go.transform().position() + c.pointFromOrigin);
    Steps(1);
    // 10 / 2 * 0.005 = 0.025, the same in all three cases: where the force acts changes the spin,
    // not the speed of the centre of mass.
    EXPECT_NEAR(rb.velocity().x, 10 / 2.0f * kStep, 1e-5f);
    const Vector3 spin = rb.angularVelocity();
    EXPECT_EQ(std::fabs(spin.y) > 1e-4f, c.turns) << "spin " << spin.y;
    Steps(3);
    EXPECT_NEAR(rb.velocity().x, 10 / 2.0f * kStep, 1e-5f) << "no force after that step";
    EXPECT_GT(go.transform().position().x, 0) << "the body moves its object";
    Destroy(go);
    h.RunFrames(1);
  }
}

TEST(Physics3D, FreezeFlagsInWorldAxesZeroTheFrozenVelocityAndHoldTheAxis) {
  testing::Harness h;
  auto& go = Block("Pen", {0, 2, 0}, {2, 0.2f, 0.2f}, 1);
  auto& rb = *go.GetComponent<Rigidbody>();
  h.RunFrames(1);
  rb.SetVelocity({1, 2, 3});
  rb.SetAngularVelocity({4, 5, 6});
  rb.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX);
  EXPECT_EQ(rb.velocity().y, 0);
  EXPECT_EQ(rb.angularVelocity().x, 0);
  EXPECT_NEAR(rb.velocity().x, 1, 1e-6f);
  // Spin (0, 5, 6) is about 7.8, above the default maximum of 7, yet z still reads 6 because the
  // cut comes only after a step.
  EXPECT_NEAR(rb.angularVelocity().z, 6, 1e-6f);
  // Read after the freeze, since the earlier frame may have let the pen fall a little from 2.
  const float height = go.transform().position().y;
  Steps(100);
  EXPECT_NEAR(go.transform().position().y, height, 1e-5f) << "gravity cannot pull a frozen height";
  EXPECT_EQ(rb.angularVelocity().x, 0);
  // Half a second at a speed of 1 is about 0.5, so 0.4 leaves some room.
  EXPECT_GT(go.transform().position().x, 0.4f) << "the free axes still move";

  // The new set replaces the old one, which frees the height. Falling from rest for half a second
  // covers 9.81 * 0.25 / 2, about 1.23, hence the drop of more than 1.
  rb.SetConstraints(RigidbodyConstraints::FreezeRotationX);
  Steps(100);
  EXPECT_LT(go.transform().position().y, height - 1) << "free to fall";
  EXPECT_EQ(rb.angularVelocity().x, 0);
}

TEST(Physics3D, AngularSpeedIsCutToTheBodysMaximum) {
  testing::Harness h;
  Weightless space;
  const float kept = Physics3D::defaultMaxAngularVelocity;
  struct Case {
    float defaultMax;
    float spin;
    float expected;
  };
  // Two spins above the maximum and one below it, which must be left alone.
  for (const Case& c : {Case{7, 100, 7}, Case{50, 100, 50}, Case{50, 30, 30}}) {
    // Has to be set before Block makes the body, which takes its maximum at that moment.
    Physics3D::defaultMaxAngularVelocity = c.defaultMax;
    auto& go = Block("Spinner", {0, 0, 0}, {1, 1, 1}, 1);
    auto& rb = *go.GetComponent<Rigidbody>();
    h.RunFrames(1);
    EXPECT_EQ(rb.maxAngularVelocity(), c.defaultMax) << "taken from the default when made";
    rb.SetAngularVelocity({0, c.spin, 0});
    Steps(1);
    // The tolerance covers the default angular drag: in one step a spin of 30 loses about 30 *
    // 0.05 * 0.005 = 0.0075.
    EXPECT_NEAR(rb.angularVelocity().magnitude(), c.expected, 0.05f);
    Destroy(go);
    h.RunFrames(1);
  }
  Physics3D::defaultMaxAngularVelocity = kept;
}

TEST(Physics3D, ATriggerHearsEachBodyThatEntersOnceAndTheBodyHearsTheTrigger) {
  testing::Harness h;
  auto& zone = GameObject::Create("FallZone");
  zone.transform().SetPosition({0, -5, 0});
  auto& box = zone.AddComponent<BoxCollider>();
  box.size = {20, 2, 20};
  box.isTrigger = true;
  auto& zoneEars = zone.AddComponent<Recorder>();
  auto& pen = Block("Pen", {0, 0, 0}, {2, 0.2f, 0.2f}, 1);
  auto& penEars = pen.AddComponent<Recorder>();
  h.RunFrames(1);
  // Two seconds of falling is about 19.6 units, and the zone spans y -6 to -4, so the pen goes in
  // at the top and out at the bottom within the run.
  Steps(400);
  // ASSERT rather than EXPECT, because the next line indexes the list and must not run on an empty
  // one.
  ASSERT_EQ(zoneEars.entered.size(), 1u);
  EXPECT_EQ(zoneEars.entered[0], &pen);
  ASSERT_EQ(penEars.entered.size(), 1u);
  EXPECT_EQ(penEars.entered[0], &zone);
  EXPECT_TRUE(zoneEars.hits.empty() && penEars.hits.empty()) << "a trigger is no contact";
  EXPECT_LT(pen.transform().position().y, -6) << "it fell through";
}

TEST(Physics3D, ContactsCarryTheOtherTagAndTheSpeedTheyMetAtOncePerTouch) {
  testing::Harness h;
  Weightless space;
  auto& a = Block("A", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, 1, "pen");
  auto& b = Block("B", {3, 0, 0}, {0.5f, 0.5f, 0.5f}, 1, "pen");
  auto& earsA = a.AddComponent<Recorder>();
  auto& earsB = b.AddComponent<Recorder>();
  h.RunFrames(1);
  a.GetComponent<Rigidbody>()->SetVelocity({6, 0, 0});
  b.GetComponent<Rigidbody>()->SetVelocity({-2, 0, 0});
  // The faces start 3 - 0.5 = 2.5 apart and close at 8, so they meet after about 0.31 seconds,
  // some 63 steps in. The remaining steps would show up a second report of the same touch.
  Steps(200);
  ASSERT_EQ(earsA.hits.size(), 1u);
  ASSERT_EQ(earsB.hits.size(), 1u);
  EXPECT_EQ(earsA.hits[0].gameObject, &b);
  EXPECT_TRUE(earsA.hits[0].gameObject->CompareTag("pen"));
  EXPECT_EQ(earsA.hits[0].rigidbody, b.GetComponent<Rigidbody>());
  EXPECT_NEAR(earsA.hits[0].relativeVelocity.magnitude(), 8, 0.1f) << "closing speed before the bounce";
  // The other's velocity less this one's: -2 - 6 = -8 for A, the sign telling that B comes towards
  // it.
  EXPECT_NEAR(earsA.hits[0].relativeVelocity.x, -8, 0.1f) << "the other's velocity seen from this one";
}

TEST(Physics3D, ARayFindsTheNearestShapeOnItsLayersWithinItsLengthAndPassesTriggers) {
  testing::Harness h;
  auto& hidden = Block("Hidden", {2, 0, 0}, {1, 1, 1}, 1);
  hidden.layer = Physics3D::kIgnoreRaycastLayer;
  auto& far = Block("Far", {5, 0, 0}, {1, 1, 1}, 1);
  auto& zone = GameObject::Create("Zone");
  zone.transform().SetPosition({1, 0, 0});
  auto& trigger = zone.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  h.RunFrames(1);
  const int everyButIgnored = ~(1 << Physics3D::kIgnoreRaycastLayer);
  struct Case {
    float length;
    int mask;
    GameObject* expected;
    float distance;
  };
  // The ray starts at x -1, so the near faces at 4.5 and 1.5 give 5.5 and 2.5. A length of 4 ends
  // at x 3, short of Far, and no object is on layer 7. The trigger stands in front of both blocks
  // and must not be returned in any case.
  for (const Case& c : {Case{10, everyButIgnored, &far, 5.5f}, Case{10, ~0, &hidden, 2.5f}, Case{4, everyButIgnored, nullptr, 0},
                        Case{10, 1 << 7, nullptr, 0}}) {
    // The direction is 2 long on purpose: length and distance are in world units, not in multiples
    // of the direction.
    const RaycastHit hit = Physics3D::Raycast({-1, 0, 0}, {2, 0, 0}, c.length, c.mask);
    EXPECT_EQ(hit ? &hit.collider->gameObject() : nullptr, c.expected) << "length " << c.length << " mask " << c.mask;
    if (hit) {
      EXPECT_NEAR(hit.distance, c.distance, 0.02f);
    }
  }
  // Moved by code: the ray sees it where it now stands, and a layer change counts at once.
  far.transform().SetPosition({5, 3, 0});
  // Far now spans y 2.5 to 3.5, off the ray, and Hidden is still masked out. No step runs in
  // between, so the query itself has to take up the move.
  EXPECT_FALSE(Physics3D::Raycast({-1, 0, 0}, {1, 0, 0}, 10, everyButIgnored));
  hidden.layer = 0;
  EXPECT_EQ(&Physics3D::Raycast({-1, 0, 0}, {1, 0, 0}, 10, everyButIgnored).collider->gameObject(), &hidden);
}

// A small fast body against a thin wall: swept, it stops at the wall; without the sweep it
// jumps past it in one step.
TEST(Physics3D, AFastContinuousBodyNeverPassesThroughAThinWall) {
  testing::Harness h;
  Weightless space;
  for (bool continuous : {true, false}) {
    auto& wall = Block("Wall", {1, 0, 0}, {0.05f, 3, 3}, 0);
    auto& ball = Block("Ball", {0, 0, 0}, {0.1f, 0.1f, 0.1f}, 0.1f);
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.SetContinuous(continuous);
    h.RunFrames(1);
    rb.SetVelocity({400, 0, 0});  // 2 units a step: far more than the wall is thick
    Steps(5);
    // The wall spans x 0.975 to 1.025. Without the sweep the first step carries the ball from 0 to
    // 2, with no overlap at either end; with it the ball stays on the near side of x 1.
    EXPECT_EQ(ball.transform().position().x < 1, continuous) << "continuous " << continuous;
    Destroy(wall);
    Destroy(ball);
    h.RunFrames(1);
  }
}

TEST(Physics3D, ABodyComesToRestOnATableBelowTheSettleMeasure) {
  testing::Harness h;
  Block("Table", {0, -0.5f, 0}, {10, 1, 10}, 0);
  auto mesh = Mesh::Cylinder(6);
  auto& pen = GameObject::Create("Pen");
  pen.transform().SetPosition({0, 0.3f, 0});
  pen.transform().SetLocalScale({0.3f, 3, 0.3f});
  // Turns the long axis, scaled by 3 along y, to lie along x, so the pen drops flat onto the
  // table, whose top is at y 0.
  pen.transform().SetEulerAngles({0, 0, 90});
  pen.AddComponent<MeshCollider>().sharedMesh = mesh;
  auto& rb = pen.AddComponent<Rigidbody>();
  rb.SetMass(0.2f);
  rb.SetDrag(0.5f);
  h.RunFrames(1);
  rb.SetVelocity({3, 0, 1});
  Steps(1200);
  // A sum of squares under 0.0001 means a speed below 0.01. Bodies never fall asleep, so this must
  // come from friction and drag bringing the pen to rest, not from the world ceasing to move it.
  EXPECT_LT(rb.velocity().sqrMagnitude() + rb.angularVelocity().sqrMagnitude(), 0.0001f);
  EXPECT_GT(pen.transform().position().x, 0.2f) << "it slid before it stopped";
  // Half of the 0.3 scale across the pen, measured from the table top at 0.
  EXPECT_NEAR(pen.transform().position().y, 0.15f, 0.03f) << "lying on the table";
}

}  // namespace
}  // namespace engine
