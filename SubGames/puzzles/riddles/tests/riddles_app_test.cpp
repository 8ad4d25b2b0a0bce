// The riddles through the whole app, as a player: the lobby tile, a wrong and a right answer on
// the keypad, the next riddle after the reload, and back to the lobby.

#include <gtest/gtest.h>

#include "SubGames/puzzles/riddles/puzzle_game_manager.h"
#include "app/tests/game_app_fixture.h"
#include "engine/platform/preferences.h"
#include "engine/testing/damaged_asset.h"

namespace {

using game_app_test::GameApp;
using game_app_test::StateChangeCommand;
using TrickyPuzzle::PuzzleGameManager;

// Ends with a slash, as the name of a key is appended to it.
constexpr const char* kPad = "RiddlesCanvas/Screen/Keypad/";

// Looks the manager up anew at each call, because the reload after a solved riddle brings a new
// one.
PuzzleGameManager* Game() { return engine::SceneManager::FindObjectOfType<PuzzleGameManager>(); }

// For digits only: the minus and clear keys are named by words, not by their character.
void Type(GameApp& app, const std::string& digits) {
  for (char c : digits) app.h().Tap(std::string(kPad) + "Key" + c);
}

TEST(RiddlesApp, SolvedFromTheLobbyTileOnToTheNextRiddleAndBack) {
  GameApp app;
  ASSERT_TRUE(app.OpenFromLobby("riddles"));
  ASSERT_NE(Game(), nullptr);
  EXPECT_EQ(Game()->LevelText->text(), "Level 1");
  app.Shot("riddles_level_1");

  Type(app, "15");
  app.h().Tap(std::string(kPad) + "Submit");
  app.Shot("riddles_wrong");
  // Waits out the pause after a wrong answer, when the field is emptied; typing sooner would mix
  // 16 with the old 15.
  app.h().RunFor(1.2f);
  Type(app, "16");
  app.h().Tap(std::string(kPad) + "Submit");
  app.h().RunFor(0.7f);
  ASSERT_TRUE(app.h().Find("RiddlesCanvas/Screen/WinEffect"));
  app.Shot("riddles_solved");
  // The stored level counts from 0, so 1 means the second riddle, labelled "Level 2" below. It is
  // saved before Next is tapped.
  EXPECT_EQ(engine::Preferences::GetInt(PuzzleGameManager::kLevelKey), 1);

  ASSERT_TRUE(app.h().Tap("RiddlesCanvas/Screen/WinEffect/Window/Next"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  app.h().RunFor(1);
  ASSERT_NE(Game(), nullptr);
  EXPECT_EQ(Game()->LevelText->text(), "Level 2");
  EXPECT_EQ(Game()->CurrentPuzzle.get(), Game()->Puzzles[1].get());
  app.Shot("riddles_level_2");

  ASSERT_TRUE(app.h().Tap("RiddlesCanvas/Screen/Header/Back"));
  app.h().RunFor(0.6f);
  // Back only opens a confirmation, so the lobby is reached after Yes.
  ASSERT_TRUE(app.h().Tap("DialogCanvas/ConfirmationPanel/Content/Window/Yes"));
  EXPECT_TRUE(app.h().RunUntil([&] { return app.InLobby(); }, 10, "the lobby"));
}

TEST(RiddlesApp, ARefusedRiddleBookIsSaidAndTheTileLeadsBackToTheLobby) {
  // Both texts are valid JSON: one holds no riddles, the other a riddle with empty lines and no
  // answer.
  const std::optional<std::string> books[] = {std::nullopt, std::string(R"({"pictures": [], "riddles": []})"),
                                              std::string(R"({"pictures": [], "riddles": [{"lines": []}]})")};
  for (const auto& book : books) {
    // Declared before the app, so the damaged file is in place when the app starts and outlasts
    // it.
    engine::testing::DamagedAsset file("Puzzles/Riddles/riddles.json", book);
    GameApp app;
    app.ExpectRefusedFromLobby("riddles", "Picture Riddles");
    if (!book) app.Shot("riddles_refused");
  }
}

}  // namespace
