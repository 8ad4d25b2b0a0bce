#pragma once
// The board model: boxes, the dots at their corners, the sides drawn, and the booking of a
// side in both boxes it belongs to. No screen: the board component draws what it records.

#include <array>
#include <functional>
#include <vector>

#include "SubGames/dots_and_boxes/core/bl_types.h"

namespace BoxLine {

struct BoxState {
  BLLocation Location;
  std::array<int, kDirections> NearbyBoxes{-1, -1, -1, -1};  // by Direction, -1 on the border
  std::array<int, kDirections> Dots{-1, -1, -1, -1};         // by Corner
  // Entry d holds d once side d is drawn, else None.
  std::array<Direction, kDirections> engagedDirections{Direction::None, Direction::None, Direction::None,
                                                       Direction::None};
  bool isBooked = false;
  BLPhase Phase = BLPhase::NoBooked;
  BLPlayerType owner = BLPlayerType::None;

  bool isDirectionBooked(Direction d) const;
  int DrawnCount() const;
};

struct DotState {
  int cornerRow = 0;     // grid corner, 0 at the top
  int cornerColumn = 0;  // 0 at the left
  std::array<int, kDirections> NearbyDots{-1, -1, -1, -1};   // by Direction
  std::array<int, kDirections> NearbyBoxes{-1, -1, -1, -1};  // by Corner
  std::array<bool, kDirections> BookedDirection{};            // a drawn segment leaves this way

  bool isDirectionBooked(Direction d) const { return d != Direction::None && BookedDirection[Index(d)]; }
};

class Grid {
 public:
  // Told when a box is made (index -1) and whenever its drawn-side count changes (count - 1).
  std::function<void(int index, int box)> onAssign;
  // Told when a box gets its fourth side.
  std::function<void(int box)> onComplete;

  // Boxes row by row from the top, each row from the left; dots made or shared in corner order.
  void SetUp(int rows, int columns);

  int Row() const { return rows_; }
  int Column() const { return columns_; }
  int BoxCount() const { return static_cast<int>(boxes.size()); }
  // Every side of the grid, drawn or not.
  int SideCount() const { return rows_ * (columns_ + 1) + columns_ * (rows_ + 1); }

  // The box index at a location, -1 outside the grid.
  int GetBox(BLLocation at) const;
  int GetBoxOnDir(int box, Direction d) const;
  // The side's two end dots, or {-1, -1} when it is drawn already or the direction is None.
  std::array<int, 2> DotsOnDir(int box, Direction d) const;
  Direction GetDirectionOfNearbyBox(int box, int other) const;

  // Draws side `dir` of `box` and of the box across it (booked first); isAllBooked tells whether
  // either box was completed. A side drawn already changes nothing.
  void BookADirection(int box, Direction dir, bool& isAllBooked);

  std::vector<BoxState> boxes;
  std::vector<DotState> dots;

 private:
  int NewDot(int cornerRow, int cornerColumn);
  void BookDot(int dot, Direction d);

  int rows_ = 0;
  int columns_ = 0;
};

}  // namespace BoxLine
