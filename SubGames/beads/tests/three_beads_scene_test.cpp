// The three-beads screen in the app on laid-out positions: which taps and swipes move a bead,
// two people playing to the end and again, and a computer left without a move.
#include <gtest/gtest.h>

#include "SubGames/beads/tests/beads_app_fixture.h"
#include "SubGames/beads/three_beads/three_beads_game.h"
#include "hub/game_end/game_end_panel.h"

namespace {

using namespace BeadsAppTest;
using namespace ThreeBeads;
using QuorKit::UI::GameEndPanel;

constexpr const char* kHome = "ThreeBeadsCanvas/Screen/HomeScreen";

engine::Vector2 ScreenOf(Point& p) { return static_cast<engine::RectTransform&>(p.transform()).screenCenter(); }

struct Game {
  BeadsApp app{false};
  TBGameManager* gm = nullptr;
  explicit Game(const char* mode) {
    EXPECT_TRUE(app.Open("three_beads"));
    EXPECT_TRUE(app.h().Tap(std::string(kHome) + "/" + mode));
    gm = TBGameManager::instance;
    app.h().RunFor(0.2f);
  }
  Point& At(int p) { return *gm->AllPoints[p]; }
  void Tap(int p) { app.h().Tap(ScreenOf(At(p))); }

  // Beads 0 to 5 moved onto these points, `turn` to move with input on.
  void LayOut(const std::array<int, 6>& points, TBPlayerType turn) {
    gm->board = Board::WithBeadsOn(points);
    for (auto& p : gm->AllPoints) p->AssignedBead = {};
    auto* bm = TBBoardManager::instance;
    for (const auto* side : {&bm->PlayerSideBeads, &bm->EnemySideBeads})
      for (const auto& bead : *side) {
        Point& p = At(points[bead->id]);
        p.AssignedBead = bead;
        bead->AssignedPoint = &p;
        static_cast<engine::RectTransform&>(bead->transform()).SetAnchoredPosition(p.position());
      }
    gm->m_PlayerTurn = turn;
    bm->CheckBeadsToHighLight();
    TBInputManager::instance->isInteractive = true;
    TBInputManager::instance->SelectedPoint = {};
    app.h().RunFor(0.1f);
  }
};

TEST(ThreeBeadsInput, TapsAndSwipesMoveOnlyTheSideToMoveOneStepOntoAFreePoint) {
  Game g("TwoPlayers");
  ASSERT_FALSE(TBAIManager::instance->isAIactive);
  g.LayOut({6, 7, 8, 1, 2, 5}, TBPlayerType::Player);
  // A tap on the bead, then on a far free point above it: one step that way.
  g.Tap(6);
  g.Tap(0);
  EXPECT_EQ(g.gm->board.PointOf(0), 3);
  g.app.h().RunFor(0.7f);
  ASSERT_EQ(g.gm->m_PlayerTurn, TBPlayerType::Enemy);
  EXPECT_TRUE(TBInputManager::instance->isInteractive) << "the second person's turn";
  g.app.Shot("three_beads_two_players");

  // A bead of the side not to move stays; so does a swipe onto a taken point.
  g.Tap(7);
  g.Tap(4);
  EXPECT_EQ(g.gm->board.PointOf(1), 7);
  g.app.h().Drag(ScreenOf(g.At(1)), ScreenOf(g.At(2)), 0.3f);
  EXPECT_EQ(g.gm->board.PointOf(3), 1);
  EXPECT_EQ(g.gm->board.PointOf(4), 2);
  // A swipe from 5 to the left steps onto the free centre.
  g.app.h().Drag(ScreenOf(g.At(5)), ScreenOf(g.At(4)), 0.3f);
  EXPECT_EQ(g.gm->board.PointOf(5), 4);
}

TEST(ThreeBeadsGame, TwoPeoplePlayToALineAndPlayAgainWithoutTheHomeScreen) {
  Game g("TwoPlayers");
  // The Enemy's 1, 4 and a bead on 8 ready; the Enemy steps 8 -> 7 and makes column 1.
  g.LayOut({6, 3, 5, 1, 4, 8}, TBPlayerType::Enemy);
  g.Tap(8);
  g.Tap(7);
  g.app.h().RunFor(0.7f);
  EXPECT_TRUE(g.gm->GameEnded());
  ASSERT_TRUE(g.app.h().RunUntil([] { return GameEndPanel::Instance->IsShown(); }, 5, "the end panel"));
  g.app.h().RunFor(0.5f);
  g.app.WaitForAdvertToClose();
  g.app.h().RunFor(1);
  ASSERT_TRUE(g.app.h().Tap(std::string(kPanel) + "/Buttons/PlayAgain"));
  ASSERT_TRUE(g.app.h().RunUntil([&] { return g.app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  g.app.h().RunFor(0.5f);
  EXPECT_FALSE(g.app.h().Find(kHome));
  EXPECT_FALSE(TBAIManager::instance->isAIactive) << "the same mode again";
  EXPECT_FALSE(TBUIManager::isGameRestart);
  EXPECT_FALSE(TBGameManager::instance->GameEnded());
}

TEST(ThreeBeadsGame, BackDuringAGameAsksThenReloadsToTheHomeScreenWhoseBackLeaves) {
  Game g("VsComputer");
  auto& app = g.app;
  ASSERT_TRUE(app.h().Tap("ThreeBeadsCanvas/Screen/BoardGameHeader/BackButton"));
  app.h().RunFor(0.5f);
  ASSERT_TRUE(app.h().Tap(kDialogYes));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  app.h().RunFor(0.5f);
  EXPECT_TRUE(app.h().Find(kHome)) << "the reloaded scene waits at its home screen";
  app.Shot("three_beads_home_again");
  ASSERT_TRUE(app.h().Tap("ThreeBeadsCanvas/Screen/BoardGameHeader/BackButton"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::IN_LOBBY); }, 10, "the lobby"));
}

TEST(ThreeBeadsGame, AComputerWithoutAMoveDoesNothing) {
  Game g("VsComputer");
  // The Enemy on 0, 1 and 3 is hemmed in by the Player's 2, 4 and 6.
  g.LayOut({2, 4, 6, 0, 1, 3}, TBPlayerType::Enemy);
  const Board before = g.gm->board;
  TBAIManager::instance->Turn();
  g.app.h().RunFor(1);
  for (int bead = 0; bead < Board::kBeads; ++bead) EXPECT_EQ(g.gm->board.PointOf(bead), before.PointOf(bead));
}

}  // namespace
