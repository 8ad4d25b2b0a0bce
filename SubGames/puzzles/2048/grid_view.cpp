/*
 * Keeps the board as exponents in mGridPoints and lets the cell views catch up with it. A swipe
 * changes the model at once; spare boxes then slide over the fixed cells, the ticker shows and
 * scores the merges, and a delayed SpawnNew adds a tile and tests for the end. Because the views
 * lag behind the model, a new swipe first settles whatever the last one left unfinished.
 */
#include "SubGames/puzzles/2048/grid_view.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_node.h"

namespace Two048 {

namespace {
engine::RectTransform* RectOf(engine::Component* c) { return c ? engine::AsRect(&c->transform()) : nullptr; }
}  // namespace

void GridView::Awake() {
  // Invoke in OnSwipeFromInput finds the spawn by this string, so the two names must stay the
  // same.
  RegisterInvokable("SpawnNew", [this] { SpawnNew(); });
}

void GridView::Start() {
  if (m_InputRecognition)
    mSwipeHandler = m_InputRecognition->OnSwipe.Subscribe([this](Direction d) { OnSwipeFromInput(d); });
  mGridPoints = {};
  MakeGrid();
  // The cells must exist before this, since View finds nothing in an empty list. The argument is
  // an exponent, so both opening tiles show 2.
  SpawnRandom(1);
  SpawnRandom(1);
  PrintGrid();
}

void GridView::OnDestroy() {
  if (m_InputRecognition) m_InputRecognition->OnSwipe.Unsubscribe(mSwipeHandler);
  OnMerge.Clear();
  OnScore.Clear();
  OnGameOver.Clear();
}

void GridView::Update() {
  if (!mAnimationDelayTicker.isRunning) return;
  mAnimationDelayTicker.UpdateTick(engine::Time::deltaTime);
  if (mAnimationDelayTicker.HasEnoughTimePassed()) mAnimationDelayTicker.Execute(false);
}

void GridView::MakeGrid() {
  auto* grid = RectOf(this);
  if (!grid || !m_GridBoxTemplate) return;
  // A width of 660 with a margin of 10 gives cells of 160. With first at 1.5, the columns sit at
  // -240, -80, 80 and 240, and row 0 is at the top because y falls as r grows.
  mCellSize = (grid->rect().width - 2 * m_Margin) / ROW_COL_SIZE;
  const float first = (ROW_COL_SIZE - 1) / 2.0f;
  for (int r = 0; r < ROW_COL_SIZE; ++r)
    for (int c = 0; c < ROW_COL_SIZE; ++c) {
      auto& go = m_GridBoxTemplate.Instantiate(&transform());
      go.SetName("Cell" + std::to_string(GetMapedInex(r, c)));
      auto* box = go.GetComponent<GridBox>();
      if (auto* rt = engine::AsRect(&go.transform())) {
        rt->SetAnchoredPosition({(c - first) * mCellSize, (first - r) * mCellSize});
        rt->SetSizeDelta({mCellSize, mCellSize});
      }
      if (box) box->SetBgSize(mCellSize - 2 * m_Padding);
      // A missing GridBox is stored as well, so that list positions stay in step with the mapped
      // index that View uses.
      mGridBoxList.push_back(box);
    }
}

// Returns null for an index outside the list, which covers every cell when MakeGrid stopped early.
GridBox* GridView::View(GridCell cell) const {
  const int i = GetMapedInex(cell.row, cell.column);
  return i >= 0 && i < static_cast<int>(mGridBoxList.size()) ? mGridBoxList[i].get() : nullptr;
}

// Repaints every cell from the model, which also restores cells that AnimateBoxToBox blanked.
void GridView::PrintGrid(bool) {
  for (int r = 0; r < ROW_COL_SIZE; ++r)
    for (int c = 0; c < ROW_COL_SIZE; ++c)
      if (auto* box = View({r, c})) box->ModifyValue(GetGridValueByPoint(mGridPoints[r][c]));
}

void GridView::OnSwipeFromInput(Direction direction) {
  // Merges of the last swipe still waiting for their animation are shown and scored first, so a
  // quick second swipe loses no score.
  if (mAnimationDelayTicker.isRunning && !mLastMergeBoxList.empty()) mAnimationDelayTicker.Execute(false);
  mLastMergeBoxList.clear();
  PrintGrid();
  for (const auto& spare : mAnimatingBoxes)
    if (spare) {
      // The slide is stopped before its box is hidden; an inactive box is what GetAnimatingBox
      // takes for free.
      engine::Tween::KillTarget(spare->transform());
      spare->gameObject().SetActive(false);
    }
  // Tested only after the pending merges were flushed, so their score counts even when the game
  // has ended.
  if (mIsGameOver) return;
  if (SwipeGrid(direction)) {
    QueMergeAnimation();
    Invoke("SpawnNew", m_AnimationDuration);
  } else {
    engine::Log::Info("No valid movement found");
    // No spawn follows a swipe without movement, so the end of the game is tested here instead of
    // in SpawnNew.
    CheckGameOver();
  }
}

bool GridView::SwipeGrid(Direction direction) {
  // The model holds the final position from here on, while the views still show the values painted
  // before the swipe. AnimateBoxToBox relies on that to read the value of the tile that moves.
  const SwipeOutcome outcome = Two048::SwipeGrid(mGridPoints, direction);
  for (const auto& [from, to] : outcome.moves) AnimateBoxToBox(from, to);
  for (const GridCell cell : outcome.merges) MergeAt(cell, m_AnimationDuration);
  return outcome.changed;
}

// Reuses the first hidden spare and adds a new one only when all are in use, so the pool grows to
// the largest number of tiles moving at once.
GridBox* GridView::GetAnimatingBox() {
  for (const auto& spare : mAnimatingBoxes)
    if (spare && !spare->gameObject().activeSelf()) return spare.get();
  if (!m_GridBoxTemplate) return nullptr;
  auto& go = m_GridBoxTemplate.Instantiate(&transform());
  go.SetName("MovingCell");
  auto* box = go.GetComponent<GridBox>();
  mAnimatingBoxes.push_back(box);
  return box;
}

void GridView::AnimateBoxToBox(GridCell from, GridCell to) {
  GridBox* fromView = View(from);
  GridBox* toView = View(to);
  GridBox* spare = GetAnimatingBox();
  auto* fromRt = RectOf(fromView);
  auto* toRt = RectOf(toView);
  auto* spareRt = RectOf(spare);
  if (!fromView || !toView || !spare || !fromRt || !toRt || !spareRt) return;
  spare->ModifyValue(fromView->GetCurrentValue());
  spare->SetBgSize(mCellSize - 2 * m_Padding);
  spareRt->SetSizeDelta(fromRt->sizeDelta());
  spareRt->SetAnchoredPosition(fromRt->anchoredPosition());
  spare->transform().SetLocalScale(engine::Vector3::one());
  spare->gameObject().SetActive(true);
  spareRt->SetAsLastSibling();
  // The source cell goes blank once its value is copied, so the tile isn't seen twice while it
  // slides.
  fromView->ModifyValue(0);
  engine::Ref<GridBox> moving(spare);
  engine::tween::AnchorMove(*spareRt, toRt->anchoredPosition(), m_AnimationDuration).OnComplete([this, moving] {
    if (moving) moving->gameObject().SetActive(false);
    // The destination shows its new value only now, when the moving box has arrived and is hidden.
    PrintGrid();
  });
}

void GridView::MergeAt(GridCell cell, float delay) {
  mLastMergeBoxList.push_back(cell);
  mAnimationDelayTicker.SetFrequency(delay);
}

void GridView::QueMergeAnimation() {
  mAnimationDelayTicker.QueAction([this] { RunMergeAnimation(); });
  mAnimationDelayTicker.Start();
}

void GridView::RunMergeAnimation() {
  const auto merged = mLastMergeBoxList;
  for (const GridCell cell : merged) {
    // The exponent is read after the whole swipe, so each merge of a cascade counts with the final
    // value. A row of 2 2 4 8 lists its cell three times and raises exponent 4 each time, for 3 *
    // 16 = 48 points.
    const int exponent = mGridPoints[cell.row][cell.column];
    if (auto* box = View(cell)) box->AnimateValue(GetGridValueByPoint(exponent));
    OnMerge.Raise(cell.row, cell.column);
    OnScore.Raise(exponent);
  }
  mLastMergeBoxList.clear();
}

// A positive preferredValue is used as the exponent itself; anything else draws one from
// kSpawnTable. A full grid is left unchanged.
void GridView::SpawnRandom(int preferredValue) {
  mEmptyIndexes = EmptyCells(mGridPoints);
  if (mEmptyIndexes.empty()) return;
  const GridCell cell = mEmptyIndexes[engine::Random::Range(0, static_cast<int>(mEmptyIndexes.size()))];
  const int exponent =
      preferredValue > 0 ? preferredValue : kSpawnTable[engine::Random::Range(0, static_cast<int>(kSpawnTable.size()))];
  mGridPoints[cell.row][cell.column] = exponent;
  if (auto* box = View(cell)) box->AnimateValue(GetGridValueByPoint(exponent));
}

void GridView::SpawnNew() {
  SpawnRandom(-1);
  PrintGrid();
  // Comes after the spawn, because the new tile may fill the last empty cell and leave no move.
  CheckGameOver();
}

void GridView::CheckGameOver() {
  if (!IsGameOver(mGridPoints, [](const char* line) { engine::Log::Info(line); })) return;
  mIsGameOver = true;
  OnGameOver.Raise();
}

// Ends the game without looking at the grid, unlike CheckGameOver.
void GridView::OnGameOverConfirm() {
  mIsGameOver = true;
  OnGameOver.Raise();
}

}  // namespace Two048
