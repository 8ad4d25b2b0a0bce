#pragma once
// A tile-matching level: layers of square cells, each 0 (no tile) or a tile type k > 0. Layer i
// has MaxRow - i rows of MaxColumn - i cells and lies half a tile right and down of the one
// below, so a tile covers up to four cells of the layer under it. Ids number every cell of the
// level; the cover counts say how many tiles lie over each tile.

#include <functional>
#include <vector>

namespace Stackora {

struct Row {
  std::vector<int> Col;
};
struct BlockLayer {
  std::vector<Stackora::Row> Row;
};
struct Level {
  int MaxRow = 0;
  int MaxColumn = 0;
  std::vector<BlockLayer> Layers;

  // The cell's value, or 0 where the level has no such cell (a row saved without cells).
  int At(int layer, int row, int column) const;
  bool Has(int layer, int row, int column) const;
  int TileCount() const;
};

struct TileIndex {
  int layer = 0;
  int row = 0;
  int column = 0;
  bool operator==(const TileIndex&) const = default;
};

int IndexToTileId(int layer, int row, int column, const Level& level);
TileIndex TileIdToIndex(int id, const Level& level);

// The cells of the lower layers that a tile of `layer` at (row, column) lies over, nearest first
// (cells outside a layer included; callers test them).
std::vector<TileIndex> CoveredCells(TileIndex tile);

// An empty level of this shape: layer i with rows - i rows of columns - i cells.
Level EmptyLevel(int layers, int rows, int columns);

// Adds `delta` to the cover count of every tile under `tileId`; `changed` hears each tile whose
// count changed, with its new count.
void UpdateConnectivity(int tileId, int delta, const Level& level, Level& cover,
                        const std::function<void(TileIndex, int)>& changed = {});

// A deep copy of `from` into `to`, and cover counts of `to` built in `cover` (same shape).
// With `fillEmptyRows`, a row stored without cells gets its layer's full width of empty cells.
void CopyLevel(const Level& from, Level& to, Level& cover, bool fillEmptyRows = false);

}  // namespace Stackora
