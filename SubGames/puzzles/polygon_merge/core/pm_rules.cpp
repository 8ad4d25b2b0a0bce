/*
 * Resolves a placement by searching for the group around the played cell again and again. Each
 * merge empties at least two cells, so the cascade must end.
 */
#include "SubGames/puzzles/polygon_merge/core/pm_rules.h"

#include <algorithm>

namespace PolygonMarge {

namespace {
void Visit(const BoardShape& board, const std::vector<int>& numbers, int cell, std::vector<char>& checked,
           std::vector<int>& group) {
  group.push_back(cell);
  // Marked before the recursion, because neighbours point back at each other and the search would
  // otherwise never end.
  checked[cell] = 1;
  for (int n : board.neighbours[cell])
    if (!checked[n] && numbers[n] != 0 && numbers[n] == numbers[cell]) Visit(board, numbers, n, checked, group);
}
}  // namespace

std::vector<int> MatchGroup(const BoardShape& board, const std::vector<int>& numbers, int root) {
  std::vector<int> group;
  if (root < 0 || root >= board.size() || numbers[root] == 0) return group;
  std::vector<char> checked(board.size(), 0);
  Visit(board, numbers, root, checked, group);
  return group;
}

bool IsBoardFull(const std::vector<int>& numbers) {
  return std::none_of(numbers.begin(), numbers.end(), [](int v) { return v == 0; });
}

PlacementOutcome PlaceCard(const BoardShape& board, std::vector<int>& numbers, int cell, int value, SupplyRange& range) {
  PlacementOutcome out;
  numbers[cell] = value;
  for (;;) {
    const auto group = MatchGroup(board, numbers, cell);
    if (group.size() < 3) break;
    const int n = numbers[cell];
    // Merging 3s at the initial range raises both fields to 4, so 3 can now be drawn.
    if (n == range.CurrentIncreamentRange) {
      range.CurrentIncreamentRange = n + 1;
      ++range.MaxNumber;
    }
    for (int c : group) numbers[c] = 0;
    numbers[cell] = n + 1;
    // Four 2s become a 3 and score 4 * 3 = 12.
    out.score += static_cast<int>(group.size()) * (n + 1);
    ++out.merges;
  }
  out.gameOver = out.merges == 0 && IsBoardFull(numbers);
  return out;
}

}  // namespace PolygonMarge
