/*
 * Lookups for the small enums: opposite directions, printable names and the size class of a grid
 * code.
 */
#include "SubGames/dots_and_boxes/core/bl_types.h"

namespace BoxLine {

Direction GetInverseDirection(Direction d) {
  static constexpr Direction kInverse[] = {Direction::Down, Direction::Left, Direction::Up, Direction::Right,
                                           Direction::None};
  const int i = Index(d);
  // The table covers None at index 4 as well; integers cast from outside the range fall back to
  // None.
  return i >= 0 && i <= 4 ? kInverse[i] : Direction::None;
}

const char* ToString(Direction d) {
  static constexpr const char* kNames[] = {"Up", "Right", "Down", "Left", "None"};
  const int i = Index(d);
  return i >= 0 && i <= 4 ? kNames[i] : "None";
}

const char* ToString(BLPlayerType p) {
  switch (p) {
    case BLPlayerType::Player: return "Player";
    case BLPlayerType::Enemy: return "Enemy";
    case BLPlayerType::None: break;
  }
  return "None";
}

BLGridType GridTypeOf(int gridCode) {
  // Only these three codes have a size: 54, five rows by four columns, is Small.
  switch (gridCode) {
    case 54: return BLGridType::Small;
    case 65: return BLGridType::Medium;
    case 76: return BLGridType::Large;
    default: return BLGridType::None;
  }
}

}  // namespace BoxLine
