/*
 * Holds the arithmetic of a level's cells: ids, which cells lie under a tile, and how many tiles
 * lie over each one. CopyLevel builds the cover counts by calling UpdateConnectivity with +1 for
 * each tile; a caller that removes a tile passes -1 for its id, and a tile whose count reaches 0
 * is free. The level and its cover must keep the same shape, since one index addresses both.
 */
#include "SubGames/puzzles/tile_matching/core/stackora_level.h"

#include <algorithm>

namespace Stackora {

// Tests from the outside in, so each index is known to be valid before the next vector is read;
// rows may differ in length.
bool Level::Has(int layer, int row, int column) const {
  if (layer < 0 || layer >= static_cast<int>(Layers.size())) return false;
  const auto& rows = Layers[layer].Row;
  if (row < 0 || row >= static_cast<int>(rows.size())) return false;
  return column >= 0 && column < static_cast<int>(rows[row].Col.size());
}

int Level::At(int layer, int row, int column) const { return Has(layer, row, column) ? Layers[layer].Row[row].Col[column] : 0; }

int Level::TileCount() const {
  int n = 0;
  for (const auto& layer : Layers)
    for (const auto& row : layer.Row)
      for (int v : row.Col) n += v > 0;
  return n;
}

int IndexToTileId(int layer, int row, int column, const Level& level) {
  // Upper layers are smaller but use the full MaxRow x MaxColumn stride, so some ids name no
  // stored cell. With 5 rows and 4 columns, layer 2, row 1, column 3 is 3 + 4 * (1 + 10) = 47.
  return column + level.MaxColumn * (row + layer * level.MaxRow);
}

TileIndex TileIdToIndex(int id, const Level& level) {
  // A level without a size would divide by zero below; it yields the first cell instead.
  if (level.MaxColumn <= 0 || level.MaxRow <= 0) return {};
  const int column = id % level.MaxColumn;
  const int rest = id / level.MaxColumn;
  return {rest / level.MaxRow, rest % level.MaxRow, column};
}

std::vector<TileIndex> CoveredCells(TileIndex t) {
  std::vector<TileIndex> cells;
  for (int m = 1; m <= t.layer; ++m) {
    const int n = t.layer - m;
    // Each layer down shifts the tile by half a cell. After an odd number of layers it straddles
    // four cells, after an even number it lies exactly over one: two layers below (1, 1) that is
    // (2, 2).
    const int h = m / 2;
    cells.push_back({n, t.row + h, t.column + h});
    if (m % 2 == 1) {
      cells.push_back({n, t.row + h + 1, t.column + h});
      cells.push_back({n, t.row + h, t.column + h + 1});
      cells.push_back({n, t.row + h + 1, t.column + h + 1});
    }
  }
  return cells;
}

Level EmptyLevel(int layers, int rows, int columns) {
  Level level;
  level.MaxRow = rows;
  level.MaxColumn = columns;
  for (int i = 0; i < layers; ++i) {
    BlockLayer layer;
    // Rows stop at none by the loop's own test, but a negative width would be taken as a huge
    // vector size, hence the floor of 0.
    for (int r = 0; r < rows - i; ++r) layer.Row.push_back({std::vector<int>(columns - i > 0 ? columns - i : 0, 0)});
    level.Layers.push_back(std::move(layer));
  }
  return level;
}

void UpdateConnectivity(int tileId, int delta, const Level& level, Level& cover,
                        const std::function<void(TileIndex, int)>& changed) {
  const TileIndex tile = TileIdToIndex(tileId, level);
  for (const TileIndex c : CoveredCells(tile)) {
    // Only cells with a tile are counted. The cell of tileId itself is not read, so it may be
    // emptied before this call.
    if (!cover.Has(c.layer, c.row, c.column) || level.At(c.layer, c.row, c.column) < 1) continue;
    int& count = cover.Layers[c.layer].Row[c.row].Col[c.column];
    count += delta;
    if (changed) changed(c, count);
  }
}

void CopyLevel(const Level& from, Level& to, Level& cover, bool fillEmptyRows) {
  to.MaxRow = cover.MaxRow = from.MaxRow;
  to.MaxColumn = cover.MaxColumn = from.MaxColumn;
  // Clearing the targets first means that neither may be the same object as from.
  to.Layers.clear();
  cover.Layers.clear();
  for (size_t i = 0; i < from.Layers.size(); ++i) {
    BlockLayer layer, counts;
    for (const auto& row : from.Layers[i].Row) {
      Stackora::Row copy = row;
      if (copy.Col.empty() && fillEmptyRows) copy.Col.assign(std::max(0, from.MaxColumn - static_cast<int>(i)), 0);
      counts.Row.push_back({std::vector<int>(copy.Col.size(), 0)});
      layer.Row.push_back(std::move(copy));
    }
    to.Layers.push_back(std::move(layer));
    cover.Layers.push_back(std::move(counts));
  }
  // Counting waits until to is complete, because UpdateConnectivity looks up the tiles underneath
  // in it.
  for (size_t i = 0; i < to.Layers.size(); ++i)
    for (size_t r = 0; r < to.Layers[i].Row.size(); ++r)
      for (size_t c = 0; c < to.Layers[i].Row[r].Col.size(); ++c)
        if (to.Layers[i].Row[r].Col[c] > 0)
          UpdateConnectivity(IndexToTileId(static_cast<int>(i), static_cast<int>(r), static_cast<int>(c), to), 1, to, cover);
}

}  // namespace Stackora
