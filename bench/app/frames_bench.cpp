// Frames of the app as a player meets them, with every outside address on a loopback server:
// the lobby still, idle and with the pointer moving, with the catalogue's games and with 140,
// in a window drawn by SDL's software renderer (on the dummy video driver) and headless; every
// game's playing screen (and the stake picker) in a window, in play and with game time stopped;
// and the CPU of an idle lobby and of a ludo board waiting for a roll over 10 s in a real X
// window (a child process on its own Xvfb display).
//
// "CPU" is the main thread's time a frame. The game screens also report the frame at the 95th
// percentile and the longest, and the share of frames that presented something.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "SubGames/domino/domino_dice.h"
#include "SubGames/domino/domino_dice_slot.h"
#include "SubGames/domino/domino_player.h"
#include "app/app.h"
#include "bench/app/outside_server.h"
#include "engine/backend/app_loop.h"
#include "engine/backend/headless_backend.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/backend/software_canvas.h"
#include "engine/render/renderer.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/net/http.h"
#include "engine/platform/preferences.h"
#include "engine/platform/resources.h"
#include "engine/render/screen.h"
#include "engine/sdk/services.h"
#include "engine/ui/rect_transform.h"
#include "hub/game_management/game_manager.h"
#include "hub/scene_management/loading_screen.h"
#include "identity/player_profile.h"
#include "lobby/lobby_controller.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using QuorKit::GameManagementSystem::GameManager;
using QuorKit::GameManagementSystem::StateChangeCommand;
constexpr float kStep = 1.0f / 60.0f;

using bench_app::OutsideServer;

// A fresh data folder and the dummy video driver for the whole run.
void PrepareEnvironment(bool dummyDisplay = true) {
  static bool done = false;
  if (done) return;
  done = true;
  const fs::path data = fs::temp_directory_path() / ("quor-bench-frames-" + std::to_string(getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  setenv("QUOR_DATA_DIR", data.c_str(), 1);
  if (dummyDisplay) setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  engine::Log::SetFilter(engine::LogLevel::Error);
}

// The assets with every game of the catalogue listed `copies` times (each copy its own id, name
// and save file, in the same lobby category): a folder of links to the real assets but for the
// catalogue and the lobby description. One copy is the assets themselves.
fs::path AssetsWithCopies(int copies) {
  const fs::path real = engine::Resources::Root();
  if (copies <= 1) return real;
  const fs::path dir = fs::temp_directory_path() / ("quor-bench-assets-" + std::to_string(getpid()) + "-" + std::to_string(copies));
  fs::remove_all(dir);
  fs::create_directories(dir / "Catalogue");
  fs::create_directories(dir / "Lobby");
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "Catalogue" && entry.path().filename() != "Lobby")
      fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(real / "Lobby"))
    if (entry.path().filename() != "lobby_data.json") {
      if (entry.is_directory()) fs::create_directory_symlink(entry.path(), dir / "Lobby" / entry.path().filename());
      else fs::create_symlink(entry.path(), dir / "Lobby" / entry.path().filename());
    }
  const auto read = [](const fs::path& p) { return nlohmann::json::parse(std::ifstream(p)); };
  nlohmann::json catalogue = read(real / "Catalogue/app_template.json");
  nlohmann::json lobby = read(real / "Lobby/lobby_data.json");
  nlohmann::json games = nlohmann::json::array();
  for (int k = 0; k < copies; ++k)
    for (nlohmann::json game : catalogue["m_AllGames"]) {
      if (k > 0) {
        const std::string suffix = "_" + std::to_string(k);
        for (const char* key : {"m_Id", "m_UniqueName", "m_AnalyticsPrefix", "m_SaveFileName"})
          if (game.contains(key)) game[key] = game[key].get<std::string>() + suffix;
        game["m_DisplayName"] = game["m_DisplayName"].get<std::string>() + " " + std::to_string(k + 1);
      }
      games.push_back(game);
    }
  catalogue["m_AllGames"] = games;
  for (const char* category : {"card", "board", "casual"}) {
    nlohmann::json ids = nlohmann::json::array();
    for (int k = 0; k < copies; ++k)
      for (const auto& id : lobby[category]) ids.push_back(k == 0 ? id.get<std::string>() : id.get<std::string>() + "_" + std::to_string(k));
    lobby[category] = ids;
  }
  std::ofstream(dir / "Catalogue/app_template.json") << catalogue.dump(1);
  std::ofstream(dir / "Lobby/lobby_data.json") << lobby.dump(1);
  return dir;
}

bool InLobby() {
  using QuorKit::SceneManagementSystem::LoadingScreen;
  auto* gm = GameManager::Instance;
  auto* lobby = QuorLobbyV2::LobbyController::Instance;
  return gm && gm->CurrentState == StateChangeCommand::IN_LOBBY && lobby && lobby->lobbyBuilt() &&
         !(LoadingScreen::Instance && LoadingScreen::Instance->isUp());
}

double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The app booted in a window (or headless) and settled in the lobby, the first-run reward
// collected like a player would.
class App {
 public:
  struct Options {
    bool windowed = true;
    int copies = 1;
    bool loggedIn = true;
  };

  explicit App(Options options) {
    PrepareEnvironment();
    setenv(engine::Resources::kVariable, AssetsWithCopies(options.copies).c_str(), 1);
    if (options.windowed) {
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
    engine::Http::RouteOutsideTo(outside_.Base());
    engine::Services::Settings().internet.probeUrl = outside_.Base() + "/";
    QuorApp::Boot();
    if (options.loggedIn)
      engine::Preferences::DeleteKey(IdentityAndSocial::PlayerProfile::LOGOUT_KEY_PRESSED);
    else
      engine::Preferences::SetInt(IdentityAndSocial::PlayerProfile::LOGOUT_KEY_PRESSED, 1);
    ready = RunUntil(InLobby, 30);
    RunFor(1);
    if (Tap("RewardCanvas/RewardPanel/Window/CollectButton", 0)) RunFor(1.5f);
    // Let the entrance tweens end.
    RunFor(3);
  }
  ~App() {
    engine::Time::timeScale = 1;
    runtime.reset();
    window.reset();
    unsetenv(engine::Resources::kVariable);
  }

  void Frame() {
    if (window) window->PollEvents();
    runtime->Frame(kStep);
  }
  void RunFor(float seconds) {
    for (float t = 0; t < seconds; t += kStep) Frame();
  }
  // Frames until the condition holds, with real time between them for the services' threads.
  bool RunUntil(const std::function<bool()>& condition, float realSeconds) {
    const auto deadline = Clock::now() + std::chrono::duration<float>(realSeconds);
    while (!condition()) {
      if (Clock::now() > deadline) return false;
      Frame();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
  }
  // A tap at the centre of the object at `path`, once it is there (waiting up to `seconds`).
  bool Tap(const std::string& path, float seconds = 5) {
    engine::GameObject* go = nullptr;
    RunUntil([&] { return (go = engine::GameObject::Find(path)) != nullptr; }, seconds);
    auto* rect = go ? engine::AsRect(&go->transform()) : nullptr;
    if (!rect) return false;
    Tap(rect->screenCenter());
    return true;
  }
  void Tap(engine::Vector2 at) {
    engine::Input::InjectPointer(at, true);
    Frame();
    engine::Input::InjectPointer(at, false);
    Frame();
  }
  int presented() const { return window ? window->presentedFrames() : 0; }
  int partial() const { return window ? window->partialFrames() : 0; }

  std::unique_ptr<engine::SdlWindow> window;
  std::unique_ptr<engine::Runtime> runtime;
  bool ready = false;

 private:
  OutsideServer outside_;
};

// ---- the lobby -------------------------------------------------------------------------------

// The lobby's frames three ways: "still", game time stopped and the pointer at rest, so nothing
// on screen changes; "idle", as a player leaves it (its spin icon turns for ever); "pointer",
// with the pointer sweeping over its tiles as well.
void LobbyFrames(benchmark::State& state, bool windowed) {
  const int copies = static_cast<int>(state.range(0)) / 14;
  const int mode = static_cast<int>(state.range(1));
  App app({.windowed = windowed, .copies = copies});
  if (!app.ready) {
    state.SkipWithError("the lobby never became interactive");
    return;
  }
  const int presentedBefore = app.presented(), partialBefore = app.partial();
  if (mode == 0) engine::Time::timeScale = 0;
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  int frame = 0;
  for (auto _ : state) {
    if (mode == 2) {
      const float t = static_cast<float>(frame % 120) / 120.0f;
      engine::Input::InjectPointerMove({w * (0.1f + 0.8f * t), h * 0.55f});
    }
    app.Frame();
    ++frame;
  }
  if (windowed) {
    state.counters["presented"] = static_cast<double>(app.presented() - presentedBefore) / frame;
    state.counters["partial"] = static_cast<double>(app.partial() - partialBefore) / frame;
  }
}

void BM_LobbyFrameInWindow(benchmark::State& state) { LobbyFrames(state, true); }
void BM_LobbyFrameHeadless(benchmark::State& state) { LobbyFrames(state, false); }

// ---- every game's playing screen -------------------------------------------------------------

// QUOR_BENCH_SCREENS=<folder> keeps each screen measured as <name>.png, to check the way there.
void KeepScreen(const std::string& name) {
  const char* dir = std::getenv("QUOR_BENCH_SCREENS");
  if (!dir) return;
  engine::DrawList list;
  engine::Image image;
  engine::BuildFrame(list);
  if (engine::RenderToImage(list, engine::Screen::width(), engine::Screen::height(), image))
    engine::WritePng(image, fs::path(dir) / (name + ".png"));
}

struct GameScreen {
  std::string name;
  std::string id;
  bool loggedIn = false;
  // Tapped in order on the way to the playing screen.
  std::vector<std::string> taps;
  // The player's part while measured, tried every few frames: taps at these paths (those not on
  // screen skipped), or a move of the game's own.
  std::vector<std::string> playTaps;
  std::function<void(App&)> play;
};

std::shared_ptr<const QuorKit::GameManagementSystem::Game> GameById(const std::string& id) {
  for (const auto& g : *GameManager::Instance->AllGames())
    if (g->Id() == id) return g;
  return nullptr;
}

// Domino: the first tile of the hand that may be played, tapped.
void PlayDomino(App& app) {
  auto* players = Domino::DominoPlayerController::Instance;
  auto* slot = Domino::DominoDiceSlot::Instance;
  if (!players || !players->ClientPlayerTurn || !players->LocalPlayer || (slot && slot->tileInFlight)) return;
  for (auto& d : players->LocalPlayer->m_PlayerDiceList)
    if (d && d->Tapable) {
      app.Tap(d->rect().screenCenter());
      return;
    }
}

void PressKeys(App& app) {
  static int next = 0;
  const engine::Key keys[] = {engine::Key::Up, engine::Key::Left, engine::Key::Down, engine::Key::Right};
  const engine::Key key = keys[next++ % 4];
  engine::Input::InjectKey(key, true);
  engine::Input::InjectKey(key, false);
  app.Frame();
}

std::vector<GameScreen> GameScreens() {
  const std::string picker = "ModePickerCanvas/ModePicker";
  std::vector<std::string> ttt, c4;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      ttt.push_back("TicTacToeCanvas/Screen/GamePlayUi/Board/Input/InElm_" + std::to_string(r) + "_" + std::to_string(c));
  for (int c = 0; c < 7; ++c) c4.push_back("FourInARowCanvas/Screen/Strips/Column" + std::to_string(c));
  return {
      {"ludo", "ludo", false,
       {"LudoCanvas/Screen/MainMenu/LudoAndRushMenu/Classic", "LudoCanvas/Screen/MainMenu/PlayerSelectionMenu/4Players"},
       {"LudoCanvas/Screen/DiceBottomLeft/RollButton"}},
      {"rush_ludo", "ludo", false,
       {"LudoCanvas/Screen/MainMenu/LudoAndRushMenu/Rush", "RushCanvas/Screen/MainMenu/Modes/Computer",
        "RushCanvas/Screen/MainMenu/Seats/2Players", "RushCanvas/Screen/BeadSelection/Colour3"},
       {}},
      {"snakes_and_ladders", "snakes_and_ladders", false,
       {"SnakesCanvas/Screen/GameMenu/Modes/Computer", "SnakesCanvas/Screen/GameMenu/Seats/3Players",
        "SnakesCanvas/Screen/BeadSelection/Colour1"},
       {"SnakesCanvas/Screen/GamePlay/Seat0/Dice"}},
      {"tic_tac_toe", "tic_tac_toe", false, {"TicTacToeCanvas/Screen/MainMenu/VsComputer"}, ttt},
      {"four_in_a_row", "four_in_a_row", false,
       {"FourInARowCanvas/Screen/Menu/VsComputer", "FourInARowCanvas/Screen/Menu/ChoosePanel/Red"}, c4},
      // The carousel kept moving: two panels on, two back.
      {"stake_picker", "four_in_a_row", true,
       {"FourInARowCanvas/Screen/Menu/VsComputer", "FourInARowCanvas/Screen/Menu/ChoosePanel/Red"},
       {picker + "/Next", picker + "/Next", picker + "/Previous", picker + "/Previous"}},
      {"sixteen_beads", "sixteen_beads", false, {"SixteenBeadsCanvas/Screen/Home/VsComputer"}, {}},
      {"three_beads", "three_beads", false, {"ThreeBeadsCanvas/Screen/HomeScreen/VsComputer"}, {}},
      {"dots_and_boxes", "dots_and_boxes", false,
       {"DotsAndBoxesCanvas/Screen/HomeScreen/VsComputer", "DotsAndBoxesCanvas/Screen/GridSelector/Window/Grid54"}, {}},
      {"domino", "domino", false, {}, {}, PlayDomino},
      {"chess", "chess", false, {"ChessCanvas/Screen/Menu/VsComputer"}, {}},
      {"carrom", "carrom", false, {"CarromCanvas/Screen/FrontUi/VsComputer"}, {}},
      {"pen_fight", "pen_fight", false, {"PenFightHomeCanvas/Screen/Home/VsComputer"}, {}},
      {"property_trading", "property_trading", false,
       {"PropertyCanvas/Screen/Lobby/Home/BigBoard", "PropertyCanvas/Screen/Lobby/PlayerSelection/Window/StartButton"},
       {"PropertyCanvas/Screen/BoardCanvas/GamePanel/Board/Controls/Dice",
        "PropertyCanvas/Screen/BoardCanvas/GamePanel/Board/Controls/EndTurnButton"}},
      {"2048", "2048", false, {}, {}, PressKeys},
      {"tile_matching", "tile_matching", false, {}, {}},
      {"polygon_merge", "polygon_merge", false, {"PolygonMergeCanvas/Screen/HomeScreen/Play"}, {}},
      {"riddles", "riddles", false, {}, {}},
  };
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// The app in a window taken from the lobby to the game's playing screen; false (the state told
// why) when the way there fails.
bool OpenScreen(benchmark::State& state, App& app, const GameScreen& screen) {
  if (!app.ready) {
    state.SkipWithError("the lobby never became interactive");
    return false;
  }
  GameManager::Instance->OpenGame(GameById(screen.id));
  if (!app.RunUntil([] { return GameManager::Instance->CurrentState == StateChangeCommand::GAME_SCENE_LOADED; }, 20)) {
    state.SkipWithError("the game never loaded");
    return false;
  }
  app.RunFor(1.5f);
  for (const std::string& path : screen.taps) {
    if (!app.Tap(path)) {
      state.SkipWithError(("nothing to tap at " + path).c_str());
      return false;
    }
    app.RunFor(0.6f);
  }
  app.RunFor(2);
  // QUOR_BENCH_SCREENS=<folder> keeps each screen measured as <name>.png, to check the way there.
  if (const char* dir = std::getenv("QUOR_BENCH_SCREENS")) {
    engine::DrawList list;
    engine::Image image;
    engine::BuildFrame(list);
    if (engine::RenderToImage(list, engine::Screen::width(), engine::Screen::height(), image))
      engine::WritePng(image, fs::path(dir) / (screen.name + ".png"));
  }
  return true;
}

void BM_GameFrameInWindow(benchmark::State& state, const GameScreen& screen) {
  App app({.windowed = true, .loggedIn = screen.loggedIn});
  if (!OpenScreen(state, app, screen)) return;
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  std::vector<double> frames;
  const int presentedBefore = app.presented();
  size_t nextTap = 0;
  int frame = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    if (frame % 24 == 12) {
      if (screen.play) screen.play(app);
      for (size_t tried = 0; tried < screen.playTaps.size(); ++tried) {
        const std::string& path = screen.playTaps[nextTap++ % screen.playTaps.size()];
        auto* go = engine::GameObject::Find(path);
        if (auto* rect = go ? engine::AsRect(&go->transform()) : nullptr) {
          app.Tap(rect->screenCenter());
          break;
        }
      }
    } else {
      const float t = static_cast<float>(frame % 180) / 180.0f;
      engine::Input::InjectPointerMove({w * (0.15f + 0.7f * t), h * (0.3f + 0.4f * t)});
      app.Frame();
    }
    frames.push_back(ThreadSeconds() - start);
    ++frame;
  }
  state.counters["presented"] = static_cast<double>(app.presented() - presentedBefore) / frame;
  state.counters["p95_ms"] = Percentile(frames, 0.95) * 1000;
  state.counters["max_ms"] = Percentile(frames, 1.0) * 1000;
}

// The playing screen with game time stopped and the pointer at rest: nothing on it changes.
void BM_GameFrameStill(benchmark::State& state, const GameScreen& screen) {
  App app({.windowed = true, .loggedIn = screen.loggedIn});
  if (!OpenScreen(state, app, screen)) return;
  engine::Time::timeScale = 0;
  app.RunFor(1);
  const int presentedBefore = app.presented();
  int frame = 0;
  for (auto _ : state) {
    app.Frame();
    ++frame;
  }
  state.counters["presented"] = static_cast<double>(app.presented() - presentedBefore) / frame;
}

// ---- an idle screen in a real X window --------------------------------------------------------

// The child: the app's own window loop on the display it is given, settled on its screen (the
// lobby, or a ludo board of four waiting for the player's roll), then 10 s left alone. Prints the
// process's CPU seconds over those 10 s and the frames presented.
std::atomic<bool> g_settled{false};
volatile std::sig_atomic_t g_stop = 0;

double ProcessSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// The way to an idle screen, a step a frame once its time has come: the lobby's first-run reward
// collected, then (for a game) the game opened and its menus tapped through.
class WayToIdle {
 public:
  explicit WayToIdle(std::vector<std::string> taps, std::string game) : taps_(std::move(taps)), game_(std::move(game)) {}

  // One frame's step; true once the screen is reached.
  bool Step() {
    const double now = engine::Time::unscaledTime;
    if (now < next_) return false;
    if (pressed_) {
      engine::Input::InjectPointer(at_, false);
      pressed_ = false;
      return false;
    }
    switch (stage_) {
      case Stage::Lobby:
        if (!InLobby()) return false;
        Press("RewardCanvas/RewardPanel/Window/CollectButton");
        stage_ = game_.empty() ? Stage::Settled : Stage::Open;
        next_ = now + 1.5;
        return false;
      case Stage::Open:
        GameManager::Instance->OpenGame(GameById(game_));
        stage_ = Stage::Loading;
        return false;
      case Stage::Loading:
        if (GameManager::Instance->CurrentState != StateChangeCommand::GAME_SCENE_LOADED) return false;
        stage_ = Stage::Menus;
        next_ = now + 1.5;
        return false;
      case Stage::Menus:
        if (tapped_ == taps_.size()) {
          stage_ = Stage::Settled;
          next_ = now + 2;
          return false;
        }
        if (Press(taps_[tapped_])) {
          ++tapped_;
          next_ = now + 0.6;
        }
        return false;
      case Stage::Settled:
        return true;
    }
    return false;
  }

 private:
  enum class Stage { Lobby, Open, Loading, Menus, Settled };
  bool Press(const std::string& path) {
    auto* go = engine::GameObject::Find(path);
    auto* rect = go ? engine::AsRect(&go->transform()) : nullptr;
    if (!rect) return false;
    at_ = rect->screenCenter();
    engine::Input::InjectPointer(at_, true);
    pressed_ = true;
    return true;
  }

  std::vector<std::string> taps_;
  std::string game_;
  Stage stage_ = Stage::Lobby;
  size_t tapped_ = 0;
  double next_ = 0;
  bool pressed_ = false;
  engine::Vector2 at_;
};

WayToIdle IdleScreen(std::string_view name) {
  if (name == "ludo")
    return WayToIdle({"LudoCanvas/Screen/MainMenu/LudoAndRushMenu/Classic", "LudoCanvas/Screen/MainMenu/PlayerSelectionMenu/4Players"},
                     "ludo");
  return WayToIdle({}, {});
}

// The parent serves the internet, so the child's CPU is the app's alone.
constexpr const char* kOutsideVariable = "QUOR_BENCH_OUTSIDE";

int IdleWindow(std::string_view screen) {
  PrepareEnvironment(false);
  const char* outside = std::getenv(kOutsideVariable);
  if (!outside) return 2;
  const std::string base = outside;
  std::atomic<int> presented{0};
  std::thread watch([&] {
    while (!g_settled) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const double cpu = ProcessSeconds();
    const int before = presented;
    std::this_thread::sleep_for(std::chrono::seconds(10));
    std::printf("%.6f %d\n", ProcessSeconds() - cpu, presented - before);
    std::fflush(stdout);
    g_stop = 1;
    engine::MainThread::Post([] {});
  });
  engine::LoopOptions options;
  options.stop = &g_stop;
  WayToIdle way = IdleScreen(screen);
  const int rc = engine::RunWindowed(
      [&] {
        engine::Http::RouteOutsideTo(base);
        engine::Services::Settings().internet.probeUrl = base + "/";
        QuorApp::Boot();
        engine::Runtime::Get().AddSystem(engine::Phase::Draw, [&] {
          if (auto* window = engine::SdlWindow::open()) presented = window->presentedFrames();
          if (g_settled || !way.Step()) return;
          g_settled = true;
          KeepScreen("idle_" + std::string(screen));
        });
      },
      options);
  watch.join();
  _exit(rc);
}

std::string g_self;

// Starts Xvfb on a display nobody uses and returns its number once it takes connections, or -1.
int StartXvfb(pid_t& pid) {
  for (int display = 90 + getpid() % 50; display < 190; ++display) {
    const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(display);
    if (fs::exists(socket) || fs::exists("/tmp/.X" + std::to_string(display) + "-lock")) continue;
    const std::string name = ":" + std::to_string(display);
    char* argv[] = {const_cast<char*>("Xvfb"), const_cast<char*>(name.c_str()), const_cast<char*>("-screen"),
                    const_cast<char*>("0"), const_cast<char*>("1280x1024x24"), const_cast<char*>("-nolisten"),
                    const_cast<char*>("tcp"), nullptr};
    if (posix_spawnp(&pid, "Xvfb", nullptr, nullptr, argv, environ) != 0) return -1;
    for (int i = 0; i < 500; ++i) {
      if (fs::exists(socket)) return display;
      if (waitpid(pid, nullptr, WNOHANG) == pid) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  return -1;
}

void BM_IdleWindowCpu(benchmark::State& state, const std::string& screen) {
  pid_t xvfb = 0;
  const int display = StartXvfb(xvfb);
  if (display < 0) {
    state.SkipWithError("no Xvfb");
    return;
  }
  const OutsideServer outside;
  const auto started = Clock::now();
  double cpu = 0, presented = 0;
  int runs = 0;
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) break;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::string_view(*e).rfind("DISPLAY=", 0) != 0 && std::string_view(*e).rfind("SDL_VIDEODRIVER=", 0) != 0) env.emplace_back(*e);
    env.push_back("DISPLAY=:" + std::to_string(display));
    env.push_back(std::string(kOutsideVariable) + "=" + outside.Base());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg = "--child=idle-" + screen;
    char* argv[] = {g_self.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, g_self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    double seconds = 0;
    int frames = 0;
    if (spawned != 0 || std::sscanf(text.c_str(), "%lf %d", &seconds, &frames) != 2) {
      state.SkipWithError("the idle window run failed");
      break;
    }
    cpu += seconds;
    presented += frames;
    ++runs;
  }
  kill(xvfb, SIGTERM);
  waitpid(xvfb, nullptr, 0);
  if (runs == 0) return;
  state.counters["core_percent"] = cpu / runs / 10 * 100;
  // The internet probe's requests a second over the whole run, start included.
  state.counters["probes_per_s"] = outside.Requests() / std::chrono::duration<double>(Clock::now() - started).count();
  state.counters["presents_per_s"] = presented / runs / 10;
}

}  // namespace

int main(int argc, char** argv) {
  g_self = "/proc/self/exe";
  if (argc > 1 && std::string_view(argv[1]).rfind("--child=idle-", 0) == 0) return IdleWindow(std::string_view(argv[1]).substr(13));
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n > 0) g_self.assign(buffer, static_cast<size_t>(n));

  for (const char* kind : {"InWindow", "Headless"}) {
    auto* b = benchmark::RegisterBenchmark((std::string("BM_LobbyFrame") + kind).c_str(),
                                           kind[0] == 'I' ? BM_LobbyFrameInWindow : BM_LobbyFrameHeadless);
    b->ArgNames({"games", "still0_idle1_pointer2"})->ArgsProduct({{14, 140}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);
  }
  static const std::vector<GameScreen> screens = GameScreens();
  for (const GameScreen& screen : screens)
    benchmark::RegisterBenchmark(("BM_GameFrameInWindow/" + screen.name).c_str(),
                                 [&screen](benchmark::State& s) { BM_GameFrameInWindow(s, screen); })
        ->Iterations(360)
        ->Unit(benchmark::kMicrosecond);
  for (const GameScreen& screen : screens)
    benchmark::RegisterBenchmark(("BM_GameFrameStill/" + screen.name).c_str(),
                                 [&screen](benchmark::State& s) { BM_GameFrameStill(s, screen); })
        ->Unit(benchmark::kMicrosecond);
  for (const std::string screen : {"lobby", "ludo"})
    benchmark::RegisterBenchmark(("BM_IdleWindowCpu/" + screen).c_str(), [screen](benchmark::State& s) { BM_IdleWindowCpu(s, screen); })
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
