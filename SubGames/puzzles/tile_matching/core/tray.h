#pragma once
// The tray of eight places under the board: tiles of one type stay together, a new tile joins
// the end of its group (or the end of the tray), and three alike side by side leave it.

#include <vector>

namespace Stackora {

inline constexpr int kTrayPlaces = 8;

// Where a tile of `type` goes among the tray's tile types: just after the group of that type,
// else at the end.
int GetChildIndex(const std::vector<int>& trayTypes, int type);

// Whether the tiles at p, p - 1 and p - 2 make a triple (the group rule makes checking the ends
// enough).
inline bool IsTripleEndingAt(const std::vector<int>& trayTypes, int p) {
  return p > 1 && p < static_cast<int>(trayTypes.size()) && trayTypes[p] == trayTypes[p - 2];
}

}  // namespace Stackora
