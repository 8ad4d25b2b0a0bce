#pragma once
// Polygon merge's rules on the 19 cells: the connected group of equal cards around a cell (found
// depth first in each cell's neighbour order), the merge into one card of the next value on the
// played cell, its score, the cascade, the supply's widening range and the end of the game.

#include <vector>

namespace PolygonMarge {

struct BoardShape {
  std::vector<std::vector<int>> neighbours;  // per cell, in the order the search visits them
  int size() const { return static_cast<int>(neighbours.size()); }
};

// The cells of the group of `root`'s value connected to it, root first, in search order; empty
// when the root is empty (0).
std::vector<int> MatchGroup(const BoardShape& board, const std::vector<int>& numbers, int root);

struct SupplyRange {
  int MaxNumber = 3;               // values are drawn from 1 to MaxNumber - 1
  int CurrentIncreamentRange = 3;  // merging this value widens the range by one
};

struct PlacementOutcome {
  int score = 0;
  int merges = 0;
  bool gameOver = false;
};

// Puts `value` on the empty cell and merges groups of three or more there until none is left.
PlacementOutcome PlaceCard(const BoardShape& board, std::vector<int>& numbers, int cell, int value, SupplyRange& range);

bool IsBoardFull(const std::vector<int>& numbers);

}  // namespace PolygonMarge
