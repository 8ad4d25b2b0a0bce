/*
 * Grades the steps and captures open to one side and sorts them into a report. GetMoveReport has
 * ThinkingStep1 give each candidate a first class, then runs further passes in a fixed order,
 * where a later pass may overwrite the class an earlier one left. Captures are weighed by whole
 * chains: GetBestPathInfo starts them, SearchPathBranches grows them and FindTheBestPath picks
 * one. All of this tries moves out on the shared static Database::board, so two evaluations must
 * not overlap.
 */
#include "SubGames/beads/sixteen_beads/ai/thinking.h"

#include <algorithm>

namespace kestrova_16AI {

std::vector<MovePoint> Thinking::allMovePoints;

namespace {

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool IsOneOf(int value, std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), value) != set.end();
}

// These points and the two in IsValuable map onto each other under the half turn i to 44 - i (10
// and 34, 14 and 30, 20 and 24), so the rules built on them treat both sides alike.
bool IsCorner(int p) { return IsOneOf(p, {10, 14, 30, 34}); }
bool IsValuable(int p) { return p == 20 || p == 24; }

// The last landing point once a chain has been found, otherwise the candidate's own target.
int EndPoint(const MovePoint& m) {
  return m.havePath && !m.pathInfo.path.empty() ? m.pathInfo.path.back() : m.to;
}

// Empties the points jumped along a chain; returns them so they can be put back.
std::vector<int> EmptyJumped(const std::vector<int>& chain) {
  // A chain of n points yields n - 1 jumped points. Writing the bound as i + 1 < size keeps an
  // empty chain from wrapping the unsigned size.
  std::vector<int> jumped;
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    const int m = MathAI::CutBeadIndex(chain[i], chain[i + 1]);
    jumped.push_back(m);
    Database::board[m] = Data::Empty;
  }
  return jumped;
}

}  // namespace

// The first class comes from the board as it stands, before any candidate is played. The id equals
// the candidate's index in allMovePoints, which holds as long as nothing is removed from the list.
void Thinking::ThinkingStep1(BeadAction action, int beadIndex, int moveIndex, Player player) {
  const int side = SideValue(player);
  MovePoint m;
  m.id = static_cast<int>(allMovePoints.size());
  m.from = beadIndex;
  m.to = moveIndex;
  m.action = action;
  m.info = MathAI::GetBeadPointInfo(beadIndex, moveIndex);
  // Captures and steps test in opposite order. With both risk and counterRisk above zero a capture
  // is still GOOD, because counterRisk is asked first, while a step is a BLUNDER, because risk is
  // asked first.
  if (action == BeadAction::CUT) {
    if (m.info.counterRisk > 0) {
      m.type = MoveType::GOOD;
      m.afterMove = AfterMove::COUNTER_RISK;
    } else if (m.info.risk >= 1) {
      m.type = MoveType::UNKNOWN;
      m.afterMove = AfterMove::RISK;
    } else {
      m.type = MoveType::GOOD;
      m.afterMove = AfterMove::SAFE;
    }
  } else if (m.info.risk > 0) {
    m.type = MoveType::BLUNDER;
    m.afterMove = AfterMove::RISK;
  } else if (MathAI::IsSafeEmptyPointForCut(beadIndex, side)) {
    const bool threatens = m.info.counterRisk >= 1;
    m.type = threatens ? MoveType::GOOD : MoveType::NORMAL;
    m.afterMove = threatens ? AfterMove::COUNTER_RISK : AfterMove::SAFE;
  } else {
    // Leaving the point would let an enemy bead jump over one of ours into it.
    m.type = MoveType::UNKNOWN;
    m.afterMove = AfterMove::RISK;
  }
  allMovePoints.push_back(m);
}

// Regrades a quiet candidate whose departure leaves a hole the enemy can jump into. Setting done
// keeps ThreateningMove and ReplyToCapture away from the result, but PointsOfValue does not look
// at done and may still change it.
void Thinking::VacatedOrigin(MovePoint& m, int player) {
  const bool applies = m.type == MoveType::NORMAL ||
                       (m.type == MoveType::GOOD && m.action == BeadAction::CUT && m.afterMove == AfterMove::SAFE);
  if (!applies || MathAI::IsSafeEmptyPointForCut(m.from, player)) return;
  const Board& b = Database::board;
  // An enemy on f with our bead in between could capture by landing on the vacated point.
  for (int f : Data::wayCutFrom[m.from]) {
    if (b[f] == Opposite(player) && b[MathAI::CutBeadIndex(m.from, f)] == player &&
        !MathAI::GetCounterRisks(f, Data::Top).empty()) {
      m.type = MoveType::BLUNDER;
      m.done = true;
      return;
    }
  }
  // With no such capture found, the positional values of the two points decide: moving to a higher
  // one is GOOD, an equal one NORMAL, a lower one BLUNDER.
  const int at = Data::positionalValue[m.to], was = Data::positionalValue[m.from];
  m.type = at > was ? MoveType::GOOD : at == was ? MoveType::NORMAL : MoveType::BLUNDER;
  m.done = true;
}

// Settles GOOD candidates that have a further threat. A capture whose best chain ends unthreatened
// becomes BEST and done; a threatened one goes back to UNKNOWN with its chain kept, so that
// ReplyToCapture can weigh it without searching again.
void Thinking::ThreateningMove(MovePoint& m, Player player) {
  if (m.done || m.type != MoveType::GOOD || m.afterMove != AfterMove::COUNTER_RISK) return;
  if (m.action == BeadAction::CUT) {
    m.pathInfo = GetBestPathInfo(m, player);
    m.havePath = true;
    if (m.pathInfo.risk != 0) {
      m.type = MoveType::UNKNOWN;
    } else {
      m.type = MoveType::BEST;
      m.done = true;
    }
  } else if (!MathAI::IsSafeEmptyPointForCut(m.from, Opposite(SideValue(player)))) {
    m.type = MoveType::BLUNDER;
    m.done = true;
  }
}

// Compares our chain with the longest chain the enemy can answer with. It needs the backup
// GetMoveReport takes, since RestoreBoard is what undoes each trial.
void Thinking::ReplyToCapture(MovePoint& m, Player player) {
  if (m.done || m.action != BeadAction::CUT || (m.type != MoveType::GOOD && m.type != MoveType::UNKNOWN)) return;
  if (!m.havePath) {
    m.pathInfo = GetBestPathInfo(m, player);
    m.havePath = true;
  }
  const int side = SideValue(player);
  const Player enemy = player == Player::TOP ? Player::BOTTOM : Player::TOP;
  size_t replyLength = 0;
  const std::vector<int>& path = m.pathInfo.path;
  const std::vector<int>& threats = m.pathInfo.riskList;
  // riskList is flat, two entries per threat: the enemy's point, then its landing point.
  for (size_t i = 0; i + 1 < threats.size(); i += 2) {
    if (!path.empty()) {
      // The enemy's reply is searched with our captured points already empty and our bead at the
      // chain's end, as the captures change which jumps are open.
      EmptyJumped(path);
      Database::board[path.back()] = side;
    }
    MovePoint reply;
    reply.from = threats[i];
    reply.to = threats[i + 1];
    reply.type = MoveType::BEST;
    reply.action = BeadAction::CUT;
    replyLength = std::max(replyLength, GetBestPathInfo(reply, enemy).path.size());
    Database::RestoreBoard();
  }
  // Lengths count points, the start included, so 3 means two captures. Own 3 against reply 2 gives
  // 2 + 1 >= 3 and GOOD; own 3 against no reply gives 0 + 1 < 3 and BEST; own 2 against reply 2 is
  // an even trade.
  const size_t ownLength = path.size();
  if (replyLength > ownLength) {
    m.type = MoveType::BLUNDER;
  } else if (replyLength == ownLength) {
    // An even trade is still BEST when the bead it takes stands on aggressiveMoveFrom, unless our
    // bead would give up point 20 or 24 for it.
    const bool pursuit = Database::isLastMoveAggressive &&
                         MathAI::CutBeadIndex(m.from, m.to) == Database::aggressiveMoveFrom && !IsValuable(m.from);
    m.type = pursuit ? MoveType::BEST : MoveType::NORMAL;
  } else {
    m.type = replyLength + 1 >= ownLength ? MoveType::GOOD : MoveType::BEST;
  }
  m.done = true;
}

// The order of the rules matters: those for leaving a strong point lower the class first, and the
// rule for a strong end point may then raise it again. A GOOD step from 20 with no enemy beside it
// drops to NORMAL, then becomes BEST if it ends on 10, 14, 30, 34, 20 or 24.
void Thinking::PointsOfValue(MovePoint& m, int player) {
  if (m.action == BeadAction::MOVE && (m.type == MoveType::BEST || m.type == MoveType::GOOD)) {
    if (IsValuable(m.from)) {
      bool enemyNext = false;
      // One enemy bead on a neighbouring point is enough to make leaving 20 or 24 a BLUNDER.
      for (int n : Data::wayMove[m.from]) enemyNext = enemyNext || Database::board[n] == Opposite(player);
      m.type = enemyNext ? MoveType::BLUNDER : MoveType::NORMAL;
    }
    if (IsCorner(m.from)) m.type = MoveType::NORMAL;
  }
  if (m.action == BeadAction::MOVE && (m.type == MoveType::GOOD || m.type == MoveType::NORMAL)) {
    if (m.to == 12 && IsOneOf(m.from, {6, 7, 8})) m.type = MoveType::BEST;
    else if (m.from == 12) m.type = MoveType::NORMAL;
  }
  if (m.type == MoveType::GOOD || m.type == MoveType::NORMAL) {
    const int end = EndPoint(m);
    if (IsValuable(end) || IsCorner(end)) m.type = MoveType::BEST;
  }
  // This test comes last and ignores the present class, so even a capture that ReplyToCapture
  // called a BLUNDER ends as BEST here.
  if (m.action == BeadAction::CUT && Database::isLastMoveAggressive &&
      MathAI::CutBeadIndex(m.from, m.to) == Database::aggressiveMoveFrom && !IsValuable(m.from))
    m.type = MoveType::BEST;
}

// Turns a losing step into a deliberate offer if each enemy capture of the bead takes just one
// bead and can be answered by a recapture. A single threat that fails either test leaves the
// candidate as it was. The sides are fixed: Top offers, Bottom takes.
void Thinking::OfferedBead(MovePoint& m) {
  if (m.action != BeadAction::MOVE || m.type != MoveType::BLUNDER || m.to == 22) return;
  const std::vector<int> threats = MathAI::GetRisks(m.from, m.to, Data::Top, PositionBy::MOVE);
  if (threats.empty()) return;
  Board& b = Database::board;
  for (size_t i = 0; i + 1 < threats.size(); i += 2) {
    const int l = threats[i + 1];
    if (!MathAI::IsCutOnlyOneBead(l, m.to, Data::Top)) return;
    // Beads on 20 and 24 are lifted off for the test, so a recapture made by one of them does not
    // count. They go back before the early return below, which would otherwise leave the board
    // changed.
    const int kept20 = b[20], kept24 = b[24];
    b[20] = b[24] = Data::Empty;
    const bool answered = !MathAI::GetRisks(l, m.from, Data::Bottom, PositionBy::CUT).empty();
    b[20] = kept20;
    b[24] = kept24;
    if (!answered) return;
  }
  m.type = MoveType::GOOD;
  m.selectForAggressive = true;
}

// Applies the offer idea to a bead leaving 12. The result says whether the candidate was of the
// kind tested, not whether it passed, and the caller stops at the first true.
bool Thinking::LeavingTwelve(MovePoint& m) {
  if (m.from != 12 || m.type != MoveType::UNKNOWN || m.action != BeadAction::MOVE) return false;
  Board& b = Database::board;
  MathAI::Move(12, m.to);
  std::vector<int> targets;
  // Gathers Bottom beads that could now jump a Top bead and land on 12. Captures of a bead on 20
  // or 24 are left out of the list and so are not tested.
  for (int f : Data::wayCutFrom[12]) {
    const int between = MathAI::CutBeadIndex(12, f);
    if (b[f] == Data::Bottom && b[between] == Data::Top && !IsValuable(between)) targets.push_back(f);
  }
  // With no targets there is nothing to offer, so an empty list must count as a failure instead of
  // passing the loop untested.
  bool allPass = !targets.empty();
  for (int f : targets) {
    const int between = MathAI::CutBeadIndex(12, f);
    if (!MathAI::IsCutOnlyOneBead(12, between, Data::Top) ||
        MathAI::GetRisks(f, 12, Data::Bottom, PositionBy::CUT).empty()) {
      allPass = false;
      break;
    }
  }
  // The step is taken back on both outcomes, which is why the loop breaks instead of returning.
  MathAI::Move(m.to, 12);
  if (allPass) {
    m.type = MoveType::GOOD;
    m.selectForAggressive = true;
  }
  return true;
}

// Returns an empty report, with playAggressive false, when the side can neither step nor capture.
// Otherwise the candidates are built, regraded and copied into the lists in the order they were
// made.
MoveReport Thinking::GetMoveReport(Player player) {
  MoveReport report;
  const int side = SideValue(player);
  const std::vector<int> steppers = MathAI::MoveAbleBeads(BeadAction::MOVE, side);
  const std::vector<int> cutters = MathAI::MoveAbleBeads(BeadAction::CUT, side);
  if (steppers.empty() && cutters.empty()) return report;

  Database::BackupBoard();
  allMovePoints.clear();
  std::vector<int> beads = steppers;
  beads.insert(beads.end(), cutters.begin(), cutters.end());
  // A bead that can both step and capture is listed twice, and its candidates are made twice.
  for (int bead : beads) {
    if (Contains(steppers, bead))
      for (int to : MathAI::NeighbourPoints(bead, BeadAction::MOVE, side)) ThinkingStep1(BeadAction::MOVE, bead, to, player);
    if (Contains(cutters, bead))
      for (int to : MathAI::NeighbourPoints(bead, BeadAction::CUT, side)) ThinkingStep1(BeadAction::CUT, bead, to, player);
  }

  for (MovePoint& m : allMovePoints) VacatedOrigin(m, side);
  // The first candidate keeps the class the first rule gave it.
  if (allMovePoints.size() >= 2) {
    // Each pass runs over the whole list before the next begins. ThreateningMove has to come
    // before ReplyToCapture, which skips what is done and reuses the chains; OfferedBead comes
    // after PointsOfValue because it looks for the BLUNDER class left at that point.
    for (size_t i = 1; i < allMovePoints.size(); ++i) ThreateningMove(allMovePoints[i], player);
    for (size_t i = 1; i < allMovePoints.size(); ++i) ReplyToCapture(allMovePoints[i], player);
    for (size_t i = 1; i < allMovePoints.size(); ++i) PointsOfValue(allMovePoints[i], side);
    // Offers need at least 11 Top beads; with 10 the two passes are skipped.
    if (MathAI::CountBeads(Data::Top) >= 11) {
      for (size_t i = 1; i < allMovePoints.size(); ++i) OfferedBead(allMovePoints[i]);
      for (size_t i = 1; i < allMovePoints.size(); ++i)
        if (LeavingTwelve(allMovePoints[i])) break;
    }
  }

  report.playAggressive = true;
  for (const MovePoint& m : allMovePoints) {
    // One BEST or GOOD capture is enough to clear the flag.
    if (m.action == BeadAction::CUT && (m.type == MoveType::BEST || m.type == MoveType::GOOD)) report.playAggressive = false;
    switch (m.type) {
      case MoveType::BEST: report.best.push_back(m); break;
      case MoveType::GOOD: report.good.push_back(m); break;
      case MoveType::NORMAL: report.normal.push_back(m); break;
      default: report.blunder.push_back(m); break;
    }
  }
  Database::RestoreBoard();
  return report;
}

// Searches from the origin for a capture, so all first jumps of that bead compete and the chosen
// path need not begin with point.to. An empty result means the bead has no capture.
BestPathInfo Thinking::GetBestPathInfo(const MovePoint& point, Player player) {
  const int side = SideValue(player);
  Board& b = Database::board;
  const int start = point.action == BeadAction::CUT ? point.from : point.to;
  const int keptFrom = b[point.from];
  // The origin is emptied so that a chain can come back to it. Both exits write to the board
  // again, this one through keptFrom and the other through start, which for a capture is the same
  // point.
  b[point.from] = Data::Empty;
  const std::vector<int> first = MathAI::GetCounterRisks(start, side);
  if (first.empty()) {
    b[point.from] = keptFrom;
    return {};
  }
  std::vector<std::vector<int>> chains;
  std::vector<bool> complete;
  for (int c : first) {
    // chains and complete run in parallel: a chain and its flag share an index, so the two must
    // grow together.
    chains.push_back({start, c});
    complete.push_back(false);
  }
  SearchPathBranches(chains, complete, Opposite(side), player);
  b[start] = side;
  return FindTheBestPath({}, chains, player, start);
}

// Grows the chains in place until none can capture further. Where several captures are open, the
// chain takes the first and a copy is appended for each other: {a, b} with landings c and d
// becomes {a, b, c}, and {a, b, d} is added.
void Thinking::SearchPathBranches(std::vector<std::vector<int>>& allPathsList, std::vector<bool>& completePath,
                                  int oppositeBead, Player player) {
  const int side = SideValue(player);
  bool open = true;
  while (open) {
    // Chains appended during a pass are visited in the same pass.
    for (size_t i = 0; i < allPathsList.size(); ++i) {
      if (completePath[i]) continue;
      // The beads this chain has taken are off the board while its next jump is sought, so they
      // cannot be taken twice.
      const std::vector<int> jumped = EmptyJumped(allPathsList[i]);
      const std::vector<int> more = MathAI::GetCounterRisks(allPathsList[i].back(), side);
      if (more.empty()) {
        completePath[i] = true;
      } else {
        for (size_t k = 1; k < more.size(); ++k) {
          // The copy is made before more[0] is added to the original below. The chain is reached
          // by index, not by a held reference, because push_back may move the list's storage.
          std::vector<int> branch = allPathsList[i];
          branch.push_back(more[k]);
          allPathsList.push_back(std::move(branch));
          completePath.push_back(false);
        }
        allPathsList[i].push_back(more[0]);
      }
      // Putting the beads back lets the next chain start from the same board. Each jumped point
      // held an enemy bead, so one value restores them all.
      for (int m : jumped) Database::board[m] = oppositeBead;
    }
    open = std::find(completePath.begin(), completePath.end(), false) != completePath.end();
  }
}

// Chooses one chain: the only one, then a safe one favoured by the circle rule, then the longest
// with the fewest threats to its end. An empty list hands pathInfo back unchanged.
BestPathInfo Thinking::FindTheBestPath(BestPathInfo pathInfo, const std::vector<std::vector<int>>& allPathsList,
                                       Player player, int startFrom) {
  if (allPathsList.empty()) return pathInfo;
  const int side = SideValue(player);
  // Reads the last two points, so each chain must hold at least two; GetBestPathInfo builds them
  // that way.
  auto threatsOf = [side](const std::vector<int>& chain) {
    return MathAI::GetRisks(chain[chain.size() - 2], chain.back(), side, PositionBy::CUT);
  };
  auto take = [&](const std::vector<int>& chain, std::vector<int> threats) {
    pathInfo.path = chain;
    // Two entries make one threat, so four entries give a risk of 2. The count is taken before the
    // list is moved away.
    pathInfo.risk = static_cast<int>(threats.size() / 2);
    pathInfo.riskList = std::move(threats);
    return pathInfo;
  };
  if (allPathsList.size() == 1) return take(allPathsList[0], threatsOf(allPathsList[0]));

  size_t maxLength = 0, maxCircle = 0;
  bool haveCircle = false;
  for (const auto& chain : allPathsList) {
    maxLength = std::max(maxLength, chain.size());
    if (chain.back() == startFrom) {
      haveCircle = true;
      maxCircle = std::max(maxCircle, chain.size());
    }
  }
  auto firstUnthreatened = [&](auto&& accept) -> const std::vector<int>* {
    for (const auto& chain : allPathsList)
      if (accept(chain) && threatsOf(chain).empty()) return &chain;
    return nullptr;
  };
  // A chain that comes back to its start is worth at most one capture less than the longest.
  if (haveCircle && maxLength <= maxCircle + 1) {
    // With longest 5 and circle 4, an unthreatened chain of 5 is tried first, then an unthreatened
    // circle of 4. With longest 6 and circle 4 the circle gets no preference.
    if (maxLength > maxCircle) {
      if (auto* c = firstUnthreatened([&](const auto& ch) { return ch.size() == maxLength; })) return take(*c, {});
    }
    if (auto* c = firstUnthreatened([&](const auto& ch) { return ch.size() == maxCircle && ch.back() == startFrom; }))
      return take(*c, {});
  }
  const std::vector<int>* fewest = nullptr;
  std::vector<int> fewestThreats;
  for (const auto& chain : allPathsList) {
    if (chain.size() != maxLength) continue;
    std::vector<int> threats = threatsOf(chain);
    if (threats.empty()) return take(chain, {});
    // The strict comparison keeps the earliest chain on a tie. Some chain has maxLength, so fewest
    // is set by the time the loop ends without returning.
    if (!fewest || threats.size() < fewestThreats.size()) {
      fewest = &chain;
      fewestThreats = std::move(threats);
    }
  }
  return take(*fewest, std::move(fewestThreats));
}

}  // namespace kestrova_16AI
