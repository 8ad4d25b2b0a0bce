#pragma once
// A small solver for the tests: searches an order of taps that clears a level without the tray
// filling up, preferring the taps a careful player makes.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SubGames/puzzles/tile_matching/core/stackora_level.h"
#include "SubGames/puzzles/tile_matching/core/tray.h"

namespace Stackora::testing {

class Solver {
 public:
  explicit Solver(const Level& level) { CopyLevel(level, board_, cover_); }

  // True when some order of taps clears the level within the node budget.
  bool Solve(int budget = 200000) {
    budget_ = budget;
    std::map<int, int> tray;
    return Search(tray, board_.TileCount());
  }

 private:
  std::vector<TileIndex> FreeTiles() const {
    std::vector<TileIndex> out;
    for (int l = 0; l < static_cast<int>(board_.Layers.size()); ++l)
      for (int r = 0; r < static_cast<int>(board_.Layers[l].Row.size()); ++r)
        for (int c = 0; c < static_cast<int>(board_.Layers[l].Row[r].Col.size()); ++c)
          if (board_.At(l, r, c) > 0 && cover_.At(l, r, c) < 1) out.push_back({l, r, c});
    return out;
  }
  std::string Key(const std::map<int, int>& tray) const {
    std::string k;
    for (const auto& layer : board_.Layers)
      for (const auto& row : layer.Row)
        for (int v : row.Col) k.push_back(v > 0 ? '1' : '0');
    for (const auto& [t, n] : tray)
      if (n > 0) {
        k.push_back(',');
        k.append(std::to_string(t));
        k.push_back(':');
        k.push_back(static_cast<char>('0' + n));
      }
    return k;
  }
  bool Search(std::map<int, int>& tray, int remaining) {
    if (remaining == 0) return true;
    if (--budget_ < 0) return false;
    if (!seen_.insert(Key(tray)).second) return false;
    auto free = FreeTiles();
    std::map<int, int> freeOfType;
    for (const TileIndex t : free) ++freeOfType[board_.At(t.layer, t.row, t.column)];
    auto score = [&](TileIndex t) {
      const int type = board_.At(t.layer, t.row, t.column);
      const int inTray = tray.count(type) ? tray.at(type) : 0;
      return inTray * 10 + std::min(freeOfType[type], 3) * 3 + t.layer;
    };
    std::sort(free.begin(), free.end(), [&](TileIndex a, TileIndex b) { return score(a) > score(b); });
    int traySize = 0;
    for (const auto& [t, n] : tray) traySize += n;
    for (const TileIndex t : free) {
      const int type = board_.At(t.layer, t.row, t.column);
      const int id = IndexToTileId(t.layer, t.row, t.column, board_);
      int& inTray = tray[type];
      const bool triple = inTray == 2;
      if (!triple && traySize + 1 >= kTrayPlaces) continue;  // the eighth without a triple loses
      // Take it.
      board_.Layers[t.layer].Row[t.row].Col[t.column] = 0;
      UpdateConnectivity(id, -1, board_, cover_);
      ++inTray;
      if (triple) inTray = 0;
      const bool solved = Search(tray, remaining - (triple ? 3 : 0));
      // Put it back.
      inTray = triple ? 2 : inTray - 1;
      board_.Layers[t.layer].Row[t.row].Col[t.column] = type;
      UpdateConnectivity(id, +1, board_, cover_);
      if (solved) return true;
      if (triple) break;  // completing a triple is never worse than anything else
    }
    return false;
  }

  Level board_, cover_;
  std::set<std::string> seen_;
  int budget_ = 0;
};

}  // namespace Stackora::testing
