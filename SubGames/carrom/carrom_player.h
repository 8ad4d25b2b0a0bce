#pragma once
// One seat at the carrom table: its colour, its baseline, its score and whether it covered the
// red; and, for a computer seat, the shot it picks when its turn comes (CarromBot in the core).

#include <memory>
#include <optional>
#include <string>

#include "SubGames/carrom/core/carrom_bot.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace CARROM {

class BoardManager;
class Striker;

class CarromPlayer : public engine::Component {
 public:
  // Seat id, score; raised for each seat after every shot.
  static inline engine::Event<int, int> OnScoreUpdate;

  engine::Ref<Striker> m_Striker;
  bool mIsAI = false;
  float mStrikerStartPositionY = 0;
  int score = 0;
  int mPlayerID = -1;
  std::string mPlayerName;
  PawnType mMyType = PawnType::NONE;
  int mPawnLeft = TOTAL_PAWN_COUNT_PER_COLOR;
  engine::Ref<BoardManager> m_BoardManager;
  bool mIsRedCovered = false;

  void InitializePlayer(int id, bool isAI);
  // Takes the seat's numbers from the rules after a shot and announces the score.
  void UpdateScore();
  void OnRedCovered(CarromGameType type, int seat);
  // The computer seat's answer to a turn start.
  void OnTurnChange(CarromPlayer& seat);
  BotShot GetShot();

  int GetPlayerId() const { return mPlayerID; }
  PawnType GetPawnType() const { return mMyType; }
  bool IsAI() const { return mIsAI; }
  int PawnLeft() const { return mPawnLeft; }
  bool IsRedCovered() const { return mIsRedCovered; }
  const CarromBot* Bot() const { return bot_ ? &*bot_ : nullptr; }

  void OnDestroy() override;

 private:
  void Unsubscribe();
  std::optional<CarromBot> bot_;
  engine::HandlerId turnHandler_ = 0, coverHandler_ = 0;
};

}  // namespace CARROM
