// The tile puzzle's board on its own: free and blocked tiles, the tray's groups and triples, the
// loss on the eighth tile, the tutorial of level 1, the authored levels and the editor.

#include <gtest/gtest.h>

#include <climits>

#include "SubGames/puzzles/tile_matching/board_controller.h"
#include "SubGames/puzzles/tile_matching/core/tests/solver.h"
#include "SubGames/puzzles/tile_matching/level_editor.h"
#include "SubGames/puzzles/tile_matching/tile_matching_scene.h"
#include "engine/core/engine.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "engine/testing/harness.h"

namespace Stackora {
namespace {

// Level n of a scene whose authored list is `levels`.
engine::testing::Harness::Options SceneWith(std::vector<Level> levels, int levelNo) {
  // Levels count from 1, so a test that wants its own board without level 1's tutorial passes the
  // level twice and asks for number 2. An empty list keeps the levels the scene builder set up,
  // and a level number of -1 leaves the choice to the stored preference.
  engine::testing::Harness::Options o;
  o.boot = [levels, levelNo] {
    // Set before the load is requested, so the board finds its level number when it starts.
    BoardController::__currentLevelNo = levelNo;
    engine::SceneManager::Register(kTileMatchingScenePath, [levels](engine::Scene& scene) {
      BuildTileMatchingScene(scene);
      if (!levels.empty()) engine::SceneManager::FindObjectOfType<BoardController>()->Levels = levels;
    });
    engine::SceneManager::LoadSceneAsync(kTileMatchingScenePath);
  };
  return o;
}

Level OneLayer(std::vector<std::vector<int>> rows) {
  // The first row sets the width, so there must be at least one row and the others should be as
  // long. A 0 is an empty cell.
  Level level = EmptyLevel(1, static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
  for (size_t r = 0; r < rows.size(); ++r) level.Layers[0].Row[r].Col = rows[r];
  return level;
}

struct Board {
  explicit Board(engine::testing::Harness::Options o) : h(std::move(o)) {
    // The scene loads asynchronously, so Instance is read only after some frames have run. It can
    // still be null if the load failed, which is why the first test asserts it.
    h.RunFor(0.3f);
    board = BoardController::Instance;
  }
  // Looks the id up with count first, because operator[] on a missing id would insert a null tile
  // into the board's own map.
  Tile* TileById(int id) { return board->_tileMap.count(id) ? board->_tileMap[id].get() : nullptr; }
  void TapTile(int id) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after it
    // still run.
    ASSERT_NE(TileById(id), nullptr) << id;
    h.Tap(TileById(id)->_rectTransform->screenCenter());
    // Gives the tapped tile time to reach the tray before the caller looks at it.
    h.RunFor(0.5f);
  }
  std::vector<int> TrayTypes() {
    std::vector<int> types;
    for (const Tile* t : board->TrayTiles()) types.push_back(t->TypeId);
    return types;
  }
  engine::testing::Harness h;
  BoardController* board = nullptr;
};

TEST(TileMatchingBoard, ATileIsFreeUntilCoveredAndFreedWhenItsCoverLeaves) {
  // Each layer is one row and one column smaller than the one below, so over a 2 by 2 bottom the
  // upper layer has a single cell that touches all four tiles. Ids 0 to 3 are the bottom layer.
  Level level = EmptyLevel(2, 2, 2);
  level.Layers[0].Row[0].Col = {1, 1};
  level.Layers[0].Row[1].Col = {1, 2};
  level.Layers[1].Row[0].Col = {2};
  Board b(SceneWith({level, level}, 2));
  ASSERT_NE(b.board, nullptr);
  for (int id : {0, 1, 2, 3}) EXPECT_FALSE(b.TileById(id)->active()) << id;
  const int top = IndexToTileId(1, 0, 0, b.board->_loadedLevel);
  EXPECT_TRUE(b.TileById(top)->active());
  // Tile 0's own outer corner, away from the tile over it: blocked, nothing happens.
  const engine::Rect r0 = b.TileById(0)->_rectTransform->screenRect();
  b.h.Tap({r0.xMin() + r0.width * 0.2f, r0.yMin() + r0.height * 0.2f});
  b.h.RunFor(0.5f);
  EXPECT_TRUE(b.TrayTypes().empty());
  b.TapTile(top);
  EXPECT_EQ(b.TrayTypes(), std::vector<int>{2});
  for (int id : {0, 1, 2, 3}) EXPECT_TRUE(b.TileById(id)->active()) << "freed at once";
}

TEST(TileMatchingBoard, AThirdAlikeJoinsItsGroupAndTheTripleLeaves) {
  // The fourth tap brings the third 1 while a 2 is already in the tray: 1 1 2 becomes 1 1 1 2, and
  // the triple leaves only the 2.
  Board b(SceneWith({OneLayer({{1, 1, 2, 1, 2, 2}}), OneLayer({{1, 1, 2, 1, 2, 2}})}, 2));
  b.TapTile(0);
  b.TapTile(1);
  b.TapTile(2);
  EXPECT_EQ(b.TrayTypes(), (std::vector<int>{1, 1, 2}));
  b.TapTile(3);
  b.h.RunFor(0.6f);
  EXPECT_EQ(b.TrayTypes(), std::vector<int>{2}) << "A, A, A vanished, B stays";
  // The counter falls by whole triples, not by taps: 6 - 3 = 3, made up of the 2 in the tray and
  // the two still lying on the board.
  EXPECT_EQ(b.board->_tileRemainOnBoard, 3);
}

TEST(TileMatchingBoard, TheEighthTileLosesUnlessItCompletesATriple) {
  const Level level = OneLayer({{1, 1, 2, 3, 4, 5, 6, 7, 8, 1}});
  {
    // The inner scope ends this harness before the next one starts, as both boards are reached
    // through the same static Instance.
    Board b(SceneWith({level, level}, 2));
    for (int id : {0, 1, 2, 3, 4, 5, 6, 7}) b.TapTile(id);  // 1 1 2 3 4 5 6 7: no triple
    EXPECT_EQ(b.TrayTypes().size(), 8u);
    EXPECT_FALSE(b.board->TileCanBeTapped) << "the level is lost";
    // A loss does not move the level on.
    EXPECT_EQ(BoardController::LevelNo(), 2);
  }
  Board b(SceneWith({level, level}, 2));
  // Ids 0 to 6 put 1 1 2 3 4 5 6 in the tray, seven tiles and still in play. Id 9 is the last cell
  // of the row, another 1.
  for (int id : {0, 1, 2, 3, 4, 5, 6}) b.TapTile(id);
  b.TapTile(9);  // the eighth is a third 1
  b.h.RunFor(0.6f);
  EXPECT_TRUE(b.board->TileCanBeTapped) << "play goes on";
  EXPECT_EQ(b.TrayTypes(), (std::vector<int>{2, 3, 4, 5, 6}));
}

// A stored level at the top of its range: a win keeps it there instead of wrapping around.
TEST(TileMatchingBoard, AWinAtTheHighestStoredLevelStaysThere) {
  engine::testing::Harness::Options o = SceneWith({}, -1);
  // The capture copies the old boot before it is replaced. The preference has to be written before
  // that boot loads the scene, because level number -1 makes the board read it.
  o.boot = [boot = o.boot] {
    engine::Preferences::SetInt(BoardController::key_BreviloLevel, INT_MAX);
    boot();
  };
  Board b(std::move(o));
  EXPECT_EQ(BoardController::LevelNo(), INT_MAX);
  // Ends the level directly, without playing a tile. Adding one to INT_MAX would overflow a signed
  // int, so the win has to stop at the top both in memory and in the preference.
  b.board->GameFinish(true);
  EXPECT_EQ(BoardController::LevelNo(), INT_MAX);
  EXPECT_EQ(engine::Preferences::GetInt(BoardController::key_BreviloLevel), INT_MAX);
}

// Level 1's hand shows on the tile to tap from the frame it appears, not flying in from a corner.
TEST(TileMatchingBoard, TheTutorialHandAppearsOnItsTile) {
  // Uses the harness directly, since the Board helper runs 0.3 seconds first and would miss the
  // frames in which the hand appears.
  engine::testing::Harness h(SceneWith({}, 1));
  int shown = 0;
  for (int frame = 0; frame < 40; ++frame) {
    h.RunFrames(1);
    auto* board = BoardController::Instance;
    if (!board || !board->m_HandImageTransform || !board->m_HandImageTransform->gameObject().activeInHierarchy()) continue;
    ++shown;
    const auto tile = board->_tileMap.find(4);
    ASSERT_NE(tile, board->_tileMap.end());
    EXPECT_TRUE(tile->second->_rectTransform->screenRect().Contains(board->m_HandImageTransform->screenCenter()))
        << "frame " << frame;
  }
  // Without this count the test would pass even if the hand never showed. Of the 40 frames, at
  // most 9 may go by before it does.
  EXPECT_GT(shown, 30);
}

TEST(TileMatchingBoard, LevelOneLeadsTheFirstTripleWithTheHand) {
  Board b(SceneWith({}, 1));
  EXPECT_TRUE(b.board->TutorialStarted);
  EXPECT_EQ(b.board->m_LevelText->text(), "Level - 1");
  // A tile counts as free when it is active and still under the board's tile parent, so one that
  // has moved to the tray drops out. Tiles of a finished triple may be gone altogether, hence the
  // null check.
  auto freeIds = [&] {
    std::vector<int> ids;
    for (int id = 0; id < 6; ++id)
      if (b.TileById(id) && b.TileById(id)->active() && b.TileById(id)->transform().parent() == &b.board->m_TileParentTransform->transform())
        ids.push_back(id);
    return ids;
  };
  // The hand points at the one free tile from the start, and moves on with every tap.
  auto handOver = [&](int id) {
    const engine::Vector2 hand = b.board->m_HandImageTransform->screenCenter();
    return b.TileById(id)->_rectTransform->screenRect().Contains(hand);
  };
  EXPECT_TRUE(handOver(4));
  EXPECT_EQ(freeIds(), std::vector<int>{4});
  b.TapTile(4);
  EXPECT_EQ(freeIds(), std::vector<int>{3});
  EXPECT_TRUE(handOver(3));
  b.TapTile(3);
  EXPECT_EQ(freeIds(), std::vector<int>{2});
  EXPECT_TRUE(handOver(2));
  b.TapTile(2);
  b.h.RunFor(0.6f);
  EXPECT_FALSE(b.board->TutorialStarted) << "the first triple ends it";
  EXPECT_EQ(freeIds(), (std::vector<int>{0, 1, 5}));
}

TEST(TileMatchingLevels, TheAuthoredLevelsKeepTheRulesAndCanBeCleared) {
  engine::testing::Harness h;
  const auto levels = LoadAuthoredLevels();
  ASSERT_GE(levels.size(), 10u);
  const auto icons = LoadTileIcons();
  EXPECT_EQ(icons.size(), 20u);
  // Level 1: ids 0 to 5, with 2, 3 and 4 of one type.
  const Level& first = levels[0];
  // Id 2 lies in the bottom layer at row 0, column 2. These three are the tiles the tutorial's
  // hand leads through, so they must match or its first triple would never form.
  const int type = first.At(0, 0, 2);
  for (int id : {2, 3, 4}) EXPECT_EQ(first.At(TileIdToIndex(id, first).layer, TileIdToIndex(id, first).row, TileIdToIndex(id, first).column), type);
  int previous = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    // Tiles leave only in threes, so a type whose count is not a multiple of three could never be
    // cleared. Zeros are empty cells and are not counted.
    std::map<int, int> perType;
    for (const auto& layer : levels[i].Layers)
      for (const auto& row : layer.Row)
        for (int v : row.Col)
          if (v > 0) ++perType[v];
    for (const auto& [t, n] : perType) EXPECT_EQ(n % 3, 0) << "level " << i + 1;
    EXPECT_GT(levels[i].TileCount(), previous) << "each level holds more than the last";
    previous = levels[i].TileCount();
    // Counts in threes are not enough, as covered tiles and the tray's limit can still lead to a
    // dead end. The solver must find a way through as well.
    EXPECT_TRUE(testing::Solver(levels[i]).Solve()) << "level " << i + 1;
  }
}

TEST(TileMatchingLevels, BrokenLevelFilesAreRejected) {
  // Each case pairs a broken text with a part of the message it must produce, so a level rejected
  // for the wrong reason fails too. The third, for example, has two rows where MaxRow is 1.
  const std::pair<const char*, const char*> cases[] = {
      {"[]", "not a level list"},
      {R"({"levels": [{"MaxRow": 2}]})", "needs MaxRow, MaxColumn and Layers"},
      {R"({"levels": [{"MaxRow": 1, "MaxColumn": 2, "Layers": [{"Row": [{"Col": [1, 1]}, {"Col": [1]}]}]}]})", "more rows"},
      {R"({"levels": [{"MaxRow": 1, "MaxColumn": 2, "Layers": [{"Row": [{"Col": [1, 1, 1]}]}]}]})", "wider"},
      {R"({"levels": [{"MaxRow": 1, "MaxColumn": 2, "Layers": [{"Row": [{"Col": [1, -4]}]}]}]})", "not a tile type"},
      {R"({"levels": [{"MaxRow": 0, "MaxColumn": 2, "Layers": []}]})", "outside 1 to 64"},
  };
  for (const auto& [json, reason] : cases) {
    std::string error;
    EXPECT_TRUE(ParseLevels(json, &error).empty()) << json;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
  const Level level = OneLayer({{1, 0, 2}});
  std::string error;
  // LevelToJson writes one bare record, so it is wrapped in the list that ParseLevels expects. The
  // 0 has to survive the round trip, or the 2 would move a column to the left. One 1 and one 2
  // also show that the parser does not ask for counts in threes.
  const auto back = ParseLevels(std::string(R"({"levels": [)") + LevelToJson(level) + "]}", &error);
  ASSERT_EQ(back.size(), 1u) << error;
  EXPECT_EQ(back[0].Layers[0].Row[0].Col, (std::vector<int>{1, 0, 2}));
}

engine::testing::Harness::Options EditorScene() {
  engine::testing::Harness::Options o;
  o.boot = [] {
    engine::SceneManager::Register(kLevelEditorScenePath, BuildLevelEditorScene);
    engine::SceneManager::LoadSceneAsync(kLevelEditorScenePath);
  };
  return o;
}

TEST(TileMatchingEditor, EditsALevelAndSavesItOnlyWhenItReallyCan) {
  engine::testing::Harness h(EditorScene());
  h.RunFor(0.5f);
  auto* editor = LevelEditor::Instance;
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(engine::Time::targetFrameRate, 5);
  EXPECT_FALSE(editor->m_Board->gameObject().activeSelf());
  // Capturing starts before the first save, which must be refused because no level has been
  // loaded.
  engine::LogCapture log;
  editor->SaveLevel();
  EXPECT_TRUE(log.Contains("Level in not loaded yet"));

  // The dropdown counts from 0, so 1 picks the second authored level. Its 12 tiles use only the
  // first four icons, which leaves the fifth at zero for the painting below.
  editor->m_LevelDropdown->SetValue(1);
  editor->EditLevel();
  EXPECT_EQ(editor->_loadedLevelIndex, 1);
  EXPECT_EQ(editor->_iconTiles[0]->_cnt + editor->_iconTiles[1]->_cnt + editor->_iconTiles[2]->_cnt + editor->_iconTiles[3]->_cnt, 12);
  // Pick icon 5 and paint the first cell with it, then tap it again to clear it.
  h.Tap(editor->_iconTiles[4]->_rectTransform->screenCenter());
  EXPECT_EQ(editor->_selectedIconIndex, 4);
  h.Tap(editor->_boardTile[0][0]->_rectTransform->screenCenter());
  // Cells hold the icon index plus one, since 0 means empty: index 4 is stored as 5.
  EXPECT_EQ(editor->_level.Layers[0].Row[0].Col[0], 5);
  EXPECT_EQ(editor->_iconTiles[4]->_cnt, 1);
  h.Tap(editor->_boardTile[0][0]->_rectTransform->screenCenter());
  EXPECT_EQ(editor->_level.Layers[0].Row[0].Col[0], 0);

  // Empty, not a number, negative and too large: each is refused with a message.
  for (const char* bad : {"", "x", "-2", "9999999"}) {
    editor->m_InputNewLevelIndex->SetText(bad);
    editor->SaveLevel();
    EXPECT_NE(editor->m_MessageText->text().find("whole number"), std::string::npos) << bad;
  }
  editor->m_InputNewLevelIndex->SetText("12");
  editor->SaveLevel();
  EXPECT_TRUE(log.Contains("Level 12 Saved"));
  const auto saved = engine::DataFolder::ReadText(LevelEditor::SavedLevelName(12));
  ASSERT_TRUE(saved.has_value());
  std::string error;
  // The saved file holds a single record, so it needs the same wrapping before it can be parsed
  // back.
  EXPECT_EQ(ParseLevels(std::string(R"({"levels": [)") + *saved + "]}", &error).size(), 1u) << error;
}

TEST(TileMatchingEditor, NewSizesMustBeSensibleWholeNumbers) {
  engine::testing::Harness h(EditorScene());
  h.RunFor(0.5f);
  auto* editor = LevelEditor::Instance;
  ASSERT_NE(editor, nullptr);
  editor->OptionPanel(true);
  // Layers must be 1 to 10 and sides at most 12, so each row breaks one limit or is not a number.
  // The bad sizes come first, while _optionChanged is still false.
  const std::tuple<const char*, const char*, const char*> bad[] = {{"0", "4", "4"}, {"2", "abc", "4"}, {"2", "4", "-1"}, {"99", "4", "4"}, {"2", "4", "500"}};
  for (const auto& [l, r, c] : bad) {
    editor->m_InputLayer->SetText(l);
    editor->m_InputRow->SetText(r);
    editor->m_InputColumn->SetText(c);
    editor->SaveOptions();
    EXPECT_FALSE(editor->_optionChanged) << l << " " << r << " " << c;
    EXPECT_NE(editor->m_MessageText->text().find("must be"), std::string::npos);
  }
  editor->m_InputLayer->SetText("3");
  editor->m_InputRow->SetText("5");
  // Spaces around a number are accepted.
  editor->m_InputColumn->SetText(" 6 ");
  editor->SaveOptions();
  EXPECT_TRUE(editor->_optionChanged);
  EXPECT_EQ(editor->_level.Layers.size(), 3u);
  // Each layer loses a row to the one below it, so 5 rows become 5, 4 and 3.
  EXPECT_EQ(editor->_level.Layers[2].Row.size(), 3u);
  editor->OptionPanel(false);
  // The layer choice is checked after the panel closes, with one entry for each of the three new
  // layers.
  EXPECT_EQ(editor->m_LayerDropdown->options.size(), 3u);
}

}  // namespace
}  // namespace Stackora
