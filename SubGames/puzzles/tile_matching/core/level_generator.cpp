/*
 * Builds a random level from an index and a number of icons. The index sets the bounds from which
 * the layer and tile numbers are drawn; these two then decide the grid's shape and how the tiles
 * split into types, and LevelGenerator deals the types onto shuffled cells. Randomness enters
 * through the range function passed in, so the same draws in the same order give the same level,
 * and reordering the calls changes it.
 */
#include "SubGames/puzzles/tile_matching/core/level_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "engine/core/log.h"

namespace Stackora::Generator {

int Distribute(int from1, int from2, int to1, int to2, int value) {
  const float r = static_cast<float>(std::abs(to2 - to1)) / static_cast<float>(std::abs(from2 - from1));
  const float clamped = static_cast<float>(std::clamp(value, from1, from2) - from1);
  // Single precision shows in the result: 244 / 199 * 199 lands just under 244, so index 200 maps
  // onto [6, 250] as 249.
  const float product = r * clamped;
  const float sum = product + static_cast<float>(to1);
  return static_cast<int>(sum);
}

int LayerSelection(int index, const RangeInclusive& range) {
  return range(Distribute(minLevel, maxLevel, minLayer1, maxLayer1, index),
               Distribute(minLevel, maxLevel, minLayer2, maxLayer2, index));
}

int TileNumberSelection(int index, const RangeInclusive& range) {
  const int t = range(Distribute(minLevel, maxLevel, minTile1, maxTile1, index),
                      Distribute(minLevel, maxLevel, minTile2, maxTile2, index));
  // Rounds down to whole triples: index 1 draws 6 to 10, which leaves 6 or 9.
  return t / 3 * 3;
}

int GridOfLayersCanHold(int layers, int rows, int columns) {
  int cells = 0;
  for (int k = 0; k < layers; ++k) cells += (rows + k) * (columns + k);
  return cells;
}

int MinNumberOfMaxTileForSquareGrid(int layers, int tiles) {
  // Finds the smallest square top layer, then returns the bottom layer's side: for 3 layers and 60
  // tiles, side 3 holds 50 and side 4 holds 77, so 3 + 4 - 1 = 6.
  int side = 1;
  while (GridOfLayersCanHold(layers, side, side) < tiles) ++side;
  return layers + side - 1;
}

Size GridSize(int layers, int tiles, const RangeInclusive& range) {
  const int m = MinNumberOfMaxTileForSquareGrid(layers, tiles);
  int row = range(m - 2, m + 2);
  // Starts with a top layer one cell wide. With 3 layers, 60 tiles and a drawn row of 6, the top
  // layer has 4 rows and needs 3 columns (12 + 20 + 30 = 62), so column stops at 5 and the size is
  // 7 x 6 with the spare row and column.
  int column = layers;
  // A drawn row so small that the grid's top layers have no rows may never hold the tiles by
  // widening alone; it then grows a row too.
  while (GridOfLayersCanHold(layers, row - layers + 1, column - layers + 1) < tiles) {
    if (++column > layers + 4 * tiles) {
      ++row;
      column = layers;
    }
  }
  return {row + 1, column + 1};
}

std::vector<int> TypeCounts(int layers, int tiles, int icons) {
  int c = 2 * layers / 3 * 3;
  if (c == 0) c = 3;
  int e = tiles / c;
  if (e > icons || (c * e < tiles && e == icons)) {
    // Larger groups, still multiples of three, keep the types within the icons: 300 tiles on 10
    // icons become 10 groups of 30.
    c = static_cast<int>(std::ceil(static_cast<float>(tiles) / static_cast<float>(icons) / 3.0f)) * 3;
    e = tiles / c;
  }
  std::vector<int> counts(e, c);
  if (tiles - c * e > 0) counts.push_back(tiles - c * e);
  return counts;
}

void SetIconInArrayIndex(Level& level, int type, int cellIndex) {
  for (size_t i = 0; i < level.Layers.size(); ++i) {
    auto& rows = level.Layers[i].Row;
    const int width = rows.empty() ? 0 : static_cast<int>(rows[0].Col.size());
    const int cells = static_cast<int>(rows.size()) * width;
    if (cellIndex < cells) {
      rows[cellIndex / width].Col[cellIndex % width] = type;
      return;
    }
    // The index becomes relative to the next layer; one past the last layer writes nothing.
    cellIndex -= cells;
  }
}

namespace {
template <typename T>
void Shuffle(std::vector<T>& v, const RangeInclusive& range) {
  for (int i = 0; i < static_cast<int>(v.size()); ++i) std::swap(v[i], v[range(i, static_cast<int>(v.size()) - 1)]);
}
}  // namespace

void LevelGenerator(Level& level, int index, int icons, const RangeInclusive& range) {
  engine::Log::Info("Generating procedural level " + std::to_string(index));
  const int layers = LayerSelection(index, range);
  const int tiles = TileNumberSelection(index, range);
  const Size size = GridSize(layers, tiles, range);
  level = EmptyLevel(layers, size.MaxRow, size.MaxColumn);
  const std::vector<int> counts = TypeCounts(layers, tiles, std::max(icons, 1));

  std::vector<int> types(std::max(icons, 1));
  // Types start at 1 because 0 marks an empty cell.
  std::iota(types.begin(), types.end(), 1);
  Shuffle(types, range);
  int cellsInLevel = 0;
  for (const auto& layer : level.Layers) cellsInLevel += static_cast<int>(layer.Row.size() * (layer.Row.empty() ? 0 : layer.Row[0].Col.size()));
  std::vector<int> cells(cellsInLevel);
  std::iota(cells.begin(), cells.end(), 0);
  // Each cell index occurs once in the shuffled list, so no tile overwrites another.
  Shuffle(cells, range);

  size_t next = 0;
  for (size_t k = 0; k < counts.size() && k < types.size(); ++k)
    for (int t = 0; t < counts[k] && next < cells.size(); ++t) SetIconInArrayIndex(level, types[k], cells[next++]);
  engine::Log::Info("level pushed");
}

}  // namespace Stackora::Generator
