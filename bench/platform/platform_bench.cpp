/*
 * Times preference writes and the encoding and decoding of a 1,000-entry dictionary. The
 * preference run works in its own temporary folder, named through an environment variable before
 * the first write. Both dictionary runs share one shape and one value, so the decoder reads
 * exactly what the encoder produces.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/core/format.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/nrbf.h"
#include "engine/platform/preferences.h"

namespace {

using namespace engine;

// 10,000 preference writes, each committed on its own (goal: 0.5 s).
void PreferenceWrites(benchmark::State& state) {
  // mkdtemp replaces the X's in place, so this must be a writable array; afterwards it holds the
  // folder's real path.
  char pattern[] = "/tmp/quor-bench-XXXXXX";
  if (!mkdtemp(pattern)) return state.SkipWithError("no temporary folder");
  setenv(DataFolder::kVariable, pattern, 1);
  int round = 0;
  for (auto _ : state) {
    // Adding round changes each key's value on every iteration: key5 receives 5, then 6, so no
    // write repeats the value already stored.
    for (int i = 0; i < 10000; ++i) Preferences::SetInt(Format("key{0}", i), i + round);
    ++round;
  }
  // Preferences are closed before the folder beneath them is removed.
  Preferences::Close();
  std::filesystem::remove_all(pattern);
}
BENCHMARK(PreferenceWrites)->Unit(benchmark::kMillisecond)->Iterations(5);

nrbf::Shape DictionaryShape() { return nrbf::Shape::Dictionary(nrbf::Shape::String(), nrbf::Shape::Int32()); }

nrbf::Value Thousand() {
  nrbf::Dictionary d;
  for (int32_t k = 0; k < 1000; ++k) {
    // Keys and values are parallel lists, so both must grow together: position 7 pairs entry7 with
    // 7.
    d.keys.push_back(Format("entry{0}", k));
    d.values.push_back(k);
  }
  return d;
}

// A Dictionary<string,int> of 1,000 entries each way (goal: 2 ms).
void EncodeDictionary(benchmark::State& state) {
  auto shape = DictionaryShape();
  auto value = Thousand();
  for (auto _ : state) benchmark::DoNotOptimize(nrbf::Write(shape, value));
}
BENCHMARK(EncodeDictionary)->Unit(benchmark::kMicrosecond);

void DecodeDictionary(benchmark::State& state) {
  auto shape = DictionaryShape();
  auto bytes = *nrbf::Write(shape, Thousand());
  for (auto _ : state) {
    auto v = nrbf::Read(shape, bytes);
    if (!v) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(DecodeDictionary)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
