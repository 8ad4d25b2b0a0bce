/*
 * Builds and shuffles the domino set and formats names and score rows. Shuffle starts from the
 * ordered set, so the same sequence of range results gives the same deal.
 */
#include "SubGames/domino/core/domino_types.h"

#include <utility>

namespace Domino {

const char* ToString(Direction d) {
  switch (d) {
    case Direction::LEFT: return "LEFT";
    case Direction::RIGHT: return "RIGHT";
    case Direction::LEFT_TOP: return "LEFT_TOP";
    case Direction::RIGHT_TOP: return "RIGHT_TOP";
    case Direction::LEFT_BOTTOM: return "LEFT_BOTTOM";
    case Direction::RIGHT_BOTTOM: return "RIGHT_BOTTOM";
  }
  return "?";
}

// Yields 7 + 6 + ... + 1 = 28 patterns, with u never above l.
std::array<DicePattern, kTileCount> OrderedPatterns() {
  std::array<DicePattern, kTileCount> out{};
  int k = 0;
  for (int u = 0; u <= 6; ++u)
    for (int l = u; l <= 6; ++l) out[k++] = {u, l};
  return out;
}

std::array<DicePattern, kTileCount> Shuffle(const Range& range) {
  auto out = OrderedPatterns();
  // Swaps each place with itself or a later one, so range must return k or more and less than
  // kTileCount.
  for (int k = 0; k < kTileCount; ++k) std::swap(out[k], out[range(k, kTileCount)]);
  return out;
}

namespace {
std::string PadTwo(int value) {
  std::string s = std::to_string(value);
  return s.size() < 2 ? std::string(2 - s.size(), ' ') + s : s;
}
}  // namespace

std::string ScoreRowText(int score) { return PadTwo(score); }
std::string RoundRowText(int round) { return "(Round - " + PadTwo(round) + ")"; }

}  // namespace Domino
