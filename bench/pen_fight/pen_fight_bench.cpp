// The pen fight's table: one physics step while a full-strength flick sends both pens across
// it, the bot's aim, and a frame of the table scene while the bot plays both pens, drawn by
// SDL's software renderer in a window (on the dummy video driver) and headless.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "SubGames/pen_fight/bot_decision_maker.h"
#include "SubGames/pen_fight/pen_fight_game_manager.h"
#include "SubGames/pen_fight/pen_fight_scene.h"
#include "SubGames/pen_fight/pen_fight_ui_manager.h"
#include "engine/backend/headless_backend.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics3d/physics3d.h"
#include "engine/platform/preferences.h"
#include "engine/testing/harness.h"
#include "engine/tween/tween.h"
#include "identity/player_profile.h"

namespace {

using namespace PenFight;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

void Boot() {
  engine::Log::SetFilter(engine::LogLevel::Error);
  // A guest who has learnt the gesture: the bot's and the person's turns with nothing over them.
  engine::Preferences::SetInt(IdentityAndSocial::PlayerProfile::LOGOUT_KEY_PRESSED, 1);
  engine::Preferences::SetInt("PenFightTeachingHand", 0);
  engine::SceneManager::Register(kPenFightScenePath, BuildPenFightScene);
  engine::SceneManager::LoadSceneAsync(kPenFightScenePath);
}

GameManager& Table() { return *GameManager::instance; }

// Pen 0 flicked at full strength straight at pen 1, off its centre so it spins.
void FullFlick() {
  auto& table = Table();
  for (int i = 0; i < 2; ++i) {
    Pen& pen = *table.AllPens[static_cast<size_t>(i)];
    pen.m_rigidBody->Teleport({0, pen.Height(), i == 0 ? -2.4f : 2.4f}, engine::Quaternion::identity());
    pen.m_rigidBody->SetVelocity({});
    pen.m_rigidBody->SetAngularVelocity({});
    pen.knockedOut = false;
  }
  table.LockYposition();
  Pen& mine = *table.AllPens[0];
  mine.AddForce({0, 0, 1}, mine.transform().position() + Vector3(0.6f, 0, 0), 1);
  table.OnStrikeAnyPen();
}

void BM_PhysicsStepTwoPens(benchmark::State& state) {
  engine::testing::Harness h(engine::testing::Harness::Options{.boot = Boot});
  h.RunFrames(3);
  UIManager::instance->OnPressPlayButton(false);
  h.RunFrames(2);
  constexpr int kStepsPerFlick = 300;  // 1.5 s: the pens meet and slide on
  int step = 0;
  FullFlick();
  for (auto _ : state) {
    engine::Physics3D::Step(engine::Time::fixedDeltaTime);
    if (++step == kStepsPerFlick) {
      state.PauseTiming();
      FullFlick();
      step = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_PhysicsStepTwoPens)->Unit(benchmark::kMicrosecond);

// The bot's whole decision at the start of its turn: where on its pen to push, which way and how
// hard, and the arrow's animation laid out.
void BM_BotAim(benchmark::State& state) {
  engine::testing::Harness h(engine::testing::Harness::Options{.boot = Boot});
  h.RunFrames(3);
  UIManager::instance->OnPressPlayButton(true);
  h.RunFrames(90);
  Table().ChangeTurn();
  Table().CancelInvoke("MakeTurn");
  auto& bot = *BotDecisionMaker::instance;
  for (auto _ : state) {
    bot.Maketurn();
    state.PauseTiming();
    engine::Tween::KillAll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BotAim)->Unit(benchmark::kMicrosecond);

// ---- Frames while the bot plays both pens

void PrepareWindowEnvironment() {
  static bool done = false;
  if (done) return;
  done = true;
  const auto data = std::filesystem::temp_directory_path() / ("quor-bench-pen-fight-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  setenv("QUOR_DATA_DIR", data.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
}

struct TableApp {
  std::unique_ptr<engine::SdlWindow> window;
  std::unique_ptr<engine::Runtime> runtime;

  explicit TableApp(bool windowed) {
    PrepareWindowEnvironment();
    if (windowed) {
      window = engine::SdlWindow::Open();
      if (!window) return;
    }
    runtime = std::make_unique<engine::Runtime>(engine::Runtime::Options{.simulatedClock = true});
    if (window) {
      window->Attach();
    } else {
      engine::Input::Install();
      engine::HeadlessBackend::Install();
    }
    Boot();
    for (int i = 0; i < 5; ++i) Frame();
    UIManager::instance->OnPressPlayButton(true);
    for (int i = 0; i < 120; ++i) Frame();
  }
  ~TableApp() {
    runtime.reset();
    window.reset();
  }
  void Frame() {
    if (window) window->PollEvents();
    runtime->Frame(kFrame);
  }
  // Both pens are the bot's; a round that ends starts again where the pens began.
  void KeepPlaying() {
    auto& table = Table();
    for (auto& pen : table.AllPens) pen->isAi = true;
    if (table.isGameOver) {
      table.isGameOver = false;
      table.CancelInvoke();
      UIManager::instance->CancelInvoke();
      FullFlick();
      return;
    }
    if (!table.isPenStriked && !table.IsInvoking("MakeTurn") && !engine::Tween::ActiveCount()) table.MakeTurn();
  }
};

void TableFrames(benchmark::State& state, bool windowed) {
  TableApp app(windowed);
  if (!app.runtime || !GameManager::instance) {
    state.SkipWithError("the table did not load");
    return;
  }
  int frames = 0;
  const int presentedBefore = app.window ? app.window->presentedFrames() : 0;
  for (auto _ : state) {
    app.KeepPlaying();
    app.Frame();
    ++frames;
  }
  if (app.window) state.counters["presented"] = static_cast<double>(app.window->presentedFrames() - presentedBefore) / frames;
}

void BM_TableFrameInWindow(benchmark::State& state) { TableFrames(state, true); }
void BM_TableFrameHeadless(benchmark::State& state) { TableFrames(state, false); }
BENCHMARK(BM_TableFrameInWindow)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_TableFrameHeadless)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
