/*
 * Checks 2D physics from the outside: objects are built with colliders and bodies, time is
 * advanced, and queries, velocities, places and recorded contacts are compared with values worked
 * out by hand. Each test makes a Harness first, then its objects, and runs a frame before it moves
 * a body. After that the body tests advance the world by direct calls of Physics2D::Step, so the
 * elapsed time is known exactly, except the last, which goes through the frame loop because it
 * counts the loop's own fixed steps.
 */
#include "engine/physics2d/physics2d.h"

#include <box2d/box2d.h>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

constexpr int kCards = 8, kCells = 9;

TEST(Physics2D, PointAndRayQueriesSeeOnlyEnabledCollidersOnTheirLayers) {
  testing::Harness h;
  auto& cellGo = GameObject::Create("Cell");
  cellGo.layer = kCells;
  cellGo.transform().SetPosition({2, 0, 0});
  auto& cell = cellGo.AddComponent<CircleCollider2D>();
  cell.radius = 0.5f;
  auto& cardGo = GameObject::Create("Card");
  cardGo.layer = kCards;
  auto& card = cardGo.AddComponent<PolygonCollider2D>();
  card.SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
  h.RunFrames(1);

  // This point is about 0.32 from the centre at (2, 0), inside the radius of 0.5, while x = 2.6
  // further down is 0.6 away.
  EXPECT_EQ(Physics2D::OverlapPoint({2.3f, 0.1f}, 1 << kCells), &cell);
  EXPECT_EQ(Physics2D::OverlapPoint({2.3f, 0.1f}, 1 << kCards), nullptr) << "another layer";
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f}, 1 << kCards), &card);
  EXPECT_EQ(Physics2D::OverlapPoint({2.6f, 0}, ~0), nullptr) << "outside the circle";

  // A camera's ray down onto the plane.
  const Ray ray{{2.1f, -0.2f, -10}, {0, 0, 1}};
  // The ray runs along +z from z = -10, so it meets the plane after 10 units at (2.1, -0.2), about
  // 0.22 from the cell's centre. A reach of 5 ends at z = -5 and must find nothing.
  const auto hit = Physics2D::GetRayIntersection(ray, 100, 1 << kCells);
  EXPECT_EQ(hit.collider, &cell);
  EXPECT_NEAR(hit.distance, 10, 1e-4f);
  EXPECT_FALSE(Physics2D::GetRayIntersection(ray, 5, 1 << kCells)) << "too short to reach the plane";

  // The card's left edge is at x = -0.5, 2.5 from the start, and the cell's is at 1.5. With the
  // mask for cells alone the same ray has to pass over the card.
  const auto along = Physics2D::Raycast({-3, 0}, {1, 0}, 10, ~0);
  EXPECT_EQ(along.collider, &card) << "the nearer one";
  EXPECT_NEAR(along.distance, 2.5f, 1e-3f);
  EXPECT_EQ(Physics2D::Raycast({-3, 0}, {1, 0}, 10, 1 << kCells).collider, &cell);

  // Switched off, moved and scaled: queries follow the object.
  cell.SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({2.3f, 0.1f}, ~0), nullptr);
  cell.SetEnabled(true);
  EXPECT_EQ(Physics2D::OverlapPoint({2.3f, 0.1f}, ~0), &cell) << "back where it was";
  // No frame runs between the move and the query, so the query itself must bring the shape up to
  // date. Scale 2 makes the radius 1 around (-2, 1): the point at x = -2.9 is 0.9 away, which the
  // unscaled radius of 0.5 would miss.
  cellGo.transform().SetPosition({-2, 1, 0});
  cellGo.transform().SetLocalScale({2, 2, 1});
  EXPECT_EQ(Physics2D::OverlapPoint({-2.9f, 1}, 1 << kCells), &cell);
  Destroy(cellGo);
  h.RunFrames(1);
  EXPECT_EQ(Physics2D::OverlapPoint({-2, 1}, ~0), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Hears its object's contacts, with when they arrived.
class Recorder : public Component, public ICollisionHandler2D {
 public:
  std::vector<Collision2D> hits, entries;
  int stays = 0;
  std::vector<bool> duringStep;
  void OnCollisionEnter2D(const Collision2D& c) override {
    hits.push_back(c);
    duringStep.push_back(Physics2D::World().IsLocked());
  }
  void OnTriggerEnter2D(const Collision2D& c) override { entries.push_back(c); }
  void OnTriggerStay2D(const Collision2D&) override { ++stays; }
};

GameObject& Disc(const char* name, Vector2 at, float radius, const char* tag = "Untagged") {
  auto& go = GameObject::Create(name);
  go.SetTag(tag);
  go.transform().SetPosition({at.x, at.y, 0});
  go.AddComponent<CircleCollider2D>().radius = radius;
  go.AddComponent<Rigidbody2D>();
  return go;
}

TEST(Physics2DBodies, AForceActsForOneStepAndDragSlowsTheBody) {
  testing::Harness h;
  auto& go = Disc("Striker", {0, 0}, 0.5f);
  auto& rb = *go.GetComponent<Rigidbody2D>();
  h.RunFrames(1);
  rb.SetMass(2);
  EXPECT_NEAR(rb.mass(), 2, 1e-4f);
  rb.AddForce({100, 0});
  Physics2D::Step(0.02f);
  // With a mass of 2 the force of 100 gives 50 units per second squared, so 0.02 s adds a speed of
  // 1.
  EXPECT_NEAR(rb.velocity().x, 100 / 2.0f * 0.02f, 1e-3f) << "a = F / m over one step";
  const float after = rb.velocity().x;
  Physics2D::Step(0.02f);
  EXPECT_NEAR(rb.velocity().x, after, 1e-4f) << "no force on the next step";
  EXPECT_GT(go.transform().position().x, 0) << "the body moves its object";
  rb.linearDrag = 2;
  rb.SetMass(2);  // fields apply when set through the body
  // Fifty steps make one second; at a drag of 2 about e^-2, or 0.14, of the speed is left, well
  // under the half asked for.
  for (int i = 0; i < 50; ++i) Physics2D::Step(0.02f);
  EXPECT_LT(rb.velocity().x, after * 0.5f);
}

TEST(Physics2DBodies, ContactsCarryTheOtherTagAndSpeedAndArriveAfterTheStep) {
  testing::Harness h;
  auto& a = Disc("A", {0, 0}, 0.5f, "striker");
  auto& b = Disc("B", {3, 0}, 0.5f, "pawn");
  auto& recA = a.AddComponent<Recorder>();
  auto& recB = b.AddComponent<Recorder>();
  h.RunFrames(1);
  a.GetComponent<Rigidbody2D>()->SetVelocity({10, 0});
  // The gap between the rims is 3 - 0.5 - 0.5 = 2, about 20 steps at 0.1 a step. The loop ends at
  // the first hit, and its limit of 40 keeps a missed contact from looping for ever.
  for (int i = 0; i < 40 && recA.hits.empty(); ++i) Physics2D::Step(0.01f);
  ASSERT_EQ(recA.hits.size(), 1u);
  ASSERT_EQ(recB.hits.size(), 1u);
  EXPECT_EQ(recA.hits[0].gameObject, &b);
  EXPECT_TRUE(recA.hits[0].gameObject->CompareTag("pawn"));
  EXPECT_EQ(recB.hits[0].gameObject->tag(), "striker");
  EXPECT_NEAR(recA.hits[0].relativeSpeed, 10, 0.5f);
  // Handlers may change the world: they run after Box2D's step, with the world unlocked.
  EXPECT_EQ(recA.duringStep, std::vector<bool>{false});
}

// A round sensor at `at` that records what it hears.
Recorder& Pocket(Vector2 at) {
  auto& pocket = GameObject::Create("Pocket");
  pocket.transform().SetPosition({at.x, at.y, 0});
  auto& sensor = pocket.AddComponent<CircleCollider2D>();
  sensor.radius = 0.3f;
  sensor.isTrigger = true;
  return pocket.AddComponent<Recorder>();
}

TEST(Physics2DBodies, SensorsReportEntriesAndIgnoredLayersPassThrough) {
  testing::Harness h;
  auto& rec = Pocket({2, 0});
  auto& pawn = Disc("Pawn", {0, 0}, 0.2f, "pawn");
  auto& wall = GameObject::Create("Wall");
  wall.layer = 5;
  wall.transform().SetPosition({4, 0, 0});
  wall.AddComponent<BoxCollider2D>().size = {0.2f, 4};
  pawn.layer = 6;
  Physics2D::IgnoreLayerCollision(5, 6);
  h.RunFrames(1);
  pawn.GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
  // One second at speed 5 takes the pawn from 0 to 5: over the sensor, which it overlaps from x =
  // 1.5 to 2.5, and through the wall at 3.9 to 4.1. A collision would stop it short of 4.5.
  for (int i = 0; i < 100; ++i) Physics2D::Step(0.01f);
  ASSERT_EQ(rec.entries.size(), 1u);
  EXPECT_EQ(rec.entries[0].gameObject, &pawn);
  EXPECT_GT(pawn.transform().position().x, 4.5f) << "the wall's layer is ignored by the pawn's";
  // The rule is set through a static call and belongs to neither object, so it is undone for the
  // tests that follow.
  Physics2D::IgnoreLayerCollision(5, 6, false);
}

// A sensor hears an overlap once as an entry, then after every later step while it lasts.
TEST(Physics2DBodies, ASensorHearsAnOverlapAfterEveryStepItLastsAndNoLonger) {
  testing::Harness h;
  auto& rec = Pocket({1, 0});
  auto& pawn = Disc("Pawn", {0, 0}, 0.2f);
  auto& pawnRec = pawn.AddComponent<Recorder>();
  h.RunFrames(1);
  auto& rb = *pawn.GetComponent<Rigidbody2D>();
  rb.SetVelocity({10, 0});
  Physics2D::Step(0.06f);  // to x = 0.6: touching the sensor, heard on the next step
  // The radii add up to 0.5, so the overlap starts at x = 0.5 and the pawn is stopped 0.1 inside
  // it; standing still makes each later step count as one stay.
  rb.SetVelocity({0, 0});
  Physics2D::Step(0.02f);
  EXPECT_EQ(rec.entries.size(), 1u);
  EXPECT_EQ(rec.stays, 0) << "the step it began in has its entry only";
  for (int i = 0; i < 3; ++i) Physics2D::Step(0.02f);
  EXPECT_EQ(rec.stays, 3);
  EXPECT_EQ(pawnRec.stays, 3) << "both sides hear it";
  rb.Teleport({-2, 0});
  Physics2D::Step(0.02f);
  Physics2D::Step(0.02f);
  EXPECT_EQ(rec.stays, 3) << "gone off the sensor";
  EXPECT_EQ(rec.entries.size(), 1u);
}

TEST(Physics2DBodies, KinematicSwitchStopsTheBodyAndItFollowsItsObject) {
  testing::Harness h;
  auto& go = Disc("Pawn", {0, 0}, 0.3f);
  auto& rb = *go.GetComponent<Rigidbody2D>();
  h.RunFrames(1);
  rb.SetVelocity({3, 0});
  rb.SetBodyType(RigidbodyType2D::Kinematic);
  EXPECT_EQ(rb.velocity().x, 0);
  go.transform().SetPosition({5, 5, 0});
  Physics2D::Step(0.02f);
  // With a tolerance of 0 this is a yes-or-no check: there is a body, and the query at (5, 5)
  // finds this disc's collider.
  EXPECT_NEAR(rb.body() ? Physics2D::OverlapPoint({5, 5}) == go.GetComponent<Collider2D>() : 0, 1, 0);
  rb.SetBodyType(RigidbodyType2D::Dynamic);
  rb.Teleport({-1, 2});
  EXPECT_NEAR(go.transform().position().y, 2, 1e-5f);
  Physics2D::Step(0.02f);
  EXPECT_NEAR(go.transform().position().x, -1, 1e-3f) << "at rest where it was put";
  go.SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({-1, 2}), nullptr) << "a hidden object leaves the simulation";
}

// Code that places an object with a dynamic body (a man set on its spot after it was made, or its
// parent moved) takes the body along at the next step; the body keeps its speed.
TEST(Physics2DBodies, ADynamicBodyFollowsItsObjectWhenCodeMovesIt) {
  testing::Harness h;
  auto& board = GameObject::Create("Board");
  auto& man = Disc("Man", {0, 0}, 0.2f);
  man.transform().SetParent(&board.transform(), false);
  auto& rb = *man.GetComponent<Rigidbody2D>();
  h.RunFrames(1);
  man.transform().SetLocalPosition({1, 2, 0});
  Physics2D::Step(0.02f);
  EXPECT_NEAR(man.transform().position().x, 1, 1e-4f) << "placed, not pulled back to where the body was";
  EXPECT_EQ(Physics2D::OverlapPoint({1, 2}), man.GetComponent<Collider2D>());
  rb.SetVelocity({2, 0});
  board.transform().SetPosition({-3, 0, 0});
  // The man stood at x = 1 under the board; the board's -3 and half a second at speed 2 give -1.
  Physics2D::Step(0.5f);
  EXPECT_NEAR(man.transform().position().x, -3 + 1 + 2 * 0.5f, 1e-3f) << "moved with its parent, still moving";
  EXPECT_NEAR(rb.velocity().x, 2, 1e-4f);
}

TEST(Physics2DBodies, AFastBulletDoesNotPassThroughAThinWall) {
  testing::Harness h;
  auto& wall = GameObject::Create("Cushion");
  wall.transform().SetPosition({1, 0, 0});
  wall.AddComponent<BoxCollider2D>().size = {0.05f, 3};
  auto& ball = Disc("Striker", {0, 0}, 0.1f);
  auto& rb = *ball.GetComponent<Rigidbody2D>();
  rb.isBullet = true;
  h.RunFrames(1);
  rb.SetMass(0.1f);
  rb.SetVelocity({400, 0});  // 8 units a step: far more than the wall is thick
  for (int i = 0; i < 5; ++i) Physics2D::Step(0.02f);
  // The wall's near face is at 0.975, so a ball of radius 0.1 held by it has its centre near
  // 0.875; a centre past 1 means it went through.
  EXPECT_LT(ball.transform().position().x, 1) << "stopped or bounced at the wall";
}

// A new world after a reset (a table built again in the running program) still steps once for
// each fixed step of the frame loop.
TEST(Physics2DBodies, TheWorldStepsOncePerFixedStepWhateverTheResets) {
  testing::Harness h;  // one fixed step of 0.02 s a frame at 50 frames a second
  for (int reset = 0; reset < 3; ++reset) {
    SCOPED_TRACE(reset);
    Physics2D::Reset();
    auto& go = Disc("Man", {0, 0}, 0.2f);
    auto* rb = go.GetComponent<Rigidbody2D>();
    // A frame of zero seconds leaves the next frame's fixed step as the first to move the disc. If
    // each reset added one more step to the loop, the later rounds would end at 0.04 and 0.06
    // rather than 0.02.
    h.RunFrame(0);
    rb->SetVelocity({1, 0});
    h.RunFrame(Time::fixedDeltaTime);
    EXPECT_NEAR(go.transform().position().x, Time::fixedDeltaTime, 1e-4f);
    Destroy(go);
    h.RunFrame(0);
  }
}

}  // namespace
}  // namespace engine
