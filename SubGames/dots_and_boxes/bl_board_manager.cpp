#include "SubGames/dots_and_boxes/bl_board_manager.h"

#include "SubGames/dots_and_boxes/bl_ai_manager.h"
#include "SubGames/dots_and_boxes/bl_audio_manager.h"
#include "SubGames/dots_and_boxes/bl_player_manager.h"
#include "SubGames/dots_and_boxes/bl_ui_manager.h"
#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_node.h"
#include "ui_kit/vibration/vibration_system.h"

namespace BoxLine {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

Vector2 DirectionVector(Direction d) {
  switch (d) {
    case Direction::Up: return {0, 1};
    case Direction::Right: return {1, 0};
    case Direction::Down: return {0, -1};
    case Direction::Left: return {-1, 0};
    case Direction::None: break;
  }
  return {0, 0};
}

RectTransform* Child(const engine::Ref<RectTransform>& parent, int i) {
  if (!parent || i >= parent->childCount()) return nullptr;
  return engine::AsRect(parent->GetChild(i));
}

}  // namespace

void BLBoardManager::Awake() { instance = this; }

void BLBoardManager::OnDestroy() {
  arrowTweener.Kill();
  for (auto& t : DotScalingTweeners) t.Kill();
  for (auto& t : DotFadingTweeners) t.Kill();
  for (int i = 0; i < 2; ++i) endScale_[i].Kill(), endFade_[i].Kill();
  engine::ReleaseInstance(instance, *this);
}

void BLBoardManager::Start() {
  if (Arrow) {
    arrowTweener = engine::tween::Scale(Arrow->transform(), 1.0f, 0.5f)
                       .SetLoops(-1, engine::LoopType::Yoyo)
                       .SetEase(engine::Ease::Linear)
                       .SetAutoKill(false);
    arrowTweener.Pause();
  }
  for (int i = 0; i < 4; ++i) {
    RectTransform* pulse = Child(FadingDot, i);
    auto* image = pulse ? pulse->gameObject().GetComponent<engine::UIImage>() : nullptr;
    if (!pulse || !image) continue;
    DotScalingTweeners[i] = engine::tween::Scale(*pulse, 2.0f, FadingSpeed).SetLoops(-1).SetAutoKill(false);
    DotFadingTweeners[i] = engine::tween::Fade(*image, 0.0f, FadingSpeed).SetLoops(-1).SetAutoKill(false);
    DotScalingTweeners[i].Pause();
    DotFadingTweeners[i].Pause();
  }
}

BLBox* BLBoardManager::BoxAt(int index) const {
  return index >= 0 && index < static_cast<int>(Boxes.size()) ? Boxes[index].get() : nullptr;
}

BLDot* BLBoardManager::DotAt(int index) const {
  return index >= 0 && index < static_cast<int>(Dots.size()) ? Dots[index].get() : nullptr;
}

BLBox* BLBoardManager::GetBox(BLLocation at) const { return match_ ? BoxAt(match_->grid.GetBox(at)) : nullptr; }

void BLBoardManager::SetUpGrid(int row, int column) {
  if (Arrow) Arrow->SetLocalScale({0.9f, 0.9f, 0.9f});
  match_ = std::make_unique<BLMatch>(row, column, [](int min, int max) { return engine::Random::Range(min, max); });
  GridSystem.Row = row;
  GridSystem.Column = column;
  layout_ = BLLayout::Make(GridSystem, BoxSizeReducer, DotSizeReducer);
  BoxSize = layout_.BoxSize;
  if (GridBG) {
    // The centred rectangle keeps its width and takes the grid's height.
    GridBG->SetSizeDelta({GridSystem.TargetRect.width, layout_.centreHeight});
    GridBG->SetAnchoredPosition(GridSystem.Center);
  }
  const Grid& grid = match_->grid;
  Boxes.clear();
  Dots.clear();
  for (int b = 0; b < grid.BoxCount(); ++b) {
    const BLLocation at = grid.boxes[b].Location;
    auto& go = BoxTemplate.Instantiate(BoxParent ? &BoxParent->transform() : &transform());
    go.SetName(std::to_string(at.Row()) + " " + std::to_string(at.Column()));
    auto* rt = engine::AsRect(&go.transform());
    rt->SetAnchoredPosition(layout_.BoxCentre(at));
    rt->SetSizeDelta({layout_.boxSide, layout_.boxSide});
    auto& box = go.GetComponent<BLBox>() ? *go.GetComponent<BLBox>() : go.AddComponent<BLBox>();
    box.index = b;
    box.rectTransform = rt;
    box.image = go.GetComponent<engine::UIImage>();
    if (box.image) box.image->SetColor((at.Row() + at.Column()) % 2 == 0 ? BoxColor1 : BoxColor2);
    Boxes.push_back(&box);
  }
  for (int d = 0; d < static_cast<int>(grid.dots.size()); ++d) {
    auto& go = DotTemplate.Instantiate(DotParent ? &DotParent->transform() : &transform());
    auto* rt = engine::AsRect(&go.transform());
    rt->SetAnchoredPosition(layout_.DotPosition(grid.dots[d]));
    rt->SetSizeDelta({layout_.dotSize, layout_.dotSize});
    auto& dot = go.GetComponent<BLDot>() ? *go.GetComponent<BLDot>() : go.AddComponent<BLDot>();
    dot.index = d;
    dot.rectTransform = rt;
    dot.DotImage = go.GetComponent<engine::UIImage>();
    Dots.push_back(&dot);
  }
  const Vector2 dotSquare{layout_.dotSize, layout_.dotSize};
  for (auto& img : FadingDots)
    if (img) engine::AsRect(&img->transform())->SetSizeDelta(dotSquare);
  for (int i = 0; i < 4; ++i) {
    if (RectTransform* pulse = Child(FadingDot, i)) pulse->SetSizeDelta(dotSquare);
    if (RectTransform* arrow = Child(Arrow, i)) {
      arrow->SetSizeDelta({BoxSize - BoxSizeReducer, arrow->sizeDelta().y});
      arrow->SetAnchoredPosition(DirectionVector(static_cast<Direction>(i)) * (BoxSize / 2));
    }
  }
}

bool BLBoardManager::ToBoard(Vector2 screen, Vector2& board) const {
  const RectTransform* space = canvas ? canvas.get() : engine::AsRect(&transform());
  return space && space->ScreenPointToLocalPoint(screen, board);
}

bool BLBoardManager::InputIgnored() const {
  if (!matchStarted || !match_ || isInputLocked) return true;
  auto* ai = BLAIManager::instance;
  return ai && ai->isActive && match_->players.isEnemyTurn();
}

void BLBoardManager::OnPointerDown(Vector2 screen) {
  if (InputIgnored()) return;
  isTapDown = true;
  isSwiped = false;
  if (LineIndicator) LineIndicator->SetSizeDelta({BoxSize * 1.6f, BoxSize * 0.35f});
  ToBoard(screen, startPos);
}

void BLBoardManager::OnDrag(Vector2 screen) {
  if (InputIgnored() || !isTapDown || isSwiped) return;
  Vector2 p;
  if (!ToBoard(screen, p)) return;
  BLDot* over = nullptr;
  for (auto& dot : Dots)
    if (dot && dot->ContainsPoint(p.x, p.y)) {
      over = dot.get();
      break;
    }
  if (over != LastHoveringDot.get()) {
    ClearHighlight();
    if (over) Highlight(*over);
  }
  if ((p - startPos).magnitude() <= 0.3f * kUnitsPerWorld) return;
  isSwiped = true;
  const BLSwipeDirection swipe = ClassifySwipe(startPos, p);
  if (swipe == BLSwipeDirection::None) return;
  swipeDirection = swipe;
  Release(p);
}

void BLBoardManager::OnPointerUp(Vector2 screen) {
  if (InputIgnored()) {
    isTapDown = false;
    return;
  }
  Vector2 p;
  if (isTapDown && !isSwiped && ToBoard(screen, p)) Release(p);
  isTapDown = false;
}

void BLBoardManager::Release(Vector2 p) {
  ClearHighlight();
  if (LineIndicator) LineIndicator->gameObject().SetActive(false);
  const Vector2 bgSize{GridSystem.TargetRect.width, layout_.centreHeight};
  const engine::Rect background{GridSystem.Center.x - bgSize.x / 2, GridSystem.Center.y - bgSize.y / 2, bgSize.x, bgSize.y};
  const BLTouchTarget target = TouchToSide(match_->grid, layout_, background, p);
  if (!target.IsSet()) return;
  tempBox = BoxAt(target.box);
  if (tempBox) DrawLine(*tempBox, target.dir);
}

void BLBoardManager::Highlight(BLDot& dot) {
  LastHoveringDot = &dot;
  dot.HighLightNearbyDots();
  const Vector2 at = dot.rectTransform ? dot.rectTransform->anchoredPosition() : Vector2{};
  if (Arrow) {
    Arrow->SetAnchoredPosition(at);
    Arrow->gameObject().SetActive(true);
    arrowTweener.Restart();
    for (int i = 0; i < 4; ++i)
      if (RectTransform* arrow = Child(Arrow, i)) arrow->gameObject().SetActive(!dot.isDirectionBooked(static_cast<Direction>(i)));
  }
  if (FadingDot) {
    FadingDot->SetAnchoredPosition(at);
    FadingDot->gameObject().SetActive(true);
    for (int i = 0; i < 4; ++i) {
      RectTransform* pulse = Child(FadingDot, i);
      if (!pulse) continue;
      const auto dir = static_cast<Direction>(i);
      pulse->gameObject().SetActive(!dot.isDirectionBooked(dir));
      if (BLDot* next = dot.GetDot(dir); next && next->rectTransform)
        pulse->SetAnchoredPosition(next->rectTransform->anchoredPosition() - at);
      DotScalingTweeners[i].Restart();
      DotFadingTweeners[i].Restart();
    }
  }
}

void BLBoardManager::ClearHighlight() {
  if (LastHoveringDot) LastHoveringDot->GetBackToDefaultColor();
  LastHoveringDot = nullptr;
  arrowTweener.Pause();
  if (Arrow) Arrow->gameObject().SetActive(false);
  for (int i = 0; i < 4; ++i) {
    DotScalingTweeners[i].Pause();
    DotFadingTweeners[i].Pause();
  }
  if (FadingDot) FadingDot->gameObject().SetActive(false);
}

void BLBoardManager::DrawLine(BLBox& box, Direction dir) {
  if (!match_) return;
  box.DotsOnDir(NearestDots, dir);
  if (!NearestDots[0] || !NearestDots[1]) return;
  auto* ui = BLUIManager::instance;
  if (ui) ui->StopThinking();
  const BLMoveResult r = match_->DrawLine(box.index, dir);
  if (!r.drawn) return;
  Completed(r);
  if (BLAudioManager::instance) BLAudioManager::instance->Play(BLSoundType::PlayerLineSpawn);
  SpawnLine(r, box, dir);
  PulseLineEnds(r);
  if (!r.completedBoxes.empty() && VibrationSystem::instance)
    VibrationSystem::instance->Vibrate(VibrationSystem::DurationType::MINIMAL);
  // A completed box keeps the turn; the computer then goes on by itself.
  if (!r.turnPassed) return;
  if (ui) ui->ToggleScoreScale();
  auto* ai = BLAIManager::instance;
  if (match_->players.isEnemyTurn() && ai && ai->isActive) {
    if (ui) ui->StartThinking(0.2f);
    ai->MakeDecision(true);
  }
}

void BLBoardManager::Completed(const BLMoveResult& r) {
  auto* players = BLPlayerManager::instance;
  auto* ui = BLUIManager::instance;
  for (size_t i = 0; i < r.completedBoxes.size(); ++i) {
    BLBox* box = BoxAt(r.completedBoxes[i]);
    if (box && box->image && players)
      box->image->SetColor(r.mover == BLPlayerType::Enemy ? players->Player2BoxColor : players->Player1BoxColor);
    if (ui) ui->UpdateScore(r.scores[i].score, r.scores[i].isPlayerScore);
  }
  // The game ends inside the move, before the turn logic.
  if (r.gameOver && ui) ui->OnGameOver(r.winner);
}

void BLBoardManager::SpawnLine(const BLMoveResult& r, BLBox& box, Direction dir) {
  if (!LineTemplate) return;
  auto& go = LineTemplate.Instantiate(LineParent ? &LineParent->transform() : &transform());
  auto* rt = engine::AsRect(&go.transform());
  auto* image = go.GetComponent<engine::UIImage>();
  const Vector2 first = NearestDots[0]->rectTransform->anchoredPosition();
  const Vector2 centre = box.rectTransform->anchoredPosition();
  const bool vertical = dir == Direction::Right || dir == Direction::Left;
  rt->SetLocalEulerAngles({0, 0, vertical ? 90.0f : 0.0f});
  rt->SetAnchoredPosition(vertical ? Vector2{first.x, centre.y} : Vector2{centre.x, first.y});
  rt->SetSizeDelta({BoxSize * (1 + BoxWidthMultiplier), BoxSize * BoxHeightMultiplier});
  if (auto* shadow = go.GetComponent<engine::Shadow>()) {
    shadow->effectColor = Color(0, 0, 0, 0.3515625f);
    shadow->distance = vertical ? Vector2{-4, 2} : Vector2{2, -4};
  }
  auto* players = BLPlayerManager::instance;
  if (LastSpawnedLine && players) LastSpawnedLine->SetColor(players->FinalColorOf(r.previousMover));
  if (!image) return;
  if (players) image->SetColor(r.mover == BLPlayerType::Enemy ? players->Player2LastColor : players->Player1LastColor);
  const bool fromEnd = swipeDirection == BLSwipeDirection::Left || swipeDirection == BLSwipeDirection::Down;
  image->SetFilled(engine::UIImage::FillMethod::Horizontal, fromEnd ? 1 : 0);
  image->SetFillAmount(0);
  engine::tween::FillAmount(*image, 1, FillAmountSpeed);
  LastSpawnedLine = image;
}

void BLBoardManager::PulseLineEnds(const BLMoveResult&) {
  for (int i = 0; i < 2; ++i) {
    auto& img = FadingDots[i];
    if (!img || !NearestDots[i] || !NearestDots[i]->rectTransform) continue;
    auto* rt = engine::AsRect(&img->transform());
    endScale_[i].Kill();
    endFade_[i].Kill();
    rt->SetAnchoredPosition(NearestDots[i]->rectTransform->anchoredPosition());
    rt->SetLocalScale(Vector3::one());
    img->SetColor(img->color().WithAlpha(1));
    img->gameObject().SetActive(true);
    endScale_[i] = engine::tween::Scale(*rt, 2.5f, FadingSpeed);
    endFade_[i] = engine::tween::Fade(*img, 0.0f, FadingSpeed);
  }
}

}  // namespace BoxLine
