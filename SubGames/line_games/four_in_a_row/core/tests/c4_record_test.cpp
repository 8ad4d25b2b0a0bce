// The restart record in the settings store: live once, reset on every read.
#include <gtest/gtest.h>

#include "SubGames/line_games/four_in_a_row/core/c4_command_executer.h"
#include "engine/platform/data_folder.h"
#include "engine/testing/harness.h"

namespace {

using namespace Connect4;

// The settings file behind connect4Key; the tests read and write it directly to see what is really
// stored.
constexpr const char* kFile = "CONNECT4.settings";

TEST(FourInARowRecord, ALiveRecordIsReadOnceAndReset) {
  engine::testing::Harness h;
  ASSERT_TRUE(C4CommandExecuter::InjectCommand({true, true, false}));
  EXPECT_EQ(*engine::DataFolder::ReadText(kFile), R"({"isvalid":true,"pvcom":true,"isyellow":false})");
  COMMAND cmd;
  ASSERT_TRUE(C4CommandExecuter::IsCommandExist(cmd));
  EXPECT_TRUE(cmd.pvcom);
  EXPECT_FALSE(cmd.isyellow);
  // Checked before the second read, because that read resets the record as well and would hide a
  // first one that did not.
  EXPECT_EQ(*engine::DataFolder::ReadText(kFile), R"({"isvalid":false,"pvcom":false,"isyellow":false})");
  COMMAND again;
  EXPECT_FALSE(C4CommandExecuter::IsCommandExist(again));
}

TEST(FourInARowRecord, RecordsThatAreNotLiveFlagsAreNoRecord) {
  engine::testing::Harness h;
  // In order: a record that is not live, a number as pvcom, a number as isvalid, a missing
  // isyellow, an array instead of an object, and text that is not JSON.
  const char* texts[] = {
      R"({"isvalid":false,"pvcom":true,"isyellow":true})",
      R"({"isvalid":true,"pvcom":2,"isyellow":false})",
      R"({"isvalid":1,"pvcom":true,"isyellow":false})",
      R"({"isvalid":true,"pvcom":true})",
      R"([true,true,true])",
      "garbage",
  };
  for (const char* text : texts) {
    ASSERT_TRUE(engine::DataFolder::WriteText(kFile, text));
    COMMAND cmd;
    EXPECT_FALSE(C4CommandExecuter::IsCommandExist(cmd)) << text;
    // A refused record must leave the caller's cmd at its defaults, even when some stored flags
    // were true.
    EXPECT_FALSE(cmd.isvalid || cmd.pvcom || cmd.isyellow) << text;
    EXPECT_EQ(*engine::DataFolder::ReadText(kFile), R"({"isvalid":false,"pvcom":false,"isyellow":false})") << text;
  }
}

}  // namespace
