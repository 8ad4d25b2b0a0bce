#pragma once
// The computer's move choice for Top: opening rules by the points a step leaves and reaches, a
// pursuit of an offered bead, six buckets by class and chain, a memory against stepping straight
// back, and random choice inside a bucket.

#include <cstdint>
#include <random>
#include <vector>

#include "SubGames/beads/sixteen_beads/ai/thinking.h"

namespace kestrova_16AI {

// The opening lists.
struct MovesInfo {
  std::vector<MovePoint> gotoRiskyEmpty;
  std::vector<MovePoint> moveRiskyBeads;
  std::vector<MovePoint> gotoMostValuable;
  std::vector<MovePoint> gotoImportents;
  std::vector<MovePoint> mustMovingOppning;
};

class Decision {
 public:
  // The chosen point path, or empty when Top cannot move.
  static std::vector<uint8_t> GetMove();
  static void ProcessMovesAsClass(const std::vector<MovePoint>& list, const std::vector<uint8_t>& riskyBeads,
                                  const std::vector<uint8_t>& riskyEmptys, std::vector<MovePoint>& firstClass,
                                  std::vector<MovePoint>& secondClass, std::vector<MovePoint>& thirdClass,
                                  std::vector<MovePoint>& blunder, MovesInfo& movesInfo);
  static std::vector<uint8_t> GetAggressiveMove(MovesInfo& info, const std::vector<MovePoint>& firstClass);
  static std::vector<uint8_t> AggressiveMove(const std::vector<MovePoint>& list);
  static bool IsBetterPoint(const MovePoint& oldP, const MovePoint& newP);
  static std::vector<uint8_t> HardLevelMove(const std::vector<MovePoint>& list, std::vector<MovePoint>& thirdClass,
                                            bool isThridClass);
  static void RemoveRepeatedMove(std::vector<MovePoint>& list, std::vector<MovePoint>& removeAt);
  static std::vector<uint8_t> GetPathArray(const MovePoint& point);

  // The one generator of every choice; seeded from the app's random on first use.
  static std::mt19937& random();
  static void Seed(uint32_t seed) { random().seed(seed); }
};

}  // namespace kestrova_16AI
