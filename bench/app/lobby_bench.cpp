// The app's lobby as a player meets it: frames in a window drawn by SDL's software renderer (on
// the dummy video driver, so no display is needed), frames headless, the cold start to an
// interactive lobby measured against a minimal SDL program (with every outside address on a
// loopback server, as in the tests, and with a name resolver that never replies), the pictures
// rasterised on the way to a settled lobby, an offline quit, and the memory the app holds after
// a player went through every game.
//
// The start and the quit run in child processes of this binary ("--child=<kind>"), so each is
// cold and the two programs compared pay the same process and library start-up.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <netdb.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/app.h"
#include "bench/app/outside_server.h"
#include "engine/backend/headless_backend.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/font.h"
#include "engine/render/picture.h"
#include "engine/render/screen.h"
#include "engine/net/http.h"
#include "hub/game_management/game_manager.h"
#include "hub/scene_management/loading_screen.h"
#include "hub/scene_management/scene_loader.h"
#include "lobby/lobby_controller.h"

extern char** environ;

// A name resolver that never replies, for the start that must not wait on the network: once
// switched on, every lookup of a name (not of a numeric address) blocks for good, as one sent to
// a server that drops it does. This binary's getaddrinfo stands in for the C library's.
std::atomic<bool> g_silentResolver{false};

extern "C" int getaddrinfo(const char* __restrict node, const char* __restrict service,
                           const struct addrinfo* __restrict hints, struct addrinfo** __restrict result) {
  using Real = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getaddrinfo"));
  unsigned char address[sizeof(in6_addr)];
  const bool numeric = node && (inet_pton(AF_INET, node, address) == 1 || inet_pton(AF_INET6, node, address) == 1);
  if (g_silentResolver && node && !numeric)
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
  return real ? real(node, service, hints, result) : EAI_FAIL;
}

namespace {

using Clock = std::chrono::steady_clock;

using bench_app::OutsideServer;

constexpr float kStep = 1.0f / 60.0f;
// The scene loader's fade out and in on the way to the lobby.
constexpr double kFadeSeconds = 0.5;

// A fresh data folder and the dummy video driver for the whole run.
void PrepareEnvironment() {
  static bool done = false;
  if (done) return;
  done = true;
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("quor-bench-lobby-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  setenv("QUOR_DATA_DIR", data.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  engine::Log::SetFilter(engine::LogLevel::Error);
}

bool LobbyInteractive() {
  using QuorKit::SceneManagementSystem::LoadingScreen;
  auto* gm = QuorKit::GameManagementSystem::GameManager::Instance;
  auto* lobby = QuorLobbyV2::LobbyController::Instance;
  return gm && gm->CurrentState == QuorKit::GameManagementSystem::StateChangeCommand::IN_LOBBY && lobby &&
         lobby->lobbyShown() && !(LoadingScreen::Instance && LoadingScreen::Instance->isUp());
}

// Runs frames until the lobby takes input, as the window loop does: each frame steps the real
// time since the last (or one simulated step), so the lobby description's reply, which comes in
// real time, is waited for. False after 20 s.
// When the first frame reached the screen, for the start's first-frame figure.
Clock::time_point g_firstPresent{};

bool RunUntilInteractive(engine::Runtime& runtime, engine::SdlWindow* window, bool realClock) {
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  auto last = Clock::now();
  while (Clock::now() < deadline) {
    if (window) window->PollEvents();
    const auto now = Clock::now();
    runtime.Frame(realClock ? std::chrono::duration<float>(now - last).count() : kStep);
    last = now;
    if (window && window->presentedFrames() > 0 && g_firstPresent == Clock::time_point{}) g_firstPresent = Clock::now();
    if (LobbyInteractive()) return true;
    if (!realClock) std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return false;
}

// The app booted in a window (or headless) and settled in the lobby.
struct LobbyApp {
  std::unique_ptr<engine::SdlWindow> window;
  std::unique_ptr<engine::Runtime> runtime;
  bool ready = false;

  // `outside`: where every outside address goes instead (the offline quit's black hole).
  // `realClock`: the runtime keeps real time, as in the app; else a simulated step a frame.
  explicit LobbyApp(bool windowed, const std::string& outside = {}, bool realClock = false) {
    PrepareEnvironment();
    if (windowed) {
      window = engine::SdlWindow::Open();
      if (!window) return;
    }
    runtime = std::make_unique<engine::Runtime>(engine::Runtime::Options{.simulatedClock = !realClock});
    if (window) {
      window->Attach();
    } else {
      engine::Input::Install();
      engine::HeadlessBackend::Install();
    }
    if (!outside.empty()) engine::Http::RouteOutsideTo(outside);
    QuorApp::Boot();
    ready = RunUntilInteractive(*runtime, window.get(), realClock);
    // Let the entrance tweens end.
    for (int i = 0; ready && !realClock && i < 180; ++i) Frame();
  }
  ~LobbyApp() {
    runtime.reset();
    window.reset();
  }
  void Frame() {
    if (window) window->PollEvents();
    runtime->Frame(kStep);
  }
};

// "animating": the lobby as it stands (its spin icon turns for ever) with the pointer sweeping
// over its tiles; "still": game time stopped, so nothing on screen changes.
void LobbyFrames(benchmark::State& state, bool windowed) {
  LobbyApp app(windowed);
  if (!app.ready) {
    state.SkipWithError("the lobby never became interactive");
    return;
  }
  const bool animating = state.range(0) == 1;
  int frame = 0;
  const int presentedBefore = app.window ? app.window->presentedFrames() : 0;
  const int partialBefore = app.window ? app.window->partialFrames() : 0;
  const float scale = engine::Time::timeScale;
  if (!animating) engine::Time::timeScale = 0;
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  for (auto _ : state) {
    if (animating) {
      const float t = static_cast<float>(frame % 120) / 120.0f;
      engine::Input::InjectPointerMove({w * (0.1f + 0.8f * t), h * 0.55f});
    }
    app.Frame();
    ++frame;
  }
  engine::Time::timeScale = scale;
  if (app.window) {
    state.counters["presented"] = static_cast<double>(app.window->presentedFrames() - presentedBefore) / frame;
    state.counters["partial"] = static_cast<double>(app.window->partialFrames() - partialBefore) / frame;
  }
}

void BM_LobbyFrameInWindow(benchmark::State& state) { LobbyFrames(state, true); }
void BM_LobbyFrameHeadless(benchmark::State& state) { LobbyFrames(state, false); }

// ---- child processes -------------------------------------------------------------------------

// Prints when the first frame was presented, in seconds of the steady clock, which every
// process of the machine shares.
void PrintFirstPresent(Clock::time_point at) {
  std::printf("%.9f\n", std::chrono::duration<double>(at.time_since_epoch()).count());
  std::fflush(stdout);
}

// A window, one font, one frame of text.
int MinimalSdlProgram() {
  PrepareEnvironment();
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 2;
  SDL_Window* window = SDL_CreateWindow("minimal", 0, 0, 405, 720, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 24);
  if (!renderer || !font) return 2;
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Quor Games", SDL_Color{255, 255, 255, 255});
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
  SDL_SetRenderDrawColor(renderer, 20, 30, 60, 255);
  SDL_RenderClear(renderer);
  SDL_Rect where{20, 20, text->w, text->h};
  SDL_RenderCopy(renderer, texture, nullptr, &where);
  SDL_RenderPresent(renderer);
  PrintFirstPresent(Clock::now());
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(text);
  TTF_CloseFont(font);
  TTF_Quit();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

// Boots the app in a window and runs it in real time until the lobby takes input; the two
// scene fades are 0.5 s of that. Every outside address goes to a loopback server, as in the tests.
int AppToInteractive() {
  PrepareEnvironment();
  const OutsideServer outside;
  LobbyApp app(true, outside.Base(), true);
  if (!app.ready) return 2;
  PrintFirstPresent(g_firstPresent);
  _exit(0);  // the quit is measured on its own
}

// The same start with nothing routed and a name resolver that never replies: every outside
// address (the lobby description, the internet probes) hangs until its request gives up.
int AppToInteractiveUnanswered() {
  PrepareEnvironment();
  g_silentResolver = true;
  LobbyApp app(true, {}, true);
  if (!app.ready) return 2;
  _exit(0);
}

// Boots the app in a window (drawn every frame, as a player sees it), lets the lobby settle (its
// entrance tweens ended), and prints the pictures rasterised on the way and their milliseconds.
int StartPictures() {
  PrepareEnvironment();
  LobbyApp app(true);
  if (!app.ready) return 2;
  const engine::RasterTally tally = engine::RasterisedSoFar();
  std::printf("%lld %.6f\n", static_cast<long long>(tally.pictures), tally.seconds * 1000);
  std::fflush(stdout);
  _exit(0);
}

// A listening socket that never accepts: a request to it waits until given up, as one to an
// unreachable site does.
int BlackHole() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  listen(fd, 16);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  return ntohs(addr.sin_port);
}

// The app in the lobby with its internet probe hanging, then quit: prints the quit's seconds.
int OfflineQuit() {
  PrepareEnvironment();
  const int port = BlackHole();
  auto app = std::make_unique<LobbyApp>(true, "http://127.0.0.1:" + std::to_string(port));
  if (!app->ready) return 2;
  const auto start = Clock::now();
  app->runtime->Quit();
  app.reset();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("%.6f\n", seconds);
  std::fflush(stdout);
  _exit(0);
}

// What this process holds in memory, in megabytes.
double ResidentMegabytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// A player who opens a game from the lobby, taps about its screens for `seconds` of game time
// (the seeded taps reach its menus, pickers and boards) and goes back to the lobby.
bool PlayOnce(LobbyApp& app, const std::string& id, float seconds, std::mt19937& taps) {
  auto* lobby = QuorLobbyV2::LobbyController::Instance;
  if (!lobby) return false;
  lobby->OpenGame(id);
  std::uniform_real_distribution<float> unit(0.05f, 0.95f);
  const int frames = static_cast<int>(seconds / kStep);
  bool left = false;
  for (int i = 0; i < frames; ++i) {
    // Back in the lobby (a tap on the game's way out): this game is done.
    if (left && QuorLobbyV2::LobbyController::Instance) break;
    left = left || !QuorLobbyV2::LobbyController::Instance;
    if (i % 15 == 0) {
      const engine::Vector2 at(unit(taps) * static_cast<float>(engine::Screen::width()),
                               unit(taps) * static_cast<float>(engine::Screen::height()));
      engine::Input::InjectPointer(at, true);
      app.Frame();
      engine::Input::InjectPointer(at, false);
    }
    app.Frame();
  }
  if (auto* gm = QuorKit::GameManagementSystem::GameManager::Instance; gm && gm->CurrentGame) gm->CloseGame();
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  while (!LobbyInteractive() && Clock::now() < deadline) {
    app.Frame();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  for (int i = 0; i < 120; ++i) app.Frame();
  return left && LobbyInteractive();
}

// Boots the app in a window drawn by the software renderer, then plays every game of the
// catalogue once, twice over; prints the megabytes held in the settled lobby before the games,
// after the first round and after the second, then those of the pictures and shapes kept for
// the sizes drawn and of the glyph atlas.
int EveryGame() {
  PrepareEnvironment();
  // Nothing a tap opens (a store page, a link) leaves the process.
  setenv("PATH", "/nonexistent", 1);
  const OutsideServer outside;
  LobbyApp app(true, outside.Base());
  if (!app.ready) return 2;
  std::vector<std::string> ids;
  if (auto* gm = QuorKit::GameManagementSystem::GameManager::Instance; gm && gm->AllGames())
    for (const auto& game : *gm->AllGames())
      if (game) ids.push_back(game->Id());
  std::mt19937 taps(7);
  std::printf("%.1f", ResidentMegabytes());
  for (int round = 0; round < 2; ++round) {
    for (const auto& id : ids)
      if (!PlayOnce(app, id, 20.0f, taps)) return 3;
    std::printf(" %.1f", ResidentMegabytes());
  }
  std::printf(" %.1f %.1f\n", static_cast<double>(engine::RastersKept().bytes) / 1e6,
              static_cast<double>(engine::FontFace::CurrentUsage().atlasBytes) / 1e6);
  std::fflush(stdout);
  _exit(0);
}

std::string g_self;

// Runs this binary as `kind` and returns its wall time; reads what it prints into `out` and,
// when asked, when it was started into `started`.
double TimeChild(const char* kind, std::string* out = nullptr, Clock::time_point* started = nullptr) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  const std::string arg = std::string("--child=") + kind;
  char* argv[] = {g_self.data(), const_cast<char*>(arg.c_str()), nullptr};
  const auto start = Clock::now();
  if (started) *started = start;
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, g_self.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  if (out) *out = text;
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Seconds from a child's start to the first frame it presented, as it printed it; -1 if not.
double ToFirstPresent(const std::string& printed, Clock::time_point started) {
  double at = 0;
  if (std::sscanf(printed.c_str(), "%lf", &at) != 1 || at <= 0) return -1;
  return at - std::chrono::duration<double>(started.time_since_epoch()).count();
}

// Cold start to the interactive lobby as a ratio to the minimal SDL program, both timed here:
// the whole process, the work beside the scene loader's fades, and the first frame on screen
// (the loading screen beginning its fade in) against the minimal program's one frame.
void BM_StartToInteractive(benchmark::State& state) {
  double app = 0, minimal = 0, appFirst = 0, minimalFirst = 0;
  int runs = 0;
  for (auto _ : state) {
    std::string printedMinimal, printedApp;
    Clock::time_point startedMinimal, startedApp;
    const double m = TimeChild("minimal", &printedMinimal, &startedMinimal);
    const double a = TimeChild("start", &printedApp, &startedApp);
    const double mf = ToFirstPresent(printedMinimal, startedMinimal), af = ToFirstPresent(printedApp, startedApp);
    if (m < 0 || a < 0 || mf < 0 || af < 0) {
      state.SkipWithError("a child run failed");
      return;
    }
    minimal += m;
    app += a;
    minimalFirst += mf;
    appFirst += af;
    ++runs;
  }
  state.counters["first_frame_s"] = appFirst / runs;
  state.counters["minimal_first_frame_s"] = minimalFirst / runs;
  state.counters["first_frame_ratio"] = appFirst / minimalFirst;
  state.counters["app_s"] = app / runs;
  state.counters["minimal_s"] = minimal / runs;
  state.counters["ratio"] = app / minimal;
  state.counters["beside_fades_s"] = app / runs - kFadeSeconds;
  state.counters["beside_fades_ratio"] = (app / runs - kFadeSeconds) / (minimal / runs);
}

// Cold starts with a resolver that never replies: the work beside the fades, the worst of the
// runs and how many went past 0.1 s of it.
void BM_StartWithUnansweredResolver(benchmark::State& state) {
  std::vector<double> beside;
  for (auto _ : state) {
    const double a = TimeChild("start-unanswered");
    if (a < 0) {
      state.SkipWithError("a child run failed");
      return;
    }
    beside.push_back(a - kFadeSeconds);
  }
  std::sort(beside.begin(), beside.end());
  state.counters["median_beside_fades_s"] = beside[beside.size() / 2];
  state.counters["worst_beside_fades_s"] = beside.back();
  state.counters["over_0.1s"] = static_cast<double>(std::count_if(beside.begin(), beside.end(), [](double s) { return s > 0.1; }));
}

// The pictures the start rasterises up to a settled lobby, from cold (each run a fresh process,
// so nothing is cached): at most 30 ms in all.
void BM_LobbyStartPictures(benchmark::State& state) {
  double ms = 0, pictures = 0;
  int runs = 0;
  for (auto _ : state) {
    std::string printed;
    if (TimeChild("pictures", &printed) < 0) {
      state.SkipWithError("the pictures run failed");
      return;
    }
    long long count = 0;
    double spent = 0;
    if (std::sscanf(printed.c_str(), "%lld %lf", &count, &spent) != 2) {
      state.SkipWithError("the pictures run printed nothing");
      return;
    }
    pictures += static_cast<double>(count);
    ms += spent;
    ++runs;
  }
  state.counters["raster_ms"] = ms / runs;
  state.counters["pictures"] = pictures / runs;
}

// The lobby's resident memory after a run that plays every game once, and after a second such
// run: the first at most 150 MB, the second no higher.
void BM_MemoryAfterEveryGame(benchmark::State& state) {
  for (auto _ : state) {
    std::string printed;
    if (TimeChild("games", &printed) < 0) {
      state.SkipWithError("the run through the games failed");
      return;
    }
    double start = 0, first = 0, second = 0, pictures = 0, glyphs = 0;
    if (std::sscanf(printed.c_str(), "%lf %lf %lf %lf %lf", &start, &first, &second, &pictures, &glyphs) != 5) {
      state.SkipWithError("the run through the games printed nothing");
      return;
    }
    state.counters["lobby_mb"] = start;
    state.counters["after_games_mb"] = first;
    state.counters["after_twice_mb"] = second;
    state.counters["pictures_mb"] = pictures;
    state.counters["glyph_atlas_mb"] = glyphs;
  }
}

void BM_OfflineQuit(benchmark::State& state) {
  double quit = 0;
  int runs = 0;
  for (auto _ : state) {
    std::string printed;
    if (TimeChild("quit", &printed) < 0) {
      state.SkipWithError("the quit run failed");
      return;
    }
    quit += std::atof(printed.c_str());
    ++runs;
  }
  state.counters["quit_s"] = quit / runs;
}

}  // namespace

BENCHMARK(BM_LobbyFrameInWindow)->ArgName("animating")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LobbyFrameHeadless)->ArgName("animating")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartToInteractive)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartWithUnansweredResolver)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LobbyStartPictures)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OfflineQuit)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryAfterEveryGame)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
  g_self = "/proc/self/exe";
  if (argc > 1) {
    const std::string_view arg = argv[1];
    if (arg == "--child=minimal") return MinimalSdlProgram();
    if (arg == "--child=start") return AppToInteractive();
    if (arg == "--child=start-unanswered") return AppToInteractiveUnanswered();
    if (arg == "--child=games") return EveryGame();
    if (arg == "--child=quit") return OfflineQuit();
    if (arg == "--child=pictures") return StartPictures();
  }
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n > 0) g_self.assign(buffer, static_cast<size_t>(n));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
