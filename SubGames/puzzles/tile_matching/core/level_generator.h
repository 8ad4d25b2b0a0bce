#pragma once
// Levels past the authored list: the number of layers and tiles grows with the level index from
// index 1 to 200 and stays there; every type count is a multiple of three, so a level can be
// cleared.

#include <functional>
#include <vector>

#include "SubGames/puzzles/tile_matching/core/stackora_level.h"

namespace Stackora::Generator {

inline constexpr int minLevel = 1, maxLevel = 200;
inline constexpr int minLayer1 = 1, maxLayer1 = 6;
inline constexpr int minLayer2 = 1, maxLayer2 = 10;
inline constexpr int minTile1 = 6, maxTile1 = 250;
inline constexpr int minTile2 = 10, maxTile2 = 300;

// A random whole number in [min, max], both included.
using RangeInclusive = std::function<int(int min, int max)>;

// Maps `value`, clamped to [from1, from2], linearly onto [to1, to2], in single precision and
// truncated toward zero.
int Distribute(int from1, int from2, int to1, int to2, int value);
int LayerSelection(int index, const RangeInclusive& range);
int TileNumberSelection(int index, const RangeInclusive& range);
// The cells of `layers` layers whose top layer is rows x columns, each lower one a row and a
// column larger.
int GridOfLayersCanHold(int layers, int rows, int columns);
int MinNumberOfMaxTileForSquareGrid(int layers, int tiles);
struct Size {
  int MaxRow = 0;
  int MaxColumn = 0;
};
Size GridSize(int layers, int tiles, const RangeInclusive& range);
// The tiles of each type, in order: every count a multiple of three, at most `icons` types.
std::vector<int> TypeCounts(int layers, int tiles, int icons);
// Writes `type` into the cell with this index, counting the level's cells layer by layer from 0.
void SetIconInArrayIndex(Level& level, int type, int cellIndex);

// Fills `level` with a new level for `index` using `icons` tile types.
void LevelGenerator(Level& level, int index, int icons, const RangeInclusive& range);

}  // namespace Stackora::Generator
