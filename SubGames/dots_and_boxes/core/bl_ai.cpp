/*
 * Chooses lines for the computer from boxes grouped by how many sides are drawn. MakeDecision
 * first looks for boxes it can close, then for a side that gives nothing away, and last for the
 * shortest run to concede. The searches trust the phase lists and each box's Phase, so
 * AssignToBoxGroup has to keep both current. A capture is read back through CaptureLines, a single
 * move from TurnData.
 */
#include "SubGames/dots_and_boxes/core/bl_ai.h"

#include <algorithm>
#include <memory>
#include <random>

namespace BoxLine {

namespace {
bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
}  // namespace

BLAI::BLAI(Grid& grid, Range range) : grid_(grid), range_(std::move(range)) {
  if (!range_) {
    auto rng = std::make_shared<std::mt19937>(std::random_device{}());
    // The upper bound is exclusive, so range_(0, 4) yields 0 to 3. Callers must pass max above
    // min. The shared pointer lets copies of the callable draw from one generator.
    range_ = [rng](int min, int max) { return std::uniform_int_distribution<int>(min, max - 1)(*rng); };
  }
}

// The index is the count of sides drawn before the new line: 2 moves a box from TwoBooked to
// ThreeBooked. With -1 a box is filed for the first time, its Phase untouched; other values are
// ignored.
void BLAI::AssignToBoxGroup(int index, int box) {
  auto move = [&](BLPhase from, BLPhase to) {
    auto& src = BoxGroups[static_cast<int>(from)].Boxes;
    src.erase(std::remove(src.begin(), src.end(), box), src.end());
    BoxGroups[static_cast<int>(to)].Boxes.push_back(box);
    grid_.boxes[box].Phase = to;
  };
  switch (index) {
    case -1: BoxGroups[static_cast<int>(BLPhase::NoBooked)].Boxes.push_back(box); break;
    case 0: move(BLPhase::NoBooked, BLPhase::OneBooked); break;
    case 1: move(BLPhase::OneBooked, BLPhase::TwoBooked); break;
    case 2: move(BLPhase::TwoBooked, BLPhase::ThreeBooked); break;
    case 3: move(BLPhase::ThreeBooked, BLPhase::AllBooked); break;
    default: break;
  }
}

bool BLAI::isDirSafe(int box, Direction d) const {
  if (grid_.boxes[box].isDirectionBooked(d)) return false;
  const int across = grid_.GetBoxOnDir(box, d);
  // A box across with two sides would get its third and could be taken. The count of the box
  // itself is not tested, so the caller must choose one that can bear another line.
  return across < 0 || grid_.boxes[across].Phase != BLPhase::TwoBooked;
}

// Tells whether the current capture search has already put the box in a run, not whether its sides
// are drawn.
bool BLAI::isBoxBooked(int box) const {
  for (const auto& [start, group] : MatchingBoxGroups)
    if (Contains(group.MatchingBoxes, box)) return true;
  return false;
}

bool BLAI::InGiveUpGroup(int box) const {
  for (const auto& [key, group] : MatchingBoxGroups2)
    if (Contains(group.MatchingBoxes, box)) return true;
  return false;
}

Direction BLAI::FirstFree(int box, Direction except) const {
  for (int d = 0; d < kDirections; ++d) {
    const auto dir = static_cast<Direction>(d);
    if (dir != except && !grid_.boxes[box].isDirectionBooked(dir)) return dir;
  }
  return Direction::None;
}

bool BLAI::FindOwnableBoxes() {
  MatchingBoxGroups.clear();
  for (const int s : List(BLPhase::ThreeBooked)) {
    if (isBoxBooked(s)) continue;
    MatchingBoxGroup group;
    group.MatchingBoxes.push_back(s);
    int cur = s;
    Direction entered = Direction::None;
    for (;;) {
      // The grid is not updated during the walk, so the side just crossed still looks free and has
      // to be excluded.
      const Direction d = FirstFree(cur, entered);
      if (d == Direction::None) break;
      group.Directions.push_back(d);
      const int nb = grid_.GetBoxOnDir(cur, d);
      // The line is already recorded, so a run that ends at the border or returns to itself still
      // includes its closing line.
      if (nb < 0 || Contains(group.MatchingBoxes, nb)) break;
      const BLPhase phase = grid_.boxes[nb].Phase;
      if (phase == BLPhase::TwoBooked) {
        group.MatchingBoxes.push_back(nb);
        entered = GetInverseDirection(d);
        cur = nb;
        continue;
      }
      // A three-sided box across: the last line closes both ends.
      if (phase == BLPhase::ThreeBooked) group.MatchingBoxes.push_back(nb);
      break;
    }
    MatchingBoxGroups.emplace_back(s, std::move(group));
  }
  return !MatchingBoxGroups.empty();
}

bool BLAI::FindSafeSide(BLPhase list) {
  TurnData.Reset();
  const auto& boxes = List(list);
  const int n = static_cast<int>(boxes.size());
  if (n == 0) return false;
  // Random starts for box and side vary the play, and the wrap still visits each once: with n = 5
  // and a = 3 the order is 3, 4, 0, 1, 2. False therefore means no safe side exists in this list.
  const int a = range_(0, n);
  for (int k = 0; k < n; ++k) {
    const int box = boxes[(a + k) % n];
    const int c = range_(0, kDirections);
    for (int s = 0; s < kDirections; ++s) {
      const auto d = static_cast<Direction>((c + s) % kDirections);
      if (isDirSafe(box, d)) {
        TurnData = {box, d};
        return true;
      }
    }
  }
  return false;
}

// Extends the run through two-sided boxes from one end, keeping it in walking order. It stops at
// the border, at a box of another phase, or at one already in the run, which also ends closed
// loops.
void BLAI::Grow(MatchingBoxGroup& group, Direction first, bool atEnd) const {
  int cur = group.MatchingBoxes[atEnd ? group.MatchingBoxes.size() - 1 : 0];
  Direction side = first;
  while (side != Direction::None) {
    const int nb = grid_.GetBoxOnDir(cur, side);
    if (nb < 0 || grid_.boxes[nb].Phase != BLPhase::TwoBooked || Contains(group.MatchingBoxes, nb)) return;
    if (atEnd)
      group.MatchingBoxes.push_back(nb);
    else
      group.MatchingBoxes.insert(group.MatchingBoxes.begin(), nb);
    side = FirstFree(nb, GetInverseDirection(side));
    cur = nb;
  }
}

void BLAI::FindBoxesToGiveUp() {
  MatchingBoxGroups2.clear();
  const auto& twos = List(BLPhase::TwoBooked);
  if (twos.empty()) return;
  int k = 0;
  for (const int b : twos) {
    if (InGiveUpGroup(b)) continue;
    MatchingBoxGroup group;
    group.MatchingBoxes.push_back(b);
    const Direction f0 = FirstFree(b, Direction::None);
    const Direction f1 = f0 == Direction::None ? Direction::None : FirstFree(b, f0);
    // Growing both ways finds the whole run from any box in it: from 5, with 6 on one side and 4
    // on the other, it becomes 5, 6 and then 4, 5, 6.
    Grow(group, f0, true);
    Grow(group, f1, false);
    MatchingBoxGroups2.emplace_back(std::to_string(k++), std::move(group));
  }
  for (auto& [key, group] : MatchingBoxGroups2) {
    const int first = group.MatchingBoxes.front();
    const int second = group.MatchingBoxes.size() > 1 ? group.MatchingBoxes[1] : -1;
    for (int d = 0; d < kDirections; ++d) {
      const auto dir = static_cast<Direction>(d);
      if (grid_.boxes[first].isDirectionBooked(dir)) continue;
      const int nb = grid_.GetBoxOnDir(first, dir);
      // Keeps the free sides of the first box that do not lead to the second, so the run is opened
      // from its end. A lone box has second = -1 and keeps all its free sides.
      if (nb < 0 || nb != second) group.StartingDirection.push_back(dir);
    }
  }
}

bool BLAI::SelectBoxWithLowestBoxCount() {
  const MatchingBoxGroup* best = nullptr;
  for (const auto& [key, group] : MatchingBoxGroups2)
    if (!group.StartingDirection.empty() && (!best || group.MatchingBoxes.size() < best->MatchingBoxes.size()))
      best = &group;
  if (!best) return false;
  TurnData = {best->MatchingBoxes.front(), best->StartingDirection.front()};
  return true;
}

// Without the flag the capture search is skipped and MatchingBoxGroups keeps its earlier content.
// Conceding is tried only after both searches for a safe side fail.
BLAI::Plan BLAI::MakeDecision(bool shouldSearchForOwnableBox) {
  if (shouldSearchForOwnableBox && FindOwnableBoxes()) return Plan::Capture;
  if (FindEmptyBox() || FindOneBookedBoxes()) return Plan::Move;
  FindBoxesToGiveUp();
  return SelectBoxWithLowestBoxCount() ? Plan::Move : Plan::Nothing;
}

std::vector<std::pair<int, Direction>> BLAI::CaptureLines() const {
  std::vector<std::pair<int, Direction>> lines;
  for (const auto& [start, group] : MatchingBoxGroups)
    for (size_t j = 0; j < group.Directions.size(); ++j) lines.emplace_back(group.MatchingBoxes[j], group.Directions[j]);
  return lines;
}

}  // namespace BoxLine
