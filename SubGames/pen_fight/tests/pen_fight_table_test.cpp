// The table in a scene of its own: its physics settings, the flick from a drag, the settle and
// the change of turn, the knock-out, the bot's aim, the camera's follow and the pens' sounds.
#include <gtest/gtest.h>

#include <cmath>

#include "SubGames/pen_fight/finger_trail.h"
#include "SubGames/pen_fight/pen_fight_audio_manager.h"
#include "SubGames/pen_fight/tests/pen_fight_fixture.h"
#include "engine/render/mesh_renderer.h"
#include "hub/settings/global_settings.h"

namespace pen_fight_test {
namespace {

using engine::Physics3D;
using engine::RigidbodyConstraints;

// The constraints of a pen from the drag's start until the motion falls to the mid mark: no change
// of height and no roll about X. After the mark only the X rotation stays frozen.
constexpr RigidbodyConstraints kFastPhase = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX;

// A point of the table plane under the pen's centre.
Vector3 OnPlane(const Pen& pen) {
  // Height 0 is the plane on which Drag takes its points, so the result can be used as a finger
  // position directly.
  const Vector3 p = pen.transform().position();
  return {p.x, 0, p.z};
}

// A pen put somewhere else at its own height, at rest.
void Place(Pen& pen, Vector3 at) {
  // Height and rotation are kept, and both velocities are cleared so that no earlier motion goes
  // on from the new spot.
  pen.m_rigidBody->Teleport({at.x, pen.transform().position().y, at.z}, pen.transform().rotation());
  pen.m_rigidBody->SetVelocity({});
  pen.m_rigidBody->SetAngularVelocity({});
}

TEST(PenFightTable, ItsPhysicsSettingsHoldWhileTheTableExistsAndThePreviousComeBack) {
  // Both values differ from the table's own 0.005 and 50 and are set before the scene loads. The
  // unload can then be seen to restore what was there before, not merely some default.
  PenTable t([] {
    engine::Time::fixedDeltaTime = 0.016f;
    Physics3D::defaultMaxAngularVelocity = 9;
  });
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, 0.005f);
  EXPECT_FLOAT_EQ(Physics3D::defaultMaxAngularVelocity, 50);
  EXPECT_EQ(engine::MeshRenderer::ambientLight, t.table().AmbientColor);
  EXPECT_EQ(engine::Time::targetFrameRate, 60);
  t.Play(false);
  EXPECT_FLOAT_EQ(t.pen(0).m_rigidBody->maxAngularVelocity(), 50) << "pens are made under the table's settings";

  // Unloaded by hand, since Reload would bring a new table with the same settings and hide whether
  // the old ones came back.
  auto unload = engine::SceneManager::UnloadSceneAsync(kPenFightScenePath);
  ASSERT_TRUE(t.h().RunUntil([&] { return unload->isDone(); }, 2, "the unload"));
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, 0.016f);
  EXPECT_FLOAT_EQ(Physics3D::defaultMaxAngularVelocity, 9);
  EXPECT_EQ(engine::MeshRenderer::ambientLight, engine::MeshRenderer::kDefaultAmbient);
  EXPECT_FALSE(Physics3D::HasWorld()) << "the table's world goes with it";
}

TEST(PenFightTable, PenOneStartsOnTurnGlowingAndTheOtherIsHiddenFromTheAimingRay) {
  PenTable t;
  t.Play(true);
  EXPECT_EQ(t.table().currentPenID, 0);
  EXPECT_TRUE(t.pen(0).PenGlow->gameObject().activeSelf());
  EXPECT_FALSE(t.pen(1).PenGlow->gameObject().activeSelf());
  // The aiming ray leaves this layer out, so a drag across the waiting pen can't pick it. The
  // layers swap when the turn passes.
  EXPECT_EQ(t.pen(1).gameObject().layer, Physics3D::kIgnoreRaycastLayer);
  EXPECT_EQ(t.pen(0).playerType, PlayerType::Player1);
  EXPECT_EQ(t.pen(1).playerType, PlayerType::Ai);
  EXPECT_TRUE(t.pen(1).isAi);
  EXPECT_EQ(t.pen(0).OpponentPen.get(), &t.pen(1));
  EXPECT_EQ(t.pen(1).OpponentPen.get(), &t.pen(0));
  // This drag is what the pen goes back to at the mid mark, after the flick has put
  // MovingLinearDrag in its place.
  EXPECT_NEAR(t.pen(0).InitialLinearDrag, t.pen(0).m_rigidBody->drag(), 1e-6f);
}

// The finger down on the pen, pulled back along -z: the ray back along the drag finds the pen's
// near side, the arrow shows, and the release pushes the pen along +z for exactly one step.
TEST(PenFightTable, AFlickPushesThePenOnTurnForOneStepAtTheFoundPointAndLocksTheInput) {
  PenTable t;
  t.Play(true);
  Pen& mine = t.pen(0);
  const Vector3 c = OnPlane(mine), u(0, 0, 1);
  float strength = 0;
  Vector3 found;
  // Runs on the last frame with the finger still down. Strength and found point are read here
  // because the release ends the drag and hides the arrow.
  t.Drag(c, {c - u * 0.6f, c - u * 1.5f, c - u * 2.2f}, [&] {
    EXPECT_TRUE(t.input().isHitted);
    EXPECT_TRUE(t.input().arrowHandler->shown());
    strength = t.input().arrowHandler->MaxForce();
    found = t.input().DrawingHit.point;
    EXPECT_NEAR(Vector3::Distance(t.input().DragStartPos, found), 0, 1e-5f) << "the drag starts again where the pen was found";
    EXPECT_EQ(mine.m_rigidBody->constraints(), kFastPhase) << "every pen is held at its height from the drag's start";
    EXPECT_EQ(t.pen(1).m_rigidBody->constraints(), kFastPhase);
  });
  EXPECT_GT(strength, 0.4f);
  EXPECT_LT(found.z, c.z) << "the near side";
  // The release frame: the force waits for the next physics step, so nothing moves yet.
  EXPECT_TRUE(t.table().isPenStriked);
  EXPECT_FALSE(t.table().arePensOnForce);
  EXPECT_TRUE(t.input().isInputLocked);
  EXPECT_FALSE(t.input().arrowHandler->shown());
  EXPECT_FALSE(mine.PenGlow->gameObject().activeSelf());
  // Both pens change their drag at the release, the one not flicked as well, since it may be
  // struck and slide.
  for (int i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(t.pen(i).m_rigidBody->drag(), t.pen(i).MovingLinearDrag);

  // Physics is stepped by hand, because a frame at 60 per second spans several steps of 0.005 s
  // and would blur a push that lasts one. Speed gained is force / mass x dt, so half the strength
  // gives half the speed. The 3% margin leaves room for whatever else slows the pen within the
  // step.
  const float dt = engine::Time::fixedDeltaTime;
  const float expected = strength * mine.ForceAmount / mine.m_rigidBody->mass() * dt;
  Physics3D::Step(dt);
  const Vector3 v = mine.m_rigidBody->velocity();
  EXPECT_NEAR(v.z, expected, expected * 0.03f) << "F = u x strength x ForceAmount for one step";
  EXPECT_NEAR(v.x, 0, expected * 0.03f);
  EXPECT_EQ(v.y, 0) << "the flick never lifts the pen";
  Physics3D::Step(dt);
  EXPECT_LE(mine.m_rigidBody->velocity().z, v.z) << "no push after that step";
}

TEST(PenFightTable, TheMidMarkFreesThePensHeightAndAtRestTheTurnPassesWithTheirXRotationZeroed) {
  PenTable t;
  t.Play(true);
  const Vector3 c = OnPlane(t.pen(0));
  t.Flick({1, 0, 0.2f}, 1.2f);
  // The release frame only queues the force, so the motion has to be awaited before MidMagnitude
  // means anything. A first measure of 10 would set the mark at 8.
  ASSERT_TRUE(t.h().RunUntil([&] { return t.table().arePensOnForce; }, 1, "the motion"));
  EXPECT_NEAR(t.table().MidMagnitude, t.table().MotionMeasure() * 0.8f, 1e-3f) << "8/10 of the first motion seen";
  EXPECT_FALSE(t.table().hasPassedMidMagnitude);
  // Falling to the mark ends the fast phase for both pens together: their height is free again, so
  // a pen beyond the edge can drop, and the drag returns to its initial value.
  ASSERT_TRUE(t.h().RunUntil([&] { return t.table().hasPassedMidMagnitude; }, 5, "the mid mark"));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(t.pen(i).m_rigidBody->constraints(), RigidbodyConstraints::FreezeRotationX);
    EXPECT_FLOAT_EQ(t.pen(i).m_rigidBody->drag(), t.pen(i).InitialLinearDrag);
  }
  ASSERT_TRUE(t.AwaitRest());
  EXPECT_FALSE(t.table().isGameOver);
  EXPECT_GT(Vector3::Distance(OnPlane(t.pen(0)), c), 0.3f) << "the pen went somewhere";
  EXPECT_EQ(t.table().currentPenID, 1);
  EXPECT_EQ(t.pen(0).gameObject().layer, Physics3D::kIgnoreRaycastLayer);
  EXPECT_EQ(t.pen(1).gameObject().layer, 0);
  EXPECT_TRUE(t.input().isInputLocked) << "the bot's turn";
  EXPECT_TRUE(t.table().IsInvoking("MakeTurn"));
  for (int i = 0; i < 2; ++i) {
    // Euler angles wrap at 360, so a tiny negative turn reads as nearly a full circle: 359.995 is
    // as close to zero as 0.005.
    const float x = t.pen(i).transform().eulerAngles().x;
    EXPECT_NEAR(std::min(x, 360 - x), 0, 0.01f) << "pen " << i;
  }
}

TEST(PenFightTable, ADragShorterThanTheMinimumFromTheFoundPointFlicksNothing) {
  struct Case {
    float length;
    bool flicks;
  };
  // The two lengths stand just either side of the minimum, with a little room for the way from
  // world to screen and back.
  for (const Case& c : {Case{0.39f, false}, Case{0.42f, true}}) {
    PenTable t;
    t.Play(false);
    const Vector3 centre = OnPlane(t.pen(0)), u(0, 0, 1);
    // The pointer is driven step by step instead of through Drag, because the end point depends on
    // where the pen is found, which is known only in the middle of the gesture.
    engine::Input::InjectPointer(t.ScreenOf(centre), true);
    t.h().RunFrames(1);
    engine::Input::InjectPointerMove(t.ScreenOf(centre - u * 0.2f));
    t.h().RunFrames(1);
    engine::Input::InjectPointerMove(t.ScreenOf(centre - u * 0.7f));
    t.h().RunFrames(1);
    ASSERT_TRUE(t.input().isHitted);
    const Vector3 found = t.input().DrawingHit.point;
    // The length counts from the found point, not from where the finger went down. A pen found at
    // z = -3 gives an end at -3.39, too short, or -3.42, enough, although the finger had already
    // been pulled 0.7 from the centre.
    const Vector3 end(found.x, 0, found.z - c.length);
    engine::Input::InjectPointerMove(t.ScreenOf(end));
    t.h().RunFrames(1);
    EXPECT_EQ(t.input().arrowHandler->shown(), c.flicks) << c.length;
    engine::Input::InjectPointer(t.ScreenOf(end), false);
    t.h().RunFrames(1);
    EXPECT_EQ(t.table().isPenStriked, c.flicks) << c.length;
    EXPECT_EQ(t.input().isInputLocked, c.flicks) << c.length;
  }
}

TEST(PenFightTable, ADragThatNeverMeetsThePenOnTurnShowsTheTrailAndFlicksNothingTheIdlePenIncluded) {
  PenTable t;
  t.Play(false);
  // Pen 0 is on turn, so pen 1 lies on the layer the aiming ray leaves out, and a drag that starts
  // right on it still finds nothing.
  const Vector3 other = OnPlane(t.pen(1)), u(0, 0, 1);
  t.Drag(other, {other + u * 0.8f, other + u * 1.6f}, [&] {
    EXPECT_FALSE(t.input().isHitted);
    EXPECT_FALSE(t.input().arrowHandler->shown());
    auto* trail = t.input().DraggingTrail.get();
    EXPECT_TRUE(trail->gameObject().activeSelf());
    EXPECT_GT(trail->positionCount(), 0);
    EXPECT_NEAR(trail->transform().position().z, other.z + 1.6f, 0.05f) << "under the finger";
  });
  EXPECT_FALSE(t.table().isPenStriked);
  EXPECT_FALSE(t.input().isInputLocked);
  EXPECT_TRUE(t.input().isTutorialOn) << "only a flick teaches the gesture";
}

// Pushed past the edge, a pen stays at its height until the motion falls below its mid mark,
// then drops into the knock-out zone; its own motion no longer counts.
TEST(PenFightTable, APenOffTheTableFallsOnceTheMotionPassesItsMidMarkAndTheOtherWinsTheRound) {
  PenTable t;
  t.Play(true);
  t.Flick({0.3f, 0, 1}, 1.0f);
  ASSERT_TRUE(t.h().RunUntil([&] { return t.table().arePensOnForce; }, 1, "the motion"));
  Pen& out = t.pen(1);
  const float height = out.Height();
  // Half the table's depth reaches from its middle to the edge, and 0.8 more puts the pen's centre
  // past it: a depth of 10 would give z = 5.8.
  const Vector3 beyond(0, 0, TableData::Authored().tableSize.z / 2 + 0.8f);
  out.m_rigidBody->Teleport({beyond.x, height, beyond.z}, out.transform().rotation());
  t.h().RunFrames(3);
  // The mark may already be passed within these three frames, and then the pen is free to fall, so
  // its height is checked only while the fast phase lasts.
  if (!t.table().hasPassedMidMagnitude) {
    EXPECT_NEAR(out.Height(), height, 1e-4f) << "held at its height in the fast phase";
  }
  ASSERT_TRUE(t.h().RunUntil([&] { return out.knockedOut; }, 10, "the knock-out"));
  EXPECT_TRUE(t.table().hasPassedMidMagnitude);
  // A pen out must not add to the motion, or its fall would keep the table from coming to rest and
  // the round from being settled.
  EXPECT_EQ(out.VelocityMagnitude(), 0) << "a pen out counts for nothing";
  ASSERT_TRUE(t.AwaitRest());
  EXPECT_TRUE(t.table().isGameOver);
  ASSERT_EQ(t.table().alivePens.size(), 1u);
  EXPECT_EQ(t.table().alivePens[0].get(), &t.pen(0));
  EXPECT_EQ(UIManager::PlayerScores, (std::vector<int>{1, 0}));
  EXPECT_EQ(UIManager::highScore, 1);
  EXPECT_TRUE(UIManager::isPlayer1Winner);
  EXPECT_TRUE(t.ui().IsInvoking("PlayAgain"));
  EXPECT_EQ(t.table().currentPenID, 0) << "no turn passes after the round";
}

// The banner that hands the opening to pen 1 holds pen 0 back meanwhile: a flick then would
// leave the turn passing while the pens still move.
TEST(PenFightTable, WhilePenTwosOpeningIsAnnouncedPenOneCannotBeFlicked) {
  PenTable t;
  t.Play(true);
  // Called directly, without a round played before. The lock comes at once, but the turn changes
  // only when the banner ends, so for a while pen 0 is still the current pen and Flick below aims
  // with it.
  t.ui().ShowRound(true);
  EXPECT_TRUE(t.input().isInputLocked);
  EXPECT_EQ(t.table().currentPenID, 0);
  t.Flick({0, 0, 1}, 1.5f);
  EXPECT_FALSE(t.table().isPenStriked);
  ASSERT_TRUE(t.h().RunUntil([&] { return t.table().currentPenID == 1; }, 3, "the banner's end"));
  EXPECT_TRUE(t.table().IsInvoking("MakeTurn"));
  EXPECT_TRUE(t.input().isInputLocked);
}

// No flick is under way to end: a pen that drops off the table while the pens rest (one left
// hanging over the edge) ends the round at once, the bot's coming turn with it.
TEST(PenFightTable, APenFallingOffWhileThePensRestEndsTheRoundAtOnce) {
  PenTable t;
  t.Play(true);
  // Hands the turn over without a flick, which leaves the bot's MakeTurn pending while
  // isPenStriked is false. The round's end can't then come from the settling of a flick.
  t.table().ChangeTurn();
  ASSERT_TRUE(t.table().IsInvoking("MakeTurn"));
  Pen& falling = t.pen(1);
  falling.m_rigidBody->Teleport({0, falling.Height(), TableData::Authored().tableSize.z / 2 + 0.8f}, falling.transform().rotation());
  ASSERT_TRUE(t.h().RunUntil([&] { return t.table().isGameOver; }, 5, "the round's end"));
  EXPECT_TRUE(falling.knockedOut);
  EXPECT_FALSE(t.table().IsInvoking("MakeTurn")) << "no flick for a pen that is out";
  EXPECT_EQ(UIManager::PlayerScores, (std::vector<int>{1, 0}));
  EXPECT_TRUE(t.input().isInputLocked);
  // Long enough for a bot's turn left pending to have come round, which would show as a struck
  // pen.
  t.h().RunFor(2);
  EXPECT_FALSE(t.table().isPenStriked);
}

TEST(PenFightTable, BothPensOutIsADrawnRoundThatCountsForNobody) {
  PenTable t;
  t.Play(true);
  // Set to true beforehand so that the draw can be seen to turn it to false. From its starting
  // value of false the check would prove nothing.
  UIManager::isPlayer1Winner = true;
  t.Flick({0.3f, 0, 1}, 1.0f);
  ASSERT_TRUE(t.h().RunUntil([&] { return t.table().arePensOnForce; }, 1, "the motion"));
  // The pens go out on opposite sides along X, clear of each other: a width of 10 would put them
  // at -6 and 6.
  const float edge = TableData::Authored().tableSize.x / 2;
  for (int i = 0; i < 2; ++i) {
    Pen& p = t.pen(i);
    p.m_rigidBody->Teleport({(i == 0 ? -1 : 1) * (edge + 1.0f), p.Height(), 0}, p.transform().rotation());
  }
  ASSERT_TRUE(t.h().RunUntil([&] { return t.table().isGameOver; }, 15, "the round's end"));
  EXPECT_TRUE(t.table().isGameDrawn());
  EXPECT_TRUE(UIManager::wasRoundDraw);
  EXPECT_FALSE(UIManager::isPlayer1Winner) << "the other side opens the replay";
  EXPECT_EQ(UIManager::PlayerScores, (std::vector<int>{0, 0}));
  EXPECT_EQ(UIManager::highScore, 0);
  EXPECT_TRUE(t.ui().IsInvoking("PlayAgain"));
}

// A full-strength flick at a pen just in front: the pens meet and stay in their order, and the
// striker never sinks through the table.
TEST(PenFightTable, TheHardestFlickNeverPassesThroughTheOtherPenOrTheTable) {
  PenTable t;
  t.Play(false);
  // The centres are 0.8 apart along the flick, so the striker meets the other pen almost at once,
  // while it is still fast.
  Place(t.pen(0), {0, 0, -1});
  Place(t.pen(1), {0, 0, -0.2f});
  // Frames for the camera to follow the pens to their new places, as the drag's points are turned
  // into screen positions through it.
  t.h().RunFrames(30);
  const float top = TableData::Authored().tableTopY;
  // A pull of 6 is well past what full strength needs, and the strength stops at 1.
  t.Flick({0, 0, 1}, 6);
  EXPECT_NEAR(t.input().arrowHandler->MaxForce(), 1, 1e-4f) << "a full pull";
  bool hit = false;
  for (int frame = 0; frame < 120; ++frame) {
    t.h().RunFrames(1);
    const Vector3 a = t.pen(0).transform().position(), b = t.pen(1).transform().position();
    // Remembered once seen, because the struck pen slows down again later. A squared speed above 1
    // means a speed above 1, more than a pen at rest could show.
    hit = hit || t.pen(1).m_rigidBody->velocity().sqrMagnitude() > 1;
    // A striker that passed through would come out with the larger z, so the order along Z is
    // checked on every frame and not just at the end.
    ASSERT_LT(a.z, b.z) << "frame " << frame;
    // Height is checked only while the striker is over the table, since one that has slid off it
    // may fall.
    if (std::fabs(a.z) < 6 && std::fabs(a.x) < 5.8f) {
      ASSERT_GT(a.y, top - 0.05f) << "frame " << frame;
    }
  }
  EXPECT_TRUE(hit) << "the pens met";
}

TEST(PenFightTable, TheBotAimsAtTheOpponentsCentreFromOffItsOwnGentlerWhenFarApart) {
  struct Case {
    float apart;
    float minStrength, maxStrength;
  };
  // Three units apart the bot must use exactly full strength. At seven its strength may vary, but
  // only between 0.4 and 0.6.
  for (const Case& c : {Case{3, 1, 1}, Case{7, 0.4f, 0.6f}}) {
    // The teaching hand, which plays the arrow on the person's turn, learnt.
    PenTable t([] { engine::Preferences::SetInt("PenFightTeachingHand", 0); });
    t.Play(true);
    Place(t.pen(0), {0, 0, -c.apart / 2});
    // Half a unit to the side, so the line to the opponent is not straight along Z and a bot that
    // merely pushed forwards would fail the aim check.
    Place(t.pen(1), {0.5f, 0, c.apart / 2});
    t.h().RunFrames(10);
    t.table().ChangeTurn();
    ASSERT_TRUE(t.input().isInputLocked);
    // The bot's choices are read once its arrow shows, when they have been made but the flick has
    // not yet moved the pens.
    ASSERT_TRUE(t.h().RunUntil([&] { return t.input().arrowHandler->shown(); }, 2, "the bot's arrow"));
    const auto& bot = *BotDecisionMaker::instance;
    Pen& pen = t.pen(1);
    EXPECT_GE(bot.forceModifier, c.minStrength);
    EXPECT_LE(bot.forceModifier, c.maxStrength);
    // The push lands off the pen's centre by three eighths to half of its width: 0.15 to 0.2 for a
    // pen 0.4 wide. The small margins are for rounding.
    EXPECT_GE(bot.forceApplyingDistance, 0.375f * pen.PenWidth() - 1e-4f);
    EXPECT_LE(bot.forceApplyingDistance, 0.5f * pen.PenWidth() + 1e-4f);
    const Vector3 toOpponent = (t.pen(0).transform().position() - pen.transform().position()).normalized();
    // Two unit vectors have a dot product of 1 only when they point the same way, so this checks
    // the direction whatever the distance.
    EXPECT_NEAR(Vector3::Dot(bot.forceApplyingDirection, toOpponent), 1, 1e-4f);
    EXPECT_TRUE(pen.m_rigidBody->constraints() == kFastPhase) << "held at their height for the bot's turn";
    ASSERT_TRUE(t.h().RunUntil([&] { return t.table().isPenStriked; }, 6, "the bot's flick"));
    EXPECT_FALSE(t.input().arrowHandler->shown());
    EXPECT_TRUE(t.input().isInputLocked);
    ASSERT_TRUE(t.AwaitRest());
    if (t.table().isGameOver) continue;  // a pen went off the table
    EXPECT_EQ(t.table().currentPenID, 0);
    EXPECT_FALSE(t.input().isInputLocked) << "the person's turn again";
  }
}

TEST(PenFightTable, TheCameraFollowsThePensAcrossXItsDepthFromTheirHeight) {
  PenTable t;
  t.Play(false);
  auto& follow = *CameraManager::instance;
  EXPECT_NEAR(t.camera().fieldOfView, CameraManager::VerticalFieldOfView(36, 720, 1280), 1e-3f);
  // The 36 degrees span the width of the screen, and the vertical angle follows from its shape:
  // tan 18 is about 0.325, times 16/9 is 0.578, whose arctangent of about 30 doubles to about 60
  // degrees.
  EXPECT_NEAR(CameraManager::VerticalFieldOfView(36, 720, 1280), 2 * std::atan(std::tan(18 * 3.14159265f / 180) * 16 / 9) * 180 / 3.14159265f,
              1e-3f);
  struct Case {
    Vector3 a, b;
  };
  // The middles in X are 3 and -2, one on each side, so the camera has to cross over. The middles
  // in Z, 0.5 and -1.5, differ too and would show in the camera's z if it followed them.
  for (const Case& c : {Case{{2, 0, -2}, {4, 0, 3}}, Case{{-3, 0, 1}, {-1, 0, -4}}}) {
    Place(t.pen(0), c.a);
    Place(t.pen(1), c.b);
    // The camera approaches its place over time, so it is given 4 seconds to arrive before its
    // position is compared.
    t.h().RunFor(4);
    const Vector3 p0 = t.pen(0).transform().position(), p1 = t.pen(1).transform().position();
    const Vector3 cam = t.camera().transform().position();
    EXPECT_NEAR(cam.x, (p0.x + p1.x) / 2 + follow.offset.x, 0.02f);
    EXPECT_NEAR(cam.y, 13.5f, 1e-4f);
    EXPECT_NEAR(cam.z, (p0.y + p1.y) / 2 + follow.offset.y, 0.02f) << "the pens' height, not their depth";
  }
  // The reset also ends the following. Otherwise the next frames would draw the camera back to the
  // pens.
  follow.ResetCameraPosition();
  EXPECT_FALSE(follow.shouldMoveCamera);
  EXPECT_EQ(t.camera().transform().position().x, 0);
  EXPECT_EQ(t.camera().transform().position().z, 0);
}

TEST(PenFightTable, AHardContactSoundsOnceFromTheFirstPlayersPenAndSoundFollowsTheMusicSwitch) {
  PenTable t;
  t.Play(true);
  auto& audio = *PenFight::AudioManager::instance;
  auto playing = [&] {
    int n = 0;
    // An empty entry in the list counts as silent.
    for (auto& s : audio.audioSources) n += s && s->isPlaying();
    return n;
  };
  struct Case {
    int hearer;
    float speed;
    bool sounds;
  };
  // A speed of 5 is still silent and 6 sounds. Both pens are told of a contact between them, so
  // pen 1 stays silent even at 10, or one knock would be heard twice.
  for (const Case& c : {Case{0, 5, false}, Case{0, 6, true}, Case{1, 10, false}}) {
    // Lets the sound of the case before run out, so the count starts from zero.
    t.h().RunFor(1);
    ASSERT_EQ(playing(), 0);
    // The contact is made up and handed to the pen directly, which gives an exact speed that the
    // physics could not promise.
    engine::Collision hit;
    hit.gameObject = &t.pen(1 - c.hearer).gameObject();
    hit.relativeVelocity = {c.speed, 0, 0};
    t.pen(c.hearer).OnCollisionEnter(hit);
    EXPECT_EQ(playing(), c.sounds ? 1 : 0) << "pen " << c.hearer << " at " << c.speed;
    if (c.sounds) {
      for (auto& s : audio.audioSources) {
        if (!s || !s->isPlaying()) continue;
        // Loudness grows with the square of the speed: 6 gives 36 / 140, about 0.26.
        EXPECT_NEAR(s->volume, c.speed * c.speed / 140, 1e-5f);
      }
    }
  }
  // These settings are shared by the whole process, so the switch must be on again before the test
  // ends.
  auto& settings = GlobalSettings::instance().globalSettingsData;
  settings.MusicOn = false;
  EXPECT_EQ(audio.PlayAudioClip(audio.ButtonClickSfx, 1), nullptr);
  settings.MusicOn = true;
  EXPECT_NE(audio.PlayAudioClip(audio.ButtonClickSfx, 1), nullptr);
  // With its clips gone this type has nothing to choose from, and the call has only to return
  // without failing.
  audio.PenFallClips.clear();
  audio.TriggerClip(SoundType::PenFall, 1);  // a type without clips sounds nothing
}

}  // namespace
}  // namespace pen_fight_test
