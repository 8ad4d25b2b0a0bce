/*
 * Follows one seat through a match and plays for it when it belongs to the computer.
 * InitializePlayer resets the seat, builds its bot and subscribes to the board's static events. A
 * turn event then leads a computer seat to ask the bot for a shot and send it to the board, and
 * after a shot UpdateScore copies the result from the rules and raises the score event.
 */
#include "SubGames/carrom/carrom_player.h"

#include <cmath>

#include "SubGames/carrom/carrom_board_manager.h"
#include "SubGames/carrom/carrom_gizmos.h"
#include "SubGames/carrom/carrom_striker.h"

namespace CARROM {

void CarromPlayer::InitializePlayer(int id, bool isAI) {
  // A seat can be initialized again for a new match. Without dropping the old handlers, one turn
  // would ask for two strikes.
  Unsubscribe();
  score = 0;
  mPlayerID = id;
  mIsAI = isAI;
  mIsRedCovered = false;
  mPawnLeft = TOTAL_PAWN_COUNT_PER_COLOR;
  mMyType = id == 0 ? PawnType::WHITE : PawnType::BLACK;
  // The striker may be resting on either baseline, so only its distance from the centre is used:
  // at y = 3 or -3, seat 0 gets -3 and seat 1 gets 3.
  const float y = m_Striker ? std::fabs(m_Striker->LocalPosition().y) : 0;
  mStrikerStartPositionY = id == 0 ? -y : y;
  if (m_BoardManager) {
    // The table's strength range, which the scene may tune.
    BotTable t = m_BoardManager->geometry.ForBot();
    t.minStrikeStrength = m_BoardManager->m_MinStrikeStrength;
    t.maxStrikeStrength = m_BoardManager->m_MaxStrikeStrength;
    // A person's seat gets a bot as well; mIsAI alone decides whether it plays by itself.
    bot_.emplace(id, mStrikerStartPositionY, t);
    if (auto* gizmos = MyGizmos::instance)
      for (const auto& q : bot_->Quads()) gizmos->DrawQuadScreenPoints_UI(q.startPos, q.endPos);
  }
  turnHandler_ = BoardManager::OnTurnChange.Subscribe([this](CarromPlayer& seat) { OnTurnChange(seat); });
  coverHandler_ = BoardManager::OnRedCovered.Subscribe([this](CarromGameType type, int seat) { OnRedCovered(type, seat); });
}

void CarromPlayer::UpdateScore() {
  if (m_BoardManager) {
    const SeatState& s = m_BoardManager->Rules().Seat(mPlayerID);
    mPawnLeft = s.mPawnLeft;
    // Once set, the red stays covered until the next InitializePlayer, whether the event or the
    // rules reported it first.
    mIsRedCovered = mIsRedCovered || s.mIsRedCovered;
  }
  // With nine men per colour, four left and the red covered, this gives 9 - 4 + 1 = 6.
  score = TOTAL_PAWN_COUNT_PER_COLOR - mPawnLeft + (mIsRedCovered ? 1 : 0);
  OnScoreUpdate.Raise(mPlayerID, score);
}

void CarromPlayer::OnRedCovered(CarromGameType, int seat) {
  if (seat == mPlayerID) mIsRedCovered = true;
}

void CarromPlayer::OnTurnChange(CarromPlayer& seat) {
  // The event reaches both seats, so each compares the address with its own.
  if (&seat != this || !mIsAI || !m_BoardManager) return;
  const BotShot shot = GetShot();
  m_BoardManager->MakeStrikeRequest(mPlayerID, shot.strikerPosition, shot.direction, shot.strength);
}

BotShot CarromPlayer::GetShot() {
  // Without a bot or a board the result is a default-constructed shot, not an error.
  if (!bot_ || !m_BoardManager) return {};
  if (auto* gizmos = MyGizmos::instance) gizmos->Clear();
  const BotShot shot = bot_->GetShot(m_BoardManager->Rules());
  if (auto* gizmos = MyGizmos::instance)
    gizmos->DrawLineWithScreenPoints_UI(shot.strikerPosition, shot.strikerPosition + shot.direction);
  return shot;
}

void CarromPlayer::Unsubscribe() {
  BoardManager::OnTurnChange.Unsubscribe(turnHandler_);
  BoardManager::OnRedCovered.Unsubscribe(coverHandler_);
  turnHandler_ = coverHandler_ = 0;
}

void CarromPlayer::OnDestroy() {
  Unsubscribe();
  // The event is static, so this removes the listeners of both seats; whoever needs scores
  // afterwards must subscribe again.
  OnScoreUpdate.Clear();
}

}  // namespace CARROM
