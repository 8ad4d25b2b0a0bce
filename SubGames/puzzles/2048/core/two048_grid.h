#pragma once
// The 2048 rules: a 4 x 4 grid of exponents (a cell holding e shows 2^e, 0 is empty), the slide
// with its cascading merges, the spawn table and the end test. No screen, no time.

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/math/vector.h"

namespace Two048 {

enum class Direction { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };

inline constexpr int ROW_COL_SIZE = 4;
using GridPoints = std::array<std::array<int, ROW_COL_SIZE>, ROW_COL_SIZE>;  // [row][column]

struct GridCell {
  int row = 0;
  int column = 0;
  bool operator==(const GridCell&) const = default;
};

// What one swipe did, in the order it happened: every tile move (merges included) and every
// merge recorded on its target cell (a cell merged twice is listed twice).
struct SwipeOutcome {
  bool changed = false;
  std::vector<std::pair<GridCell, GridCell>> moves;  // from, to
  std::vector<GridCell> merges;
};

// Slides every line towards the edge of `direction`; a merged tile keeps collecting equal tiles
// further along its line in the same swipe (2, 2, 4 becomes one 8).
SwipeOutcome SwipeGrid(GridPoints& grid, Direction direction);

// The empty cells, row by row.
std::vector<GridCell> EmptyCells(const GridPoints& grid);

// Whether the grid is full with no two equal neighbours. `log` hears which inspection found a
// pair, when one did.
bool IsGameOver(const GridPoints& grid, const std::function<void(const char*)>& log = {});

// The spawn table (exponents): 2 with probability 0.4, 4 with 0.4, 8 with 0.2.
inline constexpr std::array<int, 10> kSpawnTable = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3};

// 2 to the exponent's power; 0 below 1 (an empty cell).
int GetGridValueByPoint(int exponent);
inline int GetMapedInex(int row, int col) { return col + row * ROW_COL_SIZE; }

// The direction of a drag of `delta` (world units, y up), or none for a drag whose squared length
// is below 0.1. Angles from the x axis: [40, 140) UP, [140, 230) LEFT, [230, 320) DOWN, else RIGHT.
std::optional<Direction> SwipeDirection(engine::Vector2 delta);
inline constexpr float kMinSwipeSquared = 0.1f;

// A polled one-shot timer: time added each frame while running; once more than `frequencyTime`
// has passed, its owner executes the queued action.
class Ticker {
 public:
  Ticker() { Reset(); }
  virtual ~Ticker() = default;

  float frequencyTime = 0;
  float currentPassedTime = 0;
  bool isRunning = false;
  std::function<void()> actionToRun;

  virtual void Reset() {
    isRunning = false;
    currentPassedTime = 0;
  }
  void UpdateTick(float dt) {
    if (isRunning) currentPassedTime += dt;
  }
  bool HasEnoughTimePassed() const { return currentPassedTime > frequencyTime; }
  // Runs the action, keeps it only when asked, then resets.
  void Execute(bool willPersist) {
    auto action = actionToRun;
    if (!willPersist) actionToRun = nullptr;
    if (action) action();
    Reset();
  }
  void QueAction(std::function<void()> action) { actionToRun = std::move(action); }
  void SetFrequency(float seconds) { frequencyTime = seconds; }
  float GetFrequency() const { return frequencyTime; }
  void Start() { isRunning = true; }
};

}  // namespace Two048
