/*
 * Holds the table's state and judges each shot, with no physics of its own. InitializeBoard comes
 * first; then each shot runs TakeTurn, Pot and DisablePhysics as pawns sink, and OnStrikeEnd.
 * TakeTurn has to run between shots, since it clears the list of potted pawns that the verdict
 * reads. The verdict in turn leaves mIsValidPot behind, which tells the next TakeTurn whether the
 * same seat goes on.
 */
#include "SubGames/carrom/core/carrom_rules.h"

#include <cmath>

#include "engine/core/log.h"

namespace CARROM {
namespace {

// Bounds may cross (left above right): the lower one is tried first, so the result stays defined.
float ClampCrossed(float v, float lo, float hi) {
  // With lo 2 and hi -1, a value of 0 gives 2 and 3 gives -1; std::clamp is undefined for such
  // bounds.
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

bool IsOwn(const SeatState& seat, PawnType type) { return seat.mMyType == type; }

}  // namespace

std::array<StartSpot, PAWN_COUNT> StartLayout(float d) {
  std::array<StartSpot, PAWN_COUNT> spots{};
  int id = 0;
  PawnType colour = PawnType::WHITE;
  auto place = [&](Vector2 p, PawnType type) { spots[id++] = {p, type}; };
  // Two outer columns of 3 and 4 are mirrored to the other side and the middle one has 5: 6 + 8 +
  // 5 = 19 places. Ids follow this order, which puts the red at index 16, on the centre.
  for (int c = 0; c <= 2; ++c) {
    const float x = static_cast<float>(2 - c) * kColumnSpacing * d;
    for (int j = 0; j < c + 3; ++j) {
      const float y = -(d + 0.5f * d * static_cast<float>(c)) + static_cast<float>(j) * d;
      const bool red = c == 2 && j == 2;
      const PawnType type = red ? PawnType::RED : colour;
      place({x, y}, type);
      if (c != 2) place({-x, y}, type);
      // Switching only from j = c onwards evens out the colours: white gets 4 + 2 + 3 and black 2
      // + 6 + 1, nine each.
      if (j >= c) colour = colour == PawnType::WHITE ? PawnType::BLACK : PawnType::WHITE;
    }
  }
  return spots;
}

void CarromRules::InitializeBoard(CarromGameType type, const TableMetrics& metrics) {
  m_GameType = type;
  mRedCoverStatus = RedCoverType::NOT_COVERED;
  mAllPawnPosList = StartLayout(metrics.pawnDiameter);
  mAllPawns.clear();
  for (int id = 0; id < PAWN_COUNT; ++id)
    mAllPawns.push_back({id, mAllPawnPosList[id].type, mAllPawnPosList[id].position, false, true});
  mAllPlayers[0] = {0, type == CarromGameType::AI_VS_AI, PawnType::WHITE};
  mAllPlayers[1] = {1, type == CarromGameType::VS_AI || type == CarromGameType::AI_VS_AI, PawnType::BLACK};
  // Both thresholds are a little under true contact, so pieces that just touch don't count as
  // colliding. A striker of 0.6 and a pawn of 0.4 give 0.45, and two such pawns 0.38.
  mStrikerTouchThreshold = (metrics.strikerDiameter * 0.5f + metrics.pawnDiameter * 0.5f) * 0.9f;
  mPawnTouchThreshold = metrics.pawnDiameter * 0.5f * 2 * 0.95f;
  mAbsStrikeBoundary = std::fabs(metrics.boundaryLeft);
  // A step of zero or less would break the division that counts the search's tries.
  mSearchStep = metrics.searchStep > 0 ? metrics.searchStep : 0.05f;
  // The first TakeTurn moves this on to seat 0.
  mCurrentPlayerID = -1;
  mIsValidPot = mIsGameOver = mStrikerPot = false;
  mLastTurnPots.clear();
}

bool CarromRules::TakeTurn() {
  if (mIsGameOver) return false;
  if (!mIsValidPot) mCurrentPlayerID = (mCurrentPlayerID + 1) % PlayerCount();
  mIsValidPot = false;
  mLastTurnPots.clear();
  return true;
}

void CarromRules::Pot(int id) {
  // A pawn reported twice is listed once, until it is returned to the board.
  if (id < 0 || id >= PAWN_COUNT || mAllPawns[id].mIsPot) return;
  mAllPawns[id].mIsPot = true;
  mLastTurnPots.push_back(id);
}

void CarromRules::DisablePhysics(int id) {
  // A pawn returned to the board before it finished sinking stays in play.
  if (id < 0 || id >= PAWN_COUNT || !mAllPawns[id].mIsPot) return;
  mAllPawns[id].physicsEnabled = false;
}

const PawnState* CarromRules::GetPawnViaId(int id) const {
  if (id >= 0 && id < static_cast<int>(mAllPawns.size())) return &mAllPawns[id];
  engine::Log::Error("cant find pawn id :: " + std::to_string(id));
  return nullptr;
}

int CarromRules::PawnsLeft(PawnType colour) const {
  int n = 0;
  for (const auto& p : mAllPawns) n += p.mCurrentType == colour && !p.mIsPot;
  return n;
}

void CarromRules::CountPawnsLeft() {
  for (auto& seat : mAllPlayers) seat.mPawnLeft = PawnsLeft(seat.mMyType);
}

bool CarromRules::IsCollidingAt(Vector2 point, float threshold) const {
  // Zero stands for the striker's threshold.
  if (threshold == 0) threshold = mStrikerTouchThreshold;
  for (const auto& p : mAllPawns)
    if (!p.mIsPot && p.physicsEnabled && Vector2::Distance(p.position, point) < threshold) return true;
  return false;
}

Vector2 CarromRules::SearchForValidStrikerPosition(float y, bool& found, std::optional<float> left,
                                                   std::optional<float> right,
                                                   std::optional<float> preferred) const {
  found = false;
  const float b = mAbsStrikeBoundary;
  const float lo = ClampCrossed(left.value_or(-b), -b, b);
  const float hi = ClampCrossed(right.value_or(b), -b, b);
  const bool usable = preferred && !std::isnan(*preferred);
  // Without a usable wish the search starts midway between the limits. NaN has to be caught here
  // because it would pass through the clamp unchanged.
  const float start = usable ? ClampCrossed(*preferred, lo, hi) : lo + std::fabs(lo - hi) / 2;
  // The search steps outwards, right before left at each distance. A boundary of 3 with a step of
  // 0.5 gives 6 tries, at offsets 0 to 2.5.
  const int tries = static_cast<int>(b / mSearchStep);
  for (int i = 0; i < tries; ++i) {
    const float c = mSearchStep * static_cast<float>(i);
    if (start + c <= hi && !IsCollidingAt({start + c, y}, mStrikerTouchThreshold)) {
      found = true;
      return {start + c, y};
    }
    if (start - c >= lo && !IsCollidingAt({start - c, y}, mStrikerTouchThreshold)) {
      found = true;
      return {start - c, y};
    }
  }
  engine::Log::Info("returning default value");
  // This place isn't tested for being free; callers must look at `found`.
  return {0, y};
}

void CarromRules::Ressurect(int id) {
  Vector2 spot{0, 0};
  // Tries the start places from the centre's index down to 0 and takes the first free one, or the
  // centre when none is. The pawn is still marked as potted here, so its own old position can't
  // block a place.
  for (int i = PAWN_COUNT - 3; i >= 0; --i) {
    if (!IsCollidingAt(mAllPawnPosList[i].position, mPawnTouchThreshold)) {
      spot = mAllPawnPosList[i].position;
      break;
    }
  }
  auto& pawn = mAllPawns[id];
  pawn.mIsPot = false;
  pawn.physicsEnabled = true;
  pawn.position = spot;
}

void CarromRules::CommitFoul(PawnType colour, int count, std::vector<int>& returned) {
  // An uncovered red comes back on every call, whatever the colour or count, so a count of 0
  // returns the red alone.
  if (mRedCoverStatus != RedCoverType::COVERED && mAllPawns[RED_PAWN_ID].mIsPot) {
    Ressurect(RED_PAWN_ID);
    returned.push_back(RED_PAWN_ID);
  }
  int n = 0;
  // Lowest ids return first; when fewer than `count` are potted, just those come back.
  for (const auto& p : mAllPawns) {
    if (n >= count) break;
    if (p.mIsPot && p.mCurrentType == colour) {
      Ressurect(p.mId);
      returned.push_back(p.mId);
      ++n;
    }
  }
}

ShotVerdict CarromRules::OnStrikeEnd() {
  // Needs a TakeTurn before it, as the seat index is -1 until then.
  const int meId = mCurrentPlayerID;
  const int themId = (mCurrentPlayerID + 1) % PlayerCount();
  SeatState& me = mAllPlayers[meId];
  SeatState& them = mAllPlayers[themId];
  ShotVerdict v;
  v.shooter = meId;

  bool redIn = false, ownIn = false;
  for (int id : mLastTurnPots) {
    redIn |= id == RED_PAWN_ID;
    ownIn |= IsOwn(me, mAllPawns[id].mCurrentType);
  }
  // The seats' counts must include this shot's pots before the checks for an emptied seat.
  CountPawnsLeft();
  const bool meOut = me.mPawnLeft == 0, themOut = them.mPawnLeft == 0;

  bool gameOver = false, foul = false, returnRed = false, keep = ownIn;
  if (mRedCoverStatus == RedCoverType::COVERED) {
    gameOver = meOut || themOut;
  } else if (redIn) {
    // The red can't go in together with a seat's last pawn or the striker; the cover status then
    // stays as it was.
    if (meOut || themOut || mStrikerPot) {
      foul = true;
    } else {
      mRedCoverStatus = RedCoverType::PENDING;
      v.redPotted = true;
      keep = true;
    }
  } else if (mRedCoverStatus == RedCoverType::PENDING) {
    const bool ending = meOut || themOut;
    // Covering takes an own pawn in the very next shot and no striker. Failing sends the red back,
    // unless a seat is out of pawns, which ends the match.
    if (ownIn && !mStrikerPot) {
      mRedCoverStatus = RedCoverType::COVERED;
      keep = true;
      me.mIsRedCovered = true;
      if (ending) {
        v.redCoveredAtEnd = true;
        gameOver = true;
      } else {
        v.redCovered = true;
      }
    } else {
      mRedCoverStatus = RedCoverType::NOT_COVERED;
      if (ending) {
        gameOver = true;
      } else {
        v.redCoverFailed = true;
        returnRed = true;
      }
    }
  } else if (meOut || themOut) {
    foul = true;
  }

  // Checked before gameOver, so sinking the last pawn together with the striker is a foul: a pawn
  // comes back and play goes on.
  if (mStrikerPot || foul) {
    // An opponent whose last pawn this shot sank gets one back, so a foul can't leave them with
    // none.
    if (themOut) CommitFoul(them.mMyType, 1, v.returnedPawns);
    CommitFoul(me.mMyType, 1, v.returnedPawns);
    if (mStrikerPot) {
      mStrikerPot = false;
      v.strikerReturned = true;
    }
    // A shooter who cleared their pawns with the red uncovered returns a second one.
    if (mRedCoverStatus == RedCoverType::NOT_COVERED && meOut) CommitFoul(me.mMyType, 1, v.returnedPawns);
    v.foul = true;
    keep = false;
    if (returnRed || redIn) CommitFoul(PawnType::RED, 0, v.returnedPawns);
  } else if (gameOver) {
    mIsGameOver = true;
    v.gameOver = true;
    v.winner = themId;
    // The shooter wins by being out of pawns. If both seats are out, they win only if they covered
    // the red; otherwise the opponent does.
    if (meOut && !(themOut && !me.mIsRedCovered)) v.winner = meId;
  } else if (returnRed) {
    CommitFoul(PawnType::RED, 0, v.returnedPawns);
  }

  // Counted again because fouls may have put pawns back, and the scores are updated after that.
  CountPawnsLeft();
  for (auto& seat : mAllPlayers) seat.UpdateScore();
  mIsValidPot = keep;
  v.keepsTurn = keep && !mIsGameOver;
  return v;
}

}  // namespace CARROM
