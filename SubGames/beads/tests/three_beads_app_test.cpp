// Three beads through the whole app: a guest's game against the computer from the lobby tile,
// moved by a swipe and by taps, to the end panel and back to the lobby.
#include <gtest/gtest.h>

#include <random>

#include "SubGames/beads/tests/beads_app_fixture.h"
#include "SubGames/beads/three_beads/three_beads_game.h"
#include "hub/game_end/game_end_panel.h"
#include "identity/authentication_manager.h"

namespace {

using namespace BeadsAppTest;
using namespace ThreeBeads;
using QuorKit::UI::GameEndPanel;

constexpr const char* kHome = "ThreeBeadsCanvas/Screen/HomeScreen";

engine::Vector2 ScreenOf(engine::Component& c) { return static_cast<engine::RectTransform&>(c.transform()).screenCenter(); }

bool PersonToMove() {
  auto* gm = TBGameManager::instance;
  auto* input = TBInputManager::instance;
  return gm && input && !gm->GameEnded() && gm->m_PlayerTurn == TBPlayerType::Player && input->isInteractive;
}

// A step of the person's beads: one that makes a line when there is one, else any.
std::pair<int, int> ChooseStep(const Board& b, std::mt19937& rng) {
  std::vector<std::pair<int, int>> steps;
  for (int bead : b.BeadsOf(TBPlayerType::Player))
    for (SwipeDirection d : b.FindNearbyEmptyPoints(b.PointOf(bead))) {
      const int from = b.PointOf(bead), to = Board::GetPointOnDir(from, d);
      Board after = b;
      after.MoveBead(from, d, TBPlayerType::Player);
      if (after.CheckForGameOver(TBPlayerType::Player)) return {from, to};
      steps.push_back({from, to});
    }
  return steps[std::uniform_int_distribution<size_t>(0, steps.size() - 1)(rng)];
}

TEST(ThreeBeadsApp, AGuestPlaysTheComputerFromTheLobbyToTheEndPanelAndBack) {
  BeadsApp app(false);
  ASSERT_FALSE(IdentityAndSocial::AuthenticationManager::IsLoggedIn());
  ASSERT_TRUE(app.OpenFromLobby("three_beads", "three_beads_lobby"));
  ASSERT_TRUE(app.h().Find(kHome));
  app.Shot("three_beads_home");

  ASSERT_TRUE(app.h().Tap(std::string(kHome) + "/VsComputer"));
  EXPECT_FALSE(app.h().Find(kHome)) << "a guest plays at once, without a stake";
  auto& gm = *TBGameManager::instance;
  EXPECT_TRUE(TBAIManager::instance->isAIactive);
  // Whoever starts, the person's turn comes.
  ASSERT_TRUE(app.h().RunUntil([] { return PersonToMove(); }, 5, "the person's turn"));
  app.Shot("three_beads_board");

  // The first move by a swipe from a bead towards an empty neighbour.
  const auto [from, to] = ChooseStep(gm.board, *std::make_unique<std::mt19937>(1));
  const int bead = gm.board.BeadAt(from);
  app.h().Drag(ScreenOf(*gm.AllPoints[from]), ScreenOf(*gm.AllPoints[to]), 0.3f);
  app.h().RunFor(0.1f);
  EXPECT_EQ(gm.board.PointOf(bead), to) << "the swipe moved the bead one step";
  EXPECT_FALSE(TBInputManager::instance->isInteractive) << "input waits while the bead moves";

  // The rest by taps: the bead, then the empty point it steps to.
  std::mt19937 rng(3);
  engine::Time::timeScale = 10;
  for (float t = 0; t < 600 && !gm.GameEnded(); t += 0.1f) {
    if (PersonToMove()) {
      const auto [f, s] = ChooseStep(gm.board, rng);
      app.h().Tap(ScreenOf(*gm.AllPoints[f]));
      app.h().Tap(ScreenOf(*gm.AllPoints[s]));
    }
    app.h().RunFor(0.1f);
  }
  engine::Time::timeScale = 1;
  ASSERT_TRUE(gm.GameEnded()) << "the game ends";
  auto& panel = *GameEndPanel::Instance;
  ASSERT_TRUE(app.h().RunUntil([&] { return panel.IsShown(); }, 5, "the end panel"));
  app.h().RunFor(0.5f);
  app.WaitForAdvertToClose();
  app.h().RunFor(2);
  app.Shot("three_beads_end_panel");

  ASSERT_TRUE(app.h().Tap(std::string(kPanel) + "/Buttons/MainMenu"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::IN_LOBBY); }, 10, "the lobby"));
  EXPECT_FALSE(TBUIManager::isGameRestart);
}

}  // namespace
