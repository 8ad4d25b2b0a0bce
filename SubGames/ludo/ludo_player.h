#pragma once
// One seat on screen: its dice with the roll animation, its badge, and its part of a turn
// (roll, the person's tap or the bot's choice).

#include <functional>
#include <vector>

#include "SubGames/ludo/core/ludo_match.h"
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace Ludo {

class LudoPawn;

class LudoDiceRoll : public engine::Component {
 public:
  // The face pictures: entry 0 the waiting die, entries 1 to 6 the faces.
  std::vector<engine::Ref<engine::GameObject>> diceImages;
  // The die tumbling, shown between flickering faces while it rolls.
  std::vector<engine::Ref<engine::GameObject>> rollImages;
  engine::Ref<engine::UIImage> image;
  std::function<void()> callback;
  // The rolling animation, started by its "startAnim" trigger; off between rolls.
  engine::Ref<engine::Animator> animator;
  float rollTime = 0.8f;
  int diceNumber = 0;
  engine::Vector2 _diceVector3;

  void DiceRollShow();
  void DiceRoll(int number, std::function<void()> done);
  void DiceRollEnd();
  void CallBack();
  void DiceRollHide();
  void ShowFace(int face);
  // One frame of the roll, t from 0 to 1: the die spins and hops, tumbling through its faces.
  void RollFrame(float t);

  void Awake() override;

 private:
  engine::Tween shake_;
};

// The dice's animator: idle until "startAnim", then one roll of rollTime.
engine::Animator& AddDiceAnimator(LudoDiceRoll& dice);

class LudoPlayerProfile : public engine::Component {
 public:
  engine::Ref<LudoDiceRoll> m_DiceRoll;
  engine::Ref<engine::Text> m_PosText;
  engine::Ref<engine::UIImage> m_Picture;
  engine::Ref<engine::Text> m_Name;
  void Start() override;
};

class LudoPlayer : public engine::Component {
 public:
  using ColorType = Ludo::ColorType;
  using PlayerType = Ludo::PlayerType;
  int boardPosition = 0;  // its PlayerPosition
  engine::Ref<LudoDiceRoll> DiceRoll;
  engine::Ref<engine::Button> diceRollButton;
  engine::Ref<engine::GameObject> profilePic;
  engine::Ref<LudoPlayerProfile> m_PlayerProfile;
  std::vector<engine::Ref<LudoPawn>> pawns;

  // The seat's rules record (type, colour, counters, playable pawns).
  SeatData& data() const;
  ColorType mColorTpye() const { return data().mColorTpye; }
  PlayerType mPlayerType() const { return data().mPlayerType; }

  void PlayerTurn(int roll);
  void DiceRollPass();
  void Play(int roll);
  int AiPawnSelection(const std::vector<int>& playable) const;
  void PlayerWin(int place);
  void PlayerTurnEnd();
  bool GetNeedSixDiceNumber() const { return data().noSixCounter == data().noSixCounterLimit; }
  void ResetSixCounter() { data().sixDiceCounter = 0; }
  void SetPlayerType(PlayerType type) { data().mPlayerType = type; }
  const std::vector<engine::Ref<LudoPawn>>& GetPawns() const { return pawns; }

  // The seat's reactions (a bot's emoji): it killed, was killed, brought a pawn home, reached
  // the last five steps.
  void PawnKiller();
  void PawnDeath();
  void PawnDestinationReached();
  void PawnInSafeArea();

  void Awake() override;
  void Start() override;
};

}  // namespace Ludo
