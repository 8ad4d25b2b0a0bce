#pragma once
// The tiles of a double-six domino set and the values every part of the game shares: how a
// laid tile runs and stands, a tile's rule fields, and one won round.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace Domino {

// Whole numbers in [min, max).
using Range = std::function<int(int, int)>;

// The way a tile was laid along the chain.
enum class Direction : int32_t { LEFT = 0, RIGHT = 1, LEFT_TOP = 2, RIGHT_TOP = 3, LEFT_BOTTOM = 4, RIGHT_BOTTOM = 5 };
// How a laid tile stands: `Vertical` has its long side upright.
enum class DiceOrientation : int32_t { Horizontal = 0, Vertical = 1 };

constexpr bool IsHorizontal(Direction d) { return d == Direction::LEFT || d == Direction::RIGHT; }
constexpr bool IsTop(Direction d) { return d == Direction::LEFT_TOP || d == Direction::RIGHT_TOP; }
constexpr bool IsBottom(Direction d) { return d == Direction::LEFT_BOTTOM || d == Direction::RIGHT_BOTTOM; }
const char* ToString(Direction d);

constexpr int kTileCount = 28;
constexpr int kHandSize = 7;
constexpr int kPoolSize = 7;

struct DicePattern {
  int u = 0;
  int l = 0;
  bool operator==(const DicePattern&) const = default;
};

// (0,0), (0,1) ... (0,6), (1,1) ... (6,6).
std::array<DicePattern, kTileCount> OrderedPatterns();
// The ordered patterns with element k swapped with a random one of [k, 28), k = 0..27.
std::array<DicePattern, kTileCount> Shuffle(const Range& range);

// The rule fields of one tile. An upright tile shows `uPoints` on its upper half.
struct DiceData {
  int uPoints = 0;
  int lPoints = 0;
  bool distributed = false;
  bool upConnected = false;
  bool lowConnected = false;
  bool Tapable = false;
  DiceOrientation mDiceOrientation = DiceOrientation::Horizontal;
  Direction mDirection = Direction::LEFT;

  bool IsDouble() const { return uPoints == lPoints; }
  bool Shows(int value) const { return uPoints == value || lPoints == value; }
  // The value an end tile of the chain offers.
  int FreeValue() const { return upConnected ? lPoints : uPoints; }
  int Pips() const { return uPoints + lPoints; }
};

// One won round of the player or of the bot.
struct Score {
  bool IsScoreForLocalPlayer = false;
  int score = 0;
  int Round = 0;
};

// A score row's texts: the score right-aligned in two places, and "(Round - " + the round in two
// places + ")".
std::string ScoreRowText(int score);
std::string RoundRowText(int round);

}  // namespace Domino
