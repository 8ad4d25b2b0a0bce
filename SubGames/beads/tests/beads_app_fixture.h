#pragma once
// The booted app of the games' whole-app tests, with what the bead-game tests add: opening a game
// straight from its catalogue entry, the matchmaking reveal and the end advert.

#include <gtest/gtest.h>

#include <string>

#include "app/tests/game_app_fixture.h"
#include "hub/matchmaking/match_making_system.h"

namespace BeadsAppTest {

using QuorKit::GameManagementSystem::StateChangeCommand;

inline constexpr const char* kPicker = "ModePickerCanvas/ModePicker";
inline constexpr const char* kPanel = "GameEndCanvas/GameEndPanel/CoinBased";
inline constexpr const char* kDialogYes = "DialogCanvas/ConfirmationPanel/Content/Window/Yes";

class BeadsApp : public game_app_test::GameApp {
 public:
  using GameApp::GameApp;

  // Opens the game from its catalogue entry, as the lobby's tile does.
  bool Open(const std::string& id) {
    for (const auto& g : *hub().AllGames())
      if (g->Id() == id) hub().OpenGame(g);
    if (!h().RunUntil([&] { return InState(StateChangeCommand::GAME_SCENE_LOADED); }, 10, "the game loaded")) return false;
    h().RunFor(0.5f);
    return true;
  }

  bool PassMatchmaking() {
    h().RunFor(0.5f);
    return h().RunUntil([] {
      auto* mm = QuorKit::UI::MatchMakingSystem::Instance;
      return mm && !mm->IsShown();
    }, 20, "the matchmaking reveal");
  }

  // A player looks once a toast over the screen's controls (a win's coin toast) has gone.
  void Shot(const std::string& name) {
    h().RunUntil([&] { return h().ControlsUnderNotices().empty(); }, 8, "the toast to go");
    GameApp::Shot(name);
  }

  void WaitForAdvertToClose() {
    AwaitReal([&] { return !h().Find(kAdvert); }, 20, "the advert to close");
  }
};

}  // namespace BeadsAppTest
