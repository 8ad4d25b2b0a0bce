/*
 * Boots the whole app in a test harness and takes a guest from the game catalogue through a
 * four-seat ludo match and back to the lobby. The harness advances the app's frames, and the game
 * manager's CurrentState tells the test when a scene change is done. The menu taps must wait for
 * GAME_SCENE_LOADED, because they address objects of the ludo scene by path.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SubGames/ludo/ludo_game_manager.h"
#include "SubGames/ludo/ludo_ui_manager.h"
#include "app/app.h"
#include "engine/testing/harness.h"
#include "engine/platform/preferences.h"
#include "hub/game_management/game_manager.h"
#include "identity/player_profile.h"

namespace {

using QuorKit::GameManagementSystem::GameManager;
using QuorKit::GameManagementSystem::StateChangeCommand;

engine::testing::Harness::Options AppOptions() {
  engine::testing::Harness::Options o;
  o.boot = [] { QuorApp::Boot(); };
  return o;
}

TEST(LudoInTheApp, OpensFromTheCatalogueStartsAGuestMatchAndGoesBackToTheLobby) {
  // Static, so a value left by an earlier test in the same process would otherwise carry over into
  // this one.
  Ludo::LudoUiManager::isGameRestart = false;
  engine::testing::Harness h(AppOptions());
  engine::Preferences::SetInt(IdentityAndSocial::PlayerProfile::LOGOUT_KEY_PRESSED, 1);  // a guest
  h.RunFor(3);
  ASSERT_NE(GameManager::Instance, nullptr);
  std::shared_ptr<const QuorKit::GameManagementSystem::Game> ludo;
  for (const auto& g : *GameManager::Instance->AllGames())
    if (g->Id() == "ludo") ludo = g;
  ASSERT_TRUE(ludo) << "ludo is in the catalogue";
  GameManager::Instance->OpenGame(ludo);
  ASSERT_TRUE(h.RunUntil([] { return GameManager::Instance->CurrentState == StateChangeCommand::GAME_SCENE_LOADED; }, 10,
                         "ludo scene loaded"));
  h.RunFor(1);
  ASSERT_TRUE(h.Tap("LudoCanvas/Screen/MainMenu/LudoAndRushMenu/Classic"));
  ASSERT_TRUE(h.Tap("LudoCanvas/Screen/MainMenu/PlayerSelectionMenu/4Players"));
  h.RunFor(3);
  auto* gm = Ludo::LudoGameManager::instance;
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->players().size(), 4u);
  std::filesystem::create_directories(QUOR_SCREENS_DIR);
  h.Screenshot(std::filesystem::path(QUOR_SCREENS_DIR) / "ludo_app_four_seats.png");
  // Back asks before leaving; yes reloads ludo at its menu.
  ASSERT_TRUE(h.Tap("LudoCanvas/Screen/TopBar/Back"));
  EXPECT_EQ(Ludo::LudoUiManager::instance->currentMenuStatus, Ludo::LudoUiManager::MenuStatus::EXIT_GAMEPLAY);
  // Closes through the manager while the question is still unanswered, so the lobby is reached
  // without the dialog's yes.
  GameManager::Instance->CloseGame();
  EXPECT_TRUE(h.RunUntil([] { return GameManager::Instance->CurrentState == StateChangeCommand::IN_LOBBY; }, 10, "lobby"));
}

}  // namespace
