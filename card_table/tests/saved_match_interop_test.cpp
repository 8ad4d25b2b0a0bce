// The saved match against the standard .NET formatter (run under mono): the same bytes, and each
// side reading the other's files.
#include <gtest/gtest.h>

#include "card_table/saved_match.h"
#include "card_table/tests/trick_fixtures.h"
#include "engine/platform/tests/interop_tools.h"

namespace TrickTest {
namespace {

namespace fs = std::filesystem;
using namespace engine::interop;

class CardTableSavedMatchInterop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    mono_ = FindTool("mono");
    std::string mcs = FindTool("mcs");
    if (mono_.empty() || mcs.empty()) return;
    char pattern[] = "/tmp/quor-cards-XXXXXX";
    if (!mkdtemp(pattern)) return;
    dir_ = pattern;
    fs::create_directories(dir_ / "mono");
    fs::create_directories(dir_ / "ours");
    program_ = dir_ / "Assembly-CSharp.exe";
    compiled_ = Spawn({mcs, "-nologo", "-out:" + program_.string(), QUOR_SAVED_MATCH_INTEROP_SOURCE}) == 0;
    if (compiled_) wrote_ = Spawn({mono_, program_.string(), "write", (dir_ / "mono").string()}) == 0;
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  void SetUp() override {
    if (mono_.empty()) GTEST_SKIP() << "mono or mcs is not installed";
    ASSERT_TRUE(compiled_) << "the interop program did not compile";
    ASSERT_TRUE(wrote_) << "the interop program could not write its records";
  }

  static inline std::string mono_;
  static inline fs::path dir_, program_;
  static inline bool compiled_ = false, wrote_ = false;
};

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
  EXPECT_EQ(Spawn({mono_, program_.string(), "read", (dir_ / "ours").string()}), 0);
}

}  // namespace
}  // namespace TrickTest
