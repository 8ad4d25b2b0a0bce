// The tile puzzle through the whole app, as a player: the lobby tile, level 1's tutorial followed
// by the hand, the level panel, the next level played to its end with its advert, and back.

#include <gtest/gtest.h>

#include <map>

#include "SubGames/puzzles/tile_matching/board_controller.h"
#include "app/tests/game_app_fixture.h"
#include "engine/platform/preferences.h"

namespace {

using game_app_test::GameApp;
using game_app_test::StateChangeCommand;
using Stackora::BoardController;
using Stackora::Tile;

constexpr const char* kPanel = "GameEndCanvas/GameEndPanel/LevelBased";

BoardController* Board() { return BoardController::Instance; }

std::string PanelComment(GameApp& app) {
  auto* go = app.h().Find(std::string(kPanel) + "/Comment");
  auto* text = go ? go->GetComponentInChildren<engine::Text>() : nullptr;
  return text ? text->text() : "<none>";
}

// A careful player: a free tile whose type the tray already holds most of, else one with the
// most free copies.
bool TapBestFreeTile(GameApp& app) {
  auto* board = Board();
  std::map<int, int> inTray, freeCount;
  for (const Tile* t : board->TrayTiles()) ++inTray[t->TypeId];
  std::vector<Tile*> free;
  for (const auto& [id, tile] : board->_tileMap)
    if (tile && tile->active() && tile->transform().parent() == &board->m_TileParentTransform->transform()) {
      free.push_back(tile.get());
      ++freeCount[tile->TypeId];
    }
  if (free.empty()) return false;
  Tile* best = *std::max_element(free.begin(), free.end(), [&](Tile* a, Tile* b) {
    return std::pair(inTray[a->TypeId], freeCount[a->TypeId]) < std::pair(inTray[b->TypeId], freeCount[b->TypeId]);
  });
  app.h().Tap(best->_rectTransform->screenCenter());
  app.h().RunFor(0.5f);
  return true;
}

TEST(TileMatchingApp, TheTutorialLevelAndTheNextOnePlayedFromTheLobby) {
  BoardController::__currentLevelNo = -1;
  BoardController::levelCounter = 0;
  GameApp app;
  ASSERT_TRUE(app.OpenFromLobby("tile_matching", "tile_matching_lobby_tile"));
  ASSERT_NE(Board(), nullptr);
  EXPECT_EQ(Board()->m_LevelText->text(), "Level - 1");
  EXPECT_TRUE(Board()->TutorialStarted);
  app.Shot("tile_matching_tutorial");

  // Follow the hand: the tile it points at is the only free one.
  for (int step = 0; step < 6 && !app.h().Find(kPanel); ++step) {
    ASSERT_TRUE(TapBestFreeTile(app));
    if (step == 1) app.Shot("tile_matching_tray");
    app.h().RunFor(0.3f);
  }
  ASSERT_TRUE(app.h().RunUntil([&] { return app.h().Find(kPanel) != nullptr; }, 3, "the level panel"));
  app.h().RunFor(1.5f);  // the panel's entrance
  EXPECT_EQ(PanelComment(app), "Level 1 Completed !");
  EXPECT_EQ(engine::Preferences::GetInt(BoardController::key_BreviloLevel), 2);
  app.Shot("tile_matching_level_complete");

  ASSERT_TRUE(app.h().Tap(std::string(kPanel) + "/Buttons/NextLevel"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  app.h().RunFor(1);
  ASSERT_NE(Board(), nullptr);
  EXPECT_EQ(Board()->m_LevelText->text(), "Level - 2");
  app.Shot("tile_matching_board");
  for (int taps = 0; taps < 40 && !app.h().Find(kPanel) && TapBestFreeTile(app); ++taps) app.h().RunFor(0.3f);
  // The second win of the run brings an advert before the panel can be used.
  app.DismissAdvert();
  ASSERT_TRUE(app.h().RunUntil([&] { return app.h().Find(kPanel) != nullptr; }, 3, "the level panel"));
  app.h().RunFor(1.5f);
  EXPECT_EQ(PanelComment(app), "Level 2 Completed !");
  EXPECT_EQ(BoardController::levelCounter, 2);

  ASSERT_TRUE(app.h().Tap(std::string(kPanel) + "/Buttons/NextLevel"));
  ASSERT_TRUE(app.h().RunUntil([&] { return app.InState(StateChangeCommand::GAME_SCENE_RELOADED); }, 10, "the reload"));
  app.h().RunFor(1);
  EXPECT_EQ(Board()->m_LevelText->text(), "Level - 3");
  ASSERT_TRUE(app.h().Tap("TileMatchingCanvas/Screen/Header/Back"));
  app.h().RunFor(0.6f);
  ASSERT_TRUE(app.h().Tap("DialogCanvas/ConfirmationPanel/Content/Window/Yes"));
  EXPECT_TRUE(app.h().RunUntil([&] { return app.InLobby(); }, 10, "the lobby"));
}

}  // namespace
