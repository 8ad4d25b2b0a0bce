/*
 * Plays the rules of a match as separate steps that return what happened and leave the showing to
 * the caller. After SetUp a turn is Roll, then Move if the roll allows it, then PassTurn; a pawn
 * that reaches cell 100 goes through FinishPlayer and PassTurnToFollower instead, and GameOver
 * closes the match. The steps share the list of seats still racing, the index of the seat on turn
 * and the flag for another turn. The index points into that list and is not a seat number.
 */
#include "SubGames/snakes_and_ladders/core/snake_match.h"

#include <algorithm>

#include "engine/core/log.h"

namespace SnakesAndLadders {

namespace {
std::string CellName(int cell) { return "cell " + std::to_string(cell); }
}  // namespace

// Returns the first problem found. The range tests come before cells[to] is read, so the index is
// known to lie between 1 and 99 by then.
std::string SnakeBoard::Check() const {
  if (cells[kCells].pointType != PointType::none) return "cell 100 must be a plain cell";
  for (int c = 1; c <= kCells; ++c) {
    const SnakeCell& cell = cells[c];
    if (cell.pointType == PointType::none) continue;
    const int to = cell.nextPoint;
    if (cell.pointType == PointType::Ladder && (to <= c || to >= kCells))
      return "the ladder on " + CellName(c) + " must climb to a cell below 100";
    if (cell.pointType == PointType::Snake && (c == 1 || to < 1 || to >= c))
      return "the snake on " + CellName(c) + " must slide down to a cell from 1";
    // Move follows one ladder or snake and doesn't look at the cell it leads to, so a head there
    // would be left untaken.
    if (cells[to].pointType != PointType::none)
      return CellName(to) + " is both the end of one ladder or snake and the start of another";
    if (cell.waypoints.empty()) return "the ladder or snake on " + CellName(c) + " has no waypoints";
  }
  return {};
}

std::string PlaceText(int place) {
  const int last = place % 10;
  const char* suffix = last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
  return std::to_string(place) + suffix;
}

// Draws a limit for all four seats, playing or not, so a scripted range must supply four values
// here.
SnakeMatch::SnakeMatch(SnakeBoard board, Range range) : board_(std::move(board)), range_(std::move(range)) {
  for (int seat = 0; seat < kSeats; ++seat) {
    PlayerList[seat].PlayerNo = seat;
    SeatStart(seat);
  }
}

void SnakeMatch::SeatStart(int seat) {
  PlayerList[seat].noOneLimit = range_(3, 5);
  PlayerList[seat].noOneCounter = 0;
}

// Resets the lists and the turn but not the pawns' cells or counters, so a fresh match needs a new
// SnakeMatch.
void SnakeMatch::SetUp(GameType type, int count) {
  gameType = type;
  playerCount = std::clamp(count, 2, kSeats);
  _rankList.clear();
  GameOverPlayerNames.clear();
  ActivePlayerList = playerCount == 2 ? std::vector<int>{0, 3} : std::vector<int>{};
  for (int seat = 0; playerCount > 2 && seat < playerCount; ++seat) ActivePlayerList.push_back(seat);
  if (type != GameType::Online)
    for (int seat : ActivePlayerList) PlayerList[seat].AI = type == GameType::Computer && seat != 0;
  currentPlayerIndex = 0;
  againTurn = false;
  gameOver = false;
}

SnakeRoll SnakeMatch::Roll(int forced) {
  SnakeSeat& s = PlayerList[CurrentSeat()];
  s.remPoint = kCells - s.currentPoint;
  int value = 0;
  // A draw of 0 to 9 steers the bot on 5 or more, half the time. The draw is made only for a bot
  // on cells 1 to 79.
  if (s.AI && s.currentPoint >= 1 && s.currentPoint <= 79 && range_(0, 10) >= 5)
    value = AI_Decision(s.PlayerNo);
  else
    value = range_(1, 7);
  // The order sets the priority: a handed-out 1 replaces the drawn value, and a forced value
  // replaces both.
  if (s.noOneCounter >= s.noOneLimit) value = 1;
  if (forced >= 1 && forced <= 6) value = forced;
  if (value == 1) {
    ++s.oneCounter;
    s.noOneLimit = range_(2, 4);
    s.noOneCounter = 0;
    s.moveActive = true;
    againTurn = true;
  } else {
    s.oneCounter = 0;
    ++s.noOneCounter;
  }
  if (value < 1 || value > 6) value = range_(1, 7);
  s.DiceNumber = value;
  // The first two 1s in a row each give another turn. The third takes it back, so PassTurn moves
  // on to the next seat.
  if (s.oneCounter > 2) {
    engine::Log::Info("oneCounter  " + std::to_string(s.oneCounter));
    againTurn = false;
    s.oneCounter = 0;
    return {value, true, false};
  }
  // A pawn needs an earlier or present 1 to move, and the finish must be exact: on 97 a 3 is
  // played and a 4 is not.
  return {value, false, s.moveActive && value <= s.remPoint};
}

int SnakeMatch::AI_Decision(int seat) {
  engine::Log::Info("AI_Decision");
  SnakeSeat& s = PlayerList[seat];
  s.AI_NextPoint = 9;
  s.AI_IsSnake = false;
  for (int k = 1; k <= 10 && s.currentPoint + k <= kCells; ++k) {
    const PointType t = board_.cells[s.currentPoint + k].pointType;
    if (t == PointType::none) continue;
    // Counts the plain cells before the first head, so the roll that lands on it is one more. From
    // 36 with a ladder on 40, k is 4, this is 3 and the steered roll is 4.
    s.AI_NextPoint = k - 1;
    s.AI_IsSnake = t == PointType::Snake;
    break;
  }
  // The distance is measured to seat 0, not to the leader. A bot at least 10 cells behind it aims
  // for ladders, and otherwise for snakes.
  const bool farBehind = PlayerList[0].currentPoint - s.currentPoint >= 10;
  if (farBehind && !s.AI_IsSnake && s.AI_NextPoint >= 2 && s.AI_NextPoint <= 5) return s.AI_NextPoint + 1;
  if (!farBehind && s.AI_IsSnake && s.AI_NextPoint >= 1 && s.AI_NextPoint <= 5) return s.AI_NextPoint + 1;
  return range_(1, 7);
}

SnakeMove SnakeMatch::Move() {
  SnakeSeat& s = PlayerList[CurrentSeat()];
  SnakeMove move;
  move.seat = s.PlayerNo;
  move.destination = s.currentPoint;
  if (s.currentPoint >= kCells) return move;
  for (int step = 0; step < s.DiceNumber && s.currentPoint < kCells; ++step) {
    ++s.currentPoint;
    move.path.push_back(s.currentPoint);
  }
  move.destination = s.currentPoint;
  if (s.currentPoint == kCells) {
    move.finished = true;
    return move;
  }
  const SnakeCell& cell = board_.cells[s.currentPoint];
  if (cell.pointType != PointType::none) {
    // The destination is not looked at again: a ladder or snake there is not taken.
    move.via = cell.pointType;
    s.currentPoint = cell.nextPoint;
    move.destination = cell.nextPoint;
  }
  return move;
}

// Keeps each seat in the list once, which lets GameOver add seats that FinishPlayer has already
// ranked.
void SnakeMatch::AddRank(int seat) {
  const int recorded = playerCount == 2 && seat == 3 ? 1 : seat;
  if (std::find(_rankList.begin(), _rankList.end(), recorded) == _rankList.end()) _rankList.push_back(recorded);
}

SnakeFinish SnakeMatch::FinishPlayer(int seat) {
  SnakeFinish f;
  const auto it = std::find(ActivePlayerList.begin(), ActivePlayerList.end(), seat);
  if (it == ActivePlayerList.end()) {
    f.ignored = true;
    return f;
  }
  AddRank(seat);
  f.placeText = PlaceText(static_cast<int>(GameOverPlayerNames.size()) + 1);
  // Seat 0 stays in the racing list here. GameOver then adds its name, and its place on cell 100
  // sorts it ahead of the seats still on the way.
  if (seat == 0 && gameType == GameType::Computer) {
    f.payPrize = true;
    f.gameOver = true;
    return f;
  }
  GameOverPlayerNames.push_back(PlayerList[seat].PlayerName);
  const int index = static_cast<int>(it - ActivePlayerList.begin());
  ActivePlayerList.erase(it);
  // After the erase the next seat has moved into the freed index. With {0, 1, 2, 3}, seat 1
  // finishing gives index 1, now seat 2; seat 3 finishing gives 3 % 3 = 0, seat 0.
  follower_ = ActivePlayerList.empty() ? 0 : index % static_cast<int>(ActivePlayerList.size());
  return f;
}

bool SnakeMatch::PassTurn() {
  if (ActivePlayerList.size() < 2) return false;
  if (!againTurn) currentPlayerIndex = (currentPlayerIndex + 1) % static_cast<int>(ActivePlayerList.size());
  againTurn = false;
  return true;
}

bool SnakeMatch::PassTurnToFollower() {
  if (ActivePlayerList.size() < 2) return false;
  currentPlayerIndex = follower_;
  // A finish made with a 1 must not hand its extra turn to the follower.
  againTurn = false;
  return true;
}

SnakeResult SnakeMatch::GameOver() {
  gameOver = true;
  std::vector<int> racing = ActivePlayerList;
  // The stable sort keeps seats on the same cell in their racing order.
  std::stable_sort(racing.begin(), racing.end(),
                   [&](int a, int b) { return PlayerList[a].currentPoint > PlayerList[b].currentPoint; });
  for (int seat : racing) {
    AddRank(seat);
    GameOverPlayerNames.push_back(PlayerList[seat].PlayerName);
  }
  SnakeResult r;
  r.rankList = _rankList;
  r.names = GameOverPlayerNames;
  // The place seat 0 reached, not the length of the list.
  const auto it = std::find(_rankList.begin(), _rankList.end(), 0);
  r.playerPlace = it == _rankList.end() ? static_cast<int>(_rankList.size()) : static_cast<int>(it - _rankList.begin()) + 1;
  return r;
}

int SnakeAutoPlay(SnakeMatch& match) {
  int throws = 0;
  for (;;) {
    ++throws;
    const SnakeRoll roll = match.Roll();
    if (roll.move) {
      const SnakeMove move = match.Move();
      if (move.finished) {
        const SnakeFinish f = match.FinishPlayer(move.seat);
        if (f.gameOver || !match.PassTurnToFollower()) break;
        // The follower already has the turn, so PassTurn below must be skipped or that seat would
        // miss it.
        continue;
      }
    }
    if (!match.PassTurn()) break;
  }
  match.GameOver();
  return throws;
}

}  // namespace SnakesAndLadders
