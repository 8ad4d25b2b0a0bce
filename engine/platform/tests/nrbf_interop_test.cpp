// The writer's bytes against the standard formatter's (run under mono), and each side reading
// the other's files.
#include <gtest/gtest.h>

#include "engine/platform/tests/interop_tools.h"
#include "engine/platform/tests/nrbf_cases.h"

namespace engine::nrbf {
namespace {

using interop::ReadFile;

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

struct NrbfProgram {
  static constexpr const char* kPath = QUOR_NRBF_INTEROP_SOURCE;
};
class NrbfInterop : public interop::MonoProgramSuite<NrbfProgram> {};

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
  EXPECT_EQ(ReadOurs(), 0);
}

}  // namespace
}  // namespace engine::nrbf
