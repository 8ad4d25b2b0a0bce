/*
 * Samples easing curves at a few points and compares them with known values. A table holds the
 * expected middle and end of each ease and one loop walks it, so a new ease is covered by adding a
 * row. The other tests check in/out symmetry, the flash count and curves built from keys. No test
 * here sets up a runtime, because evaluating a curve needs no frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/easing.h"
#include "engine/tween/curve.h"

namespace engine::test {
namespace {

struct EaseCase {
  Ease ease;
  const char* name;
  float middle;
  float end;
};

// Midpoints worked out by hand from each curve's formula.
const EaseCase kEases[] = {
    {Ease::Linear, "Linear", 0.5f, 1},
    {Ease::InSine, "InSine", 1 - std::sqrt(0.5f), 1},
    {Ease::OutSine, "OutSine", std::sqrt(0.5f), 1},
    {Ease::InOutSine, "InOutSine", 0.5f, 1},
    {Ease::InQuad, "InQuad", 0.25f, 1},
    {Ease::OutQuad, "OutQuad", 0.75f, 1},
    {Ease::InOutQuad, "InOutQuad", 0.5f, 1},
    {Ease::InCubic, "InCubic", 0.125f, 1},
    {Ease::OutCubic, "OutCubic", 0.875f, 1},
    {Ease::InOutCubic, "InOutCubic", 0.5f, 1},
    {Ease::InQuart, "InQuart", 0.0625f, 1},
    {Ease::OutQuart, "OutQuart", 0.9375f, 1},
    {Ease::InQuint, "InQuint", 0.03125f, 1},
    {Ease::OutQuint, "OutQuint", 0.96875f, 1},
    {Ease::InExpo, "InExpo", 0.03125f, 1},
    {Ease::OutExpo, "OutExpo", 0.96875f, 1},
    {Ease::InOutExpo, "InOutExpo", 0.5f, 1},
    {Ease::InCirc, "InCirc", 1 - std::sqrt(0.75f), 1},
    {Ease::OutCirc, "OutCirc", std::sqrt(0.75f), 1},
    {Ease::InOutCirc, "InOutCirc", 0.5f, 1},
    {Ease::InBack, "InBack", 0.25f * (2.70158f * 0.5f - 1.70158f), 1},
    {Ease::OutBack, "OutBack", 1 - 0.25f * (2.70158f * 0.5f - 1.70158f), 1},
    {Ease::InOutBack, "InOutBack", 0.5f, 1},
    {Ease::InElastic, "InElastic", -0.015625f, 1},
    {Ease::OutElastic, "OutElastic", 1.015625f, 1},
    {Ease::InOutElastic, "InOutElastic", 0.5f, 1},
    {Ease::InBounce, "InBounce", 0.234375f, 1},
    {Ease::OutBounce, "OutBounce", 0.765625f, 1},
    {Ease::InOutBounce, "InOutBounce", 0.5f, 1},
    // Two flashes by default: up at the middle, back down at the end.
    {Ease::Flash, "Flash", 1, 0},
    {Ease::InFlash, "InFlash", 1, 0},
    {Ease::OutFlash, "OutFlash", 1, 0},
    {Ease::InOutFlash, "InOutFlash", 1, 0},
};

TEST(Ease, EveryEaseStartsAtZeroEndsAtItsEndAndPassesItsMidpoint) {
  for (const auto& c : kEases) {
    EXPECT_NEAR(Evaluate(c.ease, 0), 0, 1e-5f) << c.name;
    EXPECT_NEAR(Evaluate(c.ease, 1), c.end, 1e-5f) << c.name;
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.middle, 1e-4f) << c.name;
  }
}

// An Out curve is its In curve turned by 180 degrees, so In(t) = 1 - Out(1 - t). For the quad pair
// at 0.3, In is 0.09 and Out(0.7) is 0.91.
TEST(Ease, InAndOutMirrorEachOther) {
  const Ease pairs[][2] = {{Ease::InQuad, Ease::OutQuad},   {Ease::InCubic, Ease::OutCubic},
                           {Ease::InSine, Ease::OutSine},   {Ease::InExpo, Ease::OutExpo},
                           {Ease::InCirc, Ease::OutCirc},   {Ease::InBack, Ease::OutBack},
                           {Ease::InBounce, Ease::OutBounce}, {Ease::InElastic, Ease::OutElastic}};
  for (auto& p : pairs)
    for (float t : {0.1f, 0.3f, 0.7f})
      EXPECT_NEAR(Evaluate(p[0], t), 1 - Evaluate(p[1], 1 - t), 1e-4f) << static_cast<int>(p[0]) << " at " << t;
}

// With three flashes each swing takes a third of the time: up at 1/3, down at 2/3, up again at 1.
// An odd count therefore ends at 1 instead of 0.
TEST(Ease, FlashCountComesFromTheOvershootParameter) {
  EaseParams three{.overshoot = 3};
  EXPECT_NEAR(Evaluate(Ease::Flash, 1, three), 1, 1e-5f);
  EXPECT_NEAR(Evaluate(Ease::Flash, 2.0f / 3, three), 0, 1e-5f);
}

TEST(Curve, LinearKeysInterpolateStraightAndHoldOutsideTheirRange) {
  Curve c = Curve::Linear({{0, 0}, {0.5f, 1}, {1, 0.5f}});
  // A quarter of the way in lies halfway from 0 up to 1, and 0.75 lies halfway from 1 down to 0.5.
  // Outside the keys the nearest key's value holds.
  EXPECT_NEAR(c.Evaluate(0.25f), 0.5f, 1e-5f);
  EXPECT_NEAR(c.Evaluate(0.75f), 0.75f, 1e-5f);
  EXPECT_NEAR(c.Evaluate(-1), 0, 1e-6f);
  EXPECT_NEAR(c.Evaluate(2), 0.5f, 1e-6f);
}

TEST(Curve, FlatTangentsEaseInAndOutBetweenKeys) {
  Curve c({{0, 0, 0, 0}, {1, 1, 0, 0}});
  EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-5f);
  // Zero slope at both keys makes the curve lag the straight line early and lead it late.
  EXPECT_LT(c.Evaluate(0.1f), 0.1f);
  EXPECT_GT(c.Evaluate(0.9f), 0.9f);
}

}  // namespace
}  // namespace engine::test
