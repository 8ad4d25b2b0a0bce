/*
 * Passes the local player's dice and re-roll actions on to the match, and draws the re-roll
 * countdown and the shine of the completion button. The rules and flags stay in the match; only
 * the mask, the buttons and their tweens are handled here. Start keeps the mask's own colour,
 * which each re-roll window puts back and MaskAtRest replaces with a dim one.
 */
#include "SubGames/property_trading/local_player.h"

#include "SubGames/property_trading/game_controller.h"
#include "SubGames/property_trading/game_data.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"

namespace PropertyTrading {

namespace {

Match* TheMatch() {
  auto* gc = GameController::Instance;
  return gc ? gc->match.get() : nullptr;
}

}  // namespace

bool LocalPlayer::NeedToRollDiceManually() const { return TheMatch() && TheMatch()->NeedToRollDiceManually; }
bool LocalPlayer::UndoAvailable() const { return TheMatch() && TheMatch()->UndoAvailable; }

void LocalPlayer::Start() {
  GameData::GetInstance().localPlayerScript = this;
  // Read before MaskAtRest paints the mask translucent black; in the other order, the windows
  // would show that dim colour.
  if (UndoMaskImage) _cachedColor = UndoMaskImage->color();
  MaskAtRest();
}

// Stops a countdown still running, then covers the button with the full mask and disables it.
void LocalPlayer::MaskAtRest() {
  undo_.Kill();
  if (!UndoMaskImage) return;
  UndoMaskImage->SetFillAmount(1);
  UndoMaskImage->SetColor(engine::Color(0, 0, 0, 0.4f));
  if (m_ReRollButton) m_ReRollButton->SetInteractable(false);
}

void LocalPlayer::LocalPlayerDice() {
  if (Match* m = TheMatch()) m->LocalPlayerDice();
}

void LocalPlayer::ReRoll() {
  if (Match* m = TheMatch()) m->ReRoll();
}

void LocalPlayer::UndoTimer(bool start, int gotPoint) {
  if (Match* m = TheMatch()) m->UndoTimer(start, gotPoint);
}

void LocalPlayer::ShowUndoWindow(Next ended) {
  undo_.Kill();
  // Without a mask there is nothing to count down, so `ended` runs at once and the turn isn't left
  // waiting.
  if (!UndoMaskImage) {
    if (ended) ended();
    return;
  }
  UndoMaskImage->SetFillAmount(1);
  UndoMaskImage->SetColor(_cachedColor);
  if (m_ReRollButton) m_ReRollButton->SetInteractable(true);
  // Linear, so the mask shows the time left: with a duration of 1.2 it is half full after 0.6.
  // Completion only calls `ended`; CloseUndoWindow brings back the resting look.
  undo_ = engine::tween::FillAmount(*UndoMaskImage, 0, _undoDuration)
              .SetEase(engine::Ease::Linear)
              .OnComplete([ended] {
                if (ended) ended();
              })
              .SetTarget(*this);
}

void LocalPlayer::CloseUndoWindow() { MaskAtRest(); }

void LocalPlayer::CompletionButtonShinningEffect(bool startShinning) {
  if (LocalPlayerTurnCompletionButtonObj) LocalPlayerTurnCompletionButtonObj->SetActive(startShinning);
  // Stopped before the early return, so that hiding the button also ends the endless loop.
  shine_.Kill();
  if (!startShinning || !CompletionButtonShinningEffecTransform) return;
  auto& shine = *CompletionButtonShinningEffecTransform;
  // Each pass starts at y 60 and runs down to -60, and x is kept as laid out. Setting the start
  // here keeps a restart from beginning where the last shine stopped.
  shine.SetLocalPosition({shine.localPosition().x, 60, 0});
  shine_ = engine::tween::LocalMoveY(shine, -60, 1).SetLoops(-1).SetEase(engine::Ease::Linear).SetTarget(*this);
}

}  // namespace PropertyTrading
