/*
 * Shows one seat of the game: profile, money, timer ring, dice and pawn. SetPlayer stores the
 * seat's identity and then builds the view through InitializePlayer. The rule state is read from
 * the Match by Index, so calls such as UpdatePlayerMoney and RollDice need a running match. The
 * field shownMoney_ holds the amount on screen, which lags behind the match's money while a count
 * runs.
 */
#include "SubGames/property_trading/player.h"

#include "SubGames/property_trading/animation_manager.h"
#include "SubGames/property_trading/board_manager.h"
#include "SubGames/property_trading/game_controller.h"
#include "SubGames/property_trading/game_data.h"
#include "SubGames/property_trading/place.h"
#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "hub/settings/global_settings.h"

namespace PropertyTrading {

namespace {

// Unlike a lookup that may return null, this needs the controller and its match to exist already.
Match& TheMatch() { return *GameController::Instance->match; }

}  // namespace

// Looked up anew on each call, with no range check, so Index must name a seat of the match.
Seat& Player::Data() const { return TheMatch().PlayerScripts[Index]; }

void Player::SetPlayer(const std::string& playerName, int id, int currentCoin, engine::Color selectedColor,
                       engine::Transform* parentTransform, const PlayerProperties& playerProperties,
                       std::shared_ptr<engine::Sprite> dp) {
  Name = playerName;
  Index = id;
  color = selectedColor;
  if (playerProperties.PlayerName) playerProperties.PlayerName->SetText(playerName);
  DiceImage = playerProperties.DiceImage;
  if (DisplayPicture && dp) DisplayPicture->SetSprite(std::move(dp));
  // Set directly, without a count, so the first display starts at the opening amount.
  shownMoney_ = currentCoin;
  // Comes last because it uses Index, color, DiceImage and shownMoney_, all set above.
  InitializePlayer(parentTransform);
}

void Player::InitializePlayer(engine::Transform* parentTransform) {
  if (GlowObj) GlowObj->SetActive(false);
  if (SkippingTurnIndicatorObj) SkippingTurnIndicatorObj->SetActive(false);
  const GameData& data = GameData::GetInstance();
  if (PawnPrefab && parentTransform) {
    auto& pawn = PawnPrefab.Instantiate(parentTransform);
    PawnObj = &pawn;
    PawnTransform = &pawn.transform();
    PawnScript = pawn.GetComponent<Pawn>();
    if (!data.PlacePositions.empty()) pawn.transform().SetLocalPosition(data.PlacePositions[0]);
    pawn.transform().SetLocalScale(engine::Vector3::one());
    if (PawnScript) {
      PawnScript->PlayerIndex = Index;
      if (PawnScript->m_BackgroundImage) PawnScript->m_BackgroundImage->SetColor(color);
    }
  }
  if (m_MoneyBackgroundImage) m_MoneyBackgroundImage->SetColor(color);
  ShowMoney(shownMoney_, true);
  if (DiceImage) {
    // The animator and the sound sit on the dice image's own object, so both stay unset when the
    // seat has no dice image.
    diceAnimator = DiceImage->gameObject().GetComponent<engine::Animator>();
    _music_PawnMove = DiceImage->gameObject().GetComponent<engine::AudioSource>();
  }
  if (diceAnimator) diceAnimator->SetEnabled(false);
  ShowDiceFace(0);
  if (auto* animations = data.animationManager.get()) animations->DiceAppearingAnimation(Index, false);
  StopTimerRing();
}

void Player::ShowMoney(int amount, bool spaced) {
  shownMoney_ = amount;
  if (MoneyText) MoneyText->SetText(Dollars(amount, spaced));
}

// Counts to the seat's money in eight steps. From 1500 to 1300 the step is -25, so the text shows
// 1475 first and 1300 last.
void Player::UpdatePlayerMoney(Next callback) {
  // Steps from the amount shown now, so a count that starts while another runs takes over from it.
  const int step = (CurrentMoney() - shownMoney_) / 8;
  engine::Ref<Player> self(this);
  auto seq = engine::Sequence::Create();
  for (int k = 0; k < 8; ++k) {
    seq.AppendCallback([self, k, step] {
      // The money is read again at each step while the step size stays fixed, so the last one,
      // with k at 7, shows what the seat holds at that moment.
      if (self) self->ShowMoney(self->CurrentMoney() - (7 - k) * step, false);
    });
    seq.AppendInterval(0.1f);
  }
  seq.AppendCallback([callback] {
    if (callback) callback();
  });
  seq.SetTarget(*this);
}

void Player::RollDice(bool justStartAnimation) { TheMatch().RollDice(Index, justStartAnimation); }

void Player::TimerForTask(bool start, Next callback) { TheMatch().TimerForTask(Index, start, std::move(callback)); }

// The ring empties evenly, so its fill is the share of time left: 5 s into 20 s it stands at 0.75.
// Without a timer image no countdown starts and expired is not called.
void Player::StartTimerRing(float seconds, Next expired) {
  timer_.Kill();
  if (!TimerImage) return;
  TimerImage->gameObject().SetActive(true);
  TimerImage->SetFillAmount(1);
  timer_ = engine::tween::FillAmount(*TimerImage, 0, seconds)
               .SetEase(engine::Ease::Linear)
               .OnComplete([expired] {
                 if (expired) expired();
               })
               .SetTarget(*this);
}

void Player::StopTimerRing() {
  timer_.Kill();
  if (TimerImage) TimerImage->SetFillAmount(0);
}

// The animator is enabled only for the roll. While it is off, the sprite set by ShowDiceFace stays
// in place.
void Player::ShowDiceRolling(bool rolling) {
  if (!diceAnimator) return;
  diceAnimator->SetEnabled(rolling);
  if (rolling) {
    diceAnimator->Play("Roll");
    if (_music_PawnMove && GlobalSettings::instance().globalSettingsData.MusicOn) _music_PawnMove->Play();
  }
}

void Player::ShowDiceFace(int face) {
  auto* board = GameData::GetInstance().boardManager.get();
  // The face is a zero-based index into the board's dice sprites; one out of range leaves the
  // current sprite.
  if (!DiceImage || !board || face < 0 || face >= static_cast<int>(board->Dices.size())) return;
  DiceImage->SetSprite(board->Dices[face]);
  // Sets the dice upright again, whatever turn the roll left it with.
  DiceImage->transform().SetLocalEulerAngles({0, 0, 0});
}

void Player::ShowGlow(bool on) {
  if (GlowObj) GlowObj->SetActive(on);
}

// A negative count hides the badge, while 0 still shows it with the number 0.
void Player::ShowJailBadge(int turns) {
  if (SkippingTurnIndicatorObj) SkippingTurnIndicatorObj->SetActive(turns >= 0);
  if (SkippingTurnIndicatorText && turns >= 0) SkippingTurnIndicatorText->SetText(std::to_string(turns));
}

void Player::ShowOut() {
  // The pawn is hidden here and destroyed later, in OnDestroy.
  if (PawnObj) PawnObj->SetActive(false);
  count_.Kill();
  if (MoneyText) MoneyText->SetText("Bankrupt");
  ShowGlow(false);
  ShowJailBadge(-1);
}

void Player::OnDestroy() {
  timer_.Kill();
  // The pawn hangs under the transform passed to SetPlayer, not under this object, so it has to be
  // destroyed explicitly.
  if (PawnObj) engine::Destroy(PawnObj.get());
}

}  // namespace PropertyTrading
