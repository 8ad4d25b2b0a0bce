#pragma once
// The rules of one snakes-and-ladders match: 100 cells, a pawn per seat that enters with a 1,
// handed-out 1s, ladders and snakes, the exact finish, the steered bot, finishing order and the
// ranking at game over. No screen and no time: the scene's components call these steps in the
// order of a turn and animate what each returns.

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace SnakesAndLadders {

inline constexpr int kCells = 100;
inline constexpr int kSeats = 4;

enum class PointType { none = 0, Ladder = 1, Snake = 2 };
enum class GameType { Online = 0, PvP = 1, Computer = 2 };

struct SnakeCell {
  PointType pointType = PointType::none;
  int nextPoint = 0;  // where a ladder or snake leads
  // Points along the drawn body in travel order, board units; the last lies on the destination.
  std::vector<std::array<float, 2>> waypoints;
};

// Cells 1 to 100 (index 0 unused).
struct SnakeBoard {
  std::array<SnakeCell, kCells + 1> cells{};
  // Empty when a match can be played on the board; else what is wrong with it.
  std::string Check() const;
};

struct SnakeSeat {
  int PlayerNo = 0;
  std::string PlayerName;
  bool AI = false;
  int currentPoint = 0;
  int remPoint = kCells;
  bool moveActive = false;
  int DiceNumber = 0;
  int oneCounter = 0;
  int noOneLimit = 3;
  int noOneCounter = 0;
  int AI_NextPoint = 9;
  bool AI_IsSnake = false;
};

// What one roll decided.
struct SnakeRoll {
  int value = 0;
  bool forfeit = false;  // the third 1 in a row
  bool move = false;     // the pawn moves by the value; else the turn passes
};

// What one move did, for the screen to play back.
struct SnakeMove {
  int seat = 0;
  std::vector<int> path;   // the cells stepped onto, in order
  bool finished = false;   // reached cell 100
  PointType via = PointType::none;  // the ladder or snake taken at the end of the walk
  int destination = 0;     // the cell the pawn ends on
};

// What finishing a seat decided.
struct SnakeFinish {
  bool ignored = false;    // the seat was no longer racing
  std::string placeText;   // "1st", "2nd", ...
  bool payPrize = false;   // seat 0 of a match against the computer
  bool gameOver = false;
};

// The end of a match.
struct SnakeResult {
  std::vector<int> rankList;          // for the game-end panel (seat 3 as 1 with two seats)
  std::vector<std::string> names;     // in final order
  int playerPlace = 1;                // the place seat 0 reached, from 1
};

// "1st", "2nd", "3rd", "4th", ... by the last digit.
std::string PlaceText(int place);

class SnakeMatch {
 public:
  // Whole numbers in [min, max).
  using Range = std::function<int(int, int)>;

  SnakeMatch(SnakeBoard board, Range range);

  // Every seat's throw count before its first handed-out 1 (3 or 4).
  void SeatStart(int seat);
  // Two seats play 0 and 3, three 0 to 2, four 0 to 3. PvP makes every seat human, Computer
  // seat 0 human and the others bots; Online keeps the flags as they are.
  void SetUp(GameType type, int playerCount);

  // A throw for the seat on turn (`forced` 1 to 6 replaces it).
  SnakeRoll Roll(int forced = 0);
  // The bot's steered roll, after looking over the ten cells ahead.
  int AI_Decision(int seat);
  // Moves the pawn of the seat on turn by its last roll.
  SnakeMove Move();
  // A pawn reached cell 100.
  SnakeFinish FinishPlayer(int seat);
  // The next seat's turn (the same one while `againTurn` holds); false when fewer than two race.
  bool PassTurn();
  // After a finish, the turn goes to the seat that followed the finished one.
  bool PassTurnToFollower();
  SnakeResult GameOver();

  int CurrentSeat() const { return ActivePlayerList[currentPlayerIndex]; }
  const SnakeBoard& board() const { return board_; }

  GameType gameType = GameType::Computer;
  int playerCount = 2;
  std::array<SnakeSeat, kSeats> PlayerList{};
  std::vector<int> ActivePlayerList;
  int currentPlayerIndex = 0;
  bool againTurn = false;
  bool gameOver = false;
  std::vector<int> _rankList;
  std::vector<std::string> GameOverPlayerNames;

 private:
  void AddRank(int seat);

  SnakeBoard board_;
  Range range_;
  int follower_ = 0;
};

// Bots on every seat play a whole match; returns the number of throws.
int SnakeAutoPlay(SnakeMatch& match);

}  // namespace SnakesAndLadders
