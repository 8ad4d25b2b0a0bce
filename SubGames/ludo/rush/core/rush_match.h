#pragma once
// The rules of one rush ludo match: 36 ring points, four beads per seat that never leave the
// ring, kills that knock a bead back to its seat's start, extra rolls, the clock and the ranking
// by kills. No screen and no time of its own: the scene's components call these steps in the
// order of a turn and animate what each returns.

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace Ludo {

inline constexpr int kRushPoints = 36;
inline constexpr int kRushSeats = 4;
inline constexpr int kRushBeads = 4;

// The ring as authored: per point its safe flag and drawing order, per seat its start point.
struct RushRing {
  std::array<bool, kRushPoints> isSave{};
  std::array<int, kRushPoints> layerNo{};
  std::array<int, kRushSeats> startPoint{};
  // Empty when the ring is sound; else what is wrong with it.
  std::string Check() const;
};

// The point `steps` forward (or backward, negative) of `point`, wrapping after 35.
int RushRingStep(int point, int steps);

enum class RushGameType { Online = 0, PvP = 1, Computer = 2 };

struct RushBeadRef {
  int seat = -1;
  int bead = -1;
  bool valid() const { return seat >= 0; }
  bool operator==(const RushBeadRef&) const = default;
};

struct RushSeat {
  int playerNo = 0;
  bool AI = false;
  int KillCount = 0;
  bool isKiller = false;
  int sixCounter = 0;
  int DiceNumber = 0;
  std::array<int, kRushBeads> beadPoint{};
  std::array<bool, kRushBeads> beadSave{};
};

// What one roll decided.
struct RushRoll {
  int value = 0;
  bool forfeit = false;  // the third six in a row: the turn passes without a move
};

// What one move did, for the screen to play back.
struct RushMove {
  RushBeadRef bead;
  int from = 0;
  std::vector<int> path;  // the points stepped onto, in order; the last is where the bead lands
  bool landedSafe = false;
  RushBeadRef victim;            // the bead knocked back, if any
  std::vector<int> victimPath;   // its backward walk, ending on its own start point
};

// The clock: whole minutes and seconds counting down while play runs.
struct RushClock {
  int min = 1;
  float sce = 59;
  bool running = false;
  // One frame of `dt` seconds; false once the time is over.
  bool Tick(float dt);
  // "2 : 59", "0 :05".
  std::string Text() const;
};

class RushMatch {
 public:
  // Whole numbers in [min, max).
  using Range = std::function<int(int, int)>;

  RushMatch(RushRing ring, Range range);

  // The mode and the seat count (2 to 4): two seats play 0 and 2, three 0 to 2, four 0 to 3;
  // the clock gets 2:59 with two seats and 5:59 otherwise; seats after 0 are bots except in PvP.
  void SetUp(RushGameType type, int playerLimit);
  // Play begins: the clock runs and the beads of the match's seats stand on their opening
  // points, two on the seat's start and two on the opposite seat's.
  void StartPlay();

  // A roll (`forced` 1 to 6 replaces the draw) for the seat on turn.
  RushRoll Roll(int forced = 0);
  // Stands a bead on a point without a move (no kill): the opening and set positions.
  void PutBead(RushBeadRef bead, int point);
  // The bot's bead for roll `d`.
  int AI_Decision(int seat, int d) const;
  // Moves a bead of the seat on turn by `d`, with the kill it makes.
  RushMove MoveBead(int bead, int d);
  // Passes the turn: the next seat unless `againTurn` is set; then clears it for the new turn.
  // False once the clock has run out (the match is over).
  bool PassTurn();
  // One frame of the clock; play stops once it reads 0 :00.
  void Tick(float dt);

  // `PlayerScoreList` rebuilt from `ActivePlayerList` by kills, ties in turn order.
  void ScoreSort();
  // The place (from 1) of `seat` on `PlayerScoreList`; 0 when it does not play.
  int PlaceOf(int seat) const;

  int CurrentSeat() const { return ActivePlayerList[currentPlayerIndex]; }
  // The beads standing on a point, in arrival order.
  const std::vector<RushBeadRef>& BeadsOn(int point) const { return points_[point]; }

  const RushRing& ring() const { return ring_; }
  RushGameType gameType = RushGameType::Computer;
  int playerLimit = 2;
  std::array<RushSeat, kRushSeats> players{};
  std::vector<int> ActivePlayerList;
  std::vector<int> PlayerScoreList;
  int currentPlayerIndex = 0;
  bool againTurn = false;
  bool isGamePlay = false;
  RushClock clock;

 private:
  void Land(RushBeadRef bead, int point, RushMove* move);
  void TakeOff(RushBeadRef bead);

  RushRing ring_;
  Range range_;
  std::array<std::vector<RushBeadRef>, kRushPoints> points_;
};

// Four bots play from the opening to the clock's end, `dt` seconds of clock per turn.
// Returns the number of turns played.
int RushAutoPlay(RushMatch& match, float secondsPerTurn);

}  // namespace Ludo
