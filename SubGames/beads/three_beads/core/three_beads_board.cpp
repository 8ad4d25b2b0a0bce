/*
 * Holds the rules of the game on plain numbers and picks the Enemy's step. Board keeps the
 * position twice, bead by point and point by bead, and Place changes both together. Neighbour
 * lookup through GetPointOnDir underlies the moves, the match tests and the computer's search.
 * ComputerTurn reads a Board without changing it and returns a bead and a direction, which the
 * caller then plays with MoveBead.
 */
#include "SubGames/beads/three_beads/core/three_beads_board.h"

#include <algorithm>
#include <cmath>

namespace ThreeBeads {

namespace {

// Indexed by SwipeDirection, clockwise from up. Rows count downwards, so up is -1; opposite
// entries lie four apart.
constexpr int kRowStep[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr int kColStep[8] = {0, 1, 1, 1, 0, -1, -1, -1};

bool Diagonal(int d) { return d % 2 == 1; }

bool Has(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

std::vector<int> Within(const std::vector<int>& dirs, int lo, int hi) {
  std::vector<int> out;
  for (int d : dirs)
    if (d >= lo && d <= hi) out.push_back(d);
  return out;
}

}  // namespace

SwipeDirection GetOppositeDirectionOf(SwipeDirection d) {
  const int v = static_cast<int>(d);
  if (v >= 8) return SwipeDirection::None;
  return static_cast<SwipeDirection>(v < 4 ? v + 4 : v - 4);
}

const char* ToString(TBPlayerType t) { return t == TBPlayerType::Player ? "Player" : "Enemy"; }

SwipeDirection SwipeOf(float x, float y) {
  const float len = std::sqrt(x * x + y * y);
  if (len <= 0) return SwipeDirection::None;
  x /= len;
  y /= len;
  // On the unit vector, 0.3 is about 17.5 degrees off an axis. A movement of 2, 0.5 becomes about
  // 0.97, 0.24 and counts as right. If one part is under 0.3 the other is above 0.95, so a
  // straight direction then matches.
  if (x >= 0.3f && std::fabs(y) >= 0.3f) return y > 0 ? SwipeDirection::UpRightSwipe : SwipeDirection::DownRightSwipe;
  if (x <= -0.3f && std::fabs(y) >= 0.3f) return y > 0 ? SwipeDirection::UpLeftSwipe : SwipeDirection::DownLeftSwipe;
  if (std::fabs(y) < std::fabs(x) && std::fabs(y) <= 0.3f) return x > 0 ? SwipeDirection::RightSwipe : SwipeDirection::LeftSwipe;
  if (std::fabs(y) > std::fabs(x) && std::fabs(x) <= 0.3f) return y > 0 ? SwipeDirection::UpSwipe : SwipeDirection::DownSwipe;
  return SwipeDirection::None;
}

Board::Board() {
  // kNone must be filled in before Place runs, because the members start as zeros: Place would
  // take each bead as standing on point 0 and clear that point, so placing bead 1 would wipe bead
  // 3 off it.
  beadAt_.fill(kNone);
  pointOf_.fill(kNone);
  for (int i = 0; i < 3; ++i) {
    Place(i, 6 + i);  // the Player's home row
    Place(3 + i, i);  // the Enemy's home row
  }
}

Board Board::WithBeadsOn(const std::array<int, kBeads>& points) {
  Board b;
  // Clears the starting position first; otherwise a bead placed later would vacate its old point
  // even if an earlier bead now stands there.
  b.beadAt_.fill(kNone);
  b.pointOf_.fill(kNone);
  for (int bead = 0; bead < kBeads; ++bead) b.Place(bead, points[bead]);
  return b;
}

int Board::GetPointOnDir(int point, SwipeDirection d) {
  const int di = static_cast<int>(d);
  if (point < 0 || point >= kPoints || di < 0 || di >= 8) return kNone;
  // Row and column are tested apart so that a step cannot wrap: right of 5 is row 1, column 3,
  // which is off the board and not point 6.
  const int row = point / 3 + kRowStep[di], col = point % 3 + kColStep[di];
  if (row < 0 || row > 2 || col < 0 || col > 2) return kNone;
  // Diagonal lines run only through the centre: corners and centre, never the edge points.
  if (Diagonal(di) && point != 4 && row * 3 + col != 4) return kNone;
  return row * 3 + col;
}

bool Board::Holds(int point, TBPlayerType side) const {
  return point != kNone && beadAt_[point] != kNone && TypeOf(beadAt_[point]) == side;
}

std::array<int, 3> Board::BeadsOf(TBPlayerType side) const {
  return side == TBPlayerType::Player ? std::array<int, 3>{0, 1, 2} : std::array<int, 3>{3, 4, 5};
}

void Board::Place(int bead, int point) {
  if (pointOf_[bead] != kNone) beadAt_[pointOf_[bead]] = kNone;
  pointOf_[bead] = point;
  beadAt_[point] = bead;
}

std::vector<SwipeDirection> Board::FindNearbyEmptyPoints(int point) const {
  std::vector<SwipeDirection> out;
  for (int d = 0; d < 8; ++d)
    if (IsEmpty(GetPointOnDir(point, static_cast<SwipeDirection>(d)))) out.push_back(static_cast<SwipeDirection>(d));
  return out;
}

bool Board::CanMove(TBPlayerType side) const {
  for (int bead : BeadsOf(side))
    if (ShouldHighLight(pointOf_[bead])) return true;
  return false;
}

bool Board::MoveBead(int point, SwipeDirection d, TBPlayerType toMove) {
  const int target = GetPointOnDir(point, d);
  // The target is tested first: a point off the board yields kNone there, so Holds is not reached
  // with an index outside the array.
  if (!IsEmpty(target) || !Holds(point, toMove)) return false;
  Place(beadAt_[point], target);
  return true;
}

bool Board::CheckForGameOver(TBPlayerType mover) const {
  auto line = [&](int a, int b, int c) { return Holds(a, mover) && Holds(b, mover) && Holds(c, mover); };
  const bool player = mover == TBPlayerType::Player;
  if (line(0, 4, 8) || line(6, 4, 2)) return true;
  if (player && line(0, 1, 2)) return true;
  if (line(3, 4, 5)) return true;
  if (!player && line(6, 7, 8)) return true;
  for (int c = 0; c < 3; ++c)
    if (line(c, c + 3, c + 6)) return true;
  return false;
}

// First looks for the pair on opposite sides of p, then for two beads in a row leading away from
// p. root is the point the moving bead leaves, so that bead cannot count towards the line it steps
// into. When nothing matches, list is left empty.
bool Board::CheckForMatch(int p, int root, TBPlayerType side, std::vector<int>* list) const {
  const int homeRow = side == TBPlayerType::Player ? 2 : 0;
  auto counts = [&](int a, int b) {
    if (a == kNone || b == kNone || a == root || b == root) return false;
    if (!Holds(a, side) || !Holds(b, side)) return false;
    // Two beads on the side's own home row make no line.
    return !(a / 3 == homeRow && b / 3 == homeRow);
  };
  auto found = [&](int a, int b) {
    if (list) *list = {beadAt_[a], beadAt_[b]};
    return true;
  };
  for (int i = 0; i < 8; ++i) {
    const auto d = static_cast<SwipeDirection>(i);
    const int a = GetPointOnDir(p, d), b = GetPointOnDir(p, GetOppositeDirectionOf(d));
    if (counts(a, b)) return found(a, b);
  }
  if (list) list->clear();
  for (int j = 0; j < 8; ++j) {
    const auto d = static_cast<SwipeDirection>(j);
    const int n = GetPointOnDir(p, d);
    const int m = GetPointOnDir(n, d);
    if (counts(n, m)) return found(n, m);
  }
  return false;
}

// For Enemy beads on 3, 1 and 5 with 4 empty, the bead on 1 gets 4 (down), because 3 and 5 lie on
// either side of the centre.
int Board::Find3Match(int point, TBPlayerType side) const {
  for (int d = 0; d < 8; ++d) {
    const int n = GetPointOnDir(point, static_cast<SwipeDirection>(d));
    if (IsEmpty(n) && CheckForMatch(n, point, side, nullptr)) return d;
  }
  return -1;
}

std::optional<std::pair<int, SwipeDirection>> Board::BlockPlayerFromWinning(int t) const {
  for (int d = 0; d < 8; ++d) {
    const auto dir = static_cast<SwipeDirection>(d);
    const int n = GetPointOnDir(t, dir);
    // dir leads from t to the bead, so the bead comes in the opposite way. With Enemy beads on 0
    // and 2 and t at 4, up-right meets 2 first, and that bead steps down-left.
    if (Holds(n, TBPlayerType::Enemy)) return std::pair{beadAt_[n], GetOppositeDirectionOf(dir)};
  }
  return std::nullopt;
}

bool Board::CheckPointRisk(int point, const std::vector<int>& list) const {
  for (int d = 0; d < 8; ++d) {
    const int n = GetPointOnDir(point, static_cast<SwipeDirection>(d));
    if (Holds(n, TBPlayerType::Player) && !Has(list, beadAt_[n])) return true;
  }
  return false;
}

std::optional<TBTempMatchData> ComputerTurn::Choose(const Board& b) {
  if (auto win = Find3MatchOfEnemy(b)) return win;
  if (auto block = Find3MatchOfPlayer(b)) return block;
  if (auto safe = TryToMake3Match(b, FindRiskyPoint(b))) return safe;
  return MakeRandomTurn(b);
}

std::optional<TBTempMatchData> ComputerTurn::Find3MatchOfEnemy(const Board& b) const {
  for (int bead : b.BeadsOf(TBPlayerType::Enemy)) {
    const int d = b.Find3Match(b.PointOf(bead), TBPlayerType::Enemy);
    if (d >= 0) return TBTempMatchData{bead, d};
  }
  return std::nullopt;
}

std::optional<TBTempMatchData> ComputerTurn::Find3MatchOfPlayer(const Board& b) const {
  for (int bead : b.BeadsOf(TBPlayerType::Player)) {
    const int point = b.PointOf(bead);
    const int d = b.Find3Match(point, TBPlayerType::Player);
    if (d < 0) continue;
    // Only the first threat found is answered.
    const auto block = b.BlockPlayerFromWinning(Board::GetPointOnDir(point, static_cast<SwipeDirection>(d)));
    if (!block) return std::nullopt;
    return TBTempMatchData{block->first, static_cast<int>(block->second)};
  }
  return std::nullopt;
}

std::vector<int> ComputerTurn::FindRiskyPoint(const Board& b) const {
  std::vector<int> risky;
  for (int bead : b.BeadsOf(TBPlayerType::Enemy)) {
    const int point = b.PointOf(bead);
    // With the bead lifted off its point, could a Player bead walk in and make a line? The match
    // test looks only at the point's neighbours, so the bead itself never counts.
    std::vector<int> pair;
    // Take an Enemy on 4 with Player beads on 0, 8 and 3: the pair is the beads on 8 and 0, and
    // the one on 3 stands next to 4, so the Enemy bead is a guard.
    if (!b.CheckForMatch(point, point, TBPlayerType::Player, &pair)) continue;
    if (b.CheckPointRisk(point, pair)) risky.push_back(bead);
  }
  return risky;
}

int ComputerTurn::RandomBestDirToMove(const Board& b, int point) {
  std::vector<int> dirs;
  for (SwipeDirection d : b.FindNearbyEmptyPoints(point)) dirs.push_back(static_cast<int>(d));
  if (dirs.empty()) return -1;
  // Directions 3 to 5 go down; 2 to 6 adds right and left. With 0 and 2 empty, the first range
  // yields nothing and the second picks 2.
  for (auto [lo, hi] : {std::pair{3, 5}, std::pair{2, 6}}) {
    const std::vector<int> preferred = Within(dirs, lo, hi);
    if (!preferred.empty()) return Pick(preferred);
  }
  return Pick(dirs);
}

// Each bead offers one step, then the best range among the offers decides: with directions 4, 2
// and 0 only the first stays. There is no offer when every Enemy bead is a guard or blocked.
std::optional<TBTempMatchData> ComputerTurn::TryToMake3Match(const Board& b, const std::vector<int>& beadsWithRisk) {
  std::vector<TBTempMatchData> proposals;
  for (int bead : b.BeadsOf(TBPlayerType::Enemy)) {
    if (Has(beadsWithRisk, bead)) continue;
    const int d = RandomBestDirToMove(b, b.PointOf(bead));
    if (d >= 0) proposals.push_back({bead, d});
  }
  if (proposals.empty()) return std::nullopt;
  for (auto [lo, hi] : {std::pair{3, 5}, std::pair{2, 6}, std::pair{0, 7}}) {
    std::vector<int> keep;
    for (int i = 0; i < static_cast<int>(proposals.size()); ++i)
      if (proposals[i].Dir >= lo && proposals[i].Dir <= hi) keep.push_back(i);
    if (!keep.empty()) return proposals[Pick(keep)];
  }
  return std::nullopt;
}

// Draws no random number: it takes the first Enemy bead with an empty neighbour and its first
// direction. Choose gets here when only guards can still move, so this step may open a Player
// line.
std::optional<TBTempMatchData> ComputerTurn::MakeRandomTurn(const Board& b) {
  for (int bead : b.BeadsOf(TBPlayerType::Enemy)) {
    const auto dirs = b.FindNearbyEmptyPoints(b.PointOf(bead));
    if (!dirs.empty()) return TBTempMatchData{bead, static_cast<int>(dirs.front())};
  }
  return std::nullopt;
}

}  // namespace ThreeBeads
