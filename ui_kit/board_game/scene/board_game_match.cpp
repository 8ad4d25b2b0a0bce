// Starting a board game's match, and the hub's buttons a board game answers.

#include <memory>

#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "hub/ads/ad_manager.h"
#include "hub/coins/coin_database.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/settings/settings_popup.h"
#include "identity/authentication_manager.h"
#include "ui_kit/board_game/scene/board_game_scene.h"
#include "ui_kit/mode_picker/scroll_snap_system.h"

namespace QuorUI {

using QuorKit::UI::MatchMakingSystem;

namespace {

// What one staked start shares between the picker's two callbacks and the matchmaking's.
struct PendingMatch {
  // Moved in whole by StartStaked, so the game's own callbacks live as long as any of the
  // callbacks sharing this record.
  BoardGameMatch match;
  // Set only by Pick, on a non-null stake; the picker's close callback reads it to tell a finished
  // choice from a player who turned back.
  bool picked = false;
  bool cancelled = false;

  // The flag goes up before onCancel runs, so a second cancel, even one raised from inside
  // onCancel, does nothing.
  void Cancel() {
    if (cancelled) return;
    cancelled = true;
    if (match.onCancel) match.onCancel();
  }
};

// Answers the picker's choice. A null stake leaves `picked` false, so the close that follows still
// cancels the match.
void Pick(const std::shared_ptr<PendingMatch>& pending, std::shared_ptr<GameMode> stake) {
  if (!stake) return;
  pending->picked = true;
  CoinSystemHandler::CurrrentBet = std::move(stake);
  auto* matchmaking = MatchMakingSystem::Instance;
  if (!matchmaking) {
    engine::Log::Error("No matchmaking screen to take the stake; the match does not start");
    // `picked` is already true here, so the picker's close will not cancel; without this call the
    // game would never hear that no match begins.
    pending->Cancel();
    return;
  }
  auto* picker = ::ScrollSnapSystem::Instance;
  matchmaking->StartGame(
      [pending] {
        if (pending->match.start) pending->match.start();
      },
      picker ? picker->CurrentSelectedAreanaIcon : nullptr, [pending] { pending->Cancel(); }, pending->match.lineUp);
}

void StartStaked(BoardGameMatch match) {
  // Shared ownership, because the callbacks run after this function has returned: each holds its
  // own reference to the record.
  auto pending = std::make_shared<PendingMatch>();
  pending->match = std::move(match);
  auto* picker = ::ScrollSnapSystem::Instance;
  if (!picker) {
    engine::Log::Error("No stake picker in the loaded scenes; the match does not start");
    pending->Cancel();
    return;
  }
  // The picker runs its close callback after a pick too: only a close without one cancels.
  picker->Open([pending](std::shared_ptr<GameMode> stake) { Pick(pending, std::move(stake)); },
               [pending] {
                 // The game hears of the close first and of the cancel second, so onCancel can
                 // already use what onPickerClosed recorded.
                 if (pending->match.onPickerClosed) pending->match.onPickerClosed(pending->picked);
                 if (!pending->picked) pending->Cancel();
               });
}

}  // namespace

void StartBoardGameMatch(BoardGameMatch match) {
  // Set before the paths split, so staked and unstaked matches alike have their seat count before
  // the matchmaking screen is called.
  MatchMakingSystem::PlayerCount = match.playerCount;
  if (match.coinMatch && IdentityAndSocial::AuthenticationManager::IsLoggedIn()) {
    StartStaked(std::move(match));
    return;
  }
  // Only a guest gets here with a coin match. A new record replaces the bet instead of zeroing the
  // old one, which may be the stake list's own shared record.
  if (match.coinMatch) CoinSystemHandler::CurrrentBet = std::make_shared<GameMode>(GameMode{0, 0});
  // The line-up is made before the match starts, so `start` finds the players' names filled in.
  if (auto* matchmaking = MatchMakingSystem::Instance) matchmaking->ProfileInit();
  if (match.start) match.start();
}

// A hub object that has no instance at this moment is skipped and is not picked up later, so call
// this once the hub's scene is up.
void BoardGameHubLinks::Connect(Handlers h) {
  Disconnect();
  if (auto* panel = QuorKit::UI::GameEndPanel::Instance) {
    panel_ = panel;
    if (h.playAgain) playAgain_ = panel->OnPlayAgainButtonClicked.Add(std::move(h.playAgain));
    if (h.mainMenu) mainMenu_ = panel->OnMainMenuButtonClicked.Add(std::move(h.mainMenu));
  }
  if (auto* popup = SettingsPopup::Instance) {
    popup_ = popup;
    if (h.restart) restart_ = popup->OnRestartGame.Add(std::move(h.restart));
    if (h.popupShown) popupShown_ = popup->OnPopupShow.Add(std::move(h.popupShown));
  }
  if (auto* results = BoardGameGameOver::Instance) {
    results_ = results;
    if (h.resultPlayAgain) resultPlayAgain_ = results->OnPlayAgainClicked.Add(std::move(h.resultPlayAgain));
    if (h.resultMenu) resultMenu_ = results->OnMenuClicked.Add(std::move(h.resultMenu));
  }
}

// Works from the remembered objects, not from Instance, which may by now be another object or
// none. The ids end at 0, so a repeated call, such as the destructor's after OnDestroy, removes
// nothing.
void BoardGameHubLinks::Disconnect() {
  if (auto* panel = panel_.get()) {
    if (playAgain_) panel->OnPlayAgainButtonClicked.Remove(playAgain_);
    if (mainMenu_) panel->OnMainMenuButtonClicked.Remove(mainMenu_);
  }
  if (auto* popup = popup_.get()) {
    if (restart_) popup->OnRestartGame.Remove(restart_);
    if (popupShown_) popup->OnPopupShow.Remove(popupShown_);
  }
  if (auto* results = results_.get()) {
    if (resultPlayAgain_) results->OnPlayAgainClicked.Remove(resultPlayAgain_);
    if (resultMenu_) results->OnMenuClicked.Remove(resultMenu_);
  }
  panel_ = nullptr;
  popup_ = nullptr;
  results_ = nullptr;
  playAgain_ = mainMenu_ = restart_ = popupShown_ = resultPlayAgain_ = resultMenu_ = 0;
}

void ShowPortraitBoardGame() {
  engine::Screen::RequestOrientation(engine::ScreenOrientation::Portrait);
  if (auto* ads = QuorKit::AdsSystem::AdManager::Instance)
    ads->LoadAndShowBannerAd(false, QuorKit::GameManagementSystem::ScreenOrientation::Portrait);
}

}  // namespace QuorUI
