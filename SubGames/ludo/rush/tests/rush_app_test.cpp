/*
 * Drives the whole app from the lobby into rush ludo and back: a pass-and-play match left part
 * way, then a four-seat match against the computer played until its clock runs out. Input goes in
 * as taps, while state is read from the manager's static instance, which changes when the scene
 * reloads. Each step needs the one before it, so a failed assertion ends the run.
 */
#include <gtest/gtest.h>

#include "SubGames/ludo/ludo_bead_selection.h"
#include "SubGames/ludo/ludo_ui_manager.h"
#include "SubGames/ludo/rush/rush_ludo.h"
#include "app/tests/game_app_fixture.h"
#include "hub/analytics/system_analytics_handler.h"

namespace {

using namespace Ludo;
using game_app_test::GameApp;
using QuorKit::GameManagementSystem::StateChangeCommand;

constexpr const char* kRush = "RushCanvas/Screen/";

// Plays the person's seat by taps: the dice when it takes a tap, else the first bead that does.
void PlayByTaps(GameApp& app, float seconds) {
  auto& h = app.h();
  for (float t = 0; t < seconds; t += 0.1f) {
    auto* gm = RushLudoGameManager::instance;
    // The instance is read afresh on each step, so a scene that has gone ends the loop instead of
    // leaving a stale pointer.
    if (!gm || gm->gameOver()) return;
    auto& seat = *gm->players[0];
    if (seat.PlayerProfileButton->interactable()) {
      h.Tap(std::string(kRush) + "GamePlay/Seat0/Dice");
    } else {
      for (auto& bead : seat.beadList)
        if (bead->InputButton->interactable()) {
          h.Tap(static_cast<engine::RectTransform&>(bead->transform()).screenCenter());
          break;
        }
    }
    h.RunFor(0.1f);
  }
}

TEST(RushLudoInTheApp, APersonPlaysTheComputerFromTheLudoMenuToTheClockAndBackToTheLobby) {
  // This flag is static and would otherwise carry over from an earlier test in the same process.
  LudoUiManager::isGameRestart = false;
  GameApp app;
  auto& h = app.h();
  ASSERT_TRUE(app.OpenFromLobby("ludo"));
  ASSERT_TRUE(h.Tap("LudoCanvas/Screen/MainMenu/LudoAndRushMenu/Rush")) << "the catalogue lists the rush scene";
  ASSERT_TRUE(h.RunUntil([] { return RushLudoGameManager::instance != nullptr; }, 10, "the rush scene"));
  ASSERT_TRUE(h.RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_LOADED); }, 10, "rush loaded"));
  h.RunFor(1);
  app.Shot("ludo_rush_menu");
  // A pass-and-play match left by the exit button: yes reloads rush at its menu.
  ASSERT_TRUE(h.Tap(std::string(kRush) + "MainMenu/Modes/PvP"));
  ASSERT_TRUE(h.Tap(std::string(kRush) + "MainMenu/Seats/2Players"));
  h.RunFor(0.5f);
  ASSERT_TRUE(RushLudoGameManager::instance->isGamePlay());
  ASSERT_TRUE(h.Tap(std::string(kRush) + "GamePlay/TopBar/Back"));
  h.RunFor(0.5f);
  ASSERT_TRUE(h.Tap("DialogCanvas/ConfirmationPanel/Content/Window/Yes"));
  // The match being left still counts as in play, so this waits until a manager exists that is not
  // playing.
  ASSERT_TRUE(h.RunUntil([] { return RushLudoGameManager::instance && !RushLudoGameManager::instance->isGamePlay(); }, 10,
                         "rush reloaded"));
  h.RunFor(1.5f);
  ASSERT_TRUE(h.Find(std::string(kRush) + "MainMenu/Modes/Computer")) << "the rush menu is back";
  ASSERT_TRUE(h.Tap(std::string(kRush) + "MainMenu/Modes/Computer"));
  ASSERT_TRUE(h.Tap(std::string(kRush) + "MainMenu/Seats/4Players"));
  h.RunFor(0.5f);
  ASSERT_TRUE(LudoBeadSelection::instance->IsShown());
  app.Shot("ludo_rush_colour_picker");
  ASSERT_TRUE(h.Tap(std::string(kRush) + "BeadSelection/Colour3"));  // Green
  h.RunFor(0.5f);
  // Bound only now, because the reload above replaced the manager the first match used.
  auto& gm = *RushLudoGameManager::instance;
  ASSERT_TRUE(gm.isGamePlay());
  EXPECT_EQ(gm.players[0]->PlayerNames, "Green");
  // Four seats play for six minutes, so half a second in the minutes already read 5.
  EXPECT_EQ(gm.TimerText->text().substr(0, 1), "5");
  PlayByTaps(app, 20);
  app.Shot("ludo_rush_board");
  // With the 20 seconds above this allows 420, a minute beyond the clock for the turn in progress
  // to finish.
  PlayByTaps(app, 400);
  ASSERT_TRUE(gm.gameOver()) << "the clock ended the match";
  app.DismissAdvert();
  h.RunFor(0.5f);
  app.Shot("ludo_rush_game_over");
  int kills = 0;
  for (int seat : gm.ActivePlayerList()) kills += gm.match->players[seat].KillCount;
  EXPECT_GT(kills, 0) << "six minutes of four seats knock beads back";
  ASSERT_TRUE(h.Find("AdBannerCanvas/Banner")) << "the game's banner";
  ASSERT_TRUE(h.Tap(std::string(kRush) + "GameOverMenu/Buttons/Lobby"));
  // No frame shows the game's banner over the lobby coming in.
  ASSERT_TRUE(h.RunUntil([&] {
    // Checked inside the polled condition, so a banner that shows only briefly during the change
    // still fails the test.
    EXPECT_FALSE(QuorLobbyV2::LobbyController::Instance && h.Find("AdBannerCanvas/Banner")) << "the banner over the lobby";
    return app.InLobby();
  }, 15, "the lobby"));
}

}  // namespace
