#pragma once
// The computer's choice of move, by a fixed ladder: take every box that can be taken; else draw
// a side that hands the opponent nothing, preferring empty boxes to boxes with one side; else
// give up the shortest chain of two-sided boxes. It keeps every box listed by its drawn-side
// count. No time here: the computer component paces what this decides.

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "SubGames/dots_and_boxes/core/bl_grid.h"

namespace BoxLine {

struct MatchingBoxGroup {
  std::vector<int> MatchingBoxes;          // the chain
  std::vector<Direction> Directions;       // a capture: the side to draw in each chain box, in order
  std::vector<Direction> StartingDirection;  // a give-up: the first box's sides leading out of the chain
};

struct BLBoxGroup {
  std::vector<int> Boxes;  // in the order they entered
};

struct BLTurnData {
  int Box = -1;
  Direction direction = Direction::None;
  void Reset() { *this = {}; }
  bool IsSet() const { return Box >= 0 && direction != Direction::None; }
};

class BLAI {
 public:
  // Whole numbers in [min, max).
  using Range = std::function<int(int, int)>;
  enum class Plan { Capture, Move, Nothing };

  BLAI(Grid& grid, Range range);

  // Indexed by BLPhase: one, two, three and four drawn sides, then the empty boxes.
  std::array<BLBoxGroup, 5> BoxGroups;
  // The chains that can be captured now, by starting box, in the order found.
  std::vector<std::pair<int, MatchingBoxGroup>> MatchingBoxGroups;
  // The chains that could be given up, keyed "0", "1", ... in the order found.
  std::vector<std::pair<std::string, MatchingBoxGroup>> MatchingBoxGroups2;
  BLTurnData TurnData;

  // -1 for a new box, else the box's drawn-side count minus one; sets the box's Phase.
  void AssignToBoxGroup(int index, int box);
  const std::vector<int>& List(BLPhase p) const { return BoxGroups[static_cast<int>(p)].Boxes; }

  // Capture when shouldSearchForOwnableBox finds chains (MatchingBoxGroups); else a move in
  // TurnData; Nothing only when no side is left.
  Plan MakeDecision(bool shouldSearchForOwnableBox);
  // The lines of the found captures, group by group.
  std::vector<std::pair<int, Direction>> CaptureLines() const;

  bool isDirSafe(int box, Direction d) const;
  bool isBoxBooked(int box) const;
  bool FindOwnableBoxes();
  bool FindEmptyBox() { return FindSafeSide(BLPhase::NoBooked); }
  bool FindOneBookedBoxes() { return FindSafeSide(BLPhase::OneBooked); }
  void FindBoxesToGiveUp();
  bool SelectBoxWithLowestBoxCount();

 private:
  bool FindSafeSide(BLPhase list);
  bool InGiveUpGroup(int box) const;
  // The first undrawn side of `box` in Direction order other than `except`.
  Direction FirstFree(int box, Direction except) const;
  void Grow(MatchingBoxGroup& group, Direction first, bool atEnd) const;

  Grid& grid_;
  Range range_;
};

}  // namespace BoxLine
