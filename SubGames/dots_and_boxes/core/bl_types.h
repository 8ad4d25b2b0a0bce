#pragma once
// The small types of dots and boxes, stored and compared as integers.

#include <string>

namespace BoxLine {

enum class Direction { Up = 0, Right = 1, Down = 2, Left = 3, None = 4 };
// Clockwise from the top right.
enum class Corner { UpRight = 0, DownRight = 1, DownLeft = 2, UpLeft = 3 };
// The number of drawn sides minus one; NoBooked while none is drawn.
enum class BLPhase { OneBooked = 0, TwoBooked = 1, ThreeBooked = 2, AllBooked = 3, NoBooked = 4 };
// Player: the local player or the first of two; Enemy: the computer or the second player.
enum class BLPlayerType { Player = 0, Enemy = 1, None = 2 };
enum class BLSwipeDirection { Right = 0, Left = 1, Up = 2, Down = 3, None = 4 };
enum class BLSoundType { PlayerLineSpawn = 0, EnemyLineSpawn = 1, PlayerBoxFillUp = 2, EnemyBoxFillUp = 3 };
enum class BLGridType { None = 0, Small = 1, Medium = 2, Large = 3 };

constexpr int kDirections = 4;

inline int Index(Direction d) { return static_cast<int>(d); }
inline int Index(Corner c) { return static_cast<int>(c); }

// Up and Down, Right and Left swap; None stays None.
Direction GetInverseDirection(Direction d);
const char* ToString(Direction d);
const char* ToString(BLPlayerType p);

// A box's place: row 0 is the top row, column 0 the left column.
struct BLLocation {
  int m_row = 0;
  int m_column = 0;

  int Row() const { return m_row; }
  int Column() const { return m_column; }
  BLLocation Up() const { return {m_row - 1, m_column}; }
  BLLocation Down() const { return {m_row + 1, m_column}; }
  BLLocation Left() const { return {m_row, m_column - 1}; }
  BLLocation Right() const { return {m_row, m_column + 1}; }
  bool operator==(const BLLocation&) const = default;
};

// A grid code: the tens digit is the number of rows, the units digit the number of columns.
inline int RowsOf(int gridCode) { return gridCode / 10; }
inline int ColumnsOf(int gridCode) { return gridCode % 10; }
BLGridType GridTypeOf(int gridCode);

}  // namespace BoxLine
