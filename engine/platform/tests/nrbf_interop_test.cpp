// The writer's bytes against the standard formatter's (run under mono), and each side reading
// the other's files.
#include <gtest/gtest.h>

#include "engine/platform/tests/interop_tools.h"
#include "engine/platform/tests/nrbf_cases.h"

namespace engine::nrbf {
namespace {

namespace fs = std::filesystem;
using interop::FindTool;
using interop::ReadFile;
using interop::Spawn;

// Same items, keys and values; the counters a side left at -1 are not compared.
bool SameContent(const Value& a, const Value& b) {
  if (auto la = a.As<List>(), lb = b.As<List>(); la && lb) return la->items == lb->items;
  if (auto oa = a.As<Object>(), ob = b.As<Object>(); oa && ob) {
    if (oa->members.size() != ob->members.size()) return false;
    for (size_t i = 0; i < oa->members.size(); ++i)
      if (!SameContent(oa->members[i], ob->members[i])) return false;
    return true;
  }
  if (auto da = a.As<Dictionary>(), db = b.As<Dictionary>(); da && db) {
    if (da->keys != db->keys || da->values.size() != db->values.size()) return false;
    for (size_t i = 0; i < da->values.size(); ++i)
      if (!SameContent(da->values[i], db->values[i])) return false;
    return true;
  }
  return a == b;
}

class NrbfInterop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    mono_ = FindTool("mono");
    std::string mcs = FindTool("mcs");
    if (mono_.empty() || mcs.empty()) return;
    char pattern[] = "/tmp/quor-nrbf-XXXXXX";
    if (!mkdtemp(pattern)) return;
    dir_ = pattern;
    fs::create_directories(dir_ / "mono");
    fs::create_directories(dir_ / "ours");
    program_ = dir_ / "Assembly-CSharp.exe";
    // The assembly's name is the file's: the class is then in "Assembly-CSharp".
    compiled_ = Spawn({mcs, "-nologo", "-out:" + program_.string(), QUOR_NRBF_INTEROP_SOURCE}) == 0;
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

TEST_F(NrbfInterop, WriterProducesTheStandardFormattersBytes) {
  for (const auto& c : cases::All()) {
    std::string error;
    auto ours = Write(c.shape, c.value, &error);
    ASSERT_TRUE(ours) << c.name << ": " << error;
    EXPECT_EQ(*ours, ReadFile(dir_ / "mono" / (c.name + ".bin"))) << c.name;
  }
}

TEST_F(NrbfInterop, ReaderReadsTheStandardFormattersFiles) {
  for (const auto& c : cases::All()) {
    auto bytes = ReadFile(dir_ / "mono" / (c.name + ".bin"));
    std::string error;
    auto read = Read(c.shape, bytes, &error);
    ASSERT_TRUE(read) << c.name << ": " << error;
    EXPECT_TRUE(SameContent(*read, c.value)) << c.name;
    // What was read carries the recorded counters, so writing it again gives the same file.
    EXPECT_EQ(Write(c.shape, *read), bytes) << c.name;
  }
}

TEST_F(NrbfInterop, StandardFormatterReadsOurFiles) {
  for (const auto& c : cases::All()) {
    auto ours = Write(c.shape, c.value);
    ASSERT_TRUE(ours) << c.name;
    interop::WriteFile(dir_ / "ours" / (c.name + ".bin"), *ours);
  }
  EXPECT_EQ(Spawn({mono_, program_.string(), "read", (dir_ / "ours").string()}), 0);
}

}  // namespace
}  // namespace engine::nrbf
