/*
 * Stores the board as flat arrays of boxes and dots that refer to each other by index, with -1 for
 * no neighbour. SetUp builds both arrays and their links in one pass, reporting each new box
 * through onAssign, so a listener has to be installed before it runs. BookADirection then records
 * a drawn side in the box, in its two end dots and, by calling itself, in the box across. The
 * callbacks pass the new side counts and completed boxes on to whoever keeps lists and scores.
 */
#include "SubGames/dots_and_boxes/core/bl_grid.h"

namespace BoxLine {

bool BoxState::isDirectionBooked(Direction d) const {
  // None has index 4, one past the four entries, so it must be ruled out before the array is read.
  return d != Direction::None && engagedDirections[Index(d)] == d;
}

int BoxState::DrawnCount() const {
  int n = 0;
  for (Direction d : engagedDirections) n += d != Direction::None;
  return n;
}

int Grid::NewDot(int cornerRow, int cornerColumn) {
  DotState dot;
  dot.cornerRow = cornerRow;
  dot.cornerColumn = cornerColumn;
  dots.push_back(dot);
  return static_cast<int>(dots.size()) - 1;
}

// Negative sizes become 0 and leave an empty grid. Boxes and dots from an earlier call are
// replaced.
void Grid::SetUp(int rows, int columns) {
  rows_ = rows > 0 ? rows : 0;
  columns_ = columns > 0 ? columns : 0;
  boxes.assign(static_cast<size_t>(rows_) * columns_, BoxState{});
  dots.clear();
  // Shared corners are stored once: a 2 x 2 grid makes 4 + 2 + 2 + 1 = 9 dots, which is (2 + 1) *
  // (2 + 1).
  dots.reserve(static_cast<size_t>(rows_ + 1) * (columns_ + 1));
  using D = Direction;
  using C = Corner;
  for (int i = 0; i < rows_; ++i)
    for (int j = 0; j < columns_; ++j) {
      const int b = i * columns_ + j;
      BoxState& box = boxes[b];
      box.Location = {i, j};
      // The box has its Location by now, but no neighbours or dots yet.
      if (onAssign) onAssign(-1, b);
      // Row by row, the left and upper boxes exist already. Each link is written in both boxes, so
      // Right and Down are filled in when the later box arrives.
      const int left = GetBox({i, j - 1});
      const int up = GetBox({i - 1, j});
      if (left >= 0) {
        box.NearbyBoxes[Index(D::Left)] = left;
        boxes[left].NearbyBoxes[Index(D::Right)] = b;
      }
      if (up >= 0) {
        box.NearbyBoxes[Index(D::Up)] = up;
        boxes[up].NearbyBoxes[Index(D::Down)] = b;
      }
      auto corner = [&](int of, C c) { return boxes[of].Dots[Index(c)]; };
      auto& d = box.Dots;
      // A corner is taken from the box above or to the left when one has it. The lower right
      // corner is new for each box, since no earlier box touches it.
      d[Index(C::UpRight)] = up >= 0 ? corner(up, C::DownRight) : NewDot(i, j + 1);
      d[Index(C::DownRight)] = NewDot(i + 1, j + 1);
      d[Index(C::DownLeft)] = left >= 0 ? corner(left, C::DownRight) : NewDot(i + 1, j);
      d[Index(C::UpLeft)] = up >= 0 ? corner(up, C::DownLeft) : left >= 0 ? corner(left, C::UpRight) : NewDot(i, j);

      // Each dot holds the box under the mirrored corner, and dots link along the box's sides.
      const int ur = d[Index(C::UpRight)], dr = d[Index(C::DownRight)], dl = d[Index(C::DownLeft)],
                ul = d[Index(C::UpLeft)];
      dots[ur].NearbyBoxes[Index(C::DownLeft)] = b;
      dots[dr].NearbyBoxes[Index(C::UpLeft)] = b;
      dots[dl].NearbyBoxes[Index(C::UpRight)] = b;
      dots[ul].NearbyBoxes[Index(C::DownRight)] = b;
      auto link = [&](int a, D towards, int other) {
        dots[a].NearbyDots[Index(towards)] = other;
        dots[other].NearbyDots[Index(GetInverseDirection(towards))] = a;
      };
      link(ur, D::Down, dr);
      link(dr, D::Left, dl);
      link(dl, D::Up, ul);
      link(ul, D::Right, ur);
    }
}

int Grid::GetBox(BLLocation at) const {
  // Without the column test a location would wrap into another row: with 3 columns, {1, -1} would
  // give index 2, the end of row 0.
  if (at.Row() < 0 || at.Row() >= rows_ || at.Column() < 0 || at.Column() >= columns_) return -1;
  return at.Row() * columns_ + at.Column();
}

int Grid::GetBoxOnDir(int box, Direction d) const {
  if (box < 0 || box >= BoxCount() || d == Direction::None) return -1;
  return boxes[box].NearbyBoxes[Index(d)];
}

std::array<int, 2> Grid::DotsOnDir(int box, Direction d) const {
  if (box < 0 || box >= BoxCount() || d == Direction::None || boxes[box].isDirectionBooked(d)) return {-1, -1};
  const auto& c = boxes[box].Dots;
  switch (d) {
    case Direction::Up: return {c[Index(Corner::UpRight)], c[Index(Corner::UpLeft)]};
    case Direction::Right: return {c[Index(Corner::UpRight)], c[Index(Corner::DownRight)]};
    case Direction::Down: return {c[Index(Corner::DownRight)], c[Index(Corner::DownLeft)]};
    case Direction::Left: return {c[Index(Corner::UpLeft)], c[Index(Corner::DownLeft)]};
    case Direction::None: break;
  }
  return {-1, -1};
}

Direction Grid::GetDirectionOfNearbyBox(int box, int other) const {
  // A negative `other` would match the -1 of a border side, so it is refused first.
  if (box < 0 || box >= BoxCount() || other < 0) return Direction::None;
  for (int d = 0; d < kDirections; ++d)
    if (boxes[box].NearbyBoxes[d] == other) return static_cast<Direction>(d);
  return Direction::None;
}

void Grid::BookDot(int dot, Direction d) {
  if (dot >= 0) dots[dot].BookedDirection[Index(d)] = true;
}

void Grid::BookADirection(int box, Direction dir, bool& isAllBooked) {
  // The nested call clears the flag too, so this box may set it only after that call has returned;
  // a completion across then survives in it.
  isAllBooked = false;
  if (box < 0 || box >= BoxCount() || dir == Direction::None) return;
  BoxState& b = boxes[box];
  if (b.isDirectionBooked(dir)) return;
  // Recorded before the call for the box across: that box calls back here, and finding the side
  // drawn is what ends the recursion.
  b.engagedDirections[Index(dir)] = dir;
  const auto& c = b.Dots;
  using D = Direction;
  switch (dir) {
    // Each end dot is marked in the direction of the other end.
    case D::Up: BookDot(c[Index(Corner::UpRight)], D::Left), BookDot(c[Index(Corner::UpLeft)], D::Right); break;
    case D::Right: BookDot(c[Index(Corner::UpRight)], D::Down), BookDot(c[Index(Corner::DownRight)], D::Up); break;
    case D::Down: BookDot(c[Index(Corner::DownRight)], D::Left), BookDot(c[Index(Corner::DownLeft)], D::Right); break;
    case D::Left: BookDot(c[Index(Corner::UpLeft)], D::Down), BookDot(c[Index(Corner::DownLeft)], D::Up); break;
    case D::None: break;
  }
  const int n = b.DrawnCount();
  // The box across is booked, reported and possibly completed before this one.
  if (const int across = b.NearbyBoxes[Index(dir)]; across >= 0) BookADirection(across, GetInverseDirection(dir), isAllBooked);
  // The index equals the BLPhase value: a third side reports 2, ThreeBooked. Completion follows,
  // so listeners see the new phase first.
  if (onAssign) onAssign(n - 1, box);
  if (n == 4) {
    boxes[box].isBooked = true;
    if (onComplete) onComplete(box);
    isAllBooked = true;
  }
}

}  // namespace BoxLine
