/*
 * Runs a ludo match as plain data, from the dice roll to the final ranking. A turn goes through
 * GetDiceNumber, PlayerTurn, DiceRollPass, Play, PawnMove and NextPlayer in that order. Play
 * stores the roll that PawnMove walks and sets againTurnCounter, which captures and homecomings
 * can raise again before NextPlayer reads it. Pawns and seats are referred to by index, so the
 * point lists, the list of pawns in play and each seat's own list have to change together.
 */
#include "SubGames/ludo/core/ludo_match.h"

#include <algorithm>
#include <utility>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace Ludo {

namespace {

constexpr int kRing = BoardLayout::kRing;

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

void Erase(std::vector<int>& list, int v) {
  auto it = std::find(list.begin(), list.end(), v);
  if (it != list.end()) list.erase(it);
}

bool Debugging() { return engine::Log::Filter() == engine::LogLevel::Info; }

void Debug(const std::string& line) { engine::Log::Info(line); }

}  // namespace

Match::Match(BoardLayout layout, Range range) : layout_(std::move(layout)), range_(std::move(range)) {
  if (!range_) range_ = [](int min, int max) { return engine::Random::Range(min, max); };
  points.assign(layout_.pointCount, {});
  for (int s = 0; s < kSeats; ++s) {
    allPlayer[s].boardPosition = s;
    allPlayer[s].startPoint = layout_.seats[s].start;
    allPlayer[s].endPoint = layout_.seats[s].end;
    allPlayer[s].homePoint = layout_.seats[s].home;
  }
}

void Match::SetPlayerColor(int colourIndex) {
  playerColorTypes = GetBoardColorType(colourIndex);
  GameInit();
}

// Seats the players once; later calls do nothing, so the game type, player limit and colours must
// be set before the first one.
void Match::GameInit() {
  if (setUp_) return;
  setUp_ = true;
  if (playerLimit == 2) {
    AddPlayer(PlayerPosition::BottomLeft);
    AddPlayer(PlayerPosition::TopRight);
  } else {
    for (int p = 0; p < playerLimit; ++p) AddPlayer(static_cast<PlayerPosition>(p));
  }
  currentPlayerIndex = 0;
}

// Refuses a seat when the table is full or the position is taken. Position 0 is a person unless
// the game is AI_VS_AI; the other positions are AI unless it is PVP.
bool Match::AddPlayer(PlayerPosition position) {
  if (static_cast<int>(players.size()) >= playerLimit) return false;
  const int pos = static_cast<int>(position);
  if (Contains(players, pos)) return false;
  SeatData& seat = allPlayer[pos];
  seat.boardPosition = pos;
  if (pos == 0)
    seat.mPlayerType = mGameType == GameType::AI_VS_AI ? PlayerType::AI : PlayerType::CLIENT;
  else
    seat.mPlayerType = mGameType == GameType::PVP ? PlayerType::CLIENT : PlayerType::AI;
  seat.lineUpSeat = static_cast<int>(players.size());
  players.push_back(pos);
  ++setUpSeats_;
  seat.mColorTpye = playerColorTypes[pos];
  RestartPity(seat);
  // PawnInit: four pawns in the base, entering at the seat's start point.
  if (seat.pawns.size() >= kPawnsPerSeat) return true;
  for (int i = 0; i < kPawnsPerSeat; ++i) {
    PawnData& p = pawnData[pos * kPawnsPerSeat + i];
    p = PawnData{};
    p.id = pos * kPawnsPerSeat + i;
    p.seat = pos;
    p.mColorType = seat.mColorTpye;
    p.startPointIndex = seat.startPoint;
    // One past the last ring point, because Step compares after it has advanced: a seat ending at
    // 50 turns off when the index becomes 51.
    p.endPointIndex = seat.endPoint + 1;
    p.homePointIndex = seat.homePoint;
    p.pointIndex = seat.startPoint;
    pawns.push_back(p.id);
    seat.pawns.push_back(p.id);
  }
  return true;
}

// Picks how many rolls without a six the seat must sit through, 2 to 4 since the upper bound is
// excluded. With a limit of 3, three such rolls make the next one a six.
void Match::RestartPity(SeatData& seat) {
  seat.noSixCounter = 0;
  seat.noSixCounterLimit = Draw(2, 5);
}

int Match::GetDiceNumber() {
  const int drawn = Draw(1, 7);
  if (drawn == 6 || players.empty()) return drawn;
  const SeatData& seat = CurrentSeat();
  return seat.noSixCounter == seat.noSixCounterLimit ? 6 : drawn;
}

void Match::PlayerTurn(int roll) {
  SeatData& seat = CurrentSeat();
  seat.turnActive = true;
  seat.currentDiceNumber = roll;
}

// Closes the turn that PlayerTurn opened, so a second call for the same roll returns false. A
// forced value from 1 to 6 replaces the roll; other values leave it as it was.
bool Match::DiceRollPass(int forced) {
  if (players.empty()) return false;
  SeatData& seat = CurrentSeat();
  if (!seat.turnActive) return false;
  seat.turnActive = false;
  if (forced >= 1 && forced <= 6) seat.currentDiceNumber = forced;
  return true;
}

// Returns true when the turn passes without a move, false when a pawn has to be chosen from
// playablePawns.
bool Match::Play(int roll) {
  SeatData& seat = CurrentSeat();
  seat.currentDiceNumber = roll;
  if (roll == 6) {
    ++seat.sixDiceCounter;
    againTurnCounter = 1;
    RestartPity(seat);
  } else {
    seat.sixDiceCounter = 0;
    ++seat.noSixCounter;
    againTurnCounter = 0;
  }
  seat.playablePawns = GetPlayablePawns(roll, seat.mColorTpye);
  currentDiceNumber = roll;
  currentColorType = seat.mColorTpye;
  // The third six in a row forfeits both the move and the extra turn that the six had just
  // granted.
  if (seat.sixDiceCounter > 2 || seat.playablePawns.empty()) {
    againTurnCounter = 0;
    seat.playablePawns.clear();
    return true;
  }
  return false;
}

// Home needs an exact roll: a pawn with 3 steps left cannot use a 4. Only a six lets a pawn in the
// base move.
std::vector<int> Match::GetPlayablePawns(int roll, ColorType colour) const {
  std::vector<int> out;
  for (int id : pawns) {
    const PawnData& p = pawnData[id];
    if (p.mColorType != colour || p.GetRemainingMove() < roll) continue;
    if (roll == 6 || p.mStatus == PawnStatus::RUN) out.push_back(id);
  }
  return out;
}

// Pawns in a home column have indices of kRing or more and are left out, since no other colour can
// reach them.
std::vector<int> Match::GetOpponentPawns(int seat) const {
  std::vector<int> out;
  const ColorType own = allPlayer[seat].mColorTpye;
  for (int id : pawns) {
    const PawnData& p = pawnData[id];
    if (p.mColorType != own && p.mStatus == PawnStatus::RUN && p.pointIndex <= kRing - 1) out.push_back(id);
  }
  if (Debugging()) Debug(engine::Format("GetOpponentPawns  : {0}", out.size()));
  return out;
}

void Match::AddPawnToPoint(int point, int pawn) {
  points[point].push_back(pawn);
  pawnData[pawn].isSafePoint = layout_.IsStar(point);
}

// Tolerates a pawn that is not listed. A base pawn carries its start point as its index without
// being in that point's list, and PawnMove calls this for it too.
void Match::RemovePawnFromPoint(int point, int pawn) {
  if (point >= 0 && point < layout_.pointCount) Erase(points[point], pawn);
}

void Match::Step(PawnData& p) {
  ++p.pointIndex;
  // The turn into the column is tested before the wrap, and the else is essential: the first
  // classic column begins at 52, which equals kRing, so a separate test would send that pawn back
  // to 0. A seat 1 pawn stepping from 51 does wrap to 0.
  if (p.pointIndex == p.endPointIndex)
    p.pointIndex = p.homePointIndex;
  else if (p.pointIndex == kRing)
    p.pointIndex = 0;
  ++p.totalMoveCounter;
  ++p.moveCounter;
  p.DueMoveCount = p.moveLimit - p.totalMoveCounter;
}

// Moves one pawn by the roll that Play stored and settles what happens on arrival. The path lists
// each point visited, so a caller can replay the walk.
MoveResult Match::PawnMove(int pawnId) {
  MoveResult out;
  out.pawn = pawnId;
  PawnData& p = pawnData[pawnId];
  RemovePawnFromPoint(p.pointIndex, pawnId);
  p.diceNumber = currentDiceNumber;
  p.moveCounter = 0;
  if (p.mStatus == PawnStatus::DEATH) {
    // Leaving the base uses the whole roll.
    p.mStatus = PawnStatus::RUN;
    p.pointIndex = p.startPointIndex;
    out.leftBase = true;
    out.path.push_back(p.pointIndex);
  } else {
    out.fromPoint = p.pointIndex;
    while (p.moveCounter < p.diceNumber && p.totalMoveCounter <= p.moveLimit - 1) {
      Step(p);
      out.path.push_back(p.pointIndex);
    }
  }
  // Arrival.
  if (p.DueMoveCount <= 0 || p.totalMoveCounter > p.moveLimit - 1) {
    p.mStatus = PawnStatus::HOME;
  } else if (p.DueMoveCount <= 5 && !p.IsSafeArea) {
    p.IsSafeArea = true;
    out.enteredSafeArea = true;
  }
  // The pawn must join the point before GetKillPawn runs, which takes the last entry as the
  // newcomer.
  AddPawnToPoint(p.pointIndex, pawnId);
  out.landedOnStar = p.isSafePoint;
  if (p.mStatus == PawnStatus::HOME) {
    DestinationReached(p, out);
    return out;
  }
  const int victim = GetKillPawn(p.pointIndex);
  if (victim >= 0) {
    againTurnCounter = 1;
    Kill(pawnData[victim], out);
  }
  return out;
}

// Returns the pawn to capture, or -1. Only a lone opponent can be taken: two pawns already there
// make three with the newcomer, and nobody is hit. Star points protect everyone.
int Match::GetKillPawn(int point) const {
  const std::vector<int>& here = points[point];
  if (here.size() != 2 || layout_.IsStar(point)) return -1;
  const ColorType arriving = pawnData[here.back()].mColorType;
  for (int id : here)
    if (pawnData[id].mColorType != arriving) return id;
  return -1;
}

void Match::Kill(PawnData& v, MoveResult& out) {
  engine::Log::Info("Kill-----------------------");
  out.victim = v.id;
  // The step count and the captured point are saved before the resets below wipe them.
  out.victimSteps = v.totalMoveCounter;
  RemovePawnFromPoint(v.pointIndex, v.id);
  v.mStatus = PawnStatus::DEATH;
  v.backPointIndex = v.pointIndex;
  v.pointIndex = v.startPointIndex;
  if (v.totalMoveCounter > 0 && layout_.OnRing(v.backPointIndex)) {
    // Lists the way back to the start point, wrapping below 0. A pawn that started at 13 and is
    // hit on 2 goes 1, 0, 51 and so on down to 13, 41 points in all.
    while (v.backPointIndex != v.startPointIndex) {
      --v.backPointIndex;
      if (v.backPointIndex < 0) v.backPointIndex = kRing - 1;
      out.victimBackPath.push_back(v.backPointIndex);
    }
  }
  v.IsSafeArea = false;
  v.isSafePoint = false;
  v.totalMoveCounter = 0;
  v.DueMoveCount = v.moveLimit;
  v.moveCounter = 0;
}

// Takes the pawn out of play. While its colour still has others, reaching home earns another turn;
// the last one finishes the seat instead.
void Match::DestinationReached(PawnData& p, MoveResult& out) {
  out.reachedHome = true;
  SeatData& seat = allPlayer[p.seat];
  Erase(seat.pawns, p.id);
  Erase(pawns, p.id);
  for (int id : pawns)
    if (pawnData[id].mColorType == p.mColorType) {
      againTurnCounter = 1;
      return;
    }
  AddWiner(p.seat, out);
}

void Match::AddWiner(int seat, MoveResult& out) {
  out.seatFinished = true;
  winerList.push_back(seat);
  allPlayer[seat].place = static_cast<int>(winerList.size());
  auto it = std::find(players.begin(), players.end(), seat);
  if (it != players.end()) {
    // Erasing the seat moves the next one into its slot, so the index stays put unless the slot
    // was the last. With seats 0, 1, 2, 3 and index 1, removing seat 1 leaves seat 2 at index 1.
    // The check comes first because erase invalidates the iterator.
    const bool wasLast = it + 1 == players.end();
    players.erase(it);
    if (wasLast) currentPlayerIndex = 0;
  }
  seatJustFinished_ = true;
  // A game against the computer stops once the person has finished; otherwise it stops when one
  // seat or none is left. Seats still playing are ranked in turn order.
  const bool personDone = mGameType == GameType::COMPUTER && allPlayer[seat].mPlayerType == PlayerType::CLIENT;
  if (personDone || players.size() <= 1) {
    for (int s : players) {
      winerList.push_back(s);
      allPlayer[s].place = static_cast<int>(winerList.size());
    }
    GameOver();
    out.gameOver = true;
  }
}

void Match::GameOver() {
  isGameOver = true;
  if (mGameType != GameType::COMPUTER) return;
  isClientWiner = !winerList.empty() && allPlayer[winerList.front()].mPlayerType == PlayerType::CLIENT;
  if (!isClientWiner) engine::Log::Info("LOSE CLIENT");
}

void Match::NextPlayer() {
  if (players.empty()) return;
  // After a finish the index already points at the next seat, and advancing would skip it.
  if (againTurnCounter == 1 || seatJustFinished_) {
    seatJustFinished_ = false;
  } else {
    // Sixes count only within one run of turns; without this reset, old ones would count towards
    // the forfeit later.
    CurrentSeat().sixDiceCounter = 0;
    ++currentPlayerIndex;
  }
  if (currentPlayerIndex >= static_cast<int>(players.size())) currentPlayerIndex = 0;
}

// Translates board positions into joining order: in a two-seat game TopRight is reported as 1.
std::vector<int> Match::RankList() const {
  std::vector<int> out;
  out.reserve(winerList.size());
  for (int s : winerList) out.push_back(allPlayer[s].lineUpSeat);
  return out;
}

// Gives the best place held by a person, counted from 1, or 0 when none is ranked.
int Match::ClientPlace() const {
  for (size_t i = 0; i < winerList.size(); ++i)
    if (allPlayer[winerList[i]].mPlayerType == PlayerType::CLIENT) return static_cast<int>(i) + 1;
  return 0;
}

// Picks a pawn by fixed priority: land on an opponent, leave the base, stop shortly behind an
// opponent, then leave an exposed point. The list must not be empty, because the last rules read
// its front.
int Match::AiPawnSelection(const std::vector<int>& playable) const {
  const SeatData& seat = CurrentSeat();
  const bool debug = Debugging();
  if (debug) Debug(engine::Format("- Ai : {0} playablePawns  {1}", ToString(seat.mColorTpye), playable.size()));
  const std::vector<int> opponents = GetOpponentPawns(seat.boardPosition);

  AiPawnLists lists = ClassifyForAi(playable, opponents);
  const std::vector<int>& killable = lists.killablePawns;
  const std::vector<int>& death = lists.deathPlayablePawns;
  const std::vector<int>& back = lists.backPlayablePawns;
  const std::vector<int>& notSafe = lists.notSafePlayablePawns;
  const std::vector<int>& backAndNotSafe = lists.backAndNotSafePlayablePawns;

  // Fewest steps to go: the earliest of equals; most: the latest of equals.
  auto fewest = [&](const std::vector<int>& list) {
    int best = list.front();
    for (int id : list)
      if (pawnData[id].GetRemainingMove() < pawnData[best].GetRemainingMove()) best = id;
    return best;
  };
  auto most = [&](const std::vector<int>& list) {
    int best = list.front();
    for (int id : list)
      if (pawnData[id].GetRemainingMove() >= pawnData[best].GetRemainingMove()) best = id;
    return best;
  };

  int chosen;
  const char* rule;
  if (!killable.empty()) {
    chosen = fewest(killable), rule = "1";
  } else if (!death.empty()) {
    // The upper bound is excluded, so the draw is always a valid index.
    chosen = death[Draw(0, static_cast<int>(death.size()))], rule = "2";
  } else if (!back.empty() && notSafe.empty()) {
    chosen = most(back), rule = "3.2";
  } else if (!back.empty() && backAndNotSafe.empty()) {
    if (debug) Debug(engine::Format("backAndNotSafePlayablePawns   {0}", backAndNotSafe.size()));
    chosen = most(back), rule = "3.1.1";
  } else if (!backAndNotSafe.empty()) {
    if (debug) Debug(engine::Format("backAndNotSafePlayablePawns   {0}", backAndNotSafe.size()));
    chosen = most(backAndNotSafe), rule = "3.1";
  } else if (notSafe.empty()) {
    chosen = most(playable), rule = "5";
  } else {
    chosen = fewest(notSafe), rule = "4";
  }
  if (debug) {
    Debug(std::string("currentPawn   ---------  ") + rule);
    Debug("====================");
  }
  return chosen;
}

AiPawnLists Match::ClassifyForAi(const std::vector<int>& playable, const std::vector<int>& opponents) const {
  AiPawnLists l;
  const int roll = CurrentSeat().currentDiceNumber;
  for (int id : playable) {
    const PawnData& p = pawnData[id];
    // Base pawns go in their own list only; their index is not a place they stand on, so distances
    // from it mean nothing.
    if (p.mStatus == PawnStatus::DEATH) {
      l.deathPlayablePawns.push_back(id);
      continue;
    }
    if (!layout_.IsStar(p.pointIndex) && p.pointIndex <= 50) l.notSafePlayablePawns.push_back(id);
    // A pawn in its column is tested with the same arithmetic; its turn into the column is not.
    int target = p.pointIndex + roll;
    if (target >= kRing) target -= kRing;
    for (int o : opponents) {
      // Zero means landing on the opponent, 1 to 4 means stopping that far behind it. The negative
      // case handles the wrap: target 50 and opponent 2 give -48, and -48 + 52 = 4.
      const int d = pawnData[o].pointIndex - target;
      if (d == 0) {
        if (!Contains(l.killablePawns, id)) l.killablePawns.push_back(id);
      } else if ((d >= 1 && d <= 4) || (d < 0 && d + kRing <= 5)) {
        if (!Contains(l.backPlayablePawns, id)) l.backPlayablePawns.push_back(id);
      }
    }
  }
  for (int id : l.backPlayablePawns)
    if (Contains(l.notSafePlayablePawns, id)) l.backAndNotSafePlayablePawns.push_back(id);
  return l;
}

// Plays one whole turn without input. A single playable pawn is moved without consulting the AI
// rules. A passed turn returns an empty result but still hands over through NextPlayer.
MoveResult AutoPlayTurn(Match& match) {
  const int roll = match.GetDiceNumber();
  match.PlayerTurn(roll);
  match.DiceRollPass();
  SeatData& seat = match.CurrentSeat();
  MoveResult result;
  if (!match.Play(seat.currentDiceNumber)) {
    const std::vector<int> playable = seat.playablePawns;
    const int pawn = playable.size() == 1 ? playable.front() : match.AiPawnSelection(playable);
    result = match.PawnMove(pawn);
  }
  match.NextPlayer();
  return result;
}

}  // namespace Ludo
