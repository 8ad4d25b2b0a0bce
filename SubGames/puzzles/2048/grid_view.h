#pragma once
// The 2048 grid on screen: the model of exponents, its sixteen cell views, the slide and merge
// animations, the spawn after each swipe and the end of the game.

#include <vector>

#include "SubGames/puzzles/2048/core/two048_grid.h"
#include "SubGames/puzzles/2048/grid_box.h"
#include "SubGames/puzzles/2048/input_recognition.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/template.h"

namespace Two048 {

class GridView : public engine::Component {
 public:
  engine::Event<int, int> OnMerge;  // row, column
  engine::Event<int> OnScore;       // the merged cell's exponent
  engine::Event<> OnGameOver;

  int ROW_COL_SIZE = Two048::ROW_COL_SIZE;
  GridPoints mGridPoints{};
  std::vector<engine::Ref<GridBox>> mGridBoxList;      // row-major
  std::vector<engine::Ref<GridBox>> mAnimatingBoxes;   // spare views for moving tiles
  float m_AnimationDuration = 0.7f;
  float m_Margin = 10;
  float m_Padding = 5;
  engine::Template<> m_GridBoxTemplate;
  engine::Ref<InputRecognition> m_InputRecognition;
  std::vector<GridCell> mLastMergeBoxList;
  std::vector<GridCell> mEmptyIndexes;
  bool mIsGameOver = false;
  Ticker mAnimationDelayTicker;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnSwipeFromInput(Direction direction);
  bool SwipeGrid(Direction direction);
  void SpawnRandom(int preferredValue);
  void SpawnNew();
  void CheckGameOver();
  void PrintGrid(bool animate = false);
  void MakeGrid();
  void AnimateBoxToBox(GridCell from, GridCell to);
  void MergeAt(GridCell cell, float delay);
  void QueMergeAnimation();
  GridBox* GetAnimatingBox();
  static int GetMapedInex(int row, int col) { return Two048::GetMapedInex(row, col); }
  static int GetGridValueByPoint(int exponent) { return Two048::GetGridValueByPoint(exponent); }
  void OnGameOverConfirm();

 private:
  GridBox* View(GridCell cell) const;
  void RunMergeAnimation();
  float mCellSize = 0;
  engine::HandlerId mSwipeHandler = 0;
};

}  // namespace Two048
