/*
 * Scans for the first place where the type's group ends and another type begins.
 */
#include "SubGames/puzzles/tile_matching/core/tray.h"

namespace Stackora {

int GetChildIndex(const std::vector<int>& trayTypes, int type) {
  const int n = static_cast<int>(trayTypes.size());
  for (int i = 1; i < n; ++i)
    if (trayTypes[i - 1] == type && trayTypes[i] != type) return i;
  return n;
}

}  // namespace Stackora
