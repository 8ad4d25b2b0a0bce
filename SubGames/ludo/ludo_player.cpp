/*
 * Runs one seat's turn on screen, while the rules themselves stay in the manager's match object.
 * PlayerTurn shows the die; a tap, or a timer for a bot, leads to DiceRollPass, which asks the
 * match for a number and starts the animation. The die's timers then run DiceRollEnd and CallBack,
 * which calls Play to move a pawn, offer a choice or pass the turn on. The timers find methods by
 * the names registered in Awake, so those strings must match the ones given to Invoke.
 */
#include "SubGames/ludo/ludo_player.h"

#include "SubGames/ludo/ludo_audio_manager.h"

#include "SubGames/ludo/ludo_board_manager.h"
#include "SubGames/ludo/ludo_emoji.h"
#include "SubGames/ludo/ludo_game_manager.h"
#include "SubGames/ludo/ludo_game_widgets.h"
#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"


namespace Ludo {

using engine::Vector3;
namespace tw = engine::tween;

// ---- LudoDiceRoll


void LudoDiceRoll::Awake() {
  // The resting place that later code snaps back to, so the die has to be in position before this
  // runs.
  _diceVector3 = static_cast<engine::RectTransform&>(transform()).anchoredPosition();
  RegisterInvokable("DiceRollEnd", [this] { DiceRollEnd(); });
  RegisterInvokable("CallBack", [this] { CallBack(); });
  ShowFace(0);
}

// Shows one face and hides the others along with the tumbling pictures. A number outside 0 to 6
// changes nothing.
void LudoDiceRoll::ShowFace(int face) {
  if (face < 0 || face > 6) return;
  for (size_t i = 0; i < diceImages.size(); ++i)
    if (diceImages[i]) diceImages[i]->SetActive(static_cast<int>(i) == face);
  for (auto& roll : rollImages)
    if (roll) roll->SetActive(false);
}

void LudoDiceRoll::DiceRollShow() {
  gameObject().SetActive(true);
  // Old tweens go first: a shake, or the shrink from DiceRollHide, would otherwise keep writing
  // over the values reset below.
  engine::Tween::KillTarget(transform());
  auto& rt = static_cast<engine::RectTransform&>(transform());
  rt.SetAnchoredPosition(_diceVector3);
  transform().SetLocalScale(Vector3::one());
  transform().SetLocalRotation(engine::Quaternion::identity());
  ShowFace(0);
  // The shake moves the die about, so its end puts the exact resting position back.
  shake_ = tw::ShakePosition(transform(), 0.4f, 25, 40, 90, true).OnComplete([this] {
    static_cast<engine::RectTransform&>(transform()).SetAnchoredPosition(_diceVector3);
  });
}

void LudoDiceRoll::DiceRoll(int number, std::function<void()> done) {
  LudoAudioManager::Play(LudoAudioManager::Clips::dice_roll);
  diceNumber = number;
  callback = std::move(done);
  // A quick tap can land inside the 0.4 second shake, so the shake is stopped and the position set
  // by hand.
  engine::Tween::KillTarget(transform());
  static_cast<engine::RectTransform&>(transform()).SetAnchoredPosition(_diceVector3);
  transform().SetLocalScale(Vector3::one());
  ShowFace(0);
  if (animator) {
    animator->SetEnabled(true);
    animator->SetTrigger("startAnim");
  }
  Invoke("DiceRollEnd", rollTime);
}

void LudoDiceRoll::RollFrame(float t) {
  const Widgets::DiceRollPose pose = Widgets::DiceRollAt(t, static_cast<int>(rollImages.size()));
  transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, pose.degrees));
  transform().SetLocalScale(Vector3::one() * pose.scale);
  if (pose.face > 0) {
    // ShowFace also hides the tumbling pictures, so the two kinds never show together.
    ShowFace(pose.face);
    return;
  }
  // Reached just when there are tumbling pictures, as DiceRollAt gives no face 0 for a count of
  // zero.
  for (auto& d : diceImages)
    if (d) d->SetActive(false);
  for (size_t i = 0; i < rollImages.size(); ++i)
    if (rollImages[i]) rollImages[i]->SetActive(static_cast<int>(i) == pose.tumble);
}

engine::Animator& AddDiceAnimator(LudoDiceRoll& dice) {
  auto& animator = dice.gameObject().AddComponent<engine::Animator>();
  engine::Ref<LudoDiceRoll> ref(dice);
  animator.AddState("Idle", 1, nullptr, true);
  // Set rollTime before this call: the state gets its length here, while DiceRoll reads the field
  // again for its timer.
  animator.AddState("Roll", dice.rollTime, [ref](float t) {
    if (ref) ref->RollFrame(t);
  });
  animator.AddTransition({"", "Roll", {{"startAnim", engine::Animator::ConditionKind::Trigger}}});
  animator.AddTransition({"Roll", "Idle", {}, true, 1});
  animator.SetEnabled(false);
  return animator;
}

void LudoDiceRoll::DiceRollEnd() {
  // The animator goes off before the pose is reset, so that no later frame tilts or scales the
  // settled die.
  if (animator) animator->SetEnabled(false);
  transform().SetLocalRotation(engine::Quaternion::identity());
  transform().SetLocalScale(Vector3::one());
  static_cast<engine::RectTransform&>(transform()).SetAnchoredPosition(_diceVector3);
  if (diceImages.size() >= 7) ShowFace(diceNumber);
  // Leaves the result in view for half a second before the move starts.
  Invoke("CallBack", 0.5f);
}

void LudoDiceRoll::CallBack() {
  // Runs a copy because the callback can lead to another roll, which assigns `callback` while the
  // old one is still running.
  if (auto f = callback) f();
}

void LudoDiceRoll::DiceRollHide() {
  tw::Scale(transform(), 0.0f, 0.3f).SetDelay(0.3f);
}

// ---- LudoPlayerProfile

void LudoPlayerProfile::Start() {
  if (m_PosText) m_PosText->gameObject().SetActive(false);
}

// ---- LudoPlayer

SeatData& LudoPlayer::data() const { return LudoGameManager::instance->match->allPlayer[boardPosition]; }

void LudoPlayer::Awake() { RegisterInvokable("DiceRollPass", [this] { DiceRollPass(); }); }

void LudoPlayer::Start() {
  if (diceRollButton) diceRollButton->onClick.AddListener([this] { DiceRollPass(); });
}

void LudoPlayer::PlayerTurn(int roll) {
  auto* gm = LudoGameManager::instance;
  // The match takes the turn first, since the player type and later the dice number are read from
  // its record.
  gm->match->PlayerTurn(roll);
  if (DiceRoll) {
    DiceRoll->DiceRollShow();
    if (mPlayerType() == PlayerType::AI) {
      if (diceRollButton) diceRollButton->gameObject().SetActive(false);
      // The bot goes through the same method as a person's tap, half a second later.
      Invoke("DiceRollPass", 0.5f);
    } else {
      if (diceRollButton) diceRollButton->gameObject().SetActive(true);
      gm->ClientTurn(true);
      LudoAudioManager::Play(LudoAudioManager::Clips::your_turn);
    }
  } else {
    engine::Log::Error(std::string("Player ") + ToString(mColorTpye()) + " Dice Roll  Null");
    // With no die to show, the given roll is played at once so that the turn still moves on.
    Play(roll);
  }
  for (const auto& p : pawns)
    if (p && p->mStatus() == PawnStatus::DEATH) p->transform().SetLocalScale(Vector3::one());
}

void LudoPlayer::DiceRollPass() {
  auto* gm = LudoGameManager::instance;
  // Ignores a tap or a late timer for a seat whose turn it isn't.
  if (!gm || gm->players().empty() || gm->match->CurrentSeat().boardPosition != boardPosition) return;
  // The match may refuse the roll; the button then stays as it is and nothing is animated.
  if (!gm->match->DiceRollPass(gm->ForcedDiceNumber())) return;
  gm->ClientTurn(false);
  if (diceRollButton) diceRollButton->gameObject().SetActive(false);
  // The roll outlasts this call, so the callback checks that the seat still exists.
  engine::Ref<LudoPlayer> self(this);
  DiceRoll->DiceRoll(data().currentDiceNumber, [self] {
    if (self) self->Play(self->data().currentDiceNumber);
  });
}

void LudoPlayer::Play(int roll) {
  auto* gm = LudoGameManager::instance;
  auto* board = LudoBoardManager::instance;
  // True means the turn is over without a move, so no pawn is touched.
  if (gm->match->Play(roll)) {
    gm->NextPlayer();
    return;
  }
  // The board is told the number and colour before it is asked to move or light up pawns.
  board->currentDiceNumber = roll;
  board->currentColorType = mColorTpye();
  // A copy, so the list stays the same if the move changes the seat's record.
  const std::vector<int> playable = data().playablePawns;
  if (mPlayerType() == PlayerType::CLIENT) {
    // A lone playable pawn moves without a tap: {2} moves pawn 2, while {0, 2} waits for the
    // person to choose.
    if (playable.size() == 1)
      board->PawnMove(roll, playable.front());
    else
      board->ActivePawns(playable);
    return;
  }
  board->PawnMove(roll, AiPawnSelection(playable));
}

int LudoPlayer::AiPawnSelection(const std::vector<int>& playable) const {
  return LudoGameManager::instance->match->AiPawnSelection(playable);
}

void LudoPlayer::PlayerWin(int place) {
  if (m_PlayerProfile && m_PlayerProfile->m_PosText) {
    m_PlayerProfile->m_PosText->SetText(PlaceText(place));
    m_PlayerProfile->m_PosText->gameObject().SetActive(true);
  }
  PlayerTurnEnd();
}

void LudoPlayer::PlayerTurnEnd() {
  if (DiceRoll) DiceRoll->gameObject().SetActive(false);
}

namespace {
const char* NameOf(EmojiState state) {
  switch (state) {
    case EmojiState::KILL: return "KILL";
    case EmojiState::DEATH: return "DEATH";
    case EmojiState::HOME: return "HOME";
    case EmojiState::SAFE: return "SAFE";
    default: return "NONE";
  }
}

void React(int seat, EmojiState state) {
  engine::Log::Info(engine::Format("Seat {0} reacts: {1}", seat, NameOf(state)));
  if (auto* chat = LudoChatingSystem::instance) chat->ShowEmoji(seat, state);
}
}  // namespace

void LudoPlayer::PawnKiller() { React(boardPosition, EmojiState::KILL); }
void LudoPlayer::PawnDeath() { React(boardPosition, EmojiState::DEATH); }
void LudoPlayer::PawnDestinationReached() { React(boardPosition, EmojiState::HOME); }
void LudoPlayer::PawnInSafeArea() { React(boardPosition, EmojiState::SAFE); }

}  // namespace Ludo
