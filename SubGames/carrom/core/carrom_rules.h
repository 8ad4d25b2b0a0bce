#pragma once
// The carrom table's rules without a screen: the nineteen men and their start spots, pocketing,
// the red and its cover, fouls and returned pawns, turns, scores and the winner. The table
// component feeds it what the physics did (positions, pots) and acts on the verdict of each shot.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "SubGames/carrom/core/carrom_types.h"
#include "engine/math/vector.h"

namespace CARROM {

using engine::Vector2;

constexpr int TOTAL_PAWN_COUNT_PER_COLOR = 9;
constexpr int RED_PAWN_ID = 16;
constexpr int PAWN_COUNT = 19;
constexpr float MIN_HALT_VELOCITY = 0.0001f;  // compared with a sum of squared speeds
// Column spacing of the start layout, in pawn diameters (a little below close packing).
constexpr float kColumnSpacing = 0.8509035f;

struct StartSpot {
  Vector2 position;
  PawnType type = PawnType::NONE;
};

// The nineteen start spots in id order for pawns of diameter d, centred on the origin.
std::array<StartSpot, PAWN_COUNT> StartLayout(float d);

struct PawnState {
  int mId = 0;
  PawnType mCurrentType = PawnType::NONE;
  Vector2 position;
  bool mIsPot = false;
  bool physicsEnabled = true;  // a dynamic body; potted pawns turn kinematic when they sink
};

struct SeatState {
  int mPlayerID = -1;
  bool mIsAI = false;
  PawnType mMyType = PawnType::NONE;
  int mPawnLeft = TOTAL_PAWN_COUNT_PER_COLOR;
  int score = 0;
  bool mIsRedCovered = false;
  // Score from the pawns potted and the red.
  void UpdateScore() { score = TOTAL_PAWN_COUNT_PER_COLOR - mPawnLeft + (mIsRedCovered ? 1 : 0); }
};

// What a settled shot decided, in the order the table acts on it.
struct ShotVerdict {
  int shooter = 0;
  bool redPotted = false;         // the red went down legally and waits for its cover
  bool redCovered = false;        // the cover succeeded and the match goes on
  bool redCoveredAtEnd = false;   // the cover succeeded with the shot that ends the match
  bool redCoverFailed = false;    // the cover failed and the match goes on
  bool foul = false;
  bool strikerReturned = false;
  std::vector<int> returnedPawns;  // in the order they were put back
  bool gameOver = false;
  int winner = -1;
  bool keepsTurn = false;
};

struct TableMetrics {
  float pawnDiameter = 1;
  float strikerDiameter = 1;
  float boundaryLeft = -1;  // the baseline's left end (negative)
  // The baseline search's step; the search walks out from its start by this much each way.
  float searchStep = 0.05f;
};

class CarromRules {
 public:
  // A new match of `type`: pawns on their start spots, seat 0 white (a computer only in a
  // watched match), seat 1 black (a computer against the computer or in a watched match).
  void InitializeBoard(CarromGameType type, const TableMetrics& metrics);

  // Starts the next turn: the same seat after a valid pot, else the next one. Returns false
  // once the match is over.
  bool TakeTurn();

  // A pawn fell into a pocket during the current shot.
  void Pot(int id);
  void PotStriker() { mStrikerPot = true; }
  // A potted pawn stopped moving and left the simulation.
  void DisablePhysics(int id);
  void SetPawnPosition(int id, Vector2 p) { mAllPawns[id].position = p; }

  // Resolves the settled shot: the red, fouls and their returns, the end of the match.
  ShotVerdict OnStrikeEnd();

  // Pawns still in play within `threshold` of the point (0: the striker's threshold).
  bool IsCollidingAt(Vector2 point, float threshold) const;
  // A free striker place on the baseline y, walking out from the preferred x (the middle of the
  // bounds when none); (0, y) with found false when every place is covered.
  Vector2 SearchForValidStrikerPosition(float y, bool& found, std::optional<float> left = {},
                                        std::optional<float> right = {},
                                        std::optional<float> preferred = {}) const;

  // Puts pawns of `colour` back (and a potted, uncovered red first).
  void CommitFoul(PawnType colour, int count, std::vector<int>& returned);
  // Puts a pawn on the first free start spot from the red's down to 0, else the centre.
  void Ressurect(int id);

  const PawnState* GetPawnViaId(int id) const;
  const std::vector<PawnState>& GetAllPawns() const { return mAllPawns; }
  const std::vector<int>& LastTurnPots() const { return mLastTurnPots; }
  const std::array<StartSpot, PAWN_COUNT>& StartSpots() const { return mAllPawnPosList; }
  const SeatState& Seat(int i) const { return mAllPlayers[i]; }
  int PlayerCount() const { return 2; }
  int CurrentPlayerID() const { return mCurrentPlayerID; }
  RedCoverType RedStatus() const { return mRedCoverStatus; }
  bool IsGameOver() const { return mIsGameOver; }
  bool StrikerPotted() const { return mStrikerPot; }
  CarromGameType GameType() const { return m_GameType; }
  float StrikerTouchThreshold() const { return mStrikerTouchThreshold; }
  float PawnTouchThreshold() const { return mPawnTouchThreshold; }

 private:
  void CountPawnsLeft();
  int PawnsLeft(PawnType colour) const;

  CarromGameType m_GameType = CarromGameType::NONE;
  RedCoverType mRedCoverStatus = RedCoverType::NOT_COVERED;
  std::vector<PawnState> mAllPawns;
  std::vector<int> mLastTurnPots;
  std::array<StartSpot, PAWN_COUNT> mAllPawnPosList{};
  std::array<SeatState, 2> mAllPlayers{};
  int mCurrentPlayerID = -1;
  bool mIsValidPot = false;
  bool mIsGameOver = false;
  bool mStrikerPot = false;
  float mStrikerTouchThreshold = 0;
  float mPawnTouchThreshold = 0;
  float mAbsStrikeBoundary = 0;
  float mSearchStep = 0.05f;
};

}  // namespace CARROM
