/*
 * Checks emission, movement, colour and drawing of particle systems by counting particles and
 * reading their fields after simulated time. Each system comes from one helper with a one-second
 * cycle, which keeps the expected counts easy to work out. Tests that need exact particles set the
 * rate to 0 and call Emit, which works without running a frame.
 */
#include <gtest/gtest.h>

#include "engine/anim/particle_system.h"
#include "engine/render/camera.h"
#include "engine/testing/harness.h"

namespace engine::test {
namespace {

using testing::Harness;

// Settings not given here keep the component's defaults, including the cone shape and local space.
ParticleSystem& MakeSystem(float rate, float lifetime, bool loop = true) {
  auto& go = GameObject::Create("Sparks");
  ConstructionBatch batch;
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.rateOverTime = rate;
  ps.startLifetime = lifetime;
  ps.loop = loop;
  ps.duration = 1;
  return ps;
}

TEST(ParticleSystem, EmitsAtItsRateAndParticlesExpireAfterTheirLifetime) {
  Harness h;
  auto& ps = MakeSystem(30, 0.5f);
  h.RunFor(0.25f);
  // 30 a second for a quarter of a second is 7.5, so 7 or 8 are both right.
  EXPECT_NEAR(ps.particleCount(), 7, 1);
  h.RunFor(1);
  // Steady state: a half-second lifetime at 30 a second keeps about 15 alive.
  EXPECT_NEAR(ps.particleCount(), 15, 1);
  // The comparison is strict because a particle is removed in the step where its age reaches its
  // lifetime.
  for (const Particle& p : ps.particles()) EXPECT_LT(p.age, 0.5f);
}

TEST(ParticleSystem, BurstsRepeatEachCycleAndAOneShotRunEndsByItself) {
  Harness h;
  auto& ps = MakeSystem(0, 0.4f, false);
  ps.bursts = {{0, 20}, {0.5f, 5}};
  h.RunFrames(1);
  EXPECT_EQ(ps.particleCount(), 20);
  // A little over 0.5 s has passed: the 20 particles died at about 0.4 s and the burst of 5 has
  // just fired.
  h.RunFor(0.5f);
  EXPECT_EQ(ps.particleCount(), 5);  // the first burst has died
  EXPECT_TRUE(ps.isPlaying());
  // By about 1.12 s the cycle has ended and the second burst, born at 0.5 s, died at about 0.9 s.
  h.RunFor(0.6f);
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());

  auto& looping = MakeSystem(0, 0.1f, true);
  looping.bursts = {{0, 3}};
  int seen = 0;
  for (int frame = 0; frame < 185; ++frame) {  // a little over three cycles
    int before = looping.particleCount();
    h.RunFrames(1);
    // A lifetime of 0.1 s empties the system between bursts, so a rise in the count is a new
    // burst: four cycle starts of 3 give 12.
    if (looping.particleCount() > before) seen += looping.particleCount() - before;
  }
  EXPECT_EQ(seen, 12);  // cycles start at 0, 1, 2 and 3 seconds
}

TEST(ParticleSystem, StopLetsParticlesDieOrClearsThem) {
  Harness h;
  auto& a = MakeSystem(60, 0.6f);
  auto& b = MakeSystem(60, 0.6f);
  h.RunFor(0.5f);
  ASSERT_GT(a.particleCount(), 20);
  a.Stop();
  b.Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(a.isPlaying());
  EXPECT_EQ(b.particleCount(), 0);
  const int left = a.particleCount();
  // Particles older than about 0.35 s at the stop pass their 0.6 s lifetime here, leaving roughly
  // 21 of 30.
  h.RunFor(0.25f);
  EXPECT_GT(a.particleCount(), 0);
  EXPECT_LT(a.particleCount(), left);
  h.RunFor(1);
  EXPECT_EQ(a.particleCount(), 0);
  EXPECT_FALSE(a.IsAlive());
  a.Restart();
  h.RunFor(0.5f);
  EXPECT_TRUE(a.isPlaying());
  // Half a second at 60 a second gives 30, and none is old enough to have expired.
  EXPECT_NEAR(a.particleCount(), 30, 2);
}

TEST(ParticleSystem, GravityAndAForceFieldBendTheFlight) {
  Harness h;
  auto& falling = MakeSystem(0, 10);
  falling.startSpeed = 0;
  falling.gravity = {0, -10, 0};
  falling.Emit(1);
  auto& pulled = MakeSystem(0, 10);
  pulled.startSpeed = 0;
  pulled.shape = ParticleSystem::Shape::Point;
  pulled.simulationSpace = ParticleSystem::Space::World;
  pulled.forceCenter = {5, 0, 0};
  pulled.forceStrength = 20;
  pulled.Emit(1);
  h.RunFor(0.5f);
  // Half of g times t squared gives 1.25 down. Updating velocity before position falls about 0.04
  // further, which the tolerance covers.
  EXPECT_NEAR(falling.particles()[0].position.y, -0.5f * 10 * 0.25f, 0.1f);
  EXPECT_GT(pulled.particles()[0].position.x, 1.0f);
  // The particle and the force centre share the same height, so the pull has no vertical part.
  EXPECT_NEAR(pulled.particles()[0].position.y, 0, 1e-4f);
}

TEST(ParticleSystem, WorldSpaceParticlesStayWhenTheEmitterMoves) {
  Harness h;
  auto& local = MakeSystem(0, 10);
  auto& world = MakeSystem(0, 10);
  for (auto* ps : {&local, &world}) {
    ps->startSpeed = 0;
    ps->shape = ParticleSystem::Shape::Point;
    ps->Emit(1);
  }
  world.simulationSpace = ParticleSystem::Space::World;
  // The first particle was stored in local space, so it is replaced by one emitted after the
  // switch.
  world.Clear();
  world.Emit(1);
  local.transform().SetPosition({10, 0, 0});
  world.transform().SetPosition({10, 0, 0});
  EXPECT_FLOAT_EQ(local.WorldPosition(local.particles()[0]).x, 10);
  EXPECT_FLOAT_EQ(world.WorldPosition(world.particles()[0]).x, 0);
}

TEST(ParticleSystem, ColourOverLifetimeFadesAndPaletteChoosesStartColours) {
  Harness h;
  auto& ps = MakeSystem(0, 1);
  ps.palette = {Color::red(), Color::blue()};
  ps.colorOverLifetime = {{0, Color::white()}, {1, Color::white().WithAlpha(0)}};
  ps.Emit(40);
  int red = 0;
  for (const Particle& p : ps.particles()) {
    EXPECT_TRUE(p.color == Color::red() || p.color == Color::blue());
    red += p.color == Color::red();
  }
  // Wide bounds on 40 random picks: they show that both colours occur without demanding an even
  // split.
  EXPECT_GT(red, 5);
  EXPECT_LT(red, 35);
  h.RunFor(0.5f);
  // At half its lifetime the tint is halfway from opaque to transparent.
  EXPECT_NEAR(ps.ColorOf(ps.particles()[0]).a, 0.5f, 0.03f);
}

TEST(ParticleSystem, DrawsOneShapePerParticle) {
  Harness h;
  auto& cam = GameObject::Create("Camera").AddComponent<Camera>();
  cam.transform().SetPosition({0, 0, -10});
  auto& ps = MakeSystem(0, 5);
  ps.startSpeed = 0;
  ps.Emit(3);
  for (auto look : {ParticleSystem::Look::Quad, ParticleSystem::Look::Confetti, ParticleSystem::Look::Circle}) {
    ps.look = look;
    // A new list for each look keeps the index counts from adding up.
    DrawList list;
    DrawContext ctx{list, cam};
    ps.Draw(ctx);
    // A circle is a fan of 12 triangles and the other looks are two triangles, so three particles
    // give 108 or 18 indices.
    const size_t perParticle = look == ParticleSystem::Look::Circle ? 12 * 3 : 6;
    EXPECT_EQ(list.indices().size(), 3 * perParticle) << static_cast<int>(look);
  }
}

}  // namespace
}  // namespace engine::test
