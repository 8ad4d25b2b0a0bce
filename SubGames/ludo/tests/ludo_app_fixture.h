#pragma once
// The booted app with a logged-in player, for the whole-app ludo tests, and the player's
// actions they share: playing the person's seat by taps and waiting on the hub's screens.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SubGames/ludo/ludo_board_manager.h"
#include "SubGames/ludo/ludo_game_manager.h"
#include "SubGames/ludo/ludo_hub.h"
#include "SubGames/ludo/ludo_player.h"
#include "SubGames/ludo/ludo_ui_manager.h"
#include "app/app.h"
#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/testing/harness.h"
#include "hub/game_management/game_manager.h"
#include "hub/matchmaking/match_making_system.h"
#include "identity/player_profile.h"
#include "lobby/game_menu.h"
#include "lobby/lobby_controller.h"

namespace LudoAppTest {

using namespace Ludo;
using QuorKit::GameManagementSystem::GameManager;
using QuorKit::GameManagementSystem::StateChangeCommand;
using QuorKit::UI::MatchMakingSystem;

inline constexpr const char* kCollect = "RewardCanvas/RewardPanel/Window/CollectButton";
inline constexpr const char* kPicker = "ModePickerCanvas/ModePicker";
inline constexpr const char* kPanel = "GameEndCanvas/GameEndPanel/CoinBased";
inline constexpr const char* kLogoutKey = IdentityAndSocial::PlayerProfile::LOGOUT_KEY_PRESSED;

// The booted app, logged in, with the ludo hub calls counted where a test needs them.
class LudoApp {
 public:
  LudoApp() : h_(Options()) {
    LudoUiManager::isGameRestart = false;
    LudoHub::UseHub();
    auto finished = LudoHub::ProcessLiveFinished;
    LudoHub::ProcessLiveFinished = [this, finished] {
      ++liveFinished;
      finished();
    };
    auto panel = LudoHub::ShowGameEndPanel;
    LudoHub::ShowGameEndPanel = [this, panel](const std::vector<int>& ranks, bool coins, bool draw) {
      panels.push_back(ranks);
      panel(ranks, coins, draw);
    };
    engine::Preferences::DeleteKey(kLogoutKey);
    h_.RunFor(3);
    // A first run greets the player with the sign-up reward.
    if (h_.Find(kCollect)) {
      h_.Tap(kCollect);
      h_.RunFor(1.5f);
    }
  }
  ~LudoApp() {
    engine::Time::timeScale = 1;
    LudoHub::UseHub();
  }
  engine::testing::Harness& h() { return h_; }
  GameManager& hub() { return *GameManager::Instance; }
  LudoGameManager& gm() { return *LudoGameManager::instance; }
  LudoUiManager& ui() { return *LudoUiManager::instance; }
  bool InState(StateChangeCommand s) { return hub().CurrentState == s; }
  std::shared_ptr<const QuorKit::GameManagementSystem::Game> Ludo() {
    for (const auto& g : *hub().AllGames())
      if (g->Id() == "ludo") return g;
    return nullptr;
  }
  void Shot(const std::string& name) {
    std::filesystem::create_directories(QUOR_SCREENS_DIR);
    EXPECT_TRUE(h_.Screenshot(std::filesystem::path(QUOR_SCREENS_DIR) / ("ludo_" + name + ".png")));
  }

  int liveFinished = 0;
  std::vector<std::vector<int>> panels;

 private:
  static engine::testing::Harness::Options Options() {
    engine::testing::Harness::Options o;
    o.boot = [] { QuorApp::Boot(); };
    return o;
  }
  engine::testing::Harness h_;
};

// Plays the person's seat (bottom left) by taps until the match ends: the roll button when it is
// up, else the first pawn that takes a tap; the bot plays itself.
inline bool PlayByTaps(LudoApp& app, float seconds) {
  auto& h = app.h();
  for (float t = 0; t < seconds; t += 0.1f) {
    if (app.gm().isGameOver()) return true;
    if (h.Find("LudoCanvas/Screen/DiceBottomLeft/RollButton")) {
      h.Tap("LudoCanvas/Screen/DiceBottomLeft/RollButton");
    } else if (auto* board = LudoBoardManager::instance) {
      for (const auto& pawn : board->pawns)
        if (pawn && pawn->inputActive) {
          h.Tap(pawn->rect().screenCenter());
          break;
        }
    }
    h.RunFor(0.1f);
  }
  return app.gm().isGameOver();
}

// Runs frames until the condition holds, giving real time to services that answer from their
// own threads (the lobby description, the advert network).
inline bool AwaitReal(LudoApp& app, const std::function<bool()>& condition, float seconds, const char* what) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
  while (!condition() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    app.h().RunFrames(1);
  }
  EXPECT_TRUE(condition()) << "timed out waiting for " << what;
  return condition();
}

// Taps ludo's tile in the built lobby and waits for its scene: the board-game tile, or once ludo
// has been played (and that row moved down) its recently-played tile.
inline bool OpenLudoFromTheLobby(LudoApp& app) {
  auto* lobby = QuorLobbyV2::LobbyController::Instance;
  if (!lobby || !AwaitReal(app, [&] { return lobby->lobbyBuilt(); }, 30, "the lobby")) return false;
  app.h().RunFor(1);
  QuorLobbyV2::GameButton* tile = nullptr;
  for (QuorLobbyV2::GameMenu* menu : {lobby->m_RecentlyPlayedMenu.get(), static_cast<QuorLobbyV2::GameMenu*>(lobby->m_BoardGameMenu.get())})
    if (!tile && menu && menu->gameObject().activeInHierarchy()) tile = menu->GetGameButton("ludo");
  auto* rect = tile ? engine::AsRect(&tile->transform()) : nullptr;
  EXPECT_NE(rect, nullptr) << "ludo has a tile";
  if (!rect) return false;
  app.h().Tap(rect->screenCenter());
  if (!app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_LOADED); }, 10, "ludo loaded")) return false;
  app.h().RunFor(1);
  return app.hub().CurrentGame && app.hub().CurrentGame->Id() == "ludo";
}

// The interstitial after a match closes by itself.
inline void WaitForAdvertToClose(LudoApp& app) {
  AwaitReal(app, [&] { return !app.h().Find("AdvertCanvas/Advertisement"); }, 20, "the advert to close");
}

// Waits for the matchmaking reveal to hand the match over.
inline bool PassMatchmaking(LudoApp& app) {
  return app.h().RunUntil([&] {
    return LudoUiManager::instance && app.ui().currentMenuStatus == LudoUiManager::MenuStatus::GAMEPLAY &&
           MatchMakingSystem::Instance && !MatchMakingSystem::Instance->IsShown();
  }, 20, "the matchmaking reveal");
}

}  // namespace LudoAppTest
