// Polygon merge on its own: the authored board, the supply, placing by tap and by drag, merges
// with their score and cascade, and the end of the game.

#include <gtest/gtest.h>

#include <cmath>

#include "SubGames/puzzles/polygon_merge/pm_game_manager.h"
#include "SubGames/puzzles/polygon_merge/pm_input_manager.h"
#include "SubGames/puzzles/polygon_merge/pm_ui_manager.h"
#include "SubGames/puzzles/polygon_merge/polygon_merge_scene.h"
#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/testing/harness.h"

namespace PolygonMarge {
namespace {

TEST(PolygonMergeBoard, NineteenCellsInRowsOfThreeToFiveWithMutualNeighbours) {
  engine::testing::Harness h;
  std::string error;
  const auto cells = LoadBoard(&error);
  ASSERT_EQ(cells.size(), 19u) << error;
  std::map<float, int> rows;
  // Rounding to hundredths gives cells of one row the same key even when their floats differ
  // slightly: 0.8660 and 0.8661 both become 0.87. The map sorts by y, so the counts come out row
  // by row.
  for (const auto& c : cells) ++rows[std::round(c.position.y * 100) / 100];
  std::vector<int> counts;
  for (const auto& [y, n] : rows) counts.push_back(n);
  EXPECT_EQ(counts, (std::vector<int>{3, 4, 5, 4, 3}));
  int six = 0;
  for (const auto& c : cells) {
    six += c.neighbours.size() == 6;
    for (int n : c.neighbours) {
      // Neighbours are indices into this same vector. Touching cells lie one unit apart, centre to
      // centre.
      const float d = std::hypot(cells[n].position.x - c.position.x, cells[n].position.y - c.position.y);
      EXPECT_NEAR(d, 1.0f, 1e-3f) << c.name << " and its neighbour touch";
    }
  }
  // Twelve of the nineteen cells form the rim and have fewer than six neighbours, which leaves
  // seven.
  EXPECT_EQ(six, 7) << "the inner cells";
  // Each broken board is paired with a fragment of the reason it must give, so a board refused for
  // a different reason fails the test too. In the third, index 5 points past a list of one cell.
  const std::pair<const char*, const char*> broken[] = {
      {R"({"cells": [{"name": "A", "position": [0, 0], "neighbours": [1]}, {"name": "A", "position": [1, 0], "neighbours": [0]}]})", "two cells"},
      {R"({"cells": [{"name": "A", "position": [0, 0], "neighbours": [1]}, {"name": "B", "position": [1, 0], "neighbours": []}]})", "not each other's"},
      {R"({"cells": [{"name": "A", "position": [0, 0], "neighbours": [5]}]})", "no other cell"},
      {R"({"cells": [{"name": "A"}]})", "needs a name"},
  };
  for (const auto& [json, reason] : broken) {
    std::string why;
    EXPECT_TRUE(ParseBoard(json, &why).empty());
    EXPECT_NE(why.find(reason), std::string::npos) << why;
  }
}

// Registers the builder under its path before asking for that path, since the load finds the scene
// by name.
engine::testing::Harness::Options SceneOptions() {
  engine::testing::Harness::Options o;
  o.boot = [] {
    engine::SceneManager::Register(kPolygonMergeScenePath, BuildPolygonMergeScene);
    engine::SceneManager::LoadSceneAsync(kPolygonMergeScenePath);
  };
  return o;
}

class PolygonMergeScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // The load is asynchronous, so some time has to pass before the managers' instances can be
    // read.
    h.RunFor(0.2f);
    gm = PMGameManager::instance;
    ui = PMUIManager::instance;
    input = PMInputManager::instance;
    ASSERT_TRUE(gm && ui && input);
    h.Tap("PolygonMergeCanvas/Screen/HomeScreen/Play");
    h.RunFor(2.5f);  // the opening animation unlocks the input at its end
  }
  engine::Vector2 ScreenOf(engine::Transform& t) {
    const engine::Vector3 s = input->MainCamera->WorldToScreenPoint(t.position());
    return {s.x, s.y};
  }
  PMCell& Cell(int i) { return *gm->AllCells[i]; }
  // Puts a card of `value` on cell i at once, as a finished placement would leave it.
  void Put(int i, int value) { gm->SpawnCardAtPosition(value, Cell(i).transform().position(), &Cell(i)); }
  // Changes the number and its label together, since merging goes by the number and the player
  // sees the label. The waiting card keeps its own value.
  void SetCurrent(int value) {
    PMCard* card = gm->GetLatestCard();
    card->Number = value;
    card->NumberText->SetText(std::to_string(value));
  }
  // The wait must cover the whole placement. Tests that merge pass a longer one, and the
  // full-board test a shorter one to look at the state before the end screen.
  void TapCell(int i, float wait = 1.0f) {
    h.Tap(ScreenOf(Cell(i).transform()));
    h.RunFor(wait);
  }

  // Built before SetUp runs, so the boot function is already handed over when SetUp lets time
  // pass.
  engine::testing::Harness h{SceneOptions()};
  PMGameManager* gm = nullptr;
  PMUIManager* ui = nullptr;
  PMInputManager* input = nullptr;
};

TEST_F(PolygonMergeScene, TheSupplyOffersOnesAndTwosWithTheNextCardWaiting) {
  ASSERT_EQ(gm->CardList.size(), 2u);
  EXPECT_FALSE(input->InputLocked);
  for (const auto& card : gm->CardList) {
    EXPECT_GE(card->Number, 1);
    EXPECT_LE(card->Number, 2);
  }
  EXPECT_TRUE(gm->CardList[0]->PolygonCollider->enabled()) << "the current card can be picked up";
  EXPECT_FALSE(gm->CardList[1]->PolygonCollider->enabled());
  EXPECT_FLOAT_EQ(gm->CardList[1]->MyRenderer->color.a, 0.5f);
}

TEST_F(PolygonMergeScene, ATapPlacesTheCurrentCardAndTheNextOneMovesUp) {
  PMCard* current = gm->GetLatestCard();
  // Both cards are remembered by address before the tap, because the test is about which card
  // moves where and two cards may carry the same number.
  PMCard* next = gm->CardList[1].get();
  TapCell(9);
  EXPECT_EQ(Cell(9).Card.get(), current);
  EXPECT_TRUE(Cell(9).IsFilled());
  EXPECT_EQ(gm->GetLatestCard(), next);
  EXPECT_FALSE(input->InputLocked);
  TapCell(9);  // a filled cell takes no card
  EXPECT_EQ(gm->GetLatestCard(), next);
}

TEST_F(PolygonMergeScene, AThirdAlikeMergesTheWholeGroupOnThePlayedCellAndScores) {
  // Cells 8 and 10 sit either side of 9 in the middle row; 4 is above-left of 9.
  Put(8, 2);
  Put(10, 2);
  Put(4, 2);
  SetCurrent(2);
  TapCell(9, 1.5f);
  ASSERT_TRUE(Cell(9).Card);
  // A merge raises the value by one, whatever the size of the group: four twos give a single 3,
  // not an 8.
  EXPECT_EQ(Cell(9).Card->Number, 3);
  for (int i : {8, 10, 4}) EXPECT_FALSE(Cell(i).Card) << i;
  EXPECT_EQ(gm->Score, 4 * 3) << "four cards times the new value";
  // The high score is stored during play, as soon as the merge scores, and does not wait for the
  // end of the game.
  EXPECT_EQ(engine::Preferences::GetInt(gm->HighScoreKey), 12);
  EXPECT_EQ(ui->InGameScoreText->text(), "12");
  EXPECT_FALSE(input->InputLocked);
}

TEST_F(PolygonMergeScene, AMergeThatMeetsItsOwnValueMergesAgainAndWidensTheSupply) {
  Put(8, 1);
  Put(10, 1);
  Put(3, 2);
  Put(4, 2);
  SetCurrent(1);
  ASSERT_EQ(gm->MaxNumber, 3);
  // The played 1 joins the ones on cells 8 and 10 and becomes a 2, scoring 3 * 2 = 6. That 2 then
  // joins the twos on cells 3 and 4 and becomes a 3, scoring 3 * 3 = 9, so the total is 15. The
  // longer wait leaves room for both merges.
  TapCell(9, 2.0f);
  ASSERT_TRUE(Cell(9).Card);
  EXPECT_EQ(Cell(9).Card->Number, 3);
  EXPECT_EQ(gm->Score, 3 * 2 + 3 * 3);
  // The cascade makes a 3 but only uses up ones and twos, so the limit stays where it was.
  EXPECT_EQ(gm->MaxNumber, 3) << "3 was not merged yet";
}

TEST_F(PolygonMergeScene, ADragOffTheBoardReturnsTheCard) {
  PMCard* current = gm->GetLatestCard();
  const engine::Vector2 start = ScreenOf(current->transform());
  h.Drag(start, start + engine::Vector2{0, 60}, 0.3f);  // down, away from every cell
  h.RunFor(0.5f);
  // A card dropped outside the cells stays the current one, belongs to no cell and can be picked
  // up again.
  EXPECT_EQ(gm->GetLatestCard(), current);
  EXPECT_FALSE(current->ParentCell);
  EXPECT_FALSE(input->InputLocked);
  EXPECT_TRUE(current->PolygonCollider->enabled());
  // Dragged onto a cell instead, it is placed there.
  h.Drag(ScreenOf(current->transform()), ScreenOf(Cell(0).transform()), 0.4f);
  h.RunFor(1);
  EXPECT_EQ(Cell(0).Card.get(), current);
}

TEST_F(PolygonMergeScene, AFullBoardWithoutAMergeEndsTheGame) {
  // Fill all but cell 18 with values no group can form: alternate 4 and 5 by row, 6 on odd cells.
  for (int i = 0; i < 18; ++i) Put(i, 4 + (i % 3));
  // Any connected group of three has a cell with at least two alike neighbours, so looking at each
  // cell's direct neighbours is enough to find one.
  bool groups = false;
  for (int i = 0; i < 18 && !groups; ++i) {
    int same = 0;
    for (const auto& n : Cell(i).NearbyCells) same += n->Card && n->Card->Number == Cell(i).Card->Number;
    groups = same >= 2;
  }
  ASSERT_FALSE(groups) << "the fixture holds no group";
  // The filled cells hold only 4, 5 and 6, so a 1 on the last cell cannot merge and the board
  // stays full.
  SetCurrent(1);
  TapCell(18, 0.6f);
  // The input is already locked shortly after the last placement, and the end screen is given more
  // time to appear.
  EXPECT_TRUE(input->InputLocked);
  h.RunFor(2.5f);
  EXPECT_TRUE(ui->GameEndScreen->activeSelf());
  // Put places cards without scoring, and nothing merged, so the score is still zero.
  EXPECT_EQ(ui->EndScreenScoreText->text(), "0");
}

}  // namespace
}  // namespace PolygonMarge
