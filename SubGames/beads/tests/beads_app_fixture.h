#pragma once
// The booted app, logged in or as a guest, for the whole-app bead-game tests: opening a game
// from its lobby tile, waiting on the hub's screens, leaving screenshots.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "app/app.h"
#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/testing/harness.h"
#include "hub/game_management/game_manager.h"
#include "hub/matchmaking/match_making_system.h"
#include "identity/player_profile.h"
#include "lobby/game_menu.h"
#include "lobby/lobby_controller.h"

namespace BeadsAppTest {

using QuorKit::GameManagementSystem::StateChangeCommand;
using Hub = QuorKit::GameManagementSystem::GameManager;

inline constexpr const char* kCollect = "RewardCanvas/RewardPanel/Window/CollectButton";
inline constexpr const char* kPicker = "ModePickerCanvas/ModePicker";
inline constexpr const char* kPanel = "GameEndCanvas/GameEndPanel/CoinBased";
inline constexpr const char* kDialogYes = "DialogCanvas/ConfirmationPanel/Content/Window/Yes";

class BeadsApp {
 public:
  explicit BeadsApp(bool loggedIn) : h_(Options()) {
    if (loggedIn) engine::Preferences::DeleteKey(IdentityAndSocial::PlayerProfile::LOGOUT_KEY_PRESSED);
    else engine::Preferences::SetInt(IdentityAndSocial::PlayerProfile::LOGOUT_KEY_PRESSED, 1);
    h_.RunFor(3);
    // A first run greets the player with the sign-up reward.
    if (h_.Find(kCollect)) {
      h_.Tap(kCollect);
      h_.RunFor(1.5f);
    }
  }
  ~BeadsApp() { engine::Time::timeScale = 1; }

  engine::testing::Harness& h() { return h_; }
  Hub& hub() { return *Hub::Instance; }
  bool InState(StateChangeCommand s) { return hub().CurrentState == s; }

  // Runs frames until the condition holds, giving real time to the services that answer from
  // their own threads (the lobby description, the advert network).
  bool AwaitReal(const std::function<bool()>& condition, float seconds, const char* what) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    while (!condition() && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      h_.RunFrames(1);
    }
    EXPECT_TRUE(condition()) << "timed out waiting for " << what;
    return condition();
  }

  // Taps the game's tile in the built lobby (its board-games tile, or its recently-played one)
  // and waits for its scene.
  bool OpenFromTheLobby(const std::string& id) {
    auto* lobby = QuorLobbyV2::LobbyController::Instance;
    if (!lobby || !AwaitReal([&] { return lobby->lobbyBuilt(); }, 30, "the lobby")) return false;
    h_.RunFor(1);
    QuorLobbyV2::GameButton* tile = nullptr;
    for (QuorLobbyV2::GameMenu* menu :
         {lobby->m_RecentlyPlayedMenu.get(), static_cast<QuorLobbyV2::GameMenu*>(lobby->m_BoardGameMenu.get())})
      if (!tile && menu && menu->gameObject().activeInHierarchy()) tile = menu->GetGameButton(id);
    auto* rect = tile ? engine::AsRect(&tile->transform()) : nullptr;
    EXPECT_NE(rect, nullptr) << id << " has a tile";
    if (!rect) return false;
    // A tile under the bottom bar or below the screen is scrolled up into view first.
    for (int i = 0; i < 6 && rect->screenCenter().y > 980; ++i) {
      h_.Drag({360, 900}, {360, 600}, 0.4f);
      h_.RunFor(0.6f);
    }
    h_.Tap(rect->screenCenter());
    if (!h_.RunUntil([&] { return InState(StateChangeCommand::GAME_SCENE_LOADED); }, 10, "the game loaded")) return false;
    h_.RunFor(1);
    return hub().CurrentGame && hub().CurrentGame->Id() == id;
  }

  // Opens the game straight from its catalogue entry, as the lobby's tile does.
  bool Open(const std::string& id) {
    for (const auto& g : *hub().AllGames())
      if (g->Id() == id) hub().OpenGame(g);
    if (!h_.RunUntil([&] { return InState(StateChangeCommand::GAME_SCENE_LOADED); }, 10, "the game loaded")) return false;
    h_.RunFor(0.5f);
    return true;
  }

  bool PassMatchmaking() {
    h_.RunFor(0.5f);
    return h_.RunUntil([] {
      auto* mm = QuorKit::UI::MatchMakingSystem::Instance;
      return mm && !mm->IsShown();
    }, 20, "the matchmaking reveal");
  }

  void WaitForAdvertToClose() {
    AwaitReal([&] { return !h_.Find("AdvertCanvas/Advertisement"); }, 20, "the advert to close");
  }

  void Shot(const std::string& name) {
    std::filesystem::create_directories(QUOR_SCREENS_DIR);
    EXPECT_TRUE(h_.Screenshot(std::filesystem::path(QUOR_SCREENS_DIR) / (name + ".png")));
  }

 private:
  static engine::testing::Harness::Options Options() {
    engine::testing::Harness::Options o;
    o.boot = [] { QuorApp::Boot(); };
    return o;
  }
  engine::testing::Harness h_;
};

}  // namespace BeadsAppTest
