#include "engine/testing/harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace engine::testing {

namespace {
std::filesystem::path MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quor-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    ADD_FAILURE() << "could not make a temporary data folder";
    return std::filesystem::temp_directory_path();
  }
  return pattern;
}
}  // namespace

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) : options_(std::move(options)), dataDir_(MakeTempDir()) {
  setenv(kDataDirVariable, dataDir_.c_str(), 1);
  Build::SetDevelopment(true);
  Log::SetFilter(LogLevel::Info);
  Random::Seed(options_.seed);
  runtime_ = std::make_unique<Runtime>(Runtime::Options{.simulatedClock = true});
  if (options_.boot) options_.boot();
}

Harness::~Harness() {
  runtime_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
  unsetenv(kDataDirVariable);
}

void Harness::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) runtime_->Frame(options_.frameTime);
}

void Harness::RunFor(float seconds) {
  int frames = static_cast<int>(std::ceil(seconds / options_.frameTime - 1e-4f));
  RunFrames(frames < 1 ? 1 : frames);
}

bool Harness::RunUntil(const std::function<bool()>& condition, float timeoutSeconds, std::string_view what) {
  float waited = 0;
  while (!condition()) {
    if (waited >= timeoutSeconds) {
      ADD_FAILURE() << "timed out after " << timeoutSeconds << " s waiting for " << what;
      return false;
    }
    runtime_->Frame(options_.frameTime);
    waited += options_.frameTime;
  }
  return true;
}

GameObject* Harness::Find(std::string_view path) const { return SceneManager::FindObject(path); }

}  // namespace engine::testing
