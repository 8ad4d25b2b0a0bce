#include "SubGames/dots_and_boxes/bl_box.h"

#include <cmath>

#include "SubGames/dots_and_boxes/bl_board_manager.h"

namespace BoxLine {

namespace {

BLMatch& Match() { return *BLBoardManager::instance->match(); }

bool RectContains(const engine::Ref<engine::RectTransform>& rt, float x, float y) {
  if (!rt) return false;
  const engine::Vector2 at = rt->anchoredPosition();
  const engine::Vector2 size = rt->sizeDelta();
  return std::fabs(x - at.x) <= size.x / 2 && std::fabs(y - at.y) <= size.y / 2;
}

}  // namespace

const BoxState& BLBox::state() const { return Match().grid.boxes[index]; }

BLBox* BLBox::GetBoxOnDir(Direction d) const { return BLBoardManager::instance->BoxAt(Match().grid.GetBoxOnDir(index, d)); }

void BLBox::DotsOnDir(std::array<BLDot*, 2>& dots, Direction d) const {
  const auto ids = Match().grid.DotsOnDir(index, d);
  dots = {BLBoardManager::instance->DotAt(ids[0]), BLBoardManager::instance->DotAt(ids[1])};
}

BLDot* BLBox::GetDot(Corner c) const { return BLBoardManager::instance->DotAt(state().Dots[Index(c)]); }

Direction BLBox::GetDirectionOfNearbyBox(const BLBox& other) const {
  return Match().grid.GetDirectionOfNearbyBox(index, other.index);
}

bool BLBox::ContainsPoint(float x, float y) const { return RectContains(rectTransform, x, y); }

const DotState& BLDot::state() const { return Match().grid.dots[index]; }

BLDot* BLDot::GetDot(Direction d) const {
  return d == Direction::None ? nullptr : BLBoardManager::instance->DotAt(state().NearbyDots[Index(d)]);
}

BLBox* BLDot::GetBox(Corner c) const { return BLBoardManager::instance->BoxAt(state().NearbyBoxes[Index(c)]); }

void BLDot::BookADiretion(Direction d) {
  if (d != Direction::None) Match().grid.dots[index].BookedDirection[Index(d)] = true;
}

bool BLDot::ContainsPoint(float x, float y) const { return RectContains(rectTransform, x, y); }

void BLDot::HighLightNearbyDots() {
  auto* board = BLBoardManager::instance;
  if (!DotImage || !board) return;
  myLastColor = DotImage->color();
  DotImage->SetColor(board->TappedDotColor);
  for (int d = 0; d < kDirections; ++d) {
    const auto dir = static_cast<Direction>(d);
    BLDot* next = GetDot(dir);
    if (!next) {
      // Nothing lies that way: the direction stays closed, so no arrow points off the grid.
      BookADiretion(dir);
      continue;
    }
    if (!next->DotImage) continue;
    LastColors[d] = next->DotImage->color();
    next->DotImage->SetColor(isDirectionBooked(dir) ? board->BookedDotColor : board->FreeDotColor);
  }
  isHighLighted = true;
}

void BLDot::GetBackToDefaultColor() {
  if (!isHighLighted) return;
  if (DotImage) DotImage->SetColor(myLastColor);
  for (int d = 0; d < kDirections; ++d)
    if (BLDot* next = GetDot(static_cast<Direction>(d)); next && next->DotImage) next->DotImage->SetColor(LastColors[d]);
  isHighLighted = false;
}

}  // namespace BoxLine
