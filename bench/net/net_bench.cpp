/*
 * Times two separate jobs: decoding a PNG held in memory, and logging one analytics event with two
 * parameters. The picture is generated and encoded once before timing, so only decoding is
 * measured. The analytics run points the data folder at a temporary directory before its logger is
 * built, and deletes that directory after the logger is destroyed.
 */
#include <benchmark/benchmark.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/picture.h"
#include "engine/sdk/local_analytics.h"

namespace {

// An avatar-sized picture with some detail, so the decoder has real work.
std::string AvatarPng() {
  const int w = 256, h = 256;
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  // Multiplying scatters neighbouring indices, and bits 24 to 31 become the byte: indices 1, 2 and
  // 3 give 158, 60 and 218.
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>((i * 2654435761u) >> 24);
  std::string out;
  // The lambda captures nothing so that it can convert to a C function pointer; the output string
  // travels through ctx instead.
  stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                         &out, w, h, 4, rgba.data(), w * 4);
  return out;
}

void DecodeAvatar(benchmark::State& state) {
  const std::string png = AvatarPng();
  for (auto _ : state) {
    std::string error;
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(png.data()), png.size());
    benchmark::DoNotOptimize(engine::DecodeImage(bytes, &error, 2048, 2048));
  }
}
BENCHMARK(DecodeAvatar)->Unit(benchmark::kMicrosecond);

void AnalyticsEvent(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "quor-bench-analytics";
  std::filesystem::create_directories(dir);
  setenv("QUOR_DATA_DIR", dir.c_str(), 1);
  {
    engine::LocalAnalytics analytics(engine::AnalyticsSettings{});
    for (auto _ : state) {
      analytics.LogEvent("game_end", {engine::AnalyticsParameter::Int("score", 42), engine::AnalyticsParameter::Text("game", "ludo")});
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(AnalyticsEvent)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
