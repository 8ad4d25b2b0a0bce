// The striker's drag to shoot and its place on the baseline, and the computer seat's shot as
// the table times it.

#include <algorithm>
#include <cmath>

#include "SubGames/carrom/tests/carrom_view_fixture.h"
#include "engine/core/log.h"

namespace carrom_test {
namespace {

// Records the striker's fastest speed once a shot has left it.
struct ShotWatch {
  // Sampled once a frame and only inside Run, so a peak during frames run elsewhere is missed.
  float fastest = 0;
  int shots = 0;
  engine::HandlerId id;
  CarromView& v;
  explicit ShotWatch(CarromView& view) : v(view) {
    // The event is static and the handler holds this object's address, so the destructor has to
    // unsubscribe, or a later shot would call into a dead watch.
    id = Striker::OnStrike.Subscribe([this] { ++shots; });
  }
  ~ShotWatch() { Striker::OnStrike.Unsubscribe(id); }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += v.h().frameTime()) {
      v.h().RunFrames(1);
      fastest = std::max(fastest, v.striker().mRigidBody->velocity().magnitude());
    }
  }
};

struct DragFixture : ::testing::Test {
  CarromView v;
  void SetUp() override { v.Start(CarromGameType::PVP); }
  // Drags are given in screen pixels while the striker's place is in table units, hence the
  // conversion.
  Vector2 StrikerOnScreen() { return v.ScreenOf(v.striker().LocalPosition()); }
};

TEST_F(DragFixture, ATooSmallPullIsLoggedAndShootsNothing) {
  engine::LogCapture log;
  ShotWatch watch(v);
  const Vector2 at = StrikerOnScreen();
  // Past the drag threshold, but well under a third of a world unit.
  v.h().Drag(at, at + Vector2{0, 14}, 0.2f);
  watch.Run(0.5f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "force is too small to recognize "));
  EXPECT_EQ(watch.shots, 0);
  EXPECT_FALSE(v.board().HasStriked());
  // A refused pull must undo the aim completely, because the same turn goes on and the player will
  // pull again.
  EXPECT_EQ(v.striker().transform().localScale().x, 1);
  EXPECT_EQ(v.striker().m_StrikeGlow->transform().localScale().x, 1) << "the glow comes back";
  EXPECT_EQ(v.turns, 1) << "the turn stays";
}

TEST_F(DragFixture, ALongPullShootsAtFullForceAwayFromTheFinger) {
  ShotWatch watch(v);
  // Slider value 0.5 is the middle of the baseline, which leaves room for the shot to the left.
  v.ui().SetStrikeMeter(0, 0.5f);
  const Vector2 at = StrikerOnScreen();
  // Pulled to the right, far beyond the full-force length: the shot goes left along the baseline.
  const float pull = 3 * v.PixelsPerUnit();
  v.h().Drag(at, at + Vector2{pull, 0}, 0.3f);
  watch.Run(0.2f);
  EXPECT_EQ(watch.shots, 1);
  EXPECT_TRUE(v.board().HasStriked());
  const auto& g = v.board().geometry;
  // The force acts for one fixed step, so the speed it gives is force times step length divided by
  // mass.
  const float full = static_cast<float>(g.maxForce) * engine::Time::fixedDeltaTime / g.striker.mass;
  // The speed is read after whole frames, when the striker may already have slowed a little, so
  // the match is not exact.
  EXPECT_NEAR(watch.fastest, full, 1.5f);
  EXPECT_LT(v.striker().mRigidBody->velocity().x, 0);
  // The aim's parts must go once the shot is away, or they would stay over the moving striker.
  EXPECT_FALSE(v.striker().m_StrikerDragArea->activeSelf());
  EXPECT_FALSE(v.striker().m_StrikerDirectionBar->activeSelf());
  EXPECT_FALSE(v.striker().m_StrikeGlow->activeSelf());
}

TEST_F(DragFixture, TheAimShowsThePullWhileDragging) {
  auto& s = v.striker();
  const Vector2 at = StrikerOnScreen();
  const float ppu = v.PixelsPerUnit();
  // Calling the handlers directly holds the drag open, so several pull lengths can be examined
  // without a release that would shoot.
  s.OnBeginDrag(at);
  EXPECT_TRUE(s.m_StrikerDragArea->activeSelf());
  // One pull length, in table units, for each of the three arrow colours.
  const struct { float pull; int colour; } cases[] = {{0.2f, 0}, {1.3f, 1}, {5, 2}};
  for (const auto& c : cases) {
    s.OnDrag(at + Vector2{0, c.pull * ppu});  // below the striker: the aim points up
    // The expected look comes from the same function and tuning as the game's, so this checks that
    // the objects on screen follow it. The colour index is also checked against a fixed number.
    const DragLook look = LookOfDrag({0, c.pull}, s.Tuning());
    EXPECT_NEAR(s.m_StrikerDragArea->transform().localScale().x, look.ringScale, 1e-3f);
    EXPECT_NEAR(s.mDirectionBarWidth(), look.barWidthFactor * s.directionBarDefaultWidth, 1e-3f);
    // 90 degrees points up the board, opposite to the pull.
    EXPECT_NEAR(s.m_StrikerDirectionBar->transform().localEulerAngles().z, 90, 0.1f);
    EXPECT_EQ(look.colourIndex, c.colour);
    EXPECT_EQ(s.m_StrikerDirectionBar->GetComponent<engine::SpriteRenderer>()->color, s.ArrowColors[c.colour]);
  }
  EXPECT_NEAR(s.m_StrikeGlow->transform().localScale().x, 0, 1e-3f) << "full pull: no glow";
}

TEST_F(DragFixture, ADragBegunWhileLockedNeverShootsEvenIfUnlockedBeforeRelease) {
  ShotWatch watch(v);
  auto& s = v.striker();
  const Vector2 at = StrikerOnScreen();
  const Vector2 far = at + Vector2{0, 2 * v.PixelsPerUnit()};
  // The lock counts at the moment the drag begins. Unlocking afterwards must not revive that drag,
  // or a finger already down could shoot as soon as the turn opens.
  s.Lock();
  s.OnBeginDrag(at);
  s.Unlock();
  s.OnDrag(far);
  s.OnEndDrag(far);
  watch.Run(0.1f);
  EXPECT_EQ(watch.shots, 0);
  // The same pull begun unlocked shoots.
  s.OnBeginDrag(at);
  s.OnDrag(far);
  s.OnEndDrag(far);
  watch.Run(0.1f);
  // The count covers the whole test, so 1 means that only the second pull shot. It also proves
  // that the pull was long enough and that the lock alone stopped the first.
  EXPECT_EQ(watch.shots, 1);
}

TEST_F(DragFixture, SlidingOntoAManShowsTheHintAndLocksUntilSlidFree) {
  ShotWatch watch(v);
  auto& s = v.striker();
  // Puts a man on seat 0's baseline. The slider's 0 to 1 covers x from -3.2 to 3.2, so 0.75 gives
  // 0.75 * 6.4 - 3.2 = 1.6.
  v.pawn(0).mRigidBody->Teleport({1.6f, -3.75f});
  v.h().RunFrames(1);
  v.ui().SetStrikeMeter(0, 0.75f);  // x = 1.6, on the man
  v.h().RunFrames(2);
  EXPECT_TRUE(s.m_InvalidStrikerPosHint->activeSelf());
  EXPECT_FALSE(s.m_StrikeGlow->activeSelf());
  EXPECT_TRUE(s.IsLocked());
  const Vector2 at = StrikerOnScreen();
  // A full drag through the input, long enough to shoot if the striker were free.
  v.h().Drag(at, at + Vector2{0, 2 * v.PixelsPerUnit()}, 0.3f);
  watch.Run(0.2f);
  EXPECT_EQ(watch.shots, 0);

  // Slider 0.25 is x = -1.6, well clear of the man. The hint, glow and lock must all turn back
  // without a new turn.
  v.ui().SetStrikeMeter(0, 0.25f);
  v.h().RunFrames(2);
  EXPECT_FALSE(s.m_InvalidStrikerPosHint->activeSelf());
  EXPECT_TRUE(s.m_StrikeGlow->activeSelf());
  EXPECT_FALSE(s.IsLocked());
  const Vector2 free = StrikerOnScreen();
  v.h().Drag(free, free + Vector2{0, 2 * v.PixelsPerUnit()}, 0.3f);
  watch.Run(0.2f);
  EXPECT_EQ(watch.shots, 1);
}

TEST(CarromStrikerPlacement, ATurnStartsOnTheNearestFreePlaceOfTheBaseline) {
  CarromView v;
  v.Start(CarromGameType::PVP);
  // A man on the middle of seat 1's baseline: its turn starts beside him, slider to match.
  v.pawn(18).mRigidBody->Teleport({0, 3.75f});
  v.QuietShot();
  ASSERT_TRUE(v.AwaitTurn());
  ASSERT_EQ(v.lastTurnSeat, 1);
  const Vector2 at = v.StrikerAt();
  EXPECT_EQ(at.y, 3.75f);
  // The man stands at x = 0, so the striker's distance from him is simply the size of its x. Below
  // the threshold they would touch.
  EXPECT_GE(std::fabs(at.x), v.board().StrikerTouchThreshold());
  // The upper bound makes it the nearest free place and not just any free one. Either side of the
  // man will do.
  EXPECT_LT(std::fabs(at.x), v.board().StrikerTouchThreshold() + 0.06f);
  // The slider has to agree with the shifted striker, or the first touch would make it jump. At x
  // = 0.8 the value would be 4 / 6.4 = 0.625.
  EXPECT_NEAR(v.ui().m_BarSliders[1]->value(), (at.x + 3.2f) / 6.4f, 1e-4f);
  EXPECT_FALSE(v.striker().m_InvalidStrikerPosHint->activeSelf());
}

// ---- The computer seat

struct BotTimeline : ::testing::Test {
  CarromView v;
  // Declared after the view, so it is built after it and destroyed before it.
  ShotWatch watch{v};
  void SetUp() override {
    // The delays are set before the match starts, so they already hold for its first turn.
    v.board().m_FakeDelayData = {0.5f, 1, 1, 1};
    v.Start(CarromGameType::PVP);
  }
};

TEST_F(BotTimeline, TheShotFollowsTheWaitsSlidesAndPullBack) {
  auto& s = v.striker();
  const Vector2 target{-1.2f, -3.75f};
  const Vector2 direction = Vector2{0.3f, 1}.normalized();
  // Both seats are people in this match, so this request is the only thing that can move the
  // striker and shoot.
  v.board().MakeStrikeRequest(0, target, direction, 500);
  // -1 marks a stage not seen yet. A stage that never comes keeps it and fails the time checks
  // below.
  float t = 0, slides = -1, pull = -1, shot = -1;
  while (t < 5 && shot < 0) {
    v.h().RunFrames(1);
    t += v.h().frameTime();
    if (slides < 0 && s.shouldCheckPositionValidity) slides = t;
    // The drag area growing from nothing marks the start of the pull back. The shot must not have
    // gone yet, so the aim belongs to this request.
    if (pull < 0 && s.m_StrikerDragArea->transform().localScale().x > 0 && !v.board().HasStriked()) {
      pull = t;
      EXPECT_NEAR(Vector2::Distance(s.LocalPosition(), target), 0, 1e-3f) << "the last slide ends on the place";
    }
    if (watch.shots > 0) shot = t;
  }
  const float frame = v.h().frameTime();
  EXPECT_GE(slides, 0.8f);
  EXPECT_LE(slides, 1 + 2 * frame);
  // The final slide starts 0.575 to 1.15 s after the first and lasts 0.225 to 0.45 s.
  EXPECT_GE(pull - slides, 0.575f + 0.225f - frame);
  // Together that is 0.8 to 1.6 s between the first slide and the pull. The spare frames allow for
  // times being seen only at frame ends.
  EXPECT_LE(pull - slides, 1.15f + 0.45f + 2 * frame);
  EXPECT_NEAR(shot - pull, 1, 2 * frame);
  EXPECT_TRUE(v.board().HasStriked());
  // A few frames let the force act before the speed is read. The requested direction points up the
  // table, so y must be positive.
  v.h().RunFrames(3);
  EXPECT_GT(s.mRigidBody->velocity().y, 0);
}

TEST_F(BotTimeline, ARequestForASeatNotToMoveIsIgnored) {
  v.board().MakeStrikeRequest(1, {0, 3.75f}, {0, -1}, 500);
  // As long as the limit in the test above, so a request that was merely delayed would have shot
  // by now.
  v.h().RunFor(5);
  EXPECT_EQ(watch.shots, 0);
  EXPECT_FALSE(v.striker().shouldCheckPositionValidity);
  EXPECT_EQ(v.StrikerAt(), (Vector2{0, -3.75f}));
}

TEST(CarromComputerSeat, PlaysItsOwnTurnWithTheStrikerLockedAndNoSliderShown) {
  CarromView v;
  ShotWatch watch(v);
  v.Start(CarromGameType::VS_AI);
  // The player's own quiet shot is the first that the watch counts, so the count of 1 below means
  // that nothing has been added to it.
  v.QuietShot();
  ASSERT_TRUE(v.AwaitTurn());
  ASSERT_EQ(v.lastTurnSeat, 1);
  EXPECT_TRUE(BoardManager::currentPlayer->IsAI());
  EXPECT_TRUE(v.striker().IsLocked());
  // Neither slider may show: the computer needs none, and the player must not move the striker
  // during its turn.
  EXPECT_FALSE(v.ui().m_BarSliders[1]->gameObject().activeInHierarchy());
  EXPECT_FALSE(v.ui().m_BarSliders[0]->gameObject().activeInHierarchy());
  // A person's drag during the computer's turn does nothing.
  const Vector2 at = v.ScreenOf(v.striker().LocalPosition());
  v.h().Drag(at, at + Vector2{0, -100}, 0.2f);
  EXPECT_EQ(watch.shots, 1);
  // The computer's own shot is the second and has to come unprompted within 6 s, even after the
  // ignored drag.
  ASSERT_TRUE(v.h().RunUntil([&] { return watch.shots == 2; }, 6, "the computer's shot"));
  v.h().RunFrames(3);
  EXPECT_GT(v.striker().GetVelocityMagnitude(), 1) << "a real shot toward the men";
  // The lock must hold after the shot as well, while the men are still moving.
  EXPECT_TRUE(v.striker().IsLocked());
}

}  // namespace
}  // namespace carrom_test
