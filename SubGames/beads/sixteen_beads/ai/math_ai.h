#pragma once
// Board queries of sixteen beads. "player" is a side value (Data::Top or Data::Bottom). Queries
// that change cells for a count put them back before they return.

#include <cstdint>
#include <utility>
#include <vector>

#include "SubGames/beads/sixteen_beads/ai/ai_data.h"

namespace kestrova_16AI {

// The per-move counts that classify a candidate move.
struct PointInfo {
  int attack = 0;
  int risk = 0;
  int counterAttack = 0;
  int counterDefend = 0;
  int counterRisk = 0;
  int grab = 0;
};

class MathAI {
 public:
  static int ToBead(int index) { return Database::board[index]; }
  static int GetRow(int index) { return index / 5; }
  static int CutBeadIndex(int p1, int p2);
  static void UpdateBoardAt(int bead, int index) { Database::board[index] = bead; }
  static void Move(int from, int to);
  static PositionBy GetPositionBy(int from, int to);
  static std::vector<int> NeighbourPoints(int index, BeadAction action, int player);
  static std::vector<int> MoveAbleBeads(BeadAction action, int player);
  static std::vector<int> BeadPossibleMovePoints(int index);
  static bool IsCutMove(int from, int to);
  static std::vector<int> GetCounterRisks(int index, int player);
  static PointInfo GetBeadPointInfo(int from, int to);
  static std::vector<int> GetRisks(int from, int to, int player, PositionBy positionBy);
  static bool IsSafeEmptyPointForCut(int index, int player);
  static bool IsCutOnlyOneBead(int target, int cutIndex, int cutPlayer);
  // Beads of player that can be captured now, and the landing points of those captures.
  static std::pair<std::vector<uint8_t>, std::vector<uint8_t>> GetRiskyBeads(int player);
  static uint8_t CountBeads(int player);
  static uint8_t GetBeadsCloud(int player);
  static int ToOppositeBead(int bead) { return OppositePlayer(bead); }
  static int OppositePlayer(int player);
};

inline int Opposite(int value) { return MathAI::OppositePlayer(value); }
inline int SideValue(Player p) { return static_cast<int>(p); }

}  // namespace kestrova_16AI
