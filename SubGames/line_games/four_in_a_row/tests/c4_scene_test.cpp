// The four-in-a-row scene on its own, without the hub: the menu, drops by taps and slides over
// the column strips, a full column, a win with its marks and result screen, and a game replayed
// from the restart record.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SubGames/line_games/four_in_a_row/c4_game_manager.h"
#include "SubGames/line_games/four_in_a_row/c4_scene.h"
#include "SubGames/line_games/four_in_a_row/core/c4_command_executer.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"
#include "hub/matchmaking/match_making_system.h"
#include "engine/ui/ui_node.h"
#include "ui_kit/board_game/board_game_game_over.h"

namespace {

using namespace Connect4;

constexpr const char* kScreen = "FourInARowCanvas/Screen";

engine::testing::Harness::Options SceneOnly(std::function<void()> before = nullptr) {
  engine::testing::Harness::Options o;
  o.boot = [before] {
    if (before) before();
    engine::SceneManager::Register(kFourInARowScenePath, BuildFourInARowScene);
    engine::SceneManager::LoadSceneAsync(kFourInARowScenePath);
  };
  return o;
}

C4GameManager& Gm() { return *C4GameManager::instance; }
C4Game& Game() { return *Gm().game; }
std::string Strip(int c) { return std::string(kScreen) + "/Strips/Column" + std::to_string(c); }

// Taps a column once the seat to move accepts a drop, and waits for the drop to land.
void Drop(engine::testing::Harness& h, int column) {
  h.RunFor(0.1f);
  ASSERT_TRUE(h.Tap(Strip(column)));
  h.RunFor(0.6f);
}

void StartTwoPlayers(engine::testing::Harness& h, const char* piece) {
  h.RunFrames(5);
  ASSERT_TRUE(h.Tap(std::string(kScreen) + "/Menu/TwoPlayers"));
  ASSERT_TRUE(h.Find(std::string(kScreen) + "/Menu/ChoosePanel")) << "the piece choice";
  ASSERT_TRUE(h.Tap(std::string(kScreen) + "/Menu/ChoosePanel/" + piece));
  ASSERT_TRUE(Gm().gameInitialize);
}

TEST(FourInARowScene, TwoPeopleDropInTurnAFullColumnKeepsTheSeatAndFourDownWins) {
  engine::testing::Harness h(SceneOnly());
  StartTwoPlayers(h, "Yellow");
  EXPECT_FALSE(Gm().pvcom);
  EXPECT_EQ(Game().round, 0) << "seat 0 opens";
  EXPECT_EQ(Game().players[1]->type, PlayerType::CLIENT);
  EXPECT_EQ(Gm().playerSymSprt, Gm().menu->playerSymSprt) << "yellow keeps the scene's player design";
  // Fill column 0 (seats alternate), then drop into it again: refused, the same seat stays.
  for (int i = 0; i < 6; ++i) Drop(h, 0);
  EXPECT_EQ(Game().round, 0);
  Drop(h, 0);
  EXPECT_EQ(Game().round, 0) << "a full column leaves the turn with the same seat";
  EXPECT_FALSE(C4InputManager::instance->lockInput);
  // Seat 0 in column 1 and seat 1 in column 2, in turn: seat 0 makes four down first.
  for (int i = 0; i < 3; ++i) {
    Drop(h, 1);
    Drop(h, 2);
  }
  Drop(h, 1);
  EXPECT_EQ(Game().status, 1);
  EXPECT_TRUE(Game().gameFinish);
  EXPECT_EQ(Gm().boardVisual->winMarks.size(), 4u);
  const std::vector<C4Cell> expected = {{2, 1}, {3, 1}, {4, 1}, {5, 1}};
  EXPECT_EQ(Game().winning_array, expected);
  std::filesystem::create_directories(QUOR_SCREENS_DIR);
  EXPECT_TRUE(h.Screenshot(std::filesystem::path(QUOR_SCREENS_DIR) / "four_in_a_row_win_marks.png"));
  h.RunFor(0.6f);
  EXPECT_TRUE(h.Find(std::string(kScreen) + "/BoardGameGameOver/WinMenu")) << "the win menu after 1 s";
  // Nothing drops after the end.
  const auto field = Game().board.field;
  Drop(h, 3);
  EXPECT_EQ(Game().board.field, field);
}

TEST(FourInARowScene, TheRedPieceGivesSeatZeroTheOtherDesignAndASlideDropsIntoTheLastColumnEntered) {
  engine::testing::Harness h(SceneOnly());
  StartTwoPlayers(h, "Red");
  EXPECT_EQ(Gm().playerSymSprt, Gm().menu->opponentSymSprt);
  EXPECT_EQ(Gm().opponentSymSprt, Gm().menu->playerSymSprt);
  EXPECT_EQ(Gm().playerColor, "#B1002D");
  h.RunFor(0.2f);
  auto centre = [&](int c) { return engine::AsRect(&h.Find(Strip(c))->transform())->screenCenter(); };
  // Press on column 2, slide to column 5, release inside the strips.
  h.Drag(centre(2), centre(5), 0.3f);
  h.RunFor(0.6f);
  EXPECT_EQ(Game().board.at(5, 5), 0);
  EXPECT_EQ(Game().board.at(5, 2), C4Board::kEmpty);
  // The same slide released below the board drops nothing.
  const auto field = Game().board.field;
  engine::Vector2 below = centre(5);
  below.y += 500;
  h.Drag(centre(2), below, 0.3f);
  h.RunFor(0.6f);
  EXPECT_EQ(Game().board.field, field);
  EXPECT_EQ(Game().round, 1);
}

TEST(FourInARowScene, ARestartRecordReplaysTheLastGameAtOnce) {
  engine::testing::Harness h(SceneOnly([] { C4CommandExecuter::InjectCommand({true, false, false}); }));
  h.RunFrames(5);
  EXPECT_TRUE(Gm().gameInitialize) << "no menu";
  EXPECT_FALSE(Gm().pvcom);
  EXPECT_FALSE(Gm().menu->yellowChoosed);
  EXPECT_EQ(Gm().playerSymSprt, Gm().menu->opponentSymSprt) << "the red piece again";
  EXPECT_FALSE(h.Find(std::string(kScreen) + "/Menu/Art"));
  COMMAND left;
  EXPECT_FALSE(C4CommandExecuter::IsCommandExist(left));
}

TEST(FourInARowScene, ALoggedInComputerGameWithoutAStakePickerStartsNothing) {
  // The hub's matchmaking is there, the stake carousel is not; a fresh run is logged in.
  engine::testing::Harness h(SceneOnly([] {
    engine::SceneManager::Register("Tests/Matchmaking", [](engine::Scene&) {
      engine::GameObject::Create("Matchmaking").AddComponent<QuorKit::UI::MatchMakingSystem>();
    });
    engine::SceneManager::LoadSceneAsync("Tests/Matchmaking");
  }));
  h.RunFrames(5);
  ASSERT_NE(QuorKit::UI::MatchMakingSystem::Instance, nullptr);
  ASSERT_TRUE(h.Tap(std::string(kScreen) + "/Menu/VsComputer"));
  for (const char* piece : {"Red", "Yellow"}) {
    ASSERT_TRUE(h.Find(std::string(kScreen) + "/Menu/ChoosePanel/" + piece));
    ASSERT_TRUE(h.Tap(std::string(kScreen) + "/Menu/ChoosePanel/" + piece));
    h.RunFor(0.5f);
    EXPECT_FALSE(Gm().gameInitialize) << piece;
    EXPECT_TRUE(h.Find(std::string(kScreen) + "/Menu/VsComputer")) << "the menu is back";
    ASSERT_TRUE(h.Tap(std::string(kScreen) + "/Menu/VsComputer"));
  }
}

}  // namespace
