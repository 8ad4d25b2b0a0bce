/*
 * Holds the state of a rush match and changes it step by step. SetUp picks the seats and StartPlay
 * places the beads; after that each turn is Roll, MoveBead and PassTurn, while Tick runs the clock
 * beside them. Bead placement ends in Land, which keeps a seat's own record and the per-point
 * lists in step and decides kills. A kill grants another turn and re-ranks the seats. When the
 * clock ends, PassTurn reports that the match is over.
 */
#include "SubGames/ludo/rush/core/rush_match.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace Ludo {

// Reports the first fault found. StartPlay and Land index the ring by start points, and a victim's
// walk home ends only at a point on the ring.
std::string RushRing::Check() const {
  for (int seat = 0; seat < kRushSeats; ++seat) {
    const int p = startPoint[seat];
    if (p < 0 || p >= kRushPoints) return "seat " + std::to_string(seat) + " starts off the ring";
    if (!isSave[p]) return "the start point of seat " + std::to_string(seat) + " is not a safe point";
  }
  return {};
}

// C++ keeps the sign in `%`, so the ring size is added and the remainder taken again: from 0, -1
// step gives -1, then 35; from 34, 3 steps give 37, then 1.
int RushRingStep(int point, int steps) { return ((point + steps) % kRushPoints + kRushPoints) % kRushPoints; }

bool RushClock::Tick(float dt) {
  if (!running) return false;
  // The seconds may drop below zero for one frame; the next frame takes a minute and restarts at
  // 59. With no minute left the clock stops at zero.
  if (sce < 0) {
    if (min >= 1) {
      --min;
      sce = 59;
    } else {
      running = false;
      min = 0;
      sce = 0;
      return false;
    }
  } else {
    sce -= dt;
  }
  return true;
}

std::string RushClock::Text() const {
  // Halves round to the even number, as the default rounding mode does.
  const int s = std::max(0, static_cast<int>(std::nearbyint(sce)));
  return std::to_string(min) + (s < 10 ? " :0" : " : ") + std::to_string(s);
}

RushMatch::RushMatch(RushRing ring, Range range) : ring_(ring), range_(std::move(range)) {
  for (int seat = 0; seat < kRushSeats; ++seat) players[seat].playerNo = seat;
}

// Must run before StartPlay and the turns, which read ActivePlayerList. That list is also the turn
// order; a limit of 1 becomes 2 and 7 becomes 4.
void RushMatch::SetUp(RushGameType type, int limit) {
  gameType = type;
  playerLimit = std::clamp(limit, 2, kRushSeats);
  ActivePlayerList = {0};
  players[0].AI = false;
  if (playerLimit == 2) {
    ActivePlayerList.push_back(2);
    clock.min = 2;
  } else {
    clock.min = 5;
    for (int seat = 1; seat < playerLimit; ++seat) ActivePlayerList.push_back(seat);
  }
  clock.sce = 59;
  for (size_t i = 1; i < ActivePlayerList.size(); ++i) players[ActivePlayerList[i]].AI = type != RushGameType::PvP;
  // Seat 0 ranks last until the first kill re-ranks the list.
  PlayerScoreList.assign(ActivePlayerList.begin() + 1, ActivePlayerList.end());
  // Two seats give {2, 0}, four give {1, 2, 3, 0}.
  PlayerScoreList.push_back(0);
  currentPlayerIndex = 0;
  againTurn = false;
}

void RushMatch::StartPlay() {
  isGamePlay = true;
  clock.running = true;
  for (auto& list : points_) list.clear();
  // Two beads on each start point of a seat pair, in this order per seat.
  static constexpr int kFirstPair[kRushSeats] = {0, 3, 2, 1};
  // Seat 1 puts beads 0 and 1 on seat 3's start and beads 2 and 3 on its own. Opposite seats share
  // their starts, so beads are landed without a move and cannot kill.
  static constexpr int kSecondPair[kRushSeats] = {2, 1, 0, 3};
  for (int seat : ActivePlayerList) {
    for (int bead = 0; bead < kRushBeads; ++bead) {
      const int owner = bead < 2 ? kFirstPair[seat] : kSecondPair[seat];
      Land({seat, bead}, ring_.startPoint[owner], nullptr);
    }
  }
}

void RushMatch::PutBead(RushBeadRef bead, int point) {
  // Taken off first, or the bead would stand in two point lists.
  TakeOff(bead);
  Land(bead, point, nullptr);
}

RushRoll RushMatch::Roll(int forced) {
  RushSeat& seat = players[CurrentSeat()];
  // Drawn even when a value is forced, so a forced roll uses up one draw as well.
  int value = range_(1, 7);
  if (forced >= 1 && forced <= 6) value = forced;
  seat.DiceNumber = value;
  if (value == 6) {
    ++seat.sixCounter;
    againTurn = true;
  } else {
    seat.sixCounter = 0;
    againTurn = false;
  }
  // After 6, 6, 6 the extra turn is withdrawn and the count starts over, so PassTurn moves on to
  // the next seat.
  if (seat.sixCounter > 2) {
    againTurn = false;
    seat.sixCounter = 0;
    return {value, true};
  }
  return {value, false};
}

// Takes the first bead whose target point holds exactly one bead of another seat, else the first
// bead not on a safe point, else bead 0.
int RushMatch::AI_Decision(int seat, int d) const {
  const RushSeat& s = players[seat];
  int noted = -1;
  for (int bead = 0; bead < kRushBeads; ++bead) {
    const auto& there = points_[RushRingStep(s.beadPoint[bead], d)];
    if (there.size() == 1 && there.front().seat != seat) return bead;
    if (noted < 0 && !s.beadSave[bead]) noted = bead;
  }
  return noted < 0 ? 0 : noted;
}

void RushMatch::TakeOff(RushBeadRef bead) {
  std::erase(points_[players[bead.seat].beadPoint[bead.bead]], bead);
  players[bead.seat].beadSave[bead.bead] = false;
}

RushMove RushMatch::MoveBead(int bead, int d) {
  RushMove move;
  move.bead = {CurrentSeat(), bead};
  move.from = players[move.bead.seat].beadPoint[bead];
  // Lifted before landing, so the bead does not count among those on its target. From 34 with a
  // roll of 3 the path is 35, 0, 1.
  TakeOff(move.bead);
  for (int step = 1; step <= d; ++step) move.path.push_back(RushRingStep(move.from, step));
  Land(move.bead, move.path.empty() ? move.from : move.path.back(), &move);
  return move;
}

void RushMatch::Land(RushBeadRef bead, int point, RushMove* move) {
  RushSeat& mover = players[bead.seat];
  mover.beadPoint[bead.bead] = point;
  mover.beadSave[bead.bead] = ring_.isSave[point];
  auto& here = points_[point];
  if (move) move->landedSafe = ring_.isSave[point];
  // Two or more beads on the point, or one of the mover's own, prevent a kill; the bead then joins
  // them.
  const bool kill = move && !ring_.isSave[point] && here.size() == 1 && here.front().seat != bead.seat;
  if (!kill) {
    if (move) mover.isKiller = false;
    if (std::find(here.begin(), here.end(), bead) == here.end()) here.push_back(bead);
    return;
  }
  const RushBeadRef victim = here.front();
  againTurn = true;
  mover.isKiller = true;
  here.clear();
  here.push_back(bead);
  // The victim walks back point by point until it reaches its own seat's start.
  move->victim = victim;
  const int home = ring_.startPoint[victim.seat];
  // A victim on point 2 with its start on 34 walks 1, 0, 35, 34.
  for (int p = point; p != home;) {
    p = RushRingStep(p, -1);
    move->victimPath.push_back(p);
  }
  // Landing without a move cannot kill, so one kill never sets off another.
  Land(victim, home, nullptr);
  ++mover.KillCount;
  ScoreSort();
}

bool RushMatch::PassTurn() {
  if (!isGamePlay) return false;
  // The index counts places in ActivePlayerList, not seats: with {0, 2} it goes 0, 1, 0, which is
  // seat 0, seat 2, seat 0.
  if (!againTurn) currentPlayerIndex = (currentPlayerIndex + 1) % static_cast<int>(ActivePlayerList.size());
  againTurn = false;
  return true;
}

void RushMatch::ScoreSort() {
  PlayerScoreList = ActivePlayerList;
  std::stable_sort(PlayerScoreList.begin(), PlayerScoreList.end(),
                   [&](int a, int b) { return players[a].KillCount > players[b].KillCount; });
  engine::Log::Info("ScoreSort  :  " + std::to_string(PlayerScoreList.size()));
}

int RushMatch::PlaceOf(int seat) const {
  const auto it = std::find(PlayerScoreList.begin(), PlayerScoreList.end(), seat);
  return it == PlayerScoreList.end() ? 0 : static_cast<int>(it - PlayerScoreList.begin()) + 1;
}

void RushMatch::Tick(float dt) {
  // Only the flag changes here, so the turn in progress can still make its move; the next PassTurn
  // then returns false.
  if (isGamePlay && !clock.Tick(dt)) isGamePlay = false;
}

// Expects a match after SetUp and StartPlay. secondsPerTurn must be above zero, since the clock is
// what ends the loop. It advances in steps of 0.1, so 0.25 takes three of them.
int RushAutoPlay(RushMatch& match, float secondsPerTurn) {
  int turns = 0;
  do {
    ++turns;
    const RushRoll roll = match.Roll();
    if (!roll.forfeit) match.MoveBead(match.AI_Decision(match.CurrentSeat(), roll.value), roll.value);
    // The clock runs frame by frame; a turn spans many frames.
    for (float t = 0; t < secondsPerTurn; t += 0.1f) match.Tick(0.1f);
  } while (match.PassTurn());
  return turns;
}

}  // namespace Ludo
