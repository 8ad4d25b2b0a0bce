/*
 * Leads the player from the entry screen into a carrom match and back out. The buttons, a restart
 * request and a live from LiveTVManager are separate ways in; they end in the table's
 * InitializeBoard, with a stake or match dialog before it on some routes. A restart reloads the
 * level, so OnRestartGame leaves a flag that RestertAgain picks up once the scene is running
 * again. While a live is on, the end of the game, the banner's back button or a logout closes it
 * through FinishLive.
 */
#include "SubGames/carrom/carrom_front_ui_manager.h"

#include <memory>
#include <utility>
#include <vector>

#include "SubGames/carrom/carrom_board_manager.h"
#include "engine/core/engine.h"
#include "engine/core/single_instance.h"
#include "engine/input/input.h"
#include "hub/game_management/game_manager.h"
#include "hub/settings/settings_popup.h"
#include "hub/toast/toast_notification.h"
#include "identity/authentication_manager.h"
#include "lobby/live_tv/live_tv_screens.h"
#include "ui_kit/dialogs/confirmation_panel.h"
#include "ui_kit/board_game/scene/board_game_scene.h"

namespace CARROM {

using LiveTV::LiveTVManager;
using QuorKit::Analytics::SystemAnalyticsHandler;
using QuorKit::GameManagementSystem::GameManager;

namespace {

bool LoggedIn() { return IdentityAndSocial::AuthenticationManager::IsLoggedIn(); }

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Reads the object's own active flag, so a hidden parent does not count; a missing object counts
// as not shown.
bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

void SetButtonShown(const engine::Ref<engine::Button>& button, bool on) {
  if (button) button->gameObject().SetActive(on);
}

LiveTV::LivePtr CurrentLive() {
  auto* tv = LiveTVManager::Instance;
  return tv ? tv->CurrentLive() : nullptr;
}

// A live the player made and is now playing, whose seats stand in for the match's line-up.
bool CreatedLiveInGame() {
  auto* tv = LiveTVManager::Instance;
  const auto live = CurrentLive();
  return tv && tv->IsInGame() && live && live->IsCreatedByPlayer;
}

void GoToMainLobby() {
  if (auto* gm = GameManager::Instance) gm->GoToLobby(gm->MainLobby());
}

void RestartLevel() {
  if (auto* gm = GameManager::Instance) gm->RestartCurrentGameLevel();
}

}  // namespace

void FrontUIManager::Awake() {
  instance = this;
  // Invoke looks the callback up by this exact string, so the spelling has to stay the same in
  // both places.
  RegisterInvokable("RestertAgain", [this] { RestertAgain(); });
}

void FrontUIManager::Start() { StartRoutine(StartScene()); }

engine::Routine FrontUIManager::StartScene() {
  engine::Input::multiTouchEnabled = false;
  SetActive(m_FrontUiHolder, true);
  SetActive(m_GamePlay, false);
  WireButtons();
  // The playing screen and the hub's widgets start in this frame too; they are all up by its end.
  co_await engine::EndOfFrame();
  // Subscribed after the wait, because the popup's Instance may not be set earlier in the frame.
  if (auto* popup = SettingsPopup::Instance) restartHandler_ = popup->OnRestartGame.Add([this] { OnRestartGame(); });
  engine::Log::Info("game is going to be restarted");
  // Scheduled at every scene start. RestertAgain returns at once unless a restart was requested
  // before the reload.
  Invoke("RestertAgain", 0.1f);
  if (auto* tv = LiveTVManager::Instance) {
    // The answer about a live may arrive after this screen is gone, so the callback holds a
    // reference it can test instead of `this`.
    engine::Ref<FrontUIManager> self(this);
    tv->ProcessLive("carrom", [self](LiveTV::LivePtr live) {
      if (self) self->OnLiveTvProcessDone(std::move(live));
    });
  }
}

// Old listeners are removed before each button gets its handler, so one click leads to one call
// even if the wiring is repeated. Buttons missing from the scene are skipped.
void FrontUIManager::WireButtons() {
  const auto wire = [this](const engine::Ref<engine::Button>& button, void (FrontUIManager::*handler)()) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    engine::Ref<FrontUIManager> self(this);
    button->onClick.AddListener([self, handler] {
      if (self) (self.get()->*handler)();
    });
  };
  wire(m_AIBtn, &FrontUIManager::OnAIButton);
  wire(m_PvPBtn, &FrontUIManager::OnPvPButton);
  wire(m_SettingsBtn, &FrontUIManager::OnSettingsButton);
  wire(m_BackBtn, &FrontUIManager::OnBackButton);
}

// The popup, the table's static game-over event and the banner can outlive this screen, so each
// subscription is taken back. The pending RestertAgain call is cancelled too.
void FrontUIManager::OnDestroy() {
  CancelInvoke();
  if (auto* popup = SettingsPopup::Instance) popup->OnRestartGame.Remove(restartHandler_);
  StopListeningForLiveEnd();
  if (auto* banner = banner_.get()) banner->OnBackClickObservers.Unsubscribe(bannerBackHandler_);
  engine::ReleaseInstance(instance, *this);
}

bool FrontUIManager::EntryScreenShown() const { return Shown(m_FrontUiHolder); }
bool FrontUIManager::PlayingScreenShown() const { return Shown(m_GamePlay); }

// ---- The entry screen's buttons

void FrontUIManager::OnAIButton() {
  // Remembered before the match begins, so that a later restart knows which kind of match to
  // start.
  StaticGameMode = CarromGameType::VS_AI;
  StartGamePvAI_ForCoinSystem();
}

void FrontUIManager::OnPvPButton() {
  StaticGameMode = CarromGameType::PVP;
  engine::Ref<FrontUIManager> self(this);
  QuorUI::StartBoardGameMatch({.coinMatch = false, .start = [self] {
                                 if (self) self->StartGame(GameModes::GMODE_2P, CarromGameType::PVP);
                               }});
}

void FrontUIManager::OnSettingsButton() {
  if (auto* popup = SettingsPopup::Instance)
    popup->Show(PlayingScreenShown() ? SettingsGroupID::GAME_NO_RULE : SettingsGroupID::GAMELOBBY);
}

// On the entry screen, back closes the game. During a match it asks first, and if the dialog is
// missing or inactive it reloads the level without asking, so the player is not stuck.
void FrontUIManager::OnBackButton() {
  if (!PlayingScreenShown()) {
    if (auto* gm = GameManager::Instance) gm->CloseGame();
    return;
  }
  auto* dialog = ConfirmationPanel::instance;
  if (!dialog || !dialog->gameObject().activeSelf()) {
    engine::Log::Error("The exit question could not be shown: no dialog; the match is left at once");
    RestartLevel();
    return;
  }
  // Yes reloads the scene without a restart request, so it opens on this screen again.
  dialog->ShowConfirmationPanel(
      "Are you sure you want to exit?", [] { RestartLevel(); },
      [] {
        if (auto* d = ConfirmationPanel::instance) d->HideConfirmationPanel();
      },
      "YES", "NO", "CONFIRM");
}

// ---- Starting a match

void FrontUIManager::StartGamePvAI_ForCoinSystem() {
  engine::Ref<FrontUIManager> self(this);
  QuorUI::BoardGameMatch match{.coinMatch = true,
                               .start = [self] {
                                 // The match starts only from this callback, once the dialog flow
                                 // has finished; until then the table is untouched.
                                 if (self) self->StartGame(GameModes::GMODE_2P, CarromGameType::VS_AI);
                               },
                               .onCancel = [self] {
                                 if (self) self->CancelStart();
                               },
                               .onPickerClosed = [](bool picked) {
                                 if (picked) engine::Log::Info("Cancel didn't Called!");
                               }};
  // A live the player created is played against its own two seats.
  if (CreatedLiveInGame()) {
    const auto live = CurrentLive();
    // Takes two profiles at most, one per seat. A live with a single profile fills one entry, and
    // with none the line-up stays empty.
    for (size_t i = 0; i < live->Profiles.size() && i < 2; ++i)
      match.lineUp.emplace_back(live->Profiles[i].ProfilePic, live->Profiles[i].ProfileName);
  }
  QuorUI::StartBoardGameMatch(std::move(match));
}

// Cancelling matters only for a live the player made: it has no match to show, so it is finished
// and the player goes to the main lobby. In other cases the current screen stays as it is.
void FrontUIManager::CancelStart() {
  if (!CreatedLiveInGame()) {
    engine::Log::Info("Cancel didn't Called!");
    return;
  }
  FinishLive();
  engine::Log::Info("Cancel Called!");
  GoToMainLobby();
}

void FrontUIManager::StartGame(GameModes mode, CarromGameType type) {
  // The table puts its men on their spots while the playing screen is hidden, as at every start;
  // a live the player made shows that screen before its stake is picked.
  SetActive(m_GamePlay, false);
  if (auto* board = m_BoardManager.get()) board->InitializeBoard(type);
  SetActive(m_FrontUiHolder, false);
  SetActive(m_GamePlay, true);
  // Kept for LoadGameInstantly, which repeats the last match without going through the dialogs.
  lastPlayingGameMode = mode;
  lastPlayingGameType = type;
  SystemAnalyticsHandler::OnGameStarted(mode, -1);
}

void FrontUIManager::LoadGameInstantly() {
  if (didGameStart) StartGame(lastPlayingGameMode, lastPlayingGameType);
}

// ---- Restarting

void FrontUIManager::OnRestartGame() {
  // A match opened by a live is not restarted. Returning before isGameRestart is set also keeps a
  // stale request from starting a match at the next load.
  if (OpenbyLiveTV) {
    QuorKit::Utility::ToastNotification::Post("Please go to LiveTV Panel to create new live!", true, 6);
    if (auto* tv = LiveTVManager::Instance) tv->Show();
    GoToMainLobby();
    return;
  }
  isGameRestart = true;
  // Set only when the entry screen is hidden, meaning that a match was on screen;
  // LoadGameInstantly does nothing without it.
  if (!EntryScreenShown()) didGameStart = true;
  RestartLevel();
  engine::Log::Info("RESTART WORKING.. 1");
}

void FrontUIManager::RestertAgain() {
  if (!isGameRestart) return;
  // Cleared before starting, so one request gives one match. A computer match goes through the
  // coin flow again, while any other mode starts PVP directly.
  isGameRestart = false;
  if (StaticGameMode == CarromGameType::VS_AI)
    StartGamePvAI_ForCoinSystem();
  else
    StartGame(GameModes::GMODE_2P, CarromGameType::PVP);
}

// ---- Live TV

void FrontUIManager::OnLiveTvProcessDone(LiveTV::LivePtr live) {
  // Without a live, the entry screen simply stays up. A live made by the player goes through the
  // coin flow and starts later from its callback; any other live is played at once by two computer
  // seats.
  if (!live) return;
  OpenbyLiveTV = true;
  if (live->IsCreatedByPlayer)
    StartGamePvAI_ForCoinSystem();
  else if (auto* board = m_BoardManager.get())
    board->InitializeBoard(CarromGameType::AI_VS_AI);
  SetActive(m_FrontUiHolder, false);
  SetActive(m_GamePlay, true);
  ListenForLiveEnd();
  ListenToBannerBack();
  SetButtonShown(m_BackBtn, false);
  SetButtonShown(m_SettingsBtn, false);
  // Lets Update begin its logout check, which is skipped while this is true.
  standbyUpdate = false;
}

void FrontUIManager::ListenForLiveEnd() {
  // A nonzero handler id means already listening, so the end of one game cannot be reported twice.
  // StopListeningForLiveEnd resets it to 0 to allow a new subscription.
  if (liveEndHandler_) return;
  engine::Ref<FrontUIManager> self(this);
  liveEndHandler_ = BoardManager::OnGameOver.Subscribe([self](CarromGameType type, int winner) {
    if (self) self->LiveTVProcessLiveFinnishLListener(type, winner);
  });
}

void FrontUIManager::StopListeningForLiveEnd() {
  if (!liveEndHandler_) return;
  BoardManager::OnGameOver.Unsubscribe(liveEndHandler_);
  liveEndHandler_ = 0;
}

void FrontUIManager::ListenToBannerBack() {
  auto* banner = engine::SceneManager::FindObjectOfType<LiveTV::UI::LiveBannerUI>(true);
  // The stored banner doubles as the mark that its back button is already wired, and OnDestroy
  // needs it to unsubscribe.
  if (!banner || banner_) return;
  banner_ = banner;
  engine::Ref<FrontUIManager> self(this);
  bannerBackHandler_ = banner->OnBackClickObservers.Subscribe([self] {
    if (self) self->FinishLive();
  });
}

// Stops listening before it reports the end, so a live closed by the banner or a logout is not
// finished again when the table later raises OnGameOver.
void FrontUIManager::FinishLive() {
  StopListeningForLiveEnd();
  if (auto* tv = LiveTVManager::Instance) tv->ProcessLiveFinished();
}

void FrontUIManager::LiveTVProcessLiveFinnishLListener(CarromGameType, int) { FinishLive(); }

void FrontUIManager::Update() {
  // Lives are for logged-in players: logging out ends the one running.
  if (standbyUpdate) return;
  auto* tv = LiveTVManager::Instance;
  if (tv && tv->IsInGame() && !LoggedIn()) FinishLive();
}

}  // namespace CARROM
