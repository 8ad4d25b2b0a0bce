/*
 * Answers rule and threat questions about the one live board by combining the line tables in Data
 * with the cells in Database::board. Several methods try a position by changing the board in place
 * and putting it back before they return, so an early exit between the two steps would corrupt the
 * game. Move and GetPositionBy serve real play as well as these trials. Indices are mostly taken
 * as given, with GetPositionBy and IsCutMove checking theirs.
 */
#include "SubGames/beads/sixteen_beads/ai/math_ai.h"

#include <algorithm>

namespace kestrova_16AI {

namespace {

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

template <typename T>
void AppendOnce(std::vector<T>& list, T value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

// Empty and Forbidden come back unchanged.
int MathAI::OppositePlayer(int player) {
  if (player == Data::Top) return Data::Bottom;
  if (player == Data::Bottom) return Data::Top;
  return player;
}

// Meaningful for the two ends of a jump: 12 and 22 give 34 / 2 = 17, while 3 and 12 give 15,
// raised to 16, so 8. For a plain step the result is just some index and must not be read as a
// captured bead.
int MathAI::CutBeadIndex(int p1, int p2) {
  int s = p1 + p2;
  // The jumps 1-12 and 32-41 have odd sums whose middle lies one below; the other odd sums
  // (3-12, 32-43) one above.
  if (s % 2 != 0) s = (s == 13 || s == 73) ? s - 1 : s + 1;
  return s / 2;
}

// Checks nothing and leaves a jumped bead in place, so the caller clears that. With from equal to
// to, the bead would be erased.
void MathAI::Move(int from, int to) {
  Database::board[to] = Database::board[from];
  Database::board[from] = Data::Empty;
}

PositionBy MathAI::GetPositionBy(int from, int to) {
  if (!IsPoint(from) || !IsPoint(to)) return PositionBy::FORBIDDEN;
  const Board& b = Database::board;
  // Tested before from == to, so an empty point tapped twice gives EMPTY and not CURRENT.
  if (b[from] == Data::Empty) return PositionBy::EMPTY;
  if (from == to) return PositionBy::CURRENT;
  if (b[to] != Data::Empty) return PositionBy::FORBIDDEN;
  if (Contains(Data::wayMove[from], to)) return PositionBy::MOVE;
  // A jump over an empty point or an own bead falls through to FORBIDDEN. Whose turn it is does
  // not matter here; Activity::PlayerMove checks that.
  if (Contains(Data::wayCutFrom[from], to) && b[CutBeadIndex(from, to)] == Opposite(b[from])) return PositionBy::CUT;
  return PositionBy::FORBIDDEN;
}

// For MOVE the player is ignored; for CUT it decides whose beads count as enemies, whatever stands
// on index.
std::vector<int> MathAI::NeighbourPoints(int index, BeadAction action, int player) {
  std::vector<int> out;
  const Board& b = Database::board;
  if (action == BeadAction::MOVE) {
    for (int p : Data::wayMove[index])
      if (b[p] == Data::Empty) out.push_back(p);
  } else {
    const int enemy = Opposite(player);
    for (int p : Data::wayCutFrom[index])
      if (b[p] == Data::Empty && b[CutBeadIndex(index, p)] == enemy) out.push_back(p);
  }
  return out;
}

std::vector<int> MathAI::MoveAbleBeads(BeadAction action, int player) {
  std::vector<int> out;
  for (int i = 0; i < Data::boardSize; ++i)
    if (Database::board[i] == player && !NeighbourPoints(i, action, player).empty()) out.push_back(i);
  return out;
}

// Steps come first, then capture landings, each in table order.
std::vector<int> MathAI::BeadPossibleMovePoints(int index) {
  std::vector<int> out = NeighbourPoints(index, BeadAction::MOVE, Database::board[index]);
  for (int p : NeighbourPoints(index, BeadAction::CUT, Database::board[index])) out.push_back(p);
  return out;
}

// Looks at geometry alone, so it can be true when no enemy stands between the points.
bool MathAI::IsCutMove(int from, int to) { return IsPoint(from) && Contains(Data::wayCutFrom[from], to); }

// Lists where a bead of player on index could capture next. After a jump the taken bead must
// already be cleared, or the way straight back would be listed: 22 to 12 over a bead still on 17.
std::vector<int> MathAI::GetCounterRisks(int index, int player) {
  const int kept = Database::board[index];
  Database::board[index] = player;
  std::vector<int> out = NeighbourPoints(index, BeadAction::CUT, player);
  Database::board[index] = kept;
  return out;
}

// Plays the move, counts the lines around the destination, then undoes it; from equal to to rates
// the bead where it stands. An illegal move returns before the board changes.
PointInfo MathAI::GetBeadPointInfo(int from, int to) {
  PointInfo info;
  Board& b = Database::board;
  const int a = b[from];
  const int o = Opposite(a);
  const PositionBy by = GetPositionBy(from, to);
  if (a == Data::Empty || by == PositionBy::FORBIDDEN || by == PositionBy::EMPTY) return info;
  const int jumped = CutBeadIndex(from, to);
  if (by != PositionBy::CURRENT) {
    Move(from, to);
    if (by == PositionBy::CUT) b[jumped] = Data::Empty;
  }
  const std::vector<int>& pairs = Data::wayCutIt[to];
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const int x = b[pairs[i]], y = b[pairs[i + 1]];
    if (x == y) continue;
    // Own on one side and enemy on the other counts as attack; enemy opposite an empty point is a
    // risk, since it can jump. On 17, an enemy on 22 with 12 empty adds one risk.
    if (x != Data::Empty && y != Data::Empty) ++info.attack;
    else if (x == o || y == o) ++info.risk;
  }
  for (int f : Data::wayCutFrom[to]) {
    const int m = b[CutBeadIndex(to, f)];
    // The middle point is judged first. The far point matters only when an enemy is in the middle:
    // empty means a capture is open, own adds to counterAttack, and an enemy there adds nothing.
    if (m == Data::Empty) ++info.grab;
    else if (m == a) ++info.counterDefend;
    else if (b[f] == Data::Empty) ++info.counterRisk;
    else if (b[f] == a) ++info.counterAttack;
  }
  if (by != PositionBy::CURRENT) {
    Move(to, from);
    if (by == PositionBy::CUT) b[jumped] = o;
  }
  return info;
}

// Returns flat pairs of enemy start and landing point: a bead placed on 17 with an enemy on 22 and
// 12 empty yields 22, 12. Legality is not checked.
std::vector<int> MathAI::GetRisks(int from, int to, int player, PositionBy positionBy) {
  Board& b = Database::board;
  const int jumped = CutBeadIndex(from, to);
  const int keptFrom = b[from], keptTo = b[to], keptJumped = b[jumped];
  // Clearing before placing keeps the bead on the board when from and to are the same.
  b[from] = Data::Empty;
  b[to] = player;
  if (positionBy == PositionBy::CUT) b[jumped] = Data::Empty;
  const int enemy = Opposite(player);
  std::vector<int> out;
  const std::vector<int>& pairs = Data::wayCutIt[to];
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const int x = pairs[i], y = pairs[i + 1];
    if (b[x] == Data::Empty && b[y] == enemy) out.insert(out.end(), {y, x});
    else if (b[y] == Data::Empty && b[x] == enemy) out.insert(out.end(), {x, y});
  }
  // Put back in the reverse order, so that from == to also ends as it began.
  b[jumped] = keptJumped;
  b[to] = keptTo;
  b[from] = keptFrom;
  return out;
}

// False when an enemy could land on index by jumping one of player's beads, such as 22 with the
// enemy on 12 and player on 17. That index is empty is assumed, not tested.
bool MathAI::IsSafeEmptyPointForCut(int index, int player) {
  const Board& b = Database::board;
  const int enemy = Opposite(player);
  for (int f : Data::wayCutFrom[index])
    if (b[f] == enemy && b[CutBeadIndex(index, f)] == player) return false;
  return true;
}

// Asks whether a bead landing on target after taking cutIndex would have no further jump. After
// taking 17 and landing on 22, a cutPlayer bead on 27 with 32 empty makes it false.
bool MathAI::IsCutOnlyOneBead(int target, int cutIndex, int cutPlayer) {
  Board& b = Database::board;
  const int kept = b[cutIndex];
  b[cutIndex] = Data::Empty;
  bool only = true;
  for (int f : Data::wayCutFrom[target]) {
    if (b[f] == Data::Empty && b[CutBeadIndex(target, f)] == cutPlayer) {
      only = false;
      // Leaves the loop instead of returning, so that the removed bead is put back.
      break;
    }
  }
  b[cutIndex] = kept;
  return only;
}

// Gives the beads that can be captured now and the points the enemy would land on. The two lists
// are not aligned by position, and beads sharing a landing point list it once.
std::pair<std::vector<uint8_t>, std::vector<uint8_t>> MathAI::GetRiskyBeads(int player) {
  std::pair<std::vector<uint8_t>, std::vector<uint8_t>> out;
  const Board& b = Database::board;
  const int enemy = Opposite(player);
  for (int e = 0; e < Data::boardSize; ++e) {
    if (b[e] != Data::Empty) continue;
    for (int f : Data::wayCutFrom[e]) {
      const int m = CutBeadIndex(e, f);
      if (b[f] != enemy || b[m] != player) continue;
      const auto bead = static_cast<uint8_t>(m);
      // A bead already listed is skipped whole, so just the first landing point found for it is
      // recorded.
      if (std::find(out.first.begin(), out.first.end(), bead) != out.first.end()) continue;
      out.first.push_back(bead);
      AppendOnce(out.second, static_cast<uint8_t>(e));
    }
  }
  return out;
}

uint8_t MathAI::CountBeads(int player) {
  return static_cast<uint8_t>(std::count(Database::board.begin(), Database::board.end(), player));
}

// The mean index is truncated: beads on 30, 36 and 38 give 104 / 3 = 34. With no beads it returns
// 0, avoiding a division by zero.
uint8_t MathAI::GetBeadsCloud(int player) {
  int sum = 0, n = 0;
  for (int i = 0; i < Data::boardSize; ++i)
    if (Database::board[i] == player) {
      sum += i;
      ++n;
    }
  return static_cast<uint8_t>(n == 0 ? 0 : sum / n);
}

}  // namespace kestrova_16AI
