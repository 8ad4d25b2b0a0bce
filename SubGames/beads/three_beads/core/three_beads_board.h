#pragma once
// Three beads on a 3 by 3 board: the points and their neighbours along the board's lines (the
// eight lines of three: the centre has eight neighbours, every other point three), the beads, the
// win test and the computer's choice. No screen and no time.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ThreeBeads {

enum class TBPlayerType : int32_t { Player = 0, Enemy = 1 };

enum class SwipeDirection : int32_t {
  UpSwipe = 0,
  UpRightSwipe = 1,
  RightSwipe = 2,
  DownRightSwipe = 3,
  DownSwipe = 4,
  DownLeftSwipe = 5,
  LeftSwipe = 6,
  UpLeftSwipe = 7,
  None = 8,
};

SwipeDirection GetOppositeDirectionOf(SwipeDirection d);
const char* ToString(TBPlayerType t);

// Row 0 is the top row, row 2 the bottom row.
struct TBPointAddress {
  int row = 0;
  int col = 0;
};

// The swipe a pointer movement makes, from the vector between the two points (any length; y up);
// None when it is too close to no direction.
SwipeDirection SwipeOf(float x, float y);

// Beads 0 to 2 are the Player's (they start on row 2), 3 to 5 the Enemy's (row 0), in that order.
class Board {
 public:
  static constexpr int kPoints = 9;
  static constexpr int kBeads = 6;
  static constexpr int kNone = -1;

  Board();  // the starting position
  // Beads 0 to 5 on the given (distinct) points.
  static Board WithBeadsOn(const std::array<int, kBeads>& points);

  static TBPointAddress Address(int point) { return {point / 3, point % 3}; }
  // The neighbour of point along a board line in that direction, or kNone.
  static int GetPointOnDir(int point, SwipeDirection d);
  static TBPlayerType TypeOf(int bead) { return bead < 3 ? TBPlayerType::Player : TBPlayerType::Enemy; }

  int BeadAt(int point) const { return beadAt_[point]; }
  int PointOf(int bead) const { return pointOf_[bead]; }
  bool IsEmpty(int point) const { return point != kNone && beadAt_[point] == kNone; }
  bool Holds(int point, TBPlayerType side) const;
  // The beads of a side in their order.
  std::array<int, 3> BeadsOf(TBPlayerType side) const;
  void Place(int bead, int point);

  // The empty neighbours of point, in direction order.
  std::vector<SwipeDirection> FindNearbyEmptyPoints(int point) const;
  bool ShouldHighLight(int point) const { return !FindNearbyEmptyPoints(point).empty(); }
  bool CanMove(TBPlayerType side) const;
  // Moves the bead on point one step; false when there is no neighbour there, it is taken, or
  // the bead is not of the side to move.
  bool MoveBead(int point, SwipeDirection d, TBPlayerType toMove);
  // Whether the side that has just moved stands on a line other than its own home row.
  bool CheckForGameOver(TBPlayerType mover) const;

  // Two beads of side on a line with p, ignoring the bead on root; the pair goes to list.
  bool CheckForMatch(int p, int root, TBPlayerType side, std::vector<int>* list) const;
  // The first direction from point whose empty neighbour would complete a line of side, or -1.
  int Find3Match(int point, TBPlayerType side) const;
  // The first Enemy bead next to t (direction order) and the direction that moves it into t.
  std::optional<std::pair<int, SwipeDirection>> BlockPlayerFromWinning(int t) const;
  // Whether a Player bead other than those of list stands next to point.
  bool CheckPointRisk(int point, const std::vector<int>& list) const;

 private:
  std::array<int, kPoints> beadAt_{};
  std::array<int, kBeads> pointOf_{};
};

// An integer in [min, max).
using Range = std::function<int(int min, int max)>;

struct TBTempMatchData {
  int Bead = Board::kNone;
  int Dir = -1;
};

// The computer's turn for the Enemy: a win, else a block, else a random step that keeps every
// Player line guarded (downwards preferred), else the first step it has. None when it cannot move.
class ComputerTurn {
 public:
  explicit ComputerTurn(Range range) : range_(std::move(range)) {}
  std::optional<TBTempMatchData> Choose(const Board& b);

  std::optional<TBTempMatchData> Find3MatchOfEnemy(const Board& b) const;
  std::optional<TBTempMatchData> Find3MatchOfPlayer(const Board& b) const;
  // The Enemy beads that guard a Player line.
  std::vector<int> FindRiskyPoint(const Board& b) const;
  std::optional<TBTempMatchData> TryToMake3Match(const Board& b, const std::vector<int>& beadsWithRisk);
  // A random empty direction, preferring down, then down and sideways; -1 when blocked.
  int RandomBestDirToMove(const Board& b, int point);
  static std::optional<TBTempMatchData> MakeRandomTurn(const Board& b);

 private:
  int Pick(const std::vector<int>& from) { return from[range_(0, static_cast<int>(from.size()))]; }
  Range range_;
};

}  // namespace ThreeBeads
