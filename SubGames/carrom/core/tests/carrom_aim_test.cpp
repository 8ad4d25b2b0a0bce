#include "SubGames/carrom/core/carrom_aim.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace CARROM {
namespace {

const StrikerTuning kTuning;  // full force at a squared pull of 4

TEST(CarromAim, ThePullSetsTheForceFromWeakestToFullAndTheShotLeavesAwayFromTheFinger) {
  const struct { Vector2 pull; float force; } cases[] = {
      {{0, -std::sqrt(0.1f)}, 50 + 650 * (0.1f / 4)},  // the weakest accepted pull
      {{0, -1}, 50 + 650 * 0.25f},
      {{-2, 0}, 700},  // exactly the full-force length
      {{3, 4}, 700},   // longer still: no more than the maximum
  };
  for (const auto& c : cases) {
    const auto shot = ShotOfRelease(c.pull, kTuning);
    ASSERT_TRUE(shot);
    EXPECT_NEAR(shot->force, c.force, 1e-2f);
    EXPECT_NEAR(Vector2::Dot(shot->direction, c.pull.normalized()), 1, 1e-5f);
  }
}

TEST(CarromAim, TooSmallAPullLogsAndShootsNothing) {
  engine::LogCapture log;
  EXPECT_FALSE(ShotOfRelease({0.2f, -0.2f}, kTuning));
  EXPECT_TRUE(log.Contains("force is too small to recognize 0.08"));
  EXPECT_FALSE(ShotOfRelease({0, 0}, kTuning));
}

TEST(CarromAim, TheDragRingBarAndGlowFollowThePull) {
  const auto none = LookOfDrag({0, 0}, kTuning);
  EXPECT_FLOAT_EQ(none.ringScale, 0.65f);
  EXPECT_FLOAT_EQ(none.glowScale, 1);
  EXPECT_EQ(none.colourIndex, 0);
  const auto full = LookOfDrag({0, 5}, kTuning);
  EXPECT_FLOAT_EQ(full.ringScale, kTuning.m_MaxScaleAllowed);
  EXPECT_FLOAT_EQ(full.barWidthFactor, kTuning.m_MaxBarScaleAllowed);
  EXPECT_FLOAT_EQ(full.glowScale, 0);
  EXPECT_NEAR(full.barAngle, 90, 1e-4f);
  // The colour goes weak to strong and never leaves the three colours, however many exist.
  StrikerTuning many = kTuning;
  many.colourCount = 6;
  int last = 0;
  for (float len = 0; len <= 3; len += 0.05f) {
    for (const auto& t : {kTuning, many}) {
      const int i = LookOfDrag({len, 0}, t).colourIndex;
      EXPECT_GE(i, 0);
      EXPECT_LE(i, 2);
    }
    const int i = LookOfDrag({len, 0}, kTuning).colourIndex;
    EXPECT_GE(i, last);
    last = i;
  }
  EXPECT_EQ(last, 2);
}

}  // namespace
}  // namespace CARROM
