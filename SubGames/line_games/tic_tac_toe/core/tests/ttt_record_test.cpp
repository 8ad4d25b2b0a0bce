// The restart record in the settings store: used once, cleared on every read.
#include <gtest/gtest.h>

#include "SubGames/line_games/tic_tac_toe/core/preload_config_utility.h"
#include "engine/platform/data_folder.h"
#include "engine/testing/harness.h"
#include "hub/persistence/player_settings.h"

namespace {

using namespace TicTacToe;

// The store's file for ticTacToeKey; the tests read and write it directly, so it has to change
// together with that key.
constexpr const char* kFile = "TICTACTOE.settings";

TEST(TicTacToeRecord, AValidRecordIsUsedOnceAndTheStoreHoldsTheClearedRecord) {
  engine::testing::Harness h;
  const GameConfig written{true, GAMEPLAY_MODE::PVCOM_MODE, BOARD_MODE::BOARD_3X3, SYMBOLS::CROSS};
  ASSERT_TRUE(PreloadConfigUtility::InjectPreloadConfig(written));
  // The choices are stored as the integers of their enums, so renumbering an enum changes what an
  // existing file means.
  EXPECT_EQ(*engine::DataFolder::ReadText(kFile),
            R"({"isValid":true,"gameplayMode":1,"boardMode":0,"player1Symble":1})");
  GameConfig read;
  ASSERT_TRUE(PreloadConfigUtility::IsPreloadConfigExist(read));
  EXPECT_TRUE(read.isValid);
  EXPECT_EQ(read.gameplayMode, GAMEPLAY_MODE::PVCOM_MODE);
  EXPECT_EQ(read.player1Symble, SYMBOLS::CROSS);
  // The cleared record is a default GameConfig: not valid, with each choice at its unset value 2,
  // 1 and 2.
  EXPECT_EQ(*engine::DataFolder::ReadText(kFile),
            R"({"isValid":false,"gameplayMode":2,"boardMode":1,"player1Symble":2})");
  // The file still exists at this point, so the second read is refused because of its content, not
  // for want of a key.
  GameConfig again;
  EXPECT_FALSE(PreloadConfigUtility::IsPreloadConfigExist(again));
  EXPECT_FALSE(again.isValid);
}

TEST(TicTacToeRecord, RecordsWithUnsetOrOutOfRangeChoicesAreNoRecordAndAreCleared) {
  engine::testing::Harness h;
  // The first text fails on isValid alone, the next three each hold one unset choice, and four
  // more hold integers outside the enums. The last two lack the choices or cannot be parsed.
  const char* texts[] = {
      R"({"isValid":false,"gameplayMode":1,"boardMode":0,"player1Symble":1})",
      R"({"isValid":true,"gameplayMode":2,"boardMode":0,"player1Symble":1})",
      R"({"isValid":true,"gameplayMode":1,"boardMode":1,"player1Symble":1})",
      R"({"isValid":true,"gameplayMode":1,"boardMode":0,"player1Symble":2})",
      R"({"isValid":true,"gameplayMode":7,"boardMode":0,"player1Symble":1})",
      R"({"isValid":true,"gameplayMode":-1,"boardMode":0,"player1Symble":1})",
      R"({"isValid":true,"gameplayMode":0,"boardMode":5,"player1Symble":0})",
      R"({"isValid":true,"gameplayMode":0,"boardMode":0,"player1Symble":99})",
      R"({"isValid":true})",
      "not json",
  };
  for (const char* text : texts) {
    ASSERT_TRUE(engine::DataFolder::WriteText(kFile, text));
    GameConfig read;
    EXPECT_FALSE(PreloadConfigUtility::IsPreloadConfigExist(read)) << text;
    EXPECT_FALSE(read.isValid) << "the caller's record is untouched: " << text;
    // Loading again shows that the refused text was replaced by a record that parses.
    EXPECT_FALSE(MORVIK_KIT::PlayerSettings::Load<GameConfig>(PreloadConfigUtility::ticTacToeKey)->isValid);
  }
  // No file at all: no record, and the cleared record is written.
  engine::DataFolder::Delete(kFile);
  // With no key the load is skipped, but the reset still runs and creates the file.
  GameConfig read;
  EXPECT_FALSE(PreloadConfigUtility::IsPreloadConfigExist(read));
  EXPECT_TRUE(engine::DataFolder::Exists(kFile));
}

}  // namespace
