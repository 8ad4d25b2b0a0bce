// The table's components in a scene: turns, the striker's place, the settle check, pockets and
// the returns, the end of a match.

#include <cmath>

#include "SubGames/carrom/tests/carrom_view_fixture.h"
#include "engine/core/log.h"
#include "hub/game_end/game_end_panel.h"
#include "ui_kit/board_game/board_game_game_over.h"

namespace carrom_test {
namespace {

constexpr float kBaseline = 3.75f;

TEST(CarromTable, TheFirstTurnIsWhitesWithTheStrikerOnTheBaselineAndItsSliderFollowingIt) {
  CarromView v;
  v.Start(CarromGameType::PVP);
  ASSERT_NE(BoardManager::currentPlayer, nullptr);
  EXPECT_EQ(BoardManager::currentPlayer->GetPlayerId(), 0);
  EXPECT_EQ(BoardManager::currentPlayer->GetPawnType(), PawnType::WHITE);
  EXPECT_EQ(v.StrikerAt(), (Vector2{0, -kBaseline}));
  auto& slider0 = *v.ui().m_BarSliders[0];
  auto& slider1 = *v.ui().m_BarSliders[1];
  EXPECT_FLOAT_EQ(slider0.value(), 0.5f);
  EXPECT_TRUE(slider0.gameObject().activeInHierarchy());
  EXPECT_FALSE(slider1.gameObject().activeInHierarchy());
  EXPECT_FALSE(v.striker().IsLocked());
  ASSERT_EQ(v.board().GetAllPawns().size(), 19u);
  EXPECT_TRUE(v.pawn(16).IsRed());

  // The slider's fraction runs the baseline from its left end to its right end.
  const struct { float fraction, x; } cases[] = {{0, -3.2f}, {0.25f, -1.6f}, {1, 3.2f}};
  for (const auto& c : cases) {
    v.ui().SetStrikeMeter(0, c.fraction);
    EXPECT_NEAR(v.StrikerAt().x, c.x, 1e-4f) << c.fraction;
    EXPECT_FLOAT_EQ(v.StrikerAt().y, -kBaseline);
  }
}

TEST(CarromTable, AShotThatPotsNothingPassesTheTurnToBlackOnTheFarBaseline) {
  CarromView v;
  v.Start(CarromGameType::PVP);
  v.ui().SetStrikeMeter(0, 0.1f);
  v.QuietShot();
  ASSERT_TRUE(v.AwaitTurn());
  EXPECT_EQ(v.lastTurnSeat, 1);
  EXPECT_EQ(v.StrikerAt().y, kBaseline);
  EXPECT_TRUE(v.ui().m_BarSliders[1]->gameObject().activeInHierarchy());
  EXPECT_FALSE(v.ui().m_BarSliders[0]->gameObject().activeInHierarchy());
  EXPECT_EQ(v.ui().m_Scores[0]->text(), "0");
  EXPECT_EQ(v.ui().m_Scores[1]->text(), "0");
}

// The shot resolves on the first frame after it when the table is still and more than a second
// has passed, never before.
TEST(CarromTable, AShotResolvesOnlyOnceTheTableIsStillAndASecondHasPassed) {
  CarromView v;
  v.Start(CarromGameType::PVP);
  v.ui().SetStrikeMeter(0, 0);
  v.striker().StrikeImmediate({1, 0}, 120);
  auto still = [&] {
    float sum = v.striker().GetVelocityMagnitude();
    for (auto& p : v.board().GetAllPawns()) sum += p->mRigidBody->velocity().sqrMagnitude();
    return sum < MIN_HALT_VELOCITY;
  };
  float time = 0;
  const int before = v.turns;
  while (v.turns == before && time < 15) {
    v.h().RunFrames(1);
    time += v.h().frameTime();
    // A frame that leaves the shot open has the table moving, or the second not yet over.
    if (v.board().HasStriked()) {
      ASSERT_FALSE(still() && time > 1 + v.h().frameTime()) << time;
    }
  }
  ASSERT_GT(v.turns, before);
  EXPECT_GT(time, 1.5f) << "a rolling striker keeps the shot open";

  // A shot that stops at once still waits out its second.
  v.striker().StrikeImmediate({0, -1}, 1);
  const int next = v.turns;
  v.h().RunFor(0.9f);
  EXPECT_EQ(v.turns, next);
  ASSERT_TRUE(v.AwaitTurn(0.3f));
}

TEST(CarromTable, APottedStrikerResolvesAsAFoulFourTenthsOfASecondAfterTheTableIsStill) {
  CarromView v;
  v.Start(CarromGameType::PVP);
  engine::LogCapture log;
  v.striker().StrikeImmediate({1, 0}, 40);
  v.board().PotStriker();
  EXPECT_TRUE(v.striker().IsPot());
  EXPECT_EQ(v.striker().gameObject().layer, kPottedPawnLayer);
  // Still within the first second; the potted striker lifts the one-second wait.
  const int before = v.turns;
  float stillAt = -1, time = 0;
  while (v.turns == before && time < 10) {
    v.h().RunFrames(1);
    time += v.h().frameTime();
    if (stillAt < 0 && !v.board().HasStriked()) stillAt = time;
  }
  ASSERT_GT(v.turns, before);
  ASSERT_GE(stillAt, 0);
  EXPECT_NEAR(time - stillAt, 0.4f, 2 * v.h().frameTime());
  EXPECT_LT(stillAt, 3);
  EXPECT_EQ(v.lastTurnSeat, 1) << "a foul passes the turn";
  EXPECT_FALSE(v.striker().IsPot());
  EXPECT_EQ(v.striker().gameObject().layer, kPawnLayer);
  EXPECT_EQ(v.striker().transform().localScale().x, 1);
  EXPECT_EQ(v.StrikerAt().y, kBaseline);
  EXPECT_EQ(v.ui().m_NotifyPanel->m_NotifyTitle->text(), "Foul!");
  EXPECT_EQ(v.ui().m_NotifyPanel->m_SubText->text(), "+1");
}

// A man the pockets took shakes there, then leaves the board hidden; a man put back while it
// still shakes stays in play.
TEST(CarromTable, AManReturnedDuringItsPocketShakeEndsShownAndInPlay) {
  CarromView v;
  v.Start(CarromGameType::PVP);
  auto& sunk = v.pawn(3);
  auto& back = v.pawn(4);
  v.board().Pot(sunk, {0, 0});
  v.board().Pot(back, {0, 0});
  EXPECT_TRUE(back.IsPot());
  EXPECT_EQ(back.gameObject().layer, kPottedPawnLayer);
  v.h().RunFor(0.3f);
  v.board().Ressurect(4);
  v.h().RunFor(1);
  EXPECT_FALSE(sunk.gameObject().activeSelf());
  EXPECT_FALSE(sunk.IsPhysicsEnabled());
  ASSERT_TRUE(back.gameObject().activeInHierarchy());
  EXPECT_TRUE(back.IsPhysicsEnabled());
  EXPECT_FALSE(back.IsPot());
  EXPECT_EQ(back.gameObject().layer, kPawnLayer);
  EXPECT_EQ(back.transform().parent(), &v.board().m_MidPos->transform());
  // The rules count him on the board and in play: the computer can aim at him again.
  const auto& rules = v.board().Rules();
  EXPECT_FALSE(rules.GetAllPawns()[4].mIsPot);
  EXPECT_TRUE(rules.GetAllPawns()[4].physicsEnabled);
  EXPECT_FALSE(rules.GetAllPawns()[3].physicsEnabled);
}

TEST(CarromTable, PottingAnOwnManKeepsTheTurnAndScores) {
  CarromView v;
  v.Start(CarromGameType::PVP);
  // Seat 0 is white: man 0 rolls into the bottom right pocket.
  auto& man = v.pawn(0);
  const Vector2 pocket = v.board().geometry.PocketCentres()[static_cast<int>(PotType::RIGHT_BOT)];
  man.mRigidBody->Teleport(pocket + Vector2{-0.6f, 0.6f});
  man.mRigidBody->SetVelocity(Vector2{1, -1}.normalized() * 3);
  v.QuietShot();
  ASSERT_TRUE(v.AwaitTurn());
  EXPECT_TRUE(man.IsPot());
  EXPECT_FALSE(man.gameObject().activeSelf());
  EXPECT_EQ(v.lastTurnSeat, 0);
  EXPECT_EQ(v.ui().m_Scores[0]->text(), "1");
  EXPECT_EQ(v.ui().m_Scores[1]->text(), "0");
}

TEST(CarromTable, TheRedAndItsCoverShowTheirBannersAndTheCoverIcons) {
  CarromView v;
  v.Start(CarromGameType::PVP);
  v.ShotPotting({16});
  ASSERT_TRUE(v.AwaitTurn());
  EXPECT_EQ(v.board().RedStatus(), RedCoverType::PENDING);
  EXPECT_EQ(v.lastTurnSeat, 0);
  EXPECT_EQ(v.ui().m_NotifyPanel->m_NotifyTitle->text(), "Cover Now!");
  EXPECT_FALSE(v.ui().m_RedPucks[0]->activeSelf());
  v.ShotPotting({0});
  ASSERT_TRUE(v.AwaitTurn());
  EXPECT_EQ(v.board().RedStatus(), RedCoverType::COVERED);
  EXPECT_EQ(v.ui().m_NotifyPanel->m_NotifyTitle->text(), "Nice!");
  EXPECT_EQ(v.ui().m_NotifyPanel->m_SubText->text(), "Red Cover Successfully!");
  EXPECT_TRUE(v.ui().m_RedPucks[0]->activeSelf());
  EXPECT_TRUE(v.ui().m_SidePucks[0]->activeSelf());
  EXPECT_FALSE(v.ui().m_MiddlePucks[0]->activeSelf());
  EXPECT_FALSE(v.ui().m_RedPucks[1]->activeSelf());
  EXPECT_EQ(v.ui().m_Scores[0]->text(), "2");
}

TEST(CarromTable, AFailedCoverPutsTheRedBackOnItsSpot) {
  CarromView v;
  v.Start(CarromGameType::PVP);
  v.ShotPotting({16});
  ASSERT_TRUE(v.AwaitTurn());
  v.QuietShot();
  ASSERT_TRUE(v.AwaitTurn());
  EXPECT_EQ(v.board().RedStatus(), RedCoverType::NOT_COVERED);
  EXPECT_EQ(v.ui().m_NotifyPanel->m_NotifyTitle->text(), "Red Cover Failed!");
  auto& red = v.pawn(16);
  EXPECT_TRUE(red.gameObject().activeInHierarchy());
  EXPECT_TRUE(red.IsPhysicsEnabled());
  EXPECT_LT(Vector2::Distance(red.LocalPosition(), {0, 0}), 0.05f);
  EXPECT_EQ(v.lastTurnSeat, 1);
}

// Seat 0, against the computer: red and cover, then every white down in one shot.
TEST(CarromTable, ClearingTheOwnColourAfterTheCoverWinsOncePaysOnceAndShowsTheEndPanel) {
  CarromView v(true);
  CoinSystemHandler::SetCurrentCoin(1000);
  CoinSystemHandler::CurrrentBet = std::make_shared<GameMode>(GameMode{50, 100});
  int overs = 0, winner = -1;
  BoardManager::OnGameOver.Subscribe([&](CarromGameType, int w) {
    ++overs;
    winner = w;
  });
  v.Start(CarromGameType::VS_AI);
  v.ShotPotting({16, 0});
  ASSERT_TRUE(v.AwaitTurn());
  v.ShotPotting({1});
  ASSERT_TRUE(v.AwaitTurn());
  ASSERT_EQ(v.board().RedStatus(), RedCoverType::COVERED);
  ASSERT_EQ(v.lastTurnSeat, 0);
  std::vector<int> whites;
  for (auto& p : v.board().GetAllPawns())
    if (p->GetPawnType() == PawnType::WHITE && !p->IsPot()) whites.push_back(p->GetId());
  ASSERT_EQ(whites.size(), 7u);
  v.QuietShot();
  for (int id : whites) v.board().Pot(v.pawn(id), {0, 0});
  v.h().RunUntil([&] { return overs > 0; }, 10, "the match to end");
  v.h().RunFor(3);
  EXPECT_EQ(overs, 1);
  EXPECT_EQ(winner, 0);
  EXPECT_TRUE(v.board().IsGameOver());
  EXPECT_EQ(CoinSystemHandler::CurrentCoin(), 1100);
  EXPECT_EQ(v.ui().m_Scores[0]->text(), "10");
  auto* panel = QuorKit::UI::GameEndPanel::Instance;
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsShown());
  auto* over = QuorUI::BoardGameGameOver::Instance;
  ASSERT_NE(over, nullptr);
  EXPECT_TRUE(over->m_WinMenu->activeInHierarchy());
  EXPECT_FALSE(over->m_LoseMenu->activeInHierarchy());
  // A finished match starts no more turns.
  const int turns = v.turns;
  v.board().TakeTurn();
  EXPECT_EQ(v.turns, turns);
}

}  // namespace
}  // namespace carrom_test

namespace carrom_test {
namespace {

// A watched match runs a hundred times faster than play: each frame is more than a second of
// game time, while the physics keeps its own steps.
TEST(CarromWatchedMatch, TwoComputerSeatsPlayToTheEndAtAHundredTimesTheSpeed) {
  engine::Random::Seed(3);
  engine::Log::SetQuiet(true);
  CarromView v;
  int shots = 0, overs = 0;
  const auto shotId = Striker::OnStrike.Subscribe([&] { ++shots; });
  BoardManager::OnGameOver.Subscribe([&](CarromGameType, int) { ++overs; });
  v.Start(CarromGameType::AI_VS_AI);
  engine::Time::timeScale = 100;
  int moved = 0;
  const auto& spots = v.board().Rules().StartSpots();
  v.h().RunUntil([&] { return v.board().IsGameOver() || shots >= 400; }, 600, "the watched match to end");
  engine::Time::timeScale = 1;
  engine::Log::SetQuiet(false);
  Striker::OnStrike.Unsubscribe(shotId);
  for (auto& p : v.board().GetAllPawns())
    moved += p->IsPot() || Vector2::Distance(p->LocalPosition(), spots[p->GetId()].position) > 0.1f;
  EXPECT_TRUE(v.board().IsGameOver()) << shots << " shots";
  EXPECT_EQ(overs, 1);
  EXPECT_GT(moved, 10) << "the shots moved the men";
}

}  // namespace
}  // namespace carrom_test

namespace carrom_test {
namespace {

// A restart reloads the scene: the new table, seats, striker and screen hear each event once,
// and nothing of the old match is left listening.
TEST(CarromReload, ANewMatchAfterAReloadHearsEveryEventOnce) {
  CarromView v;
  v.Start(CarromGameType::VS_AI);
  v.QuietShot();
  ASSERT_TRUE(v.AwaitTurn());
  engine::SceneManager::UnloadSceneAsync(kScene);
  v.h().RunFrames(2);
  EXPECT_EQ(BoardManager::currentPlayer, nullptr);
  EXPECT_EQ(BoardManager::instance, nullptr);
  EXPECT_TRUE(BoardManager::OnTurnChange.empty());
  engine::SceneManager::LoadSceneAsync(kScene);
  v.h().RunFrames(3);
  v.board().InitializeBoard(CarromGameType::PVP);
  v.h().RunFrames(2);
  // The striker and the two seats hear the turns, the screen too; the slider moves the striker
  // and tells the table.
  EXPECT_EQ(BoardManager::OnTurnChange.size(), 4u);
  EXPECT_EQ(UIManager::OnSliderMove.size(), 2u);
  EXPECT_EQ(Striker::OnStrike.size(), 2u);
  EXPECT_EQ(CarromPlayer::OnScoreUpdate.size(), 1u);
  EXPECT_EQ(BoardManager::OnGameOver.size(), 1u);
  int turns = 0;
  BoardManager::OnTurnChange.Subscribe([&](CarromPlayer&) { ++turns; });
  v.QuietShot();
  ASSERT_TRUE(v.h().RunUntil([&] { return turns > 0; }, 15, "the next turn"));
  v.h().RunFor(1);
  EXPECT_EQ(turns, 1);
  EXPECT_EQ(BoardManager::currentPlayer->GetPlayerId(), 1);
  EXPECT_FALSE(BoardManager::currentPlayer->IsAI());
}

}  // namespace
}  // namespace carrom_test

namespace carrom_test {
namespace {

TEST(CarromFoul, TheRedPottedWithTheStrikerComesBackWithTheLowestPottedWhiteAndTheTurnPasses) {
  CarromView v;
  v.Start(CarromGameType::PVP);
  v.ShotPotting({16, 5, 0});
  v.board().PotStriker();
  ASSERT_TRUE(v.AwaitTurn());
  EXPECT_EQ(v.lastTurnSeat, 1);
  EXPECT_EQ(v.board().RedStatus(), RedCoverType::NOT_COVERED);
  EXPECT_EQ(v.ui().m_NotifyPanel->m_NotifyTitle->text(), "Foul!");
  auto& red = v.pawn(16);
  auto& back = v.pawn(0);
  auto& gone = v.pawn(5);
  EXPECT_TRUE(red.gameObject().activeInHierarchy());
  EXPECT_LT(Vector2::Distance(red.LocalPosition(), {0, 0}), 0.05f) << "the red on its own spot";
  EXPECT_TRUE(back.gameObject().activeInHierarchy());
  EXPECT_TRUE(back.IsPhysicsEnabled());
  // The first free start spot from the red's down is that of man 5, still in the pocket.
  EXPECT_LT(Vector2::Distance(back.LocalPosition(), v.board().Rules().StartSpots()[5].position), 0.05f);
  EXPECT_TRUE(gone.IsPot());
  EXPECT_FALSE(gone.gameObject().activeSelf());
  EXPECT_EQ(v.ui().m_Scores[0]->text(), "1");
}

}  // namespace
}  // namespace carrom_test
