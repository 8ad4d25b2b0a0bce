/*
 * Checks the bot's shot over many seeded draws and the strength bands at their edges. Random parts
 * are tested by range and by frequency, the geometry by vector products.
 */
#include "SubGames/pen_fight/core/pen_aim.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"

namespace PenFight {
namespace {

using engine::Vector3;

TEST(PenFightBotAim, PushesOffCentreStraightAtTheOpponentGentlerWhenFarApart) {
  struct Case {
    Vector3 opponent;
    float minStrength, maxStrength;
  };
  const Vector3 pen{1, 0.05f, 2};
  // Of unit length, so the offset from the pen's centre is as long as forceApplyingDistance.
  const Vector3 right{0.6f, 0, 0.8f};
  const float width = 2.6f;
  // The opponents stand 4.9, 5, about 7.8 and 1 away, so the first two cases lie on either side of
  // kFarApart.
  for (const Case& c : {Case{{1, 0.05f, 6.9f}, 1, 1}, Case{{1, 0.05f, 7}, 0.4f, 0.6f}, Case{{-5, 0.05f, -3}, 0.4f, 0.6f},
                        Case{{2, 0.05f, 2}, 1, 1}}) {
    int feints = 0, left = 0;
    const int turns = 800;
    for (int i = 0; i < turns; ++i) {
      // Seeds 1 to 800 make each run repeat the same draws, so the frequency checks below cannot
      // fail by chance.
      engine::Random::Seed(static_cast<uint32_t>(i + 1));
      const BotShot shot = AimBotShot(pen, right, width, c.opponent);
      EXPECT_GE(shot.forceModifier, c.minStrength);
      EXPECT_LE(shot.forceModifier, c.maxStrength);
      EXPECT_GE(shot.forceApplyingDistance, 0.375f * width - 1e-5f);
      EXPECT_LE(shot.forceApplyingDistance, 0.5f * width + 1e-5f);
      const Vector3 offset = shot.forceApplyingPosition - pen;
      EXPECT_NEAR(offset.magnitude(), shot.forceApplyingDistance, 1e-4f);
      // The offset points along or against the right axis; multiplying by side cancels the sign,
      // so both ends must give 1.
      EXPECT_NEAR(Vector3::Dot(offset.normalized(), right) * static_cast<float>(shot.side), 1, 1e-4f) << "along the right axis";
      EXPECT_NEAR(Vector3::Dot(shot.forceApplyingDirection, (c.opponent - pen).normalized()), 1, 1e-5f);
      feints += shot.feint;
      left += shot.side < 0;
    }
    // Allows about 152 to 248 feints in 800 turns, around the expected 200.
    EXPECT_NEAR(feints / static_cast<float>(turns), 0.25f, 0.06f) << "two turns in eight";
    EXPECT_NEAR(left / static_cast<float>(turns), 0.5f, 0.08f);
  }
}

TEST(PenFightBotAim, TheLastStrengthColourShowsOnlyAtFullStrength) {
  struct Case {
    float s;
    int colours, band;
  };
  // With four colours, 0.999 gives 2.996 and is cut to band 2, while 1 gives exactly 3. A single
  // colour is band 0 at any strength.
  for (const Case& c : {Case{0, 4, 0}, Case{0.49f, 4, 0}, Case{0.5f, 4, 1}, Case{0.74f, 4, 1}, Case{0.75f, 4, 2},
                        Case{0.999f, 4, 2}, Case{1, 4, 3}, Case{0.99f, 3, 1}, Case{1, 3, 2}, Case{0.7f, 1, 0}, Case{1, 1, 0}}) {
    EXPECT_EQ(StrengthBand(c.s, c.colours), c.band) << "s " << c.s << " of " << c.colours;
  }
}

}  // namespace
}  // namespace PenFight
