/*
 * Turns the move report for Top into one point path. GetMove sorts the report's moves into first,
 * second and third class plus blunders, tries a pursuit if the report asks for it, and otherwise
 * takes the first class that yields a move. The board is only read here, but lastMove and the
 * pursuit fields in Database are written and steer the next turn. Choosing a move therefore has
 * side effects even before it is played.
 */
#include "SubGames/beads/sixteen_beads/ai/decision.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/core/random.h"

namespace kestrova_16AI {

namespace {

// The cast to T is harmless for board indices, which stay below 45 and fit in a byte.
template <typename T>
bool Has(const std::vector<T>& list, int value) {
  return std::find(list.begin(), list.end(), static_cast<T>(value)) != list.end();
}

bool IsValuable(int p) { return p == 20 || p == 24; }

// Matches the last step in either direction: after 17 to 22, the step 22 to 17 is a repeat.
// Captures are exempt.
bool IsRepeat(const MovePoint& m) {
  return m.action == BeadAction::MOVE && Has(Database::lastMove, m.from) && Has(Database::lastMove, m.to);
}

// The list must not be empty, because size() - 1 would wrap around; both callers test first.
template <typename T>
const T& Pick(const std::vector<T>& list) {
  return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(Decision::random())];
}

void ProcessCut(const MovePoint& m, std::vector<MovePoint>& firstClass, std::vector<MovePoint>& secondClass,
                std::vector<MovePoint>& blunder) {
  const std::vector<int>& path = m.pathInfo.path;
  // Leaving 20 or 24 for a capture is worth it when the path has more than two points, meaning at
  // least two jumps; a single jump counts as a blunder.
  if (IsValuable(m.from)) {
    (m.havePath && path.size() > 2 ? firstClass : blunder).push_back(m);
  } else if (m.type == MoveType::NORMAL) {
    // A plain capture is raised to first class when the bead taken stands on 20 or 24, as with
    // path 15, 25, which jumps 20.
    const bool takesValuable = m.havePath && path.size() == 2 && IsValuable(MathAI::CutBeadIndex(path[0], path[1]));
    (takesValuable ? firstClass : secondClass).push_back(m);
  } else {
    firstClass.push_back(m);
  }
}

void ProcessOpeningStep(const MovePoint& m, const std::vector<uint8_t>& riskyBeads,
                        const std::vector<uint8_t>& riskyEmptys, std::vector<MovePoint>& firstClass,
                        std::vector<MovePoint>& secondClass, std::vector<MovePoint>& thirdClass,
                        std::vector<MovePoint>& blunder, MovesInfo& info) {
  // These lists are filled apart from the class choice below, so one step can appear in several of
  // them. They matter only to GetAggressiveMove.
  if (IsValuable(m.to)) info.gotoMostValuable.push_back(m);
  const bool fromMustMove = Has(Data::mustMoveInOppning, m.from);
  if (fromMustMove) info.mustMovingOppning.push_back(m);
  // The order of these tests is the priority. Filling a threatened landing point blocks the
  // capture, so it is tested before moving the threatened bead away.
  if (Has(riskyEmptys, m.to)) {
    firstClass.push_back(m);
    info.gotoRiskyEmpty.push_back(m);
  } else if (Has(riskyBeads, m.from)) {
    // With a single landing point under threat, running away drops to third class unless the bead
    // stands on 16, 17 or 18, which leaves blocking steps ahead of it.
    if (riskyEmptys.size() == 1 && !fromMustMove) {
      thirdClass.push_back(m);
    } else {
      firstClass.push_back(m);
      info.moveRiskyBeads.push_back(m);
    }
  } else if (Has(Data::topPlayerImportents, m.to)) {
    firstClass.push_back(m);
    info.gotoImportents.push_back(m);
  } else if (m.from == 12) {
    // From 12, indices below 9 are the points 6, 7 and 8, back in Top's own upper triangle.
    if (m.to < 9) {
      thirdClass.push_back(m);
    } else {
      firstClass.push_back(m);
      info.gotoImportents.push_back(m);
    }
  } else {
    if (!IsValuable(m.from)) (Has(Data::notMoveInOppning, m.from) ? thirdClass : secondClass).push_back(m);
    else blunder.push_back(m);
    if (m.to == 12) info.gotoImportents.push_back(m);
  }
}

}  // namespace

std::mt19937& Decision::random() {
  static std::mt19937 generator(engine::Random::NextUInt());
  return generator;
}

std::vector<uint8_t> Decision::GetMove() {
  MoveReport report = Thinking::GetMoveReport(Player::TOP);
  const auto [riskyBeads, riskyEmptys] = MathAI::GetRiskyBeads(Data::Top);
  std::vector<MovePoint> firstClass, secondClass, thirdClass;
  MovesInfo info;
  // The blunder list receives additions during this loop but is not one of the lists walked, so no
  // iterator is invalidated.
  for (const auto* list : {&report.best, &report.good, &report.normal})
    ProcessMovesAsClass(*list, riskyBeads, riskyEmptys, firstClass, secondClass, thirdClass, report.blunder, info);

  if (report.playAggressive) {
    std::vector<uint8_t> path = GetAggressiveMove(info, firstClass);
    if (!path.empty()) {
      Database::lastMove = path;
      return path;
    }
  }
  // The first two calls move repeated steps into thirdClass, so they must run before the third
  // call reads it.
  std::vector<uint8_t> path = HardLevelMove(firstClass, thirdClass, false);
  if (path.empty()) path = HardLevelMove(secondClass, thirdClass, false);
  // The same vector is passed twice here; the true flag keeps HardLevelMove from appending to the
  // list it is iterating.
  if (path.empty()) path = HardLevelMove(thirdClass, thirdClass, true);
  if (path.empty() && !report.blunder.empty()) path = GetPathArray(Pick(report.blunder));
  // Longer paths leave lastMove alone here; AI16Darus::ChooseMove resets it for them.
  if (path.size() == 2) Database::lastMove = path;
  return path;
}

void Decision::ProcessMovesAsClass(const std::vector<MovePoint>& list, const std::vector<uint8_t>& riskyBeads,
                                   const std::vector<uint8_t>& riskyEmptys, std::vector<MovePoint>& firstClass,
                                   std::vector<MovePoint>& secondClass, std::vector<MovePoint>& thirdClass,
                                   std::vector<MovePoint>& blunder, MovesInfo& movesInfo) {
  const int bottomCount = MathAI::CountBeads(Data::Bottom);
  for (const MovePoint& m : list) {
    if (m.action == BeadAction::CUT) {
      ProcessCut(m, firstClass, secondClass, blunder);
    } else if (bottomCount > 6) {
      ProcessOpeningStep(m, riskyBeads, riskyEmptys, firstClass, secondClass, thirdClass, blunder, movesInfo);
    } else {
      // The end game: close in on the mean index of the remaining enemy beads.
      const int cloud = MathAI::GetBeadsCloud(Data::Bottom);
      (std::abs(cloud - m.to) < std::abs(cloud - m.from) ? firstClass : secondClass).push_back(m);
    }
  }
}

// First looks for the recapture after an offered bead was taken. If Top offered 17 to 22 and
// Bottom jumped from 27 to 17, the enemy now stands on aggressiveMoveFrom, and 12 to 22 takes it.
// Failing that, the opening lists are tried in a fixed order and the first non-empty one decides.
std::vector<uint8_t> Decision::GetAggressiveMove(MovesInfo& info, const std::vector<MovePoint>& firstClass) {
  if (Database::isLastMoveAggressive || Database::board[Database::aggressiveMoveAt] == Data::Empty) {
    for (const MovePoint& m : firstClass)
      if (MathAI::GetPositionBy(m.from, m.to) == PositionBy::CUT &&
          MathAI::CutBeadIndex(m.from, m.to) == Database::aggressiveMoveFrom)
        return GetPathArray(m);
  }
  std::vector<MovePoint> removeAt;
  for (auto* list : {&info.moveRiskyBeads, &info.gotoRiskyEmpty, &info.gotoMostValuable, &info.gotoImportents,
                     &info.mustMovingOppning}) {
    RemoveRepeatedMove(*list, removeAt);
    std::vector<uint8_t> path = AggressiveMove(*list);
    if (!path.empty()) return path;
  }
  return {};
}

std::vector<uint8_t> Decision::AggressiveMove(const std::vector<MovePoint>& list) {
  if (list.empty()) return {};
  const MovePoint* best = &list[0];
  for (size_t i = 1; i < list.size(); ++i)
    if (IsBetterPoint(*best, list[i])) best = &list[i];
  return GetPathArray(*best);
}

// Compares the destination's value, then the lower row on the board, then the start nearer the
// top. Points 12 and 32 both score 5, so 32 wins by row. Full ties keep the earlier move, so this
// path uses no randomness.
bool Decision::IsBetterPoint(const MovePoint& oldP, const MovePoint& newP) {
  const auto& r = Data::realPositionalValue;
  if (r[newP.to] != r[oldP.to]) return r[newP.to] > r[oldP.to];
  const int newRow = MathAI::GetRow(newP.to), oldRow = MathAI::GetRow(oldP.to);
  if (newRow != oldRow) return newRow > oldRow;
  return MathAI::GetRow(newP.from) < MathAI::GetRow(oldP.from);
}

std::vector<uint8_t> Decision::HardLevelMove(const std::vector<MovePoint>& list, std::vector<MovePoint>& thirdClass,
                                             bool isThridClass) {
  // BEST with a chain, BEST, GOOD with a chain, GOOD, NORMAL with a chain, NORMAL.
  std::array<std::vector<MovePoint>, 6> buckets;
  for (const MovePoint& m : list) {
    if (IsRepeat(m)) {
      if (isThridClass) buckets[5].push_back(m);
      else thirdClass.push_back(m);
      continue;
    }
    const int type = static_cast<int>(m.type);
    // A type beyond NORMAL would index past the six buckets.
    if (type > static_cast<int>(MoveType::NORMAL)) continue;
    // GOOD without a chain gives 1 * 2 + 1 = 3. Randomness applies inside the first non-empty
    // bucket, so a better bucket is not passed over.
    buckets[type * 2 + (m.havePath ? 0 : 1)].push_back(m);
  }
  for (const auto& bucket : buckets)
    if (!bucket.empty()) return GetPathArray(Pick(bucket));
  return {};
}

void Decision::RemoveRepeatedMove(std::vector<MovePoint>& list, std::vector<MovePoint>& removeAt) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (IsRepeat(*it)) {
      removeAt.push_back(*it);
      // The erase invalidates the iterator, so the function has to return before the loop
      // advances; one call removes at most one move.
      list.erase(it);
      return;
    }
  }
}

// Call this for the move really chosen, since a plain step overwrites the pursuit memory. A chain
// returns before that, leaving an earlier offer remembered.
std::vector<uint8_t> Decision::GetPathArray(const MovePoint& point) {
  if (point.havePath) {
    std::vector<uint8_t> path;
    for (int p : point.pathInfo.path) path.push_back(static_cast<uint8_t>(p));
    return path;
  }
  Database::isLastMoveAggressive = point.selectForAggressive;
  if (point.selectForAggressive) {
    Database::aggressiveMoveFrom = point.from;
    Database::aggressiveMoveAt = point.to;
  }
  return {static_cast<uint8_t>(point.from), static_cast<uint8_t>(point.to)};
}

}  // namespace kestrova_16AI
