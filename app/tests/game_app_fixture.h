#pragma once
// The whole app booted headless for a game's end-to-end tests: the lobby built, the first-run
// sign-up reward collected, and the player's way into a game through its lobby tile.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "app/app.h"
#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "hub/game_management/game_manager.h"
#include "hub/toast/toast_notification.h"
#include "identity/player_profile.h"
#include "lobby/game_menu.h"
#include "lobby/lobby_controller.h"

namespace game_app_test {

using QuorKit::GameManagementSystem::GameManager;
using QuorKit::GameManagementSystem::StateChangeCommand;

class GameApp {
 public:
  // A guest, or a logged-in player (whom the games offer coin stakes).
  explicit GameApp(bool loggedIn = false) : h_(Options()) {
    if (loggedIn)
      engine::Preferences::DeleteKey(IdentityAndSocial::PlayerProfile::LOGOUT_KEY_PRESSED);
    else
      engine::Preferences::SetInt(IdentityAndSocial::PlayerProfile::LOGOUT_KEY_PRESSED, 1);
    h_.RunFor(3);
    if (h_.Find(kCollect)) {
      h_.Tap(kCollect);
      h_.RunFor(1.5f);
    }
  }
  ~GameApp() { engine::Time::timeScale = 1; }

  engine::testing::Harness& h() { return h_; }
  GameManager& hub() { return *GameManager::Instance; }
  bool InState(StateChangeCommand s) { return hub().CurrentState == s; }
  bool InLobby() { return InState(StateChangeCommand::IN_LOBBY) && !hub().CurrentGame; }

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

  // Scrolls the lobby until the game's tile is on screen, taps it and waits for the game's scene.
  // With a name, the lobby with the tile in view is kept as that screenshot first.
  bool OpenFromLobby(const std::string& id, const std::string& lobbyShot = "") {
    if (!TapTile(id, lobbyShot)) return false;
    if (!h_.RunUntil([&] { return InState(StateChangeCommand::GAME_SCENE_LOADED); }, 10, "the game loaded")) return false;
    h_.RunFor(1);
    return hub().CurrentGame && hub().CurrentGame->Id() == id;
  }

  // A game whose authored data is refused: its tile leads back to the lobby, where a toast names
  // the game that cannot open.
  void ExpectRefusedFromLobby(const std::string& id, const std::string& name) {
    ASSERT_TRUE(TapTile(id, ""));
    auto* toast = QuorKit::Utility::ToastNotification::Instance;
    ASSERT_TRUE(toast);
    EXPECT_TRUE(h_.RunUntil([&] { return InLobby() && toast->showing(); }, 10, "the lobby and its toast")) << id;
    EXPECT_EQ(toast->m_Text->text(), name + " cannot open: its game data is damaged.");
  }

  // A player waits out an interstitial advert (the game-end one), tapping its close button.
  void DismissAdvert() {
    if (!AwaitReal([&] { return h_.Find(kAdvert) != nullptr; }, 3, "an advert")) return;
    h_.RunFor(0.5f);
    h_.Tap(std::string(kAdvert) + "/Close");
    AwaitReal([&] { return h_.Find(kAdvert) == nullptr; }, 20, "the advert to close");
  }

  // Writes the current frame to build/screens/<name>.png.
  void Shot(const std::string& name) {
    std::filesystem::create_directories(QUOR_SCREENS_DIR);
    EXPECT_TRUE(h_.Screenshot(std::filesystem::path(QUOR_SCREENS_DIR) / (name + ".png")));
  }

  static constexpr const char* kAdvert = "AdvertCanvas/Advertisement";
  static constexpr const char* kCollect = "RewardCanvas/RewardPanel/Window/CollectButton";

 private:
  // Scrolls the lobby until the game's tile is on screen and taps it.
  bool TapTile(const std::string& id, const std::string& lobbyShot) {
    auto* lobby = QuorLobbyV2::LobbyController::Instance;
    if (!lobby || !AwaitReal([&] { return lobby->lobbyBuilt(); }, 30, "the lobby")) return false;
    h_.RunFor(1);
    const engine::Rect screen(0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    for (int scroll = 0; scroll < 24; ++scroll) {
      if (auto* tile = VisibleTile(*lobby, id, screen)) {
        if (!lobbyShot.empty()) Shot(lobbyShot);
        h_.Tap(tile->screenCenter());
        return true;
      }
      // Like a finger: drag the list up by a third of the screen, then let it settle; back down
      // by a little when the tile went past the top bar.
      const bool passed = TileAbove(*lobby, id, screen.height * kTopBar);
      const engine::Vector2 from = {screen.width * 0.5f, screen.height * (passed ? 0.5f : 0.7f)};
      h_.Drag(from, from + engine::Vector2{0, passed ? screen.height / 6 : -screen.height / 3}, 0.3f);
      h_.RunFor(0.8f);
    }
    ADD_FAILURE() << "no tile of " << id << " came on screen";
    return false;
  }

  // The lobby's top bar with its bonus strip, as a share of the screen's height from the top.
  static constexpr float kTopBar = 0.3f;

  static std::array<const QuorLobbyV2::GameMenu*, 5> Menus(QuorLobbyV2::LobbyController& lobby) {
    return {lobby.m_RecentlyPlayedMenu.get(), lobby.m_BoardGameMenu.get(), lobby.m_CardGameMenu.get(),
            lobby.m_CasualGameMenu.get(), lobby.m_AllGameMenu.get()};
  }

  // Whether every shown tile of the game has gone up under the top bar.
  static bool TileAbove(QuorLobbyV2::LobbyController& lobby, const std::string& id, float top) {
    bool any = false;
    for (const auto* menu : Menus(lobby)) {
      if (!menu || !menu->gameObject().activeInHierarchy()) continue;
      auto* tile = menu->GetGameButton(id);
      auto* rect = tile && tile->gameObject().activeInHierarchy() ? engine::AsRect(&tile->transform()) : nullptr;
      if (!rect) continue;
      if (rect->screenCenter().y >= top) return false;
      any = true;
    }
    return any;
  }

  // A tile of the game whose centre lies well inside the screen, below the lobby's top bar and
  // its bonus strip and above the footer, in any lobby list shown.
  static engine::RectTransform* VisibleTile(QuorLobbyV2::LobbyController& lobby, const std::string& id,
                                            const engine::Rect& screen) {
    for (const auto* menu : Menus(lobby)) {
      if (!menu || !menu->gameObject().activeInHierarchy()) continue;
      auto* tile = menu->GetGameButton(id);
      auto* rect = tile && tile->gameObject().activeInHierarchy() ? engine::AsRect(&tile->transform()) : nullptr;
      if (!rect) continue;
      const engine::Vector2 c = rect->screenCenter();
      if (c.x > 0 && c.x < screen.width && c.y > screen.height * kTopBar && c.y < screen.height * 0.85f) return rect;
    }
    return nullptr;
  }
  static engine::testing::Harness::Options Options() {
    engine::testing::Harness::Options o;
    o.boot = [] { QuorApp::Boot(); };
    return o;
  }
  engine::testing::Harness h_;
};

}  // namespace game_app_test
