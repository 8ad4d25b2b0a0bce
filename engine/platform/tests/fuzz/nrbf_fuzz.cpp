// libFuzzer target: the NRBF reader for every shape the app keeps, and the JSON mapping. The
// first byte picks the shape (or JSON); the rest is the file.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/json_record.h"
#include "engine/platform/nrbf.h"
#include "engine/platform/tests/nrbf_cases.h"

namespace {

struct Entry {
  std::string name;
  std::vector<int> seats;
  std::map<std::string, double> odds;
  QUOR_FIELDS(name, seats, odds)
};

struct FuzzRecord {
  int stake = 0;
  bool open = false;
  std::string title;
  std::vector<Entry> entries;
  Entry best;
  QUOR_FIELDS(stake, open, title, entries, best)
};

const std::vector<engine::nrbf::cases::Case>& Cases() {
  static const auto all = engine::nrbf::cases::All();
  return all;
}

void WriteSeed(const std::string& dir, const std::string& name, uint8_t selector, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
  if (!f) return;
  std::fputc(selector, f);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The run script asks for the seed corpus: every case as the writer makes it.
  if (const char* dir = std::getenv("QUOR_FUZZ_SEED_DIR")) {
    for (size_t i = 0; i < Cases().size(); ++i)
      if (auto bytes = engine::nrbf::Write(Cases()[i].shape, Cases()[i].value))
        WriteSeed(dir, Cases()[i].name, static_cast<uint8_t>(i), *bytes);
    FuzzRecord r{5, true, "t", {{"a", {1, 2}, {{"x", 0.5}}}}, {"b", {}, {}}};
    std::string json = engine::ToJson(r);
    WriteSeed(dir, "json", 0xff, std::vector<uint8_t>(json.begin(), json.end()));
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::span<const uint8_t> file(data + 1, size - 1);
  if (data[0] == 0xff) {
    FuzzRecord r;
    if (engine::FromJson(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()), r))
      (void)engine::ToJson(r);
    return 0;
  }
  const auto& c = Cases()[data[0] % Cases().size()];
  if (auto value = engine::nrbf::Read(c.shape, file)) {
    // Whatever was accepted must write back out.
    if (!engine::nrbf::Write(c.shape, *value)) std::abort();
  }
  return 0;
}
