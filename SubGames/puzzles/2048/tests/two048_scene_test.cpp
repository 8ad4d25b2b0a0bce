// The 2048 scene on its own: swipes by key and by drag, merges and their score, the best score,
// the end of the game and the sounds.

#include <gtest/gtest.h>

#include "SubGames/puzzles/2048/g2048_audio_manager.h"
#include "SubGames/puzzles/2048/grid_view.h"
#include "SubGames/puzzles/2048/two048_scene.h"
#include "SubGames/puzzles/2048/two048_ui_manager.h"
#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/testing/harness.h"
#include "hub/settings/global_settings.h"

namespace Two048 {
namespace {

// Boots the scene without the lobby. The camera is created before the scene loads because
// InputRecognition looks up the main camera once, in its Start.
engine::testing::Harness::Options SceneOptions() {
  engine::testing::Harness::Options o;
  o.boot = [] {
    auto& cam = engine::GameObject::Create("MainCamera").AddComponent<engine::Camera>();
    (void)cam;
    // The path must be registered before it can be loaded by name.
    engine::SceneManager::Register(k2048ScenePath, Build2048Scene);
    engine::SceneManager::LoadSceneAsync(k2048ScenePath);
  };
  return o;
}

class Two048Scene : public ::testing::Test {
 protected:
  void SetUp() override {
    // Settings are shared between tests, and the sound test below leaves SFXOn off.
    GlobalSettings::Reset();
    // Gives the asynchronous load time to finish and the components time to start before they are
    // looked up.
    h.RunFor(0.5f);
    grid = engine::SceneManager::FindObjectOfType<GridView>();
    ui = engine::SceneManager::FindObjectOfType<Two048UIManager>();
    audio = engine::SceneManager::FindObjectOfType<G2048AudioManager>();
    ASSERT_TRUE(grid && ui && audio);
  }
  // Puts the model in a known state, shown at once.
  void Set(const GridPoints& g) {
    // Replaces only the exponents; score, pending merges and mIsGameOver stay as they were.
    grid->mGridPoints = g;
    grid->PrintGrid();
  }
  int Tiles() const {
    int n = 0;
    for (const auto& row : grid->mGridPoints)
      for (int v : row) n += v != 0;
    return n;
  }
  // The default wait outlasts the 0.7 second animation, so merges are scored and the new tile is
  // there when it returns.
  void Swipe(engine::Key key, float wait = 1.0f) {
    h.PressKey(key);
    h.RunFor(wait);
  }

  engine::testing::Harness h{SceneOptions()};
  GridView* grid = nullptr;
  Two048UIManager* ui = nullptr;
  G2048AudioManager* audio = nullptr;
};

TEST_F(Two048Scene, StartsWithTwoTilesOfTwoAndZeroScores) {
  int twos = 0;
  // The model stores exponents, so a tile of 2 is a 1 here.
  for (const auto& row : grid->mGridPoints)
    for (int v : row) twos += v == 1;
  EXPECT_EQ(twos, 2);
  EXPECT_EQ(Tiles(), 2);
  EXPECT_EQ(ui->m_CurrentScoreText->text(), "Score \n0");
  EXPECT_EQ(ui->m_HighScoreText->text(), "Highscore \n 0");
  int shown = 0;
  for (const auto& box : grid->mGridBoxList) shown += box->GetCurrentValue() == 2;
  EXPECT_EQ(shown, 2) << "the views show the model";
}

TEST_F(Two048Scene, CascadeScoresEachMergeWithTheFinalValueAndStoresTheBestAtOnce) {
  GridPoints g{};
  g[1] = {1, 1, 2, 3};  // 2 2 4 8
  Set(g);
  h.PressKey(engine::Key::Left);
  // 2 and 2 make 4, with the next 4 makes 8, with the 8 makes 16, which is exponent 4. The model
  // has it before any animation time passes.
  EXPECT_EQ(grid->mGridPoints[1][0], 4);
  EXPECT_EQ(ui->mCurrentScore, 0) << "merges score when their animation plays";
  h.RunFor(0.8f);
  // Three merges, each scored as the final 16.
  EXPECT_EQ(ui->mCurrentScore, 48);
  EXPECT_EQ(engine::Preferences::GetInt(Two048UIManager::HIGH_SCORE_KEY), 48) << "stored the moment it is passed";
  EXPECT_EQ(ui->m_CurrentScoreText->text(), "Score \n48");
  EXPECT_EQ(ui->m_HighScoreText->text(), "Highscore \n 48");
  EXPECT_EQ(Tiles(), 2) << "the 16 and one spawned tile";
  EXPECT_EQ(grid->mGridBoxList[GetMapedInex(1, 0)]->GetCurrentValue(), 16);
}

TEST_F(Two048Scene, ASwipeThatMovesNothingSpawnsNothing) {
  GridPoints g{};
  // The tiles already lie against the left edge and differ, so a left swipe can neither move nor
  // join them.
  g[0] = {1, 2, 0, 0};
  Set(g);
  engine::LogCapture log;
  Swipe(engine::Key::Left);
  EXPECT_TRUE(log.Contains("No valid movement found"));
  EXPECT_EQ(grid->mGridPoints, g);
  EXPECT_FALSE(grid->mIsGameOver);
}

TEST_F(Two048Scene, AFullGridWithoutPairsEndsTheGameForGood) {
  GridPoints g{};
  // Rows alternate between 1 2 1 2 and 4 3 4 3, so no two neighbours are equal in either
  // direction.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) g[r][c] = 1 + (r + c) % 2 + 2 * (r % 2);
  Set(g);
  // Nothing moves, so the end is found by the check after a failed swipe and not by a spawn.
  Swipe(engine::Key::Up);
  EXPECT_TRUE(grid->mIsGameOver);
  EXPECT_TRUE(ui->m_GameOverPanel->activeSelf());
  Swipe(engine::Key::Down);
  EXPECT_EQ(grid->mGridPoints, g) << "swipes after the end are ignored";
}

TEST_F(Two048Scene, AQuickSecondSwipeFirstScoresThePendingMerges) {
  GridPoints g{};
  g[0] = {1, 1, 0, 0};
  g[3] = {2, 2, 0, 0};
  Set(g);
  int merges = 0;
  grid->OnMerge.Subscribe([&](int, int) { ++merges; });
  h.PressKey(engine::Key::Left);
  h.RunFor(0.1f);
  // Only 0.1 of the 0.7 seconds have passed, so both merges are still queued. This swipe must
  // flush them before it clears the list; it moves the 4 and the 8 to the right without joining
  // anything.
  h.PressKey(engine::Key::Right);  // before the first swipe's merges have been shown
  h.RunFor(1.5f);
  EXPECT_EQ(merges, 2);
  EXPECT_EQ(ui->mCurrentScore, 4 + 8);
}

TEST_F(Two048Scene, DragsBecomeSwipesAboveTheThreshold) {
  GridPoints g{};
  // Row 3 is the bottom row, so an upward swipe has the full height to move the tile.
  g[3][0] = 1;
  Set(g);
  engine::LogCapture log;
  const engine::Vector2 centre = {202, 400};
  h.Drag(centre, centre + engine::Vector2{0, -16}, 0.2f);  // a nudge: well under the threshold
  h.RunFor(0.2f);
  EXPECT_TRUE(log.Contains("swipe strength too small to recognize"));
  EXPECT_EQ(grid->mGridPoints[3][0], 1);
  // The slight sideways drift checks that the larger part of the drag decides the direction.
  h.Drag(centre, centre + engine::Vector2{4, -160}, 0.2f);  // upwards on screen
  h.RunFor(1.0f);
  EXPECT_EQ(grid->mGridPoints[0][0], 1) << "the tile went up";
}

TEST_F(Two048Scene, SwipesSoundEvenWhenNothingMovesButOnlyWithBothSwitchesOn) {
  auto playing = [&] {
    int n = 0;
    for (const auto& s : audio->m_AllAudioSourceList) n += s && s->isPlaying();
    return n;
  };
  GridPoints g{};
  g[0] = {1, 2, 0, 0};
  Set(g);
  h.PressKey(engine::Key::Left);  // moves nothing
  EXPECT_EQ(playing(), 1);
  // Lets the first sound end, so the next count can only find a new one.
  h.RunFor(1);
  GlobalSettings::instance().globalSettingsData.SFXOn = false;
  h.PressKey(engine::Key::Left);
  EXPECT_EQ(playing(), 0);
}

}  // namespace
}  // namespace Two048
