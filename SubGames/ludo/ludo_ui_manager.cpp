/*
 * Drives the screens of the ludo scene and hands the player's choices to the game manager. Menu
 * steps go through SeMenuStatus, which refreshes the seat names, records the status and switches
 * the panels; the back step is worked out from that recorded status. A match starts from a game
 * type and a seat count, and a logged-in player facing COMPUTER picks a stake first. The static
 * restart values outlive the scene, so a restart reloads it and Start replays the saved choice. A
 * live hand-over goes through the same seat selection as a player's tap.
 */
#include "SubGames/ludo/ludo_ui_manager.h"

#include "SubGames/ludo/ludo_audio_manager.h"
#include "SubGames/ludo/ludo_board_manager.h"
#include "SubGames/ludo/ludo_game_manager.h"
#include "SubGames/ludo/ludo_hub.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "hub/coins/coin_database.h"
#include "hub/game_management/game_manager.h"
#include "hub/profile/user_profile_handler.h"
#include "hub/settings/settings_popup.h"
#include "hub/toast/toast_notification.h"
#include "lobby/live_tv/live_tv_manager.h"
#include "ui_kit/dialogs/confirmation_panel.h"

namespace Ludo {

using QuorKit::GameManagementSystem::GameManager;
using QuorKit::UI::UserProfileHandler;

// The names are looked up by the enum's number, so their order and the bound of 7 must follow
// MenuStatus; a number outside 0 to 6 gives "UNKNOWN".
const char* ToString(LudoUiManager::MenuStatus s) {
  static const char* kNames[] = {"LOBBY", "HOME", "PLAYER_SELECTION", "PAWN_SELECTION", "THEMES", "GAMEPLAY", "EXIT_GAMEPLAY"};
  const int i = static_cast<int>(s);
  return i >= 0 && i < 7 ? kNames[i] : "UNKNOWN";
}

namespace {
// A hook that is not set counts as logged out, so the scene also runs without a hub behind it.
bool LoggedIn() { return LudoHub::IsLoggedIn && LudoHub::IsLoggedIn(); }
bool LiveRunning() { return LudoHub::LiveIsInGame && LudoHub::LiveIsInGame(); }
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
void GoToMainLobby() {
  if (auto* gm = GameManager::Instance) gm->GoToLobby(gm->MainLobby());
}
}  // namespace

// ---- LudoAvatarLoader

namespace {

// A seat's name on one line, shrunk until it fits beside the avatar at the size it is drawn at.
void FitName(engine::Text& text, int largest = 22, int smallest = 14) {
  text.wrap = false;
  text.SetFontSize(largest);
  text.bestFit = true;
  text.minFontSize = smallest;
}

}  // namespace

// Fills the labels and pictures seat by seat. Seats covered by the live list take their data from
// it, later ones from the profile handler. The labels are hidden first, so one left from a larger
// seat count does not stay on screen.
void LudoAvatarLoader::LoadAvatar() {
  for (auto& t : PlayerNameTexts)
    if (t) t->gameObject().SetActive(false);
  auto* profiles = UserProfileHandler::Instance;
  const bool loggedIn = LoggedIn();
  bool createdByPlayer = false;
  std::vector<LudoHub::LiveSeat> live;
  if (loggedIn && LudoHub::LiveSeats) live = LudoHub::LiveSeats(createdByPlayer);
  // The player's own picture: the social one when no avatar is chosen and logged in.
  auto ownPicture = [&]() -> std::shared_ptr<engine::Sprite> {
    if (!profiles) return nullptr;
    const int index = profiles->PlayerAvaterIndex();
    // An index of -1 asks for the social picture. If that is missing, the range check below fails
    // for -1 too and the first avatar of the list is used, or none when the list is empty.
    if (index == -1 && loggedIn && LudoHub::SocialPicture)
      if (auto social = LudoHub::SocialPicture()) return social;
    if (index >= 0 && index < static_cast<int>(profiles->AvaterList.size())) return profiles->AvaterList[index];
    return profiles->AvaterList.empty() ? nullptr : profiles->AvaterList.front();
  };
  // Without a game manager two seats are assumed.
  const int count = LudoGameManager::instance ? LudoGameManager::instance->playerLimit : 2;
  for (int s = 0; s < count && s < 4; ++s) {
    // Labels are stored by board position. With two seats, seat 1 sits opposite seat 0 and so uses
    // slot 2; with three or four seats the slot equals the seat.
    const int slot = count == 2 && s == 1 ? 2 : s;
    if (slot >= static_cast<int>(PlayerNameTexts.size()) || !PlayerNameTexts[slot]) continue;
    PlayerNameTexts[slot]->gameObject().SetActive(true);
    std::string name;
    std::shared_ptr<engine::Sprite> picture;
    if (s < static_cast<int>(live.size())) {
      name = live[s].name;
      // In a live the player created, seat 0 is the player, so the own picture replaces the one in
      // the live's data.
      picture = s == 0 && createdByPlayer ? ownPicture() : live[s].picture;
    } else if (profiles) {
      name = s == 0 ? profiles->PlayerName() : profiles->PlayersName[s];
      picture = s == 0 ? ownPicture() : profiles->PlayersSprite[s];
    } else {
      // With neither source the label keeps the text it already has.
      continue;
    }
    PlayerNameTexts[slot]->SetText(name);
    FitName(*PlayerNameTexts[slot]);
    // A missing picture leaves the sprite that is already shown.
    if (picture && slot < static_cast<int>(ProfilePics.size()) && ProfilePics[slot]) ProfilePics[slot]->SetSprite(picture);
  }
}

// ---- LudoFinalScoreBoard

void LudoFinalScoreBoard::Start() {
  if (lobbyButton) lobbyButton->onClick.AddListener([] {
      if (auto* gm = GameManager::Instance) gm->CloseGame();
    });
  if (restartButton) restartButton->onClick.AddListener([] {
      if (auto* gm = GameManager::Instance) gm->RestartCurrentGameLevel();
    });
}

void LudoFinalScoreBoard::ShowScoreBoard(bool winner, const std::vector<std::string>& names) {
  // Filled but kept hidden: the hub's game-end panel is the visible end screen.
  gameObject().SetActive(false);
  SetActive(LudoWinEffect, winner);
  SetActive(LudoLoseImage, !winner);
  // Stops at the shorter of the two lists: three names on four rows fill rows 0 to 2 and leave row
  // 3 untouched.
  for (size_t i = 0; i < names.size() && i < namesText.size(); ++i) {
    if (!namesText[i]) continue;
    if (auto* parent = namesText[i]->transform().parent()) parent->gameObject().SetActive(true);
    namesText[i]->SetText(names[i]);
  }
}

// ---- LudoUiManager

void LudoUiManager::Awake() { instance = this; }

// The end-panel and restart callbacks hold a plain pointer to this manager, so they must be taken
// off before it goes; otherwise a later event would call into a destroyed object. A
// restartHandler_ of 0 means that none was added.
void LudoUiManager::OnDestroy() {
  if (unsubscribeEndPanel_) unsubscribeEndPanel_();
  if (unsubscribeLiveBack_) unsubscribeLiveBack_();
  if (restartHandler_ && SettingsPopup::Instance) SettingsPopup::Instance->OnRestartGame.Remove(restartHandler_);
  engine::ReleaseInstance(instance, *this);
}

void LudoUiManager::Start() {
  for (auto* b : {&backLobbyButton, &backMenuButton, &backPawnSelectionButton, &backThemeButton})
    if (*b) (*b)->onClick.AddListener([this] { BackButtonPass(); });
  if (settingButton) settingButton->onClick.AddListener([this] { ShowSetting(); });
  if (themeButton) themeButton->onClick.AddListener([this] { ThemeMenuShow(); });
  // The store is read before the menu is built, so the entries show what the player unlocked.
  LudoDataManager::Init();
  ThemeInit();
  if (SettingsPopup::Instance) restartHandler_ = SettingsPopup::Instance->OnRestartGame.Add([this] { RestartGame(); });
  if (LudoHub::SubscribeEndPanel)
    unsubscribeEndPanel_ = LudoHub::SubscribeEndPanel([this] { RestartGame(); }, [this] { LobbyButtonForFinalScorePanel(); });

  // The flag is cleared at once, so only this load replays the match. GameModeSelection and
  // GameTypeSelection bring back the saved choice as if it had been tapped, and the seat count and
  // colour go straight to the game manager.
  if (isGameRestart) {
    isGameRestart = false;
    GameModeSelection(0);
    GameTypeSelection(gameType);
    auto* gm = LudoGameManager::instance;
    gm->SetPlayerLimit(playerCount);
    SetActive(playerSelectionMenu, false);
    gm->SetPlayerColor(0);
    if (gm->mGameType != GameType::COMPUTER) {
      if (LudoHub::ProfileInit) LudoHub::ProfileInit();
      SeMenuStatus(MenuStatus::GAMEPLAY);
    } else if (LoggedIn()) {
      // The limit and colour are set above, so `true` makes the picker's start step only switch to
      // GAMEPLAY instead of running StartAction a second time.
      OpenStakePicker(playerCount, true);
    } else {
      // Logged-out players play without coins: a zero bet replaces whatever stake an earlier match
      // left behind.
      CoinSystemHandler::CurrrentBet = std::make_shared<GameMode>(GameMode{0, 0});
      if (LudoHub::ProfileInit) LudoHub::ProfileInit();
      SeMenuStatus(MenuStatus::GAMEPLAY);
    }
  }
  if (LudoHub::ProcessLive) {
    // The reply may arrive late, so the callback goes through a Ref that it tests instead of a
    // plain `this`.
    engine::Ref<LudoUiManager> self(this);
    LudoHub::ProcessLive([self](std::shared_ptr<LiveTV::Lives> live) {
      if (self) self->ProcessLiveTV(std::move(live));
    });
  }
}

void LudoUiManager::Update() {
  // Escape is not handled here during GAMEPLAY; in the other states it acts like a back button.
  if (currentMenuStatus != MenuStatus::GAMEPLAY && engine::Input::GetKeyDown(engine::Key::Escape)) BackButtonPass();
  // Lives are for logged-in players: logging out ends the one running.
  if (!standbyUpdate && LiveRunning() && !LoggedIn()) {
    // Set before the call, so the end of the live is requested once and not on each frame.
    // ProcessLiveTV sets it to false again for a new live.
    standbyUpdate = true;
    if (LudoHub::ProcessLiveFinished) LudoHub::ProcessLiveFinished();
  }
}

// Mode 0 stays in this scene and goes on to the seat count; another mode loads game scene 1.
void LudoUiManager::GameModeSelection(int mode) {
  if (mode == 0) {
    SeMenuStatus(MenuStatus::PLAYER_SELECTION);
    return;
  }
  if (auto* gm = GameManager::Instance) gm->LoadGameScene(1);
}

// gameTypeIndex holds the choice made in this scene; the static gameType is written only when a
// match starts or a reload is due.
void LudoUiManager::GameTypeSelection(int type) {
  gameTypeIndex = type;
  if (auto* gm = LudoGameManager::instance) gm->mGameType = static_cast<GameType>(type);
}

// Starts the match and saves its type and seat count in the statics that a later restart reads.
void LudoUiManager::StartAction(int count) {
  SeMenuStatus(MenuStatus::GAMEPLAY);
  LudoGameManager::instance->SetPlayerColor(0);
  gameType = gameTypeIndex;
  playerCount = count;
}

// Takes the seat count and starts the match with the type chosen before. Types other than COMPUTER
// start at once; COMPUTER goes through the stake picker when logged in and starts with a zero bet
// when not.
void LudoUiManager::PlayerLimitSelection(int count) {
  auto* gm = LudoGameManager::instance;
  engine::Log::Info(engine::Format("PlayerLimitSelection :: gameType : {0}", gameTypeIndex));
  engine::Log::Info(engine::Format("PlayerLimitSelection :: _playerLimit : {0}", count));
  isGameRestart = false;
  // A match set up by a restart whose stake picker was closed: the same choice goes on with it;
  // another choice reloads the scene, so one match and one turn chain stay in flight.
  if (gm->IsSetUp() && (count != gm->playerLimit || gameTypeIndex != static_cast<int>(gm->mGameType))) {
    gameType = gameTypeIndex;
    playerCount = count;
    isGameRestart = true;
    if (auto* hub = GameManager::Instance) hub->RestartCurrentGameLevel();
    return;
  }
  gm->SetPlayerLimit(count);
  SetActive(playerSelectionMenu, false);
  const auto type = static_cast<GameType>(gameTypeIndex);
  if (type != GameType::COMPUTER) {
    // Runs before StartAction, whose menu change redraws the seat names from the profile data.
    if (LudoHub::ProfileInit) LudoHub::ProfileInit();
    StartAction(count);
    return;
  }
  playerCount = count;
  if (LudoHub::SetPlayerCount) LudoHub::SetPlayerCount(count);
  if (LoggedIn()) {
    OpenStakePicker(count, gm->IsSetUp());
    return;
  }
  CoinSystemHandler::CurrrentBet = std::make_shared<GameMode>(GameMode{0, 0});
  if (LudoHub::ProfileInit) LudoHub::ProfileInit();
  StartAction(count);
}

// Asks for the stake and starts the match once one is picked. `alreadySetUp` tells whether the
// limit and colour were applied by a restart. Without the picker hook nothing happens.
void LudoUiManager::OpenStakePicker(int count, bool alreadySetUp) {
  if (!LudoHub::OpenStakePicker) return;
  // Shared by both callbacks, because the second one may also run after a stake was picked and
  // must then leave the match alone.
  auto picked = std::make_shared<bool>(false);
  engine::Ref<LudoUiManager> self(this);
  // Acts only when the scene was opened for a live that is still running: a live without a match
  // is ended and the player goes to the main lobby.
  auto endLiveIfCreated = [self] {
    if (self && self->OpenbyLiveTV && LiveRunning()) {
      if (LudoHub::ProcessLiveFinished) LudoHub::ProcessLiveFinished();
      GoToMainLobby();
    }
  };
  LudoHub::OpenStakePicker(
      [self, picked, count, alreadySetUp, endLiveIfCreated](LudoHub::Stake stake) {
        // An empty stake does not count as a pick, so the cancel path below stays open.
        if (!self || !stake) return;
        *picked = true;
        // The bet is in place before StartGame is asked to go ahead. The match itself begins only
        // when the hub calls `start`; the other callback ends a live that cannot go on.
        CoinSystemHandler::CurrrentBet = stake;
        if (LudoHub::SetPlayerCount) LudoHub::SetPlayerCount(count);
        auto start = [self, count, alreadySetUp] {
          if (!self) return;
          if (alreadySetUp)
            self->SeMenuStatus(MenuStatus::GAMEPLAY);
          else
            self->StartAction(count);
        };
        if (LudoHub::StartGame) LudoHub::StartGame(start, endLiveIfCreated);
      },
      [self, picked, endLiveIfCreated] {
        if (!self) return;
        engine::Log::Info(*picked ? "Cancel didn't Called!" : "Cancel Called!");
        if (*picked) return;
        // Brings back the seat menu that was hidden before the picker opened.
        self->SeMenuStatus(MenuStatus::PLAYER_SELECTION);
        endLiveIfCreated();
      });
}

void LudoUiManager::PawnSelection(int colour) {
  LudoGameManager::instance->SetPlayerColor(colour);
  SeMenuStatus(MenuStatus::GAMEPLAY);
}

void LudoUiManager::MenuSettingsButtonClick() {
  if (SettingsPopup::Instance) SettingsPopup::Instance->Show(SettingsGroupID::GAMELOBBY);
}

void LudoUiManager::ShowSetting() {
  if (SettingsPopup::Instance) SettingsPopup::Instance->Show(SettingsGroupID::GAME_NO_RULE);
}

void LudoUiManager::ThemeMenuShow() { SeMenuStatus(MenuStatus::THEMES); }

void LudoUiManager::ThemeInit() {
  // Entries are made once; a second call would add each theme to the list again.
  if (!themes.empty()) return;
  for (const auto& make : themeTemplates) {
    auto* entry = make.Instantiate(themeListTran.get()).GetComponent<LudoTheme>();
    if (!entry) continue;
    // -1 means that nothing is stored, and the entry then keeps the state its template gives it.
    const int stored = LudoDataManager::GetThemeData(entry->mThemeCode, -1);
    engine::Log::Info(engine::Format("themeOldStatus  {0}", stored));
    if (stored >= 0 && stored <= static_cast<int>(LudoTheme::ThemeStatus::SELECTED))
      entry->SetThemeStatus(static_cast<LudoTheme::ThemeStatus>(stored));
    else if (stored >= 0)
      engine::Log::Warning(engine::Format("The stored state {0} of theme {1} is unknown; it keeps its first state", stored,
                                          entry->mThemeCode));
    // Only the board is updated here. The state came from the store or the template, so nothing is
    // written back.
    if (entry->mThemeStatus == LudoTheme::ThemeStatus::SELECTED && LudoBoardManager::instance)
      LudoBoardManager::instance->SetBoardTheme(entry->boardSprite, entry->gamePlayBgSprite, entry->boardBgSprite);
    themes.push_back(entry);
  }
}

void LudoUiManager::ThemeButtonPass(LudoTheme& theme) {
  using Status = LudoTheme::ThemeStatus;
  switch (theme.mThemeStatus) {
    case Status::UNLOCK:
      // The earlier selection is released and stored before the new one is set. If that write
      // fails, SetThemeData restores the old entry and the return leaves the pressed theme
      // unselected, so two entries are not left selected.
      for (auto& other : themes)
        if (other && other.get() != &theme && other->mThemeStatus == Status::SELECTED && !SetThemeData(*other, Status::UNLOCK))
          return;
      SetThemeData(theme, Status::SELECTED);
      break;
    case Status::VIDEOLOCK: {
      if (!LudoHub::LoadRewardedAd || !LudoHub::LoadRewardedAd()) {
        if (LudoHub::ShowErrorToast) LudoHub::ShowErrorToast("Reward Video Not Available ", 0.5f);
        break;
      }
      // The ad ends later, when the menu may be gone, so both objects are held by Ref and tested.
      // The reward only unlocks the theme; another press is needed to select it.
      engine::Ref<LudoTheme> entry(&theme);
      engine::Ref<LudoUiManager> self(this);
      LudoHub::ShowRewardedAd(
          [entry, self] {
            if (entry && self) self->SetThemeData(*entry, Status::UNLOCK);
          },
          [] {
            if (LudoHub::ShowErrorToast) LudoHub::ShowErrorToast("Reward Video Closed ", 0.5f);
          });
      break;
    }
    case Status::SELECTED:
    case Status::LOCK:
      break;
  }
}

bool LudoUiManager::SetThemeData(LudoTheme& theme, LudoTheme::ThemeStatus status) {
  const auto before = theme.mThemeStatus;
  theme.SetThemeStatus(status);
  if (!LudoDataManager::SetThemeData(theme.mThemeCode, static_cast<int>(status))) {
    theme.SetThemeStatus(before);
    return false;
  }
  // Reached only after the store accepted the state, so the board does not change for a selection
  // that was not saved.
  if (status == LudoTheme::ThemeStatus::SELECTED && LudoBoardManager::instance)
    LudoBoardManager::instance->SetBoardTheme(theme.boardSprite, theme.gamePlayBgSprite, theme.boardBgSprite);
  return true;
}

// A live match is not replayed: the player is told to create a new one and sent to the lobby.
// Otherwise the flag makes the next Start repeat the saved type and seat count.
void LudoUiManager::RestartGame() {
  if (OpenbyLiveTV) {
    QuorKit::Utility::ToastNotification::Post("Please go to LiveTV Panel to create new live!", true, 6);
    if (LudoHub::ShowLiveList) LudoHub::ShowLiveList();
    GoToMainLobby();
    return;
  }
  isGameRestart = true;
  if (auto* gm = GameManager::Instance) gm->RestartCurrentGameLevel();
}

void LudoUiManager::LobbyButtonForFinalScorePanel() {
  if (auto* gm = GameManager::Instance) gm->CloseGame();
}

// Records the status before switching panels, since Update and BackButtonPass decide by it. The
// seat names are refreshed on each call, so they follow the current seat limit and login state.
void LudoUiManager::SeMenuStatus(MenuStatus status) {
  if (m_LudoAvatarLoader) m_LudoAvatarLoader->LoadAvatar();
  currentMenuStatus = status;
  engine::Log::Info(std::string("SeMenuStatus  :   ") + ToString(status));
  auto backLobby = [this](bool on) {
    if (backLobbyButton) backLobbyButton->gameObject().SetActive(on);
  };
  switch (status) {
    case MenuStatus::GAMEPLAY:
      // Clears the place labels of an earlier match. With `false` no match is read, so this also
      // works before one exists.
      UpdateOnBoardRankText(false, {});
      SetActive(mainMenu, false);
      backLobby(true);
      break;
    case MenuStatus::EXIT_GAMEPLAY:
      if (auto* dialog = ConfirmationPanel::instance)
        dialog->ShowConfirmationPanel(
            "Are you sure you want to exit?",
            [] {
              // Reloads without setting isGameRestart, so the scene comes back at its menu and not
              // in a new match.
              if (auto* gm = GameManager::Instance) gm->RestartCurrentGameLevel();
            },
            [] {
              if (auto* d = ConfirmationPanel::instance) d->HideConfirmationPanel();
            },
            "YES", "NO", "CONFIRM");
      break;
    case MenuStatus::LOBBY:
    // Both states leave the game through the hub, so a back step from PLAYER_SELECTION, which
    // leads to HOME, closes it.
    case MenuStatus::HOME:
      if (auto* gm = GameManager::Instance) gm->CloseGame();
      break;
    case MenuStatus::PLAYER_SELECTION:
      SetActive(ludoAndRushMenu, false);
      SetActive(playerSelectionMenu, true);
      if (themeButton) themeButton->gameObject().SetActive(false);
      SetActive(pawnSelectionMenu, false);
      backLobby(true);
      break;
    case MenuStatus::PAWN_SELECTION:
      SetActive(ludoAndRushMenu, false);
      SetActive(pawnSelectionMenu, true);
      backLobby(false);
      break;
    case MenuStatus::THEMES:
      // The theme menu opens over the current one; no other panel is hidden here.
      SetActive(themeMenu, true);
      backLobby(false);
      break;
  }
}

void LudoUiManager::BackButtonPass() {
  engine::Log::Info("BackButtonPass");
  switch (currentMenuStatus) {
    case MenuStatus::PAWN_SELECTION: SeMenuStatus(MenuStatus::PLAYER_SELECTION); break;
    case MenuStatus::GAMEPLAY: SeMenuStatus(MenuStatus::EXIT_GAMEPLAY); break;
    case MenuStatus::PLAYER_SELECTION: SeMenuStatus(MenuStatus::HOME); break;
    case MenuStatus::HOME: SeMenuStatus(MenuStatus::LOBBY); break;
    case MenuStatus::THEMES: SeMenuStatus(MenuStatus::HOME); break;
    // The status stays EXIT_GAMEPLAY after the dialog is closed with NO, so this case lets a back
    // press ask again.
    case MenuStatus::EXIT_GAMEPLAY: SeMenuStatus(MenuStatus::EXIT_GAMEPLAY); break;
    case MenuStatus::LOBBY: break;
  }
}

// The order of finishedSeats is the ranking, while the labels are found by colour. For {2, 0}, the
// label of seat 2's colour shows place 1 and that of seat 0's colour place 2.
void LudoUiManager::UpdateOnBoardRankText(bool show, const std::vector<int>& finishedSeats) {
  for (auto& t : m_RankTexts)
    if (t) t->gameObject().SetActive(false);
  if (!show || !LudoGameManager::instance) return;
  const Match& m = *LudoGameManager::instance->match;
  for (size_t k = 0; k < finishedSeats.size() && k < 4; ++k) {
    const int colour = static_cast<int>(m.allPlayer[finishedSeats[k]].mColorTpye);
    if (colour >= static_cast<int>(m_RankTexts.size()) || !m_RankTexts[colour]) continue;
    m_RankTexts[colour]->SetText(PlaceText(static_cast<int>(k) + 1));
    m_RankTexts[colour]->gameObject().SetActive(true);
  }
}

// Needs a game manager with a match. The rows show colour names in the order of `seats`, and the
// coin reward is given only for a win against COMPUTER.
void LudoUiManager::ShowFinalScore(bool won, const std::vector<int>& seats) {
  std::vector<std::string> names;
  const Match& m = *LudoGameManager::instance->match;
  for (int s : seats) names.push_back(ToString(m.allPlayer[s].mColorTpye));
  if (LudoGameManager::instance->mGameType == GameType::COMPUTER && won && LudoHub::CoinAddWhenGameWin)
    LudoHub::CoinAddWhenGameWin();
  LudoAudioManager::Play(LudoAudioManager::Clips::game_end);
  if (mFinalScoreBoard) mFinalScoreBoard->ShowScoreBoard(won, names);
}

void LudoUiManager::ProcessLiveTV(std::shared_ptr<LiveTV::Lives> live) {
  // No live: the scene stays an ordinary ludo menu.
  if (!live) return;
  const bool watched = !live->IsCreatedByPlayer;
  // Set before the seat selection below, because the picker's cancel path and RestartGame read it
  // to tell a live from an ordinary match.
  OpenbyLiveTV = true;
  SetActive(topBar, false);
  // A watched live plays AI_VS_AI and so skips the stake picker; one the player created runs as
  // COMPUTER and asks a logged-in player for a stake.
  GameTypeSelection(static_cast<int>(watched ? GameType::AI_VS_AI : GameType::COMPUTER));
  PlayerLimitSelection(2);
  // Subscribes once per manager; a second hand-over would otherwise overwrite the handle that
  // OnDestroy uses to unsubscribe.
  if (LudoHub::SubscribeLiveBack && !unsubscribeLiveBack_)
    unsubscribeLiveBack_ = LudoHub::SubscribeLiveBack([] {
      if (LudoHub::ProcessLiveFinished) LudoHub::ProcessLiveFinished();
    });
  // Arms the logout check in Update now that a live is being played.
  standbyUpdate = false;
}

}  // namespace Ludo
