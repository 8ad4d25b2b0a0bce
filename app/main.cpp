#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/app.h"
#include "engine/backend/app_loop.h"
#include "engine/core/log.h"

// Runs in a window. QUOR_HEADLESS=1 runs without one (scripted runs); QUOR_FRAMES=N stops
// after N frames and QUOR_SCREENSHOT=path writes the last headless frame as PNG.
namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

std::string_view Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

int FramesFromEnv() {
  const std::string text(Env("QUOR_FRAMES"));
  if (text.empty()) return 0;
  char* end = nullptr;
  const long frames = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || frames < 1 || frames > 100000000) {
    engine::Log::Warning("QUOR_FRAMES is not a positive whole number; running until stopped");
    return 0;
  }
  return static_cast<int>(frames);
}

}  // namespace

int main() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  engine::LoopOptions options;
  options.frames = FramesFromEnv();
  options.screenshot = std::string(Env("QUOR_SCREENSHOT"));
  options.stop = &g_stop;

  if (Env("QUOR_HEADLESS") == "1") return engine::RunHeadless(QuorApp::Boot, options);
  return engine::RunWindowed(QuorApp::Boot, options);
}
