/*
 * Checks how the computer seat picks its shot, on a table of rules alone with no scene or physics.
 * Table() supplies the pockets and Match the pawns, which a test moves or sinks before asking for
 * a shot. The checks follow the bot's own path: zones and their traffic, the target zone and pawn,
 * then the striker's place, direction and strength. Tests whose result depends on a random draw
 * seed the engine's shared generator first.
 */
#include "SubGames/carrom/core/carrom_bot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace CARROM {
namespace {

constexpr float kBaseline = 3.75f;

// The pockets stand in the order of PotType's first four values: left top, left bottom, right top,
// right bottom. Tests index them by number, so pockets[3] is (4.68, -4.68).
BotTable Table() {
  BotTable t;
  const float c = 4.68f;
  t.pockets = {Vector2{-c, c}, Vector2{-c, -c}, Vector2{c, c}, Vector2{c, -c}};
  return t;
}

struct Match {
  CarromRules rules;
  Match() {
    rules.InitializeBoard(CarromGameType::VS_AI, {0.44f, 0.58f, -3.2f, 0.05f});
    rules.TakeTurn();
  }
  // The pawn has to be potted first, because DisablePhysics leaves a pawn that is still in play as
  // it is.
  void Sink(int id) {
    rules.Pot(id);
    rules.DisablePhysics(id);
  }
  void SinkAllBut(PawnType type, std::vector<int> keep) {
    for (const auto& p : rules.GetAllPawns())
      if (p.mCurrentType == type && std::find(keep.begin(), keep.end(), p.mId) == keep.end()) Sink(p.mId);
  }
};

TEST(CarromBotZones, SixZonesSplitTheFieldAtTheSeatsOwnLineInsideItsBaseline) {
  // Even zones lie above the seat's dividing line and odd ones below it, in columns from left to
  // right. The line sits near the seat's own baseline, so (-4, 0) is zone 0 for seat 0 but zone 1
  // for seat 1.
  const struct { int seat; Vector2 p; int zone; } cases[] = {
      {0, {-4, 0}, 0}, {0, {-4, -4}, 1}, {0, {0, 0}, 2}, {0, {0, -4}, 3}, {0, {4, 2}, 4},
      {0, {4, -4.5f}, 5}, {0, {9, 9}, 0},  // off the field: the first zone
      {1, {-4, 4}, 0}, {1, {-4, 0}, 1}, {1, {1, 0}, 3}, {1, {4, 0}, 5}, {1, {4, 4.2f}, 4},
  };
  for (const auto& c : cases) {
    CarromBot bot(c.seat, c.seat == 0 ? -kBaseline : kBaseline, Table());
    EXPECT_EQ(bot.GetQuadIndexByPosition(c.p), c.zone) << "seat " << c.seat << " at " << c.p.x << "," << c.p.y;
  }
  CarromBot bot(0, -kBaseline, Table());
  EXPECT_NEAR(bot.Quads()[0].startPos.y, -kBaseline + 0.7f * 0.58f, 1e-5f);
  EXPECT_NEAR(bot.Quads()[2].startPos.x, 0.65f * 5 - 5, 1e-5f);
  EXPECT_NEAR(bot.HighestDistance(), 11.8f * 1.3f, 1e-4f);
}

TEST(CarromBotZones, TiesAreSettledByTheExchangeOrderingAlone) {
  // With equal highs at 0, 1 and 3 the expected zone is 1, so the rule is neither the first high
  // nor the last.
  const struct { std::vector<float> traffic; int expected; } cases[] = {
      {{3, 3, 2, 3, 0}, 1}, {{1, 1}, 1}, {{0.5f, 2, 1}, 1}, {{4}, 0}};
  for (const auto& c : cases) {
    std::vector<Quadrent> zones;
    for (size_t i = 0; i < c.traffic.size(); ++i) {
      zones.emplace_back(static_cast<int>(i));
      zones.back().traffic = c.traffic[i];
    }
    // The pointers are taken once the vector is full, since emplace_back may move the zones it
    // already holds.
    std::vector<const Quadrent*> candidates;
    for (const auto& z : zones) candidates.push_back(&z);
    EXPECT_EQ(CarromBot::ChooseTargetZone(candidates), c.expected);
  }
  EXPECT_EQ(CarromBot::ChooseTargetZone({}), -1);
}

TEST(CarromBotTargets, TheLastOwnPawnAndTheUncoveredRedMakeTheRedTheTarget) {
  engine::Random::Seed(7);
  Match m;
  m.SinkAllBut(PawnType::BLACK, {17});
  CarromBot bot(1, kBaseline, Table());
  engine::LogCapture log;
  bot.GetShot(m.rules);
  // Without at least one choice in the log, the two counts below would agree at zero and prove
  // nothing.
  ASSERT_GE(log.Count("Chosen pawn ID: "), 1);
  EXPECT_EQ(log.Count("Chosen pawn ID: "), log.Count("Chosen pawn ID: 16"));
}

TEST(CarromBotTargets, ALoneRedCountsForNothingOnceFewOwnPiecesAreLeft) {
  for (bool few : {false, true}) {
    Match m;
    if (few) m.SinkAllBut(PawnType::BLACK, {2, 17, 13});  // three blacks and the red
    m.rules.SetPawnPosition(RED_PAWN_ID, {4, -2});  // alone in seat 1's lower right zone
    CarromBot bot(1, kBaseline, Table());
    bot.GetShot(m.rules);
    const auto& zone = bot.Quads()[5];
    ASSERT_EQ(zone.myPawnList, std::vector<int>{RED_PAWN_ID});
    if (few) {
      EXPECT_EQ(zone.traffic, 0);
    } else {
      // The red weighs the inverse of its distance to the lower right pocket: offsets 0.68 and
      // 2.68 give a distance of about 2.76 and a traffic of about 0.36.
      EXPECT_NEAR(zone.traffic, 1 / Vector2::Distance({4, -2}, Table().pockets[3]), 1e-5f);
    }
  }
}

TEST(CarromBotShot, AimsAtTheFarSideOfAPawnFromAFreeBaselinePlaceWithinTheStrengthRange) {
  const BotTable table = Table();
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::Seed(seed);
    Match m;
    for (int id = 0; id < PAWN_COUNT; ++id)  // a scattered mid-game table
      m.rules.SetPawnPosition(id, {engine::Random::Range(-4.5f, 4.5f), engine::Random::Range(-3.0f, 4.5f)});
    const int seat = static_cast<int>(seed % 2);
    const float y = seat == 0 ? -kBaseline : kBaseline;
    CarromBot bot(seat, y, table);
    const BotShot shot = bot.GetShot(m.rules);
    EXPECT_EQ(shot.strikerPosition.y, y);
    EXPECT_LE(std::fabs(shot.strikerPosition.x), 3.2f + 1e-4f);
    EXPECT_GE(shot.strength, 350);
    EXPECT_LE(shot.strength, 700);
    EXPECT_NEAR(shot.direction.magnitude(), 1, 1e-4f);
    // An x of 0 is also the answer when no place is free, so it may be covered and is left out of
    // this check.
    if (shot.strikerPosition.x != 0) {
      EXPECT_FALSE(m.rules.IsCollidingAt(shot.strikerPosition, 0)) << "a free place";
    }
  }
}

TEST(CarromBotShot, AShotAlongTheBaselinesLineStaysFiniteAndABlockedBaselineShootsFromTheMiddle) {
  // The pawn level with its pocket: the aim line is horizontal.
  Match level;
  level.SinkAllBut(PawnType::WHITE, {0});
  level.SinkAllBut(PawnType::BLACK, {});
  level.Sink(RED_PAWN_ID);
  level.rules.SetPawnPosition(0, {2, 4.68f});
  engine::Random::Seed(3);
  CarromBot bot(0, -kBaseline, Table());
  BotShot shot = bot.GetShot(level.rules);
  EXPECT_TRUE(std::isfinite(shot.direction.x) && std::isfinite(shot.direction.y));
  EXPECT_TRUE(std::isfinite(shot.strength));
  EXPECT_GE(shot.strength, 350);
  EXPECT_EQ(shot.strikerPosition, (Vector2{0, -kBaseline})) << "the default place, not a bound";

  // Every baseline place covered.
  Match blocked;
  // The pawns stand from x = -3.6 to 3.6 in steps of 0.4, which covers the whole baseline from
  // -3.2 to 3.2.
  for (int id = 0; id < PAWN_COUNT; ++id) blocked.rules.SetPawnPosition(id, {-3.6f + 0.4f * id, -kBaseline});
  engine::LogCapture log;
  shot = bot.GetShot(blocked.rules);
  EXPECT_EQ(shot.strikerPosition, (Vector2{0, -kBaseline}));
  EXPECT_EQ(log.Count("returning default value"), 10) << "ten tries";
  EXPECT_GT(shot.direction.sqrMagnitude(), 0.5f);
}

TEST(CarromBotShot, PocketAnglesTurnFullCircleForThePocketsBelow) {
  const auto angles = PotAngles({0, 0}, Table().pockets);
  EXPECT_NEAR(angles[0], 135, 1e-3f);
  EXPECT_NEAR(angles[1], 225, 1e-3f);
  EXPECT_NEAR(angles[2], 45, 1e-3f);
  EXPECT_NEAR(angles[3], 315, 1e-3f);
  // The striker meets the pawn on the side away from the pocket, within one striker radius.
  engine::Random::Seed(1);
  // For a pocket up and to the right at 45 degrees the contact lies down and to the left of the
  // pawn, between 0.2175 and 0.261 from its centre for a striker radius of 0.29.
  const Vector2 hit = CarromBot::GetHitPoint({1, 1}, 45, 0.29f);
  const float r = Vector2::Distance(hit, {1, 1});
  EXPECT_GE(r, 0.75f * 0.29f - 1e-4f);
  EXPECT_LE(r, 0.9f * 0.29f + 1e-4f);
  EXPECT_LT(hit.x, 1);
  EXPECT_LT(hit.y, 1);
}

}  // namespace
}  // namespace CARROM
