// One frame of the stake carousel and of the game-end panel while they animate: the frame's
// work (updates, tweens, layout), and that plus building the frame's draw list, which is what
// the window's renderer is handed.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/testing/harness.h"
#include "hub/coins/coin_database.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/matchmaking/match_making_system.h"
#include "hub/profile/user_profile_handler.h"
#include "ui_kit/mode_picker/coin_match_screens.h"
#include "ui_kit/mode_picker/scroll_snap_system.h"

namespace {

using namespace engine;

std::unique_ptr<engine::testing::Harness> Boot() {
  engine::testing::Harness::Options o;
  o.boot = [] {
    SceneManager::Register("Scenes/Persistent", [](Scene&) {
      auto& profiles = GameObject::Create("Hub").AddComponent<QuorKit::UI::UserProfileHandler>();
      // Eight avatars, their red rising from 0 to 0.7, more than the four profiles ShowPanel
      // creates.
      for (int i = 0; i < 8; ++i) profiles.AvaterList.push_back(Sprite::Circle(Color(0.1f * i, 0.5f, 0.8f)));
      QuorKit::UI::BuildCoinMatchScreens();
    });
    SceneManager::LoadPersistentScene("Scenes/Persistent");
  };
  auto h = std::make_unique<engine::testing::Harness>(o);
  h->RunFor(0.2f);
  return h;
}

// Refills the caller's list from empty, so one list can serve every iteration without the vertices
// piling up. The returned vertex count gives the caller a result to pass to DoNotOptimize.
size_t BuildDrawList(DrawList& list) {
  list.Clear();
  for (Canvas* c : Canvas::all())
    if (c->isActiveAndEnabled() && c->isRootCanvas() && c->overlayVisible()) c->DrawOverlay(list);
  return list.vertices().size();
}

// The coin is set before the carousel opens, and the choice callback does nothing. The two frames
// keep the opening out of the timed loop.
void OpenCarousel(engine::testing::Harness& h) {
  CoinSystemHandler::SetCurrentCoin(1000);
  ScrollSnapSystem::Instance->Open([](std::shared_ptr<GameMode>) {}, nullptr);
  h.RunFrames(2);
}

// The player count, the profiles created and the four entries of the result list must agree, and
// the first two are set before the panel is shown.
void ShowPanel(engine::testing::Harness& h) {
  QuorKit::UI::MatchMakingSystem::PlayerCount = 4;
  QuorKit::UI::UserProfileHandler::Instance->ProfileCreate(4);
  QuorKit::UI::GameEndPanel::Instance->ShowGameEndPanel(std::vector<int>{2, 0, 3, 1}, false, false);
  h.RunFor(1.0f);  // confetti falling, crown landing, glow turning
}

// Keeps the carousel moving: one arrow step every 30 frames.
void BM_CarouselFrame(benchmark::State& state) {
  auto h = Boot();
  OpenCarousel(*h);
  int frame = 0;
  for (auto _ : state) {
    // The counter rises before the test, so the steps fall on iterations 30, 60, 90 and so on, and
    // their cost is part of the timing.
    if (++frame % 30 == 0) ScrollSnapSystem::Instance->MoveToNextButton();
    h->RunFrames(1);
  }
}
BENCHMARK(BM_CarouselFrame)->Unit(benchmark::kMicrosecond);

void BM_CarouselFrameDrawn(benchmark::State& state) {
  auto h = Boot();
  OpenCarousel(*h);
  DrawList list;
  int frame = 0;
  for (auto _ : state) {
    // Same pace as BM_CarouselFrame, so the difference between the two times is the cost of
    // building the draw list.
    if (++frame % 30 == 0) ScrollSnapSystem::Instance->MoveToNextButton();
    h->RunFrames(1);
    benchmark::DoNotOptimize(BuildDrawList(list));
  }
}
BENCHMARK(BM_CarouselFrameDrawn)->Unit(benchmark::kMicrosecond);

void BM_GameEndPanelFrame(benchmark::State& state) {
  auto h = Boot();
  ShowPanel(*h);
  int frame = 0;
  for (auto _ : state) {
    // Restarts the confetti on iterations 120, 240 and so on, since a run can last far longer than
    // one burst.
    if (++frame % 120 == 0) QuorKit::UI::GameEndPanel::Instance->m_GameEndConfity->Play();
    h->RunFrames(1);
  }
}
BENCHMARK(BM_GameEndPanelFrame)->Unit(benchmark::kMicrosecond);

void BM_GameEndPanelFrameDrawn(benchmark::State& state) {
  auto h = Boot();
  ShowPanel(*h);
  DrawList list;
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 120 == 0) QuorKit::UI::GameEndPanel::Instance->m_GameEndConfity->Play();
    h->RunFrames(1);
    benchmark::DoNotOptimize(BuildDrawList(list));
  }
}
BENCHMARK(BM_GameEndPanelFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
