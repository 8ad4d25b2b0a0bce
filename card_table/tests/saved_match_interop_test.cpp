// The saved match against the standard .NET formatter (run under mono): the same bytes, and each
// side reading the other's files.
#include <gtest/gtest.h>

#include "card_table/saved_match.h"
#include "card_table/tests/trick_fixtures.h"
#include "engine/platform/tests/interop_tools.h"

namespace TrickTest {
namespace {

using namespace engine::interop;

struct SavedMatchProgram {
  static constexpr const char* kPath = QUOR_SAVED_MATCH_INTEROP_SOURCE;
};
class CardTableSavedMatchInterop : public engine::interop::MonoProgramSuite<SavedMatchProgram> {};

TEST_F(CardTableSavedMatchInterop, WriterProducesTheStandardFormattersBytes) {
  for (auto& [name, record] : Fixtures()) {
    std::string error;
    auto ours = WriteSavedMatch(*record, &error);
    ASSERT_TRUE(ours) << name << ": " << error;
    EXPECT_EQ(*ours, ReadFile(dir_ / "mono" / (name + ".sav"))) << name;
  }
}

TEST_F(CardTableSavedMatchInterop, ReaderReadsTheStandardFormattersFilesWithTheirSharedCards) {
  for (auto& [name, record] : Fixtures()) {
    TrickGameData read;
    std::string error;
    ASSERT_TRUE(ReadSavedMatch(ReadFile(dir_ / "mono" / (name + ".sav")), read, &error)) << name << ": " << error;
    EXPECT_EQ(Describe(read), Describe(*record)) << name;
  }
  TrickGameData read;
  ASSERT_TRUE(ReadSavedMatch(ReadFile(dir_ / "mono" / "mid_deal.sav"), read));
  // The played cards of the trick in progress are the hands' own card objects.
  EXPECT_EQ(read.currentRoundData->playedCards.Find(0)->get()->front(), read.nonPlayedCards.Find(0)->get()->front());
  EXPECT_EQ(read.currentRoundData->playedCards.Find(1)->get()->front(), read.nonPlayedCards.Find(1)->get()->front());
}

TEST_F(CardTableSavedMatchInterop, StandardFormatterReadsOurFiles) {
  for (auto& [name, record] : Fixtures()) {
    auto ours = WriteSavedMatch(*record);
    ASSERT_TRUE(ours) << name;
    WriteFile(dir_ / "ours" / (name + ".sav"), *ours);
  }
  EXPECT_EQ(ReadOurs(), 0);
}

}  // namespace
}  // namespace TrickTest
