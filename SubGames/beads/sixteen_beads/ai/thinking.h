#pragma once
// The computer's evaluation: every legal step and capture of a side, classified by fixed rules
// about what it risks and threatens, looking ahead only along capture chains.

#include <vector>

#include "SubGames/beads/sixteen_beads/ai/math_ai.h"

namespace kestrova_16AI {

enum class MoveType : int32_t { BEST = 0, GOOD = 1, NORMAL = 2, BLUNDER = 3, UNKNOWN = 4 };
// What the moved bead faces afterwards.
enum class AfterMove : int32_t { RISK = 0, COUNTER_RISK = 1, SAFE = 2 };

// A capture chain: the start point and every landing point, with the threats to its end bead
// as (enemy point, landing point) pairs.
struct BestPathInfo {
  std::vector<int> path;
  std::vector<int> riskList;
  int risk = 0;
};

struct MovePoint {
  int id = 0;
  int from = 0;
  int to = 0;
  MoveType type = MoveType::UNKNOWN;
  BeadAction action = BeadAction::MOVE;
  AfterMove afterMove = AfterMove::SAFE;
  PointInfo info;
  BestPathInfo pathInfo;
  bool havePath = false;
  bool done = false;
  bool selectForAggressive = false;
};

struct MoveReport {
  std::vector<MovePoint> best;
  std::vector<MovePoint> good;
  std::vector<MovePoint> normal;
  std::vector<MovePoint> blunder;  // with the UNKNOWN candidates
  bool playAggressive = false;
};

class Thinking {
 public:
  static MoveReport GetMoveReport(Player player);
  static void ThinkingStep1(BeadAction action, int beadIndex, int moveIndex, Player player);
  static BestPathInfo GetBestPathInfo(const MovePoint& point, Player player);
  static void SearchPathBranches(std::vector<std::vector<int>>& allPathsList, std::vector<bool>& completePath,
                                 int oppositeBead, Player player);
  static BestPathInfo FindTheBestPath(BestPathInfo pathInfo, const std::vector<std::vector<int>>& allPathsList,
                                      Player player, int startFrom);

  // Reused by every evaluation, cleared at its start.
  static std::vector<MovePoint> allMovePoints;

 private:
  static void VacatedOrigin(MovePoint& m, int player);
  static void ThreateningMove(MovePoint& m, Player player);
  static void ReplyToCapture(MovePoint& m, Player player);
  static void PointsOfValue(MovePoint& m, int player);
  static void OfferedBead(MovePoint& m);
  static bool LeavingTwelve(MovePoint& m);
};

}  // namespace kestrova_16AI
