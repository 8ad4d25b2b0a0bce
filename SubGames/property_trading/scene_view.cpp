/*
 * Passes the match's requests on to the components that draw them: the animation manager, the
 * seats, the places, the local player's controls and the action panel among them. They are looked
 * up through GameData at the call, so no pointer to them is kept here, and a missing one means
 * nothing is drawn. Continuations handed to a component go through Guard first, which ties them to
 * the controller. Where coins, pawns, places or the undo window have no component to show them,
 * the continuation runs at once, so the match goes on without the picture.
 */
#include "SubGames/property_trading/scene_view.h"

#include "SubGames/property_trading/action_script.h"
#include "SubGames/property_trading/animation_manager.h"
#include "SubGames/property_trading/board_manager.h"
#include "SubGames/property_trading/game_controller.h"
#include "SubGames/property_trading/game_data.h"
#include "SubGames/property_trading/highlight_manager.h"
#include "SubGames/property_trading/local_player.h"
#include "SubGames/property_trading/place.h"
#include "SubGames/property_trading/player_controller.h"
#include "engine/tween/ui_tweens.h"
#include "hub/settings/global_settings.h"

namespace PropertyTrading {

namespace {

GameData& Data() { return GameData::GetInstance(); }
AnimationManager* Animations() { return Data().animationManager.get(); }
PlayerController* Players() { return Data().playerController.get(); }
// One null test at the caller covers a missing player controller as well as a null from Seat.
Player* SeatView(int seat) { return Players() ? Players()->Seat(seat) : nullptr; }
Place* PlaceView(int place) { return Data().PlaceScript(place); }
ActionScript* Actions() { return Data().actionScript.get(); }

// A step may come with no continuation; an empty one is skipped here instead of being called.
void Run(const Next& next) {
  if (next) next();
}

}  // namespace

// The lambda holds its own copy of the controller reference and uses nothing of this SceneView, so
// it does not depend on the view object still existing. The controller is tested when the lambda
// runs, not when it is made: a step due after 3 seconds is dropped if the scene goes after 2. An
// empty continuation stays empty instead of becoming a lambda, so the receiver can still tell that
// there is none.
Next SceneView::Guard(Next next) const {
  if (!next) return nullptr;
  return [owner = owner_, next = std::move(next)] {
    if (owner) next();
  };
}

// With the controller already gone nothing is scheduled and next is dropped. Otherwise the delay
// has the controller as its target, which ties the pending tween to that object and not to this
// view.
void SceneView::Wait(float seconds, Next next) {
  if (!owner_) return;
  engine::Tween::DelayedCall(seconds, Guard(std::move(next))).SetTarget(*owner_);
}

// Without a canvas group there is nothing to fade, so next runs before this returns; if the
// controller itself is gone, the guard swallows it. Alpha is set to 0 before the tween starts, so
// the board comes in from fully transparent even if it was visible, and next follows 0.5 seconds
// later.
void SceneView::FadeInBoard(Next next) {
  if (!owner_ || !owner_->m_BoardCanvasGroup) return Run(Guard(std::move(next)));
  auto& group = *owner_->m_BoardCanvasGroup;
  group.SetAlpha(0);
  engine::tween::Fade(group, 1, 0.5f).OnComplete(Guard(std::move(next))).SetTarget(*owner_);
}

// One setting silences all the cues. It is read at each call, so a change counts from the next
// cue. The winning and pawn sounds belong to the animation manager, while the jail and turn-back
// sounds are held by the controller, hence the two kinds of null test.
void SceneView::Play(Cue cue) {
  if (!GlobalSettings::instance().globalSettingsData.MusicOn) return;
  switch (cue) {
    case Cue::WIN:
      if (auto* a = Animations()) a->PlayWinningMusic();
      return;
    case Cue::PAWN_SHIFTING:
      if (auto* a = Animations()) a->PlayPawnShiftingMusic();
      return;
    case Cue::JAIL:
      if (owner_ && owner_->m_Music_Jail) owner_->m_Music_Jail->Play();
      return;
    case Cue::TURN_BACK:
      if (owner_ && owner_->m_Music_TurnBack) owner_->m_Music_TurnBack->Play();
      return;
    case Cue::DICE: return;  // the dice's own sound plays with its roll
  }
}

// The callback is moved only in the branch that has an animation manager, so the else branch still
// holds it whole and can run it. The methods below with such an else branch work the same way.
void SceneView::MoneyTransaction(PaymentMakerType sendFrom, PaymentMakerType sendTo, int startPositionIndex,
                                 int endPositionIndex, int transactionAmount, Next callback, int animationId) {
  if (auto* a = Animations()) {
    a->MoneyTransaction(sendFrom, sendTo, startPositionIndex, endPositionIndex, transactionAmount, Guard(std::move(callback)),
                        animationId);
  } else {
    Run(callback);
  }
}

void SceneView::Notice(const std::string& text, float width, float height, float duration, Next callback) {
  if (auto* a = Animations()) a->Notice(text, width, height, duration, Guard(std::move(callback)));
}

void SceneView::NoticeLite(const std::string& text, engine::Color color, engine::Color outline, Next callback, float duration) {
  if (auto* a = Animations()) a->NoticeLite(text, color, outline, Guard(std::move(callback)), duration);
}

void SceneView::DiceAppearingAnimation(int seat, bool appear) {
  if (auto* a = Animations()) a->DiceAppearingAnimation(seat, appear);
}

void SceneView::ShowGlow(int seat, bool on) {
  if (Player* p = SeatView(seat)) p->ShowGlow(on);
}

void SceneView::DiceRolling(int seat, bool rolling) {
  if (Player* p = SeatView(seat)) p->ShowDiceRolling(rolling);
}

void SceneView::ShowDiceFace(int seat, int face) {
  if (Player* p = SeatView(seat)) p->ShowDiceFace(face);
}

void SceneView::AnimateArrows(int types) {
  if (auto* players = Players()) players->AnimateArrows(types);
}

// The local player is fetched once and tested before its button is read, as either may be missing.
void SceneView::DiceButton(bool usable) {
  if (auto* local = Data().localPlayerScript.get(); local && local->m_DiceButton) local->m_DiceButton->SetInteractable(usable);
}

void SceneView::JailBadge(int seat, int turns) {
  if (Player* p = SeatView(seat)) p->ShowJailBadge(turns);
}

void SceneView::SeatOut(int seat) {
  if (Player* p = SeatView(seat)) p->ShowOut();
}

// The seat's ring is the only thing here that can run expired: with no view for the seat nothing
// counts down, and expired is not run.
void SceneView::StartTimer(int seat, float seconds, Next expired) {
  if (Player* p = SeatView(seat)) p->StartTimerRing(seconds, Guard(std::move(expired)));
}

void SceneView::StopTimer(int seat) {
  if (Player* p = SeatView(seat)) p->StopTimerRing();
}

// The first argument is not used, so it has no name. With no local player to show the window,
// ended runs at once, as if the time to undo had passed.
void SceneView::UndoWindow(int, Next ended) {
  if (auto* local = Data().localPlayerScript.get()) {
    local->ShowUndoWindow(Guard(std::move(ended)));
  } else {
    Run(ended);
  }
}

void SceneView::CloseUndoWindow() {
  if (auto* local = Data().localPlayerScript.get()) local->CloseUndoWindow();
}

// With no player controller there is no journey to wait for, so arrived runs inside this call,
// even when animate is true.
void SceneView::MovePawn(int seat, int place, bool animate, Next arrived) {
  if (auto* players = Players()) {
    players->MovePawn(seat, place, animate, Guard(std::move(arrived)));
  } else {
    Run(arrived);
  }
}

void SceneView::DisplacePawnFromCenter(int place, int exceptionalPlayerIndex) {
  if (auto* players = Players()) players->DisplacePawnFromCenter(place, exceptionalPlayerIndex);
}

void SceneView::RentTag(int place, bool changeVisibility, bool display, bool animate, int from, int to, Next callback) {
  if (Place* p = PlaceView(place)) {
    p->ShowRentTag(changeVisibility, display, animate, from, to, Guard(std::move(callback)));
  } else {
    Run(callback);
  }
}

void SceneView::TaxAmount(int place, int amount) {
  if (Place* p = PlaceView(place)) p->ShowTaxAmount(amount);
}

// This method changes no place data itself; build and level only tell the place what to show.
void SceneView::HotelOperation(int place, bool build, int level, Next after) {
  if (Place* p = PlaceView(place)) {
    p->ShowHotel(build, level, Guard(std::move(after)));
  } else {
    Run(after);
  }
}

void SceneView::MortgageOperation(int place, bool mortgage, Next callback) {
  if (Place* p = PlaceView(place)) {
    p->ShowMortgage(mortgage, Guard(std::move(callback)));
  } else {
    Run(callback);
  }
}

void SceneView::ServiceAnimation(int place, int level, Next after) {
  if (Place* p = PlaceView(place)) {
    p->ShowService(level, Guard(std::move(after)));
  } else {
    Run(after);
  }
}

void SceneView::FloatingRentTag(int place, Next landed) {
  if (auto* a = Animations()) {
    a->FlyRentTag(place, Guard(std::move(landed)));
  } else {
    Run(landed);
  }
}

void SceneView::TradeOperation(int place, int newOwnerIndex, Next callback) {
  if (Place* p = PlaceView(place)) {
    p->ShowTrade(newOwnerIndex, Guard(std::move(callback)));
  } else {
    Run(callback);
  }
}

void SceneView::ResetPlace(int place) {
  if (Place* p = PlaceView(place)) p->ClearView();
}

void SceneView::ToggleLockUpAnimation() {
  if (auto* board = Data().boardManager.get()) board->ToggleLockUpAnimation();
}

// The highlight layer is closed only if it is showing, so a call with no layer open does not start
// its closing. HidePanels and PlayerList are called without such a test.
void SceneView::DisappearAllPanels() {
  if (auto* highlight = Data().highlightManager.get(); highlight && highlight->Shown()) highlight->DisableHighlightPanel(false);
  if (auto* a = Animations()) a->HidePanels();
  if (auto* actions = Actions()) actions->PlayerList(true);
}

void SceneView::JailPanel(bool show, int fine) {
  if (auto* a = Animations()) a->JailPanel(show, fine);
}

void SceneView::JailPayButton(bool usable) {
  if (auto* a = Animations()) a->JailPayButton(usable);
}

void SceneView::City(bool show, int place, bool decision) {
  if (auto* a = Animations()) a->City(show, place, decision);
}

void SceneView::Service(bool show, int place, bool needToUpgrade, bool decision) {
  if (auto* a = Animations()) a->Service(show, place, needToUpgrade, decision);
}

void SceneView::BuyButtons(bool usable) {
  if (auto* a = Animations()) a->BuyButtons(usable);
}

void SceneView::DeclineButtons(bool usable) {
  if (auto* a = Animations()) a->DeclineButtons(usable);
}

void SceneView::LuckCard(bool show, const std::string& title, const std::string& instruction) {
  if (auto* a = Animations()) a->ShowLuckCard(show, title, instruction);
}

void SceneView::CompletionButtonShinningEffect(bool start) {
  if (auto* local = Data().localPlayerScript.get()) local->CompletionButtonShinningEffect(start);
}

// This switches the button's whole object on or off, whereas DiceButton leaves its button in place
// and changes only whether it can be used.
void SceneView::CompletionButton(bool shown) {
  if (auto* local = Data().localPlayerScript.get(); local && local->LocalPlayerTurnCompletionButtonObj)
    local->LocalPlayerTurnCompletionButtonObj->SetActive(shown);
}

void SceneView::ActionPanel(bool show) {
  if (auto* actions = Actions()) actions->ShowActionPanel(show);
}

void SceneView::AutoPanel(bool on) {
  if (auto* actions = Actions()) actions->ShowAutoPanel(on);
}

void SceneView::UpdateActionForManagingMoney(int exceptionalIndex, int neededAmount) {
  if (auto* actions = Actions()) actions->UpdateActionForManagingMoney(exceptionalIndex, neededAmount);
}

// The result goes straight to the controller, not through GameData, and is dropped once the
// controller is gone.
void SceneView::MatchComplete(const MatchResult& result) {
  if (owner_) owner_->OnMatchComplete(result);
}

}  // namespace PropertyTrading
