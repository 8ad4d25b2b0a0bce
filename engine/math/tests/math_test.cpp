/*
 * Checks the maths types against hand-computed values: hex colour parsing as a table of cases,
 * then easing endpoints, angle wrapping and quaternion round trips. Float results are compared
 * with a tolerance, since rounding makes exact equality unreliable.
 */
#include <gtest/gtest.h>

#include "engine/math/color.h"
#include "engine/math/easing.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"

namespace engine::test {
namespace {

struct HexCase {
  const char* text;
  bool ok;
  // Ignored when ok is false, so rejected cases leave it at its default.
  Color expected;
};

class ColorHex : public ::testing::TestWithParam<HexCase> {};

TEST_P(ColorHex, ParsesAuthoredColours) {
  const HexCase& c = GetParam();
  auto parsed = Color::ParseHex(c.text);
  // This has to be an ASSERT: carrying on after a mismatch could dereference an empty optional.
  ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
  if (c.ok) {
    EXPECT_EQ(parsed->R8(), c.expected.R8());
    EXPECT_EQ(parsed->G8(), c.expected.G8());
    EXPECT_EQ(parsed->B8(), c.expected.B8());
    EXPECT_EQ(parsed->A8(), c.expected.A8());
  }
}

// The rejected cases cover three digits, empty text, a non-hex letter and an odd seven digits.
INSTANTIATE_TEST_SUITE_P(Cases, ColorHex,
                         ::testing::Values(HexCase{"#FF8000", true, Color::FromBytes(255, 128, 0)},
                                           HexCase{"ff8000", true, Color::FromBytes(255, 128, 0)},
                                           HexCase{"#10203040", true, Color::FromBytes(16, 32, 48, 64)},
                                           HexCase{"#FFF", false, {}}, HexCase{"", false, {}},
                                           HexCase{"#GG0000", false, {}}, HexCase{"#FF80001", false, {}}));

// The 1 must keep its leading zero, and 171 is 10 * 16 + 11, hence AB.
TEST(Color, HexRoundTrip) { EXPECT_EQ(Color::FromBytes(1, 171, 255).ToHex(), "01ABFF"); }

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Walks the enumerators by value, so it relies on the flash eases coming after InOutBounce. They
  // are left out because the default two flashes end at 0.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, 1e-4f) << e;
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, 1e-4f) << e;
  }
  EXPECT_NEAR(Evaluate(Ease::InQuad, 0.5f), 0.25f, 1e-6f);
  EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
  EXPECT_NEAR(Evaluate(Ease::InOutCubic, 0.5f), 0.5f, 1e-6f);
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0) << "back eases overshoot";
  EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1) << "elastic eases overshoot";
}

TEST(Mathf, AnglesAndInterpolation) {
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  // The sign gives the direction of the short way round across 0.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
}

TEST(Quaternion, InverseUndoesAndSlerpIsHalfway) {
  Quaternion q = Quaternion::Euler(10, 70, -30);
  Vector3 v{1, 2, 3};
  // The inverse is applied last, to the already rotated vector; unequal components would expose
  // swapped axes.
  Vector3 back = Quaternion::Inverse(q) * (q * v);
  EXPECT_NEAR(back.x, 1, 1e-4f);
  EXPECT_NEAR(back.y, 2, 1e-4f);
  EXPECT_NEAR(back.z, 3, 1e-4f);
  Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 0, 90), 0.5f);
  EXPECT_NEAR(half.eulerAngles().z, 45, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 0, 90)), 90, 1e-3f);
}

}  // namespace
}  // namespace engine::test
