/*
 * Short helpers that let the rules and self-play tests address boxes by row and column and draw
 * repeatable random numbers.
 */
#pragma once

#include <random>
#include <vector>

#include "SubGames/dots_and_boxes/core/bl_match.h"

namespace bl_test {

using namespace BoxLine;
using D = Direction;

// The upper bound is excluded, hence max - 1. Copies of the returned function share one generator
// and continue the same sequence.
inline BLAI::Range Seeded(uint32_t seed) {
  auto rng = std::make_shared<std::mt19937>(seed);
  return [rng](int min, int max) { return std::uniform_int_distribution<int>(min, max - 1)(*rng); };
}

struct Side {
  int row, column;
  Direction dir;
};

inline BLMoveResult Draw(BLMatch& m, int row, int column, Direction d) { return m.DrawLine(m.grid.GetBox({row, column}), d); }

inline void DrawAll(BLMatch& m, const std::vector<Side>& sides) {
  for (const Side& s : sides) Draw(m, s.row, s.column, s.dir);
}

inline int Box(const BLMatch& m, int row, int column) { return m.grid.GetBox({row, column}); }

}  // namespace bl_test
