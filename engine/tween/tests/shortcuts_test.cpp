/*
 * Runs the ready-made tweens for transforms, sprites and text on real game objects and checks
 * where they end and what they do on the way. Most tests start a tween, let the harness run past
 * its duration and compare the final state; some also record extremes in an update callback, which
 * sees every rendered step. Tolerances at midpoints allow for the distance covered in a frame.
 * Shakes are random but depend on the harness seed, so equal seeds must give equal results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/testing/harness.h"
#include "engine/tween/render_tweens.h"
#include "engine/tween/shortcuts.h"

namespace engine::test {
namespace {

using testing::Harness;

TEST(TweenShortcuts, MovesScalesAndOneAxisMovesReachTheirEnds) {
  Harness h;
  auto& parent = GameObject::Create("Parent");
  parent.transform().SetPosition({100, 0, 0});
  auto& child = GameObject::Create("Child", &parent.transform());
  auto& other = GameObject::Create("Other");
  other.transform().SetLocalPosition({1, 2, 3});
  // Move works in world space: the parent stands at x = 100, so reaching 110 leaves the child 10
  // away from it. The single-axis tweens below must leave the other axes as they were.
  tween::Move(child.transform(), {110, 5, 0}, 0.5f);
  tween::LocalMoveY(other.transform(), 9, 0.5f);
  auto& grower = GameObject::Create("Grower");
  tween::Scale(grower.transform(), 2, 0.5f);
  tween::ScaleX(other.transform(), 3, 0.5f);
  h.RunFor(0.55f);
  EXPECT_NEAR(Vector3::Distance(child.transform().position(), {110, 5, 0}), 0, 1e-3f);
  EXPECT_EQ(other.transform().localPosition(), Vector3(1, 9, 3));
  EXPECT_EQ(grower.transform().localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(other.transform().localScale(), Vector3(3, 1, 1));
}

// From 350 to 10 the short way is 20 degrees forward through zero, not 340 back. Beyond360 keeps
// the full 720, so b has turned once after half the time and stands at 450, seen as 90, after
// 0.625 seconds.
TEST(TweenShortcuts, ShortestRotationCrossesZeroAndBeyond360MakesFullTurns) {
  Harness h;
  auto& a = GameObject::Create("A");
  auto& b = GameObject::Create("B");
  a.transform().SetLocalEulerAngles({0, 0, 350});
  float bAngle = 0;
  tween::LocalRotateZ(a.transform(), 10, 1).SetEase(Ease::Linear);
  tween::LocalRotateZ(b.transform(), 720, 1, RotateMode::Beyond360).SetEase(Ease::Linear).OnUpdate([&] {
    bAngle = b.transform().localEulerAngles().z;
  });
  h.RunFor(0.5f);
  float az = a.transform().localEulerAngles().z;
  // DeltaAngle compares around the circle, so 359.9 and 0.1 both count as close to 0.
  EXPECT_LT(std::fabs(Mathf::DeltaAngle(az, 0)), 1.0f) << az;  // 350 -> 360/0 -> 10
  EXPECT_LT(std::fabs(Mathf::DeltaAngle(bAngle, 0)), 7.0f) << bAngle;  // one full turn done
  h.RunFor(0.125f);
  // At 720 degrees a second one frame turns 12 degrees, and a tolerance of 7 allows about half of
  // that.
  EXPECT_LT(std::fabs(Mathf::DeltaAngle(b.transform().localEulerAngles().z, 90)), 7.0f);
  h.RunFor(0.5f);
  EXPECT_NEAR(Mathf::DeltaAngle(a.transform().localEulerAngles().z, 10), 0, 0.01f);
}

// An even rate means half the time gives half the angle, 45 of 90 degrees. The 1.5 degree
// tolerance is one frame's turn at 60 frames a second.
TEST(TweenShortcuts, QuaternionRotationTurnsTheShortArcAtAnEvenRate) {
  Harness h;
  auto& go = GameObject::Create("Dial");
  const Quaternion end = Quaternion::Euler(0, 0, 90);
  tween::LocalRotateQuaternion(go.transform(), end, 1).SetEase(Ease::Linear);
  h.RunFor(0.5f);
  EXPECT_NEAR(Quaternion::Angle(go.transform().localRotation(), Quaternion::Euler(0, 0, 45)), 0, 1.5f);
  h.RunFor(0.55f);
  EXPECT_NEAR(Quaternion::Angle(go.transform().localRotation(), end), 0, 0.05f);
}

TEST(TweenShortcuts, PunchSwingsOutAndSettlesWhereItBegan) {
  Harness h;
  auto& go = GameObject::Create("Coin");
  go.transform().SetLocalScale({1, 1, 1});
  // The starting values lie outside the range the scale can reach, so the first update replaces
  // both.
  float most = 0, least = 10;
  tween::PunchScale(go.transform(), {0.5f, 0.5f, 0.5f}, 1, 4, 0.5f).OnUpdate([&] {
    most = std::max(most, go.transform().localScale().x);
    least = std::min(least, go.transform().localScale().x);
  });
  h.RunFor(1.05f);
  EXPECT_GT(most, 1.3f);
  EXPECT_LE(most, 1.5f);
  EXPECT_LT(least, 1.0f);
  EXPECT_GE(least, 1 - 0.5f * 0.5f);  // elasticity halves the swing past the start
  EXPECT_NEAR(go.transform().localScale().x, 1, 1e-5f);
}

// Each call builds its own harness, so the random numbers start afresh from the seed. The position
// is returned by value because the object belongs to a harness that ends here.
Vector3 ShakeAt(uint32_t seed, float seconds) {
  Harness h({.seed = seed});
  auto& go = GameObject::Create("Card");
  tween::ShakePosition(go.transform(), 1, 5);
  h.RunFor(seconds);
  return go.transform().localPosition();
}

TEST(TweenShortcuts, ShakeIsRepeatableFromTheSeedStaysWithinStrengthAndEndsAtTheStart) {
  Vector3 a = ShakeAt(3, 0.3f), b = ShakeAt(3, 0.3f), c = ShakeAt(4, 0.3f);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_GT(a.magnitude(), 0.1f);
  EXPECT_LE(std::fabs(a.x), 5.0f);
  EXPECT_EQ(a.z, 0);
  // After the full second the offset has died away, so the card is back at its origin.
  EXPECT_NEAR(ShakeAt(3, 1.05f).magnitude(), 0, 1e-5f);
}

// Both legs have the same length, so linear progress passes the first waypoint at half time. The
// callback keeps the closest approach over all frames.
TEST(TweenShortcuts, PathPassesThroughEveryWaypoint) {
  Harness h;
  auto& go = GameObject::Create("Token");
  float nearest = 100;
  tween::Path(go.transform(), {{10, 10, 0}, {20, 0, 0}}, 1).SetEase(Ease::Linear).OnUpdate([&] {
    nearest = std::min(nearest, Vector3::Distance(go.transform().position(), {10, 10, 0}));
  });
  h.RunFor(0.5f);
  EXPECT_LT(Vector3::Distance(go.transform().position(), {10, 10, 0}), 1.0f);
  h.RunFor(0.55f);
  EXPECT_LT(nearest, 0.5f);
  EXPECT_NEAR(Vector3::Distance(go.transform().position(), {20, 0, 0}), 0, 1e-4f);
}

TEST(TweenShortcuts, KillTargetEndsEveryTweenOfATransform) {
  Harness h;
  auto& go = GameObject::Create("Chip");
  tween::MoveX(go.transform(), 10, 1);
  tween::Scale(go.transform(), 2, 1);
  // Both tweens die before their first frame, so x is still exactly 0 afterwards.
  EXPECT_EQ(Tween::KillTarget(go.transform()), 2);
  h.RunFor(0.5f);
  EXPECT_EQ(go.transform().position().x, 0);
}

TEST(TweenShortcuts, FadeChangesOnlyAlphaAndTintTheWholeColour) {
  Harness h;
  auto& go = GameObject::Create("Glow");
  auto& sprite = go.AddComponent<SpriteRenderer>();
  auto& label = go.AddComponent<TextMesh>();
  sprite.color = Color(1, 0.5f, 0, 1);
  tween::Fade(sprite, 0, 0.5f).SetEase(Ease::Linear);
  tween::Tint(label, Color(0, 0, 1, 0.5f), 0.5f);
  h.RunFor(0.25f);
  EXPECT_NEAR(sprite.color.a, 0.5f, 0.02f);
  // An exact comparison is right here: the fade must not rewrite the other channels at all.
  EXPECT_EQ(sprite.color.g, 0.5f);
  h.RunFor(0.3f);
  EXPECT_EQ(sprite.color, Color(1, 0.5f, 0, 0));
  EXPECT_EQ(label.color, Color(0, 0, 1, 0.5f));
}

}  // namespace
}  // namespace engine::test
