#pragma once
// The booted app for the whole-app dots-and-boxes tests, and what a player does in them: open
// the game from its lobby tile, pick the mode and grid, and draw sides by tapping the board.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "SubGames/dots_and_boxes/bl_ai_manager.h"
#include "SubGames/dots_and_boxes/bl_board_manager.h"
#include "SubGames/dots_and_boxes/bl_ui_manager.h"
#include "app/tests/game_app_fixture.h"
#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/testing/harness.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/game_management/game_manager.h"
#include "hub/matchmaking/match_making_system.h"
#include "identity/player_profile.h"
#include "lobby/game_menu.h"
#include "lobby/lobby_controller.h"

namespace bl_app_test {

using namespace BoxLine;
using QuorKit::GameManagementSystem::GameManager;
using QuorKit::GameManagementSystem::StateChangeCommand;
using QuorKit::UI::GameEndPanel;
using QuorKit::UI::MatchMakingSystem;

inline constexpr const char* kHome = "DotsAndBoxesCanvas/Screen/HomeScreen";
inline constexpr const char* kSelector = "DotsAndBoxesCanvas/Screen/GridSelector";
inline constexpr const char* kPicker = "ModePickerCanvas/ModePicker";
inline constexpr const char* kPanel = "GameEndCanvas/GameEndPanel/CoinBased";
inline constexpr const char* kDialogYes = "DialogCanvas/ConfirmationPanel/Content/Window/Yes";
inline constexpr const char* kDialogNo = "DialogCanvas/ConfirmationPanel/Content/Window/No";
inline constexpr const char* kBack = "DotsAndBoxesCanvas/Screen/BoardGameHeader/BackButton";

class DotsApp : public game_app_test::GameApp {
 public:
  explicit DotsApp(bool loggedIn) : GameApp(loggedIn) { BLUIManager::isGameRestart = false; }

  BLBoardManager& board() { return *BLBoardManager::instance; }
  BLUIManager& ui() { return *BLUIManager::instance; }
  BLMatch& match() { return *BLBoardManager::instance->match(); }
  std::shared_ptr<const QuorKit::GameManagementSystem::Game> Game() {
    for (const auto& g : *hub().AllGames())
      if (g->Id() == "dots_and_boxes") return g;
    return nullptr;
  }
  void Shot(const std::string& name) { GameApp::Shot("dots_and_boxes_" + name); }

  // Taps the game's tile in the built lobby and waits for its scene.
  bool OpenFromTheLobby() { return OpenFromLobby("dots_and_boxes") && BLUIManager::instance; }

  // Opens the scene straight from the catalogue, as the lobby does.
  bool Open() {
    hub().OpenGame(Game());
    if (!h().RunUntil([&] { return InState(StateChangeCommand::GAME_SCENE_LOADED); }, 10, "the game loaded")) return false;
    h().RunFor(0.5f);
    return BLUIManager::instance != nullptr;
  }

  bool ChooseGrid(bool vsComputer, int code) {
    if (!h().Tap(std::string(kHome) + (vsComputer ? "/VsComputer" : "/TwoPlayers"))) return false;
    h().RunFor(0.2f);
    return h().Tap(std::string(kSelector) + "/Window/Grid" + std::to_string(code));
  }

  // A tap inside `box`, close to the middle of its side `dir`.
  engine::Vector2 SidePoint(int box, Direction dir) {
    auto& b = board();
    const engine::Vector2 centre = b.layout().BoxCentre(match().grid.boxes[box].Location);
    const float reach = b.layout().boxSide / 2 - 6;
    engine::Vector2 offset;
    switch (dir) {
      case Direction::Up: offset = {0, reach}; break;
      case Direction::Right: offset = {reach, 0}; break;
      case Direction::Down: offset = {0, -reach}; break;
      default: offset = {-reach, 0}; break;
    }
    return b.canvas->LocalPointToScreenPoint(centre + offset);
  }
  void TapSide(int box, Direction dir) { h().Tap(SidePoint(box, dir)); }

  // The side a careful player draws: a box's fourth side when one is open, else a side that gives
  // nothing away, else any free side.
  std::pair<int, Direction> ChooseSide() {
    BLMatch& m = match();
    std::pair<int, Direction> any{-1, Direction::None}, safe{-1, Direction::None};
    for (int b = 0; b < m.grid.BoxCount(); ++b)
      for (int d = 0; d < 4; ++d) {
        const auto dir = static_cast<Direction>(d);
        if (m.grid.boxes[b].isDirectionBooked(dir)) continue;
        if (m.grid.boxes[b].DrawnCount() == 3) return {b, dir};
        if (any.first < 0) any = {b, dir};
        const int across = m.grid.GetBoxOnDir(b, dir);
        if (safe.first < 0 && m.grid.boxes[b].DrawnCount() < 2 && (across < 0 || m.grid.boxes[across].DrawnCount() < 2))
          safe = {b, dir};
      }
    return safe.first >= 0 ? safe : any;
  }

  // Plays the person's side (both sides without the computer) by taps until every box is owned.
  bool PlayByTaps(float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) {
      if (match().IsOver()) return true;
      const bool computerMoves = BLAIManager::instance->isActive && match().players.isEnemyTurn();
      if (!computerMoves) {
        const auto [box, dir] = ChooseSide();
        TapSide(box, dir);
      }
      h().RunFor(0.1f);
    }
    return match().IsOver();
  }

  bool AwaitEndPanel() {
    auto* panel = GameEndPanel::Instance;
    return panel && h().RunUntil([&] { return panel->IsShown() && h().Find(std::string(kPanel) + "/Buttons/PlayAgain"); },
                                15, "the game-end panel");
  }

  void WaitForAdvertToClose() { AwaitReal([&] { return !h().Find("AdvertCanvas/Advertisement"); }, 20, "the advert to close"); }

};

}  // namespace bl_app_test
