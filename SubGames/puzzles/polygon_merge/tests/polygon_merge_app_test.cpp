// Polygon merge through the whole app, as a player: the lobby tile, the home screen, cards
// placed by taps until the board is full, the end screen, a new game, and back to the lobby.

#include <gtest/gtest.h>

#include "SubGames/puzzles/polygon_merge/pm_game_manager.h"
#include "SubGames/puzzles/polygon_merge/pm_input_manager.h"
#include "SubGames/puzzles/polygon_merge/pm_ui_manager.h"
#include "app/tests/game_app_fixture.h"
#include "engine/platform/preferences.h"
#include "engine/testing/damaged_asset.h"

namespace {

using game_app_test::GameApp;
using game_app_test::StateChangeCommand;
using namespace PolygonMarge;

// Projects through the game's own camera and drops the depth, which leaves the 2D point a tap
// takes. The scene must be loaded first, because PMInputManager::instance is read without a check.
engine::Vector2 ScreenOf(const engine::Transform& t) {
  const engine::Vector3 s = PMInputManager::instance->MainCamera->WorldToScreenPoint(t.position());
  return {s.x, s.y};
}

TEST(PolygonMergeApp, PlayedFromTheLobbyTileUntilTheBoardIsFullAndBack) {
  GameApp app;
  ASSERT_TRUE(app.OpenFromLobby("polygon_merge", "polygon_merge_lobby_tile"));
  ASSERT_TRUE(app.h().Find("PolygonMergeCanvas/Screen/HomeScreen"));
  app.Shot("polygon_merge_home");
  ASSERT_TRUE(app.h().Tap("PolygonMergeCanvas/Screen/HomeScreen/Play"));
  app.h().RunFor(2.5f);
  auto* gm = PMGameManager::instance;
  ASSERT_NE(gm, nullptr);

  // The player taps the first empty cell each turn; merges open the board up again.
  int placements = 0;
  // The limit of 400 placements stops a game that keeps merging from running on. The assertion
  // after the loop then fails and reports the count.
  while (!PMUIManager::instance->GameEndScreen->activeSelf() && placements < 400) {
    PMCell* empty = nullptr;
    for (const auto& cell : gm->AllCells)
      if (!cell->Card) {
        empty = cell.get();
        break;
      }
    // A locked input means an earlier placement is still playing out. These turns let time pass
    // and are not counted as placements.
    if (!empty || PMInputManager::instance->InputLocked) {
      app.h().RunFor(0.3f);
      continue;
    }
    app.h().Tap(ScreenOf(empty->transform()));
    app.h().RunFor(0.8f);
    // The count goes up before the comparison, so the picture is taken once, after the twelfth tap
    // has had its 0.8 seconds.
    if (++placements == 12) app.Shot("polygon_merge_board");
  }
  app.DismissAdvert();
  app.h().RunFor(3);
  ASSERT_TRUE(PMUIManager::instance->GameEndScreen->activeSelf()) << "after " << placements << " placements";
  EXPECT_GT(gm->Score, 0);
  EXPECT_EQ(engine::Preferences::GetInt("pmhighscore"), gm->HighScore);
  EXPECT_EQ(PMUIManager::instance->EndScreenScoreText->text(), std::to_string(gm->Score));
  app.Shot("polygon_merge_game_over");

  ASSERT_TRUE(app.h().Tap("PolygonMergeCanvas/Screen/GameEndScreen/Retry"));
  // Retry reloads the scene, so gm, which was read before it, is not used past this point.
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  app.h().RunFor(1);
  ASSERT_TRUE(app.h().Tap("PolygonMergeCanvas/Screen/HomeScreen/Back"));
  app.h().RunFor(0.6f);
  ASSERT_TRUE(app.h().Tap("DialogCanvas/ConfirmationPanel/Content/Window/Yes"));
  EXPECT_TRUE(app.h().RunUntil([&] { return app.InLobby(); }, 10, "the lobby"));
}

TEST(PolygonMergeApp, ARefusedBoardIsSaidAndTheTileLeadsBackToTheLobby) {
  // The three boards are no text at all, valid JSON with an empty cell list, and JSON cut off
  // inside its array. Each must be refused in the same way.
  const std::optional<std::string> boards[] = {std::nullopt, std::string(R"({"cells": []})"), std::string("{\"cells\": [")};
  for (const auto& board : boards) {
    // Declared before the app so that the damaged board is in place when the app starts, and
    // outlives it.
    engine::testing::DamagedAsset file("Puzzles/PolygonMerge/board.json", board);
    GameApp app;
    app.ExpectRefusedFromLobby("polygon_merge", "Polygon Merge");
  }
}

}  // namespace
