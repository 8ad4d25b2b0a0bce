#pragma once
// One seat's view: its profile (picture, name, money badge, turn glow, jail badge, decision timer
// ring), its dice and its pawn. The seat's rule state (money, place, jail, bankruptcy) is the
// rules core's; the operations named after the rules pass through to it.

#include <memory>
#include <string>

#include "SubGames/property_trading/core/match.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace PropertyTrading {

class Pawn;

// A seat's widgets on the board beside its profile: its name, its dice and the dice's badge.
struct PlayerProperties {
  engine::Ref<engine::Text> PlayerName;
  engine::Ref<engine::UIImage> DiceImage;
  engine::Ref<engine::RectTransform> DiceBackgroundTransform;
};

class Player : public engine::Component {
 public:
  int Index = 0;
  std::string Name;
  engine::Color color = engine::Color::white();

  engine::Template<> PawnPrefab;
  engine::Ref<engine::GameObject> PawnObj;
  engine::Ref<engine::Transform> PawnTransform;
  engine::Ref<Pawn> PawnScript;

  engine::Ref<engine::GameObject> GlowObj;
  engine::Ref<engine::GameObject> SkippingTurnIndicatorObj;
  engine::Ref<engine::Text> SkippingTurnIndicatorText;
  engine::Ref<engine::UIImage> DisplayPicture;
  engine::Ref<engine::Text> MoneyText;
  engine::Ref<engine::UIImage> m_MoneyBackgroundImage;
  engine::Ref<engine::UIImage> TimerImage;
  engine::Ref<engine::UIImage> DiceImage;
  engine::Ref<engine::Animator> diceAnimator;
  engine::Ref<engine::AudioSource> _music_PawnMove;  // the dice's sound
  float _durationOfTimer = Match::kDurationOfTimer;

  // The seat's rule state.
  Seat& Data() const;
  int CurrentMoney() const { return Data().CurrentMoney; }

  void SetPlayer(const std::string& playerName, int id, int currentCoin, engine::Color selectedColor,
                 engine::Transform* parentTransform, const PlayerProperties& playerProperties,
                 std::shared_ptr<engine::Sprite> dp);
  void InitializePlayer(engine::Transform* parentTransform);
  // The money display counts to the seat's money in eight steps of 0.1 s, then calls back.
  void UpdatePlayerMoney(Next callback);
  int ShownMoney() const { return shownMoney_; }
  void RollDice(bool justStartAnimation);
  void TimerForTask(bool start, Next callback);

  // What the screen shows of the seat.
  void StartTimerRing(float seconds, Next expired);
  void StopTimerRing();
  void ShowDiceRolling(bool rolling);
  void ShowDiceFace(int face);
  void ShowGlow(bool on);
  void ShowJailBadge(int turns);
  void ShowOut();

  void OnDestroy() override;

 private:
  void ShowMoney(int amount, bool spaced);
  int shownMoney_ = 0;  // the amount the money text shows
  engine::Tween timer_;
  engine::Sequence count_;
};

}  // namespace PropertyTrading
