/*
 * Takes a mode and grid choice through to the end panel: the choice becomes a match request, whose
 * start callback lays out the board, swaps the home screen for play and fills the badges. During
 * play the calls made here switch the turn display, write scores and run the thinking label. A
 * finished game is reported at once, but its panel follows after a short delay. A restart reloads
 * the level, so the mode, grid code and restart flag sit in statics that the next instance reads.
 * Callbacks that can outlive the component hold a Ref to it and test that first.
 */
#include "SubGames/dots_and_boxes/bl_ui_manager.h"

#include "SubGames/dots_and_boxes/bl_ai_manager.h"
#include "SubGames/dots_and_boxes/bl_board_manager.h"
#include "SubGames/dots_and_boxes/bl_player_manager.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "hub/analytics/system_analytics_handler.h"
#include "hub/backend/playfab_player_profile.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/game_management/game_manager.h"
#include "hub/matchmaking/match_making_system.h"
#include "hub/profile/user_profile_handler.h"
#include "hub/settings/settings_popup.h"
#include "identity/authentication_manager.h"
#include "identity/player_profile.h"
#include "ui_kit/board_game/board_game_game_over.h"
#include "ui_kit/board_game/board_game_header.h"
#include "ui_kit/board_game/scene/board_game_scene.h"
#include "ui_kit/dialogs/confirmation_panel.h"
#include "ui_kit/vibration/vibration_system.h"

namespace BoxLine {

using engine::Color;
using QuorKit::Analytics::SystemAnalyticsHandler;
using QuorKit::GameManagementSystem::GameManager;
using QuorKit::UI::GameEndPanel;
using QuorKit::UI::MatchMakingSystem;
using QuorUI::BoardGameGameOver;
using QuorUI::BoardGameHeader;
using GameModes = QuorKit::Analytics::AnalyticsEventsExtras::GameModes;

namespace {
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
// Tests the whole hierarchy, so an object that is active itself but sits under a hidden parent
// counts as not shown.
bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
}  // namespace

void BLUIManager::Awake() {
  instance = this;
  // Invoke, InvokeRepeating and CancelInvoke find these methods by string, so each name here must
  // match the one used there letter for letter.
  RegisterInvokable("RestertAgain", [this] { RestertAgain(); });
  RegisterInvokable("StartThinkingWithAfterDelay", [this] { StartThinkingWithAfterDelay(); });
  RegisterInvokable("KeepThinking", [this] { KeepThinking(); });
  RegisterInvokable("ActivateGameOverScreen", [this] { ActivateGameOverScreen(); });
}

void BLUIManager::Start() {
  QuorUI::ShowPortraitBoardGame();
  engine::Ref<BLUIManager> self(this);
  auto retry = [self] {
    if (self) self->Retry();
  };
  // Play again, restart and the result panel's play again all share one handler. The two menu
  // entries differ: mainMenu closes the game, while resultMenu reloads it to the home screen.
  hub_.Connect({.playAgain = retry,
                .mainMenu = [self] {
                  if (self) self->GoToMainLobby();
                },
                .restart = retry,
                .popupShown = [self](bool shown) {
                  if (self) self->OnPopUpShow(shown);
                },
                .resultPlayAgain = retry,
                .resultMenu = [self] {
                  if (self) self->GoToHome();
                }});

  if (auto* header = BoardGameHeader::Instance) {
    Player1Profile = header->PlayerProfile;
    Player2Profile = header->OpponentProfile;
  }
  // Stays hidden until StartGame shows it, as there is no turn before a match.
  if (m_TurnText) m_TurnText->gameObject().SetActive(false);

  // One-click play skips the home choice and asks at once for a computer game on grid code 55.
  if (SystemAnalyticsHandler::OneClickGamePlayMode()) SelectGridSizeWithModeAI_ForCoinSystem(55);
  // Does nothing unless Retry set the flag before the level was reloaded.
  Invoke("RestertAgain", 0.1f);
}

void BLUIManager::OnDestroy() {
  hub_.Disconnect();
  engine::ReleaseInstance(instance, *this);
}

void BLUIManager::Update() {
  if (engine::Input::GetKeyDown(engine::Key::Escape) && Shown(HomeScreen) && Shown(GridSelector)) CloseGridSelector();
}

bool BLUIManager::HomeShown() const { return Shown(HomeScreen); }

void BLUIManager::RestertAgain() {
  if (!isGameRestart) return;
  // Cleared before the match is requested, so one retry replays once and a later reload ends on
  // the home screen.
  isGameRestart = false;
  if (isAIMode)
    SelectGridSizeWithModeAI_ForCoinSystem(GridSize);
  else
    SelectGridSizeWithModePvP(GridSize);
}

// ---- Mode and grid

void BLUIManager::SelectGameType(bool vsAI) {
  // The AI manager's flag is where the choice is kept until a grid button reads it in
  // SelectGridSizeForChosenMode.
  if (auto* ai = BLAIManager::instance) ai->isActive = vsAI;
  SetActive(GridSelector, true);
}

void BLUIManager::SelectGridSizeForChosenMode(int gridCode) {
  if (BLAIManager::instance && BLAIManager::instance->isActive)
    SelectGridSizeWithModeAI_ForCoinSystem(gridCode);
  else
    SelectGridSizeWithModePvP(gridCode);
}

void BLUIManager::SelectGridSizeWithModeAI_ForCoinSystem(int gridCode) {
  // Without a stake the computer game does not start and the home screen stays.
  engine::Ref<BLUIManager> self(this);
  QuorUI::StartBoardGameMatch({.coinMatch = true, .start = [self, gridCode] {
                                 if (self) self->SelectGridSizeWithModeAI(gridCode);
                               }});
}

// Runs only as the start callback of a coin match, so the statics change only once that match
// really begins. The two-player path stores them before its request.
void BLUIManager::SelectGridSizeWithModeAI(int gridCode) {
  GridSize = gridCode;
  isAIMode = true;
  if (auto* over = BoardGameGameOver::Instance) over->HideAllMenu();
  if (auto* ai = BLAIManager::instance) ai->isActive = true;
  SelectGridSize(gridCode);
}

void BLUIManager::SelectGridSizeWithModePvP(int gridCode) {
  GridSize = gridCode;
  isAIMode = false;
  if (auto* over = BoardGameGameOver::Instance) over->HideAllMenu();
  if (auto* ai = BLAIManager::instance) ai->isActive = false;
  engine::Ref<BLUIManager> self(this);
  QuorUI::StartBoardGameMatch({.coinMatch = false, .start = [self, gridCode] {
                                 if (self) self->SelectGridSize(gridCode);
                               }});
}

void BLUIManager::SelectGridSize(int gridCode) {
  // The grid comes first, because StartGame scales the board's background and marks the match as
  // started.
  if (auto* board = BLBoardManager::instance) board->SetUpGrid(RowsOf(gridCode), ColumnsOf(gridCode));
  CloseGridSelector();
  StartGame();
  SystemAnalyticsHandler::OnGameStarted(GameModes::GMODE_1P, -1);
  GridType = GridTypeOf(gridCode);
}

void BLUIManager::CloseGridSelector() { SetActive(GridSelector, false); }

void BLUIManager::StartGame() {
  MatchMakingSystem::PlayerCount = 2;
  if (canvas) {
    const engine::Rect r = canvas->rect();
    // Scales from a 720 by 1280 layout by the shorter side. A 1080 by 1920 canvas gives 1080 / 720
    // = 1.5, and one of 1920 by 1080 gives 1080 / 1280, about 0.84.
    const float s = r.width < r.height ? r.width / 720 : r.height / 1280;
    ResponsiveSize = {s, s, 1};
    if (auto* board = BLBoardManager::instance; board && board->GridBG) board->GridBG->SetLocalScale({s, 1, 1});
  }
  SetActive(HomeScreen, false);
  // The first turn must be drawn before ToggleScoreScale below, which reads it to highlight the
  // right badge.
  if (auto* players = BLPlayerManager::instance) players->RandomizePlayerTurn();
  if (Player1Profile) Player1Profile->gameObject().SetActive(true);
  if (Player2Profile) Player2Profile->gameObject().SetActive(true);
  if (m_TurnText) m_TurnText->gameObject().SetActive(true);
  ToggleScoreScale();
  if (auto* board = BLBoardManager::instance) board->matchStarted = true;
  SetActive(m_GamePlay, true);
  if (auto* header = BoardGameHeader::Instance) {
    header->BackgroudSetActive(true);
    header->VersusSetActive(true);
  }
  SetupProfiles();
}

void BLUIManager::SetupProfiles() {
  auto* players = BLPlayerManager::instance;
  const Color first = players ? players->Player1FinalColor : Color::white();
  const Color second = players ? players->Player2FinalColor : Color::white();
  auto* profiles = QuorKit::UI::UserProfileHandler::Instance;
  if (Player1Profile) {
    Player1Profile->SetIndicatorColor(first);
    QuorUI::Picture picture;
    if (profiles) {
      const int index = profiles->PlayerAvaterIndex();
      auto* social = IdentityAndSocial::PlayerProfile::instance;
      // Index -1 selects the signed-in account's own picture. Any other index in range picks from
      // the avatar list, and one that fits neither case falls back to the first avatar. With an
      // empty list the picture stays default.
      if (IdentityAndSocial::AuthenticationManager::IsLoggedIn() && index == -1 && social)
        picture = social->ProfilePicture;
      else if (index >= 0 && index < static_cast<int>(profiles->AvaterList.size()))
        picture = profiles->AvaterList[index];
      else if (!profiles->AvaterList.empty())
        picture = profiles->AvaterList.front();
    }
    Player1Profile->SetProfile(picture);
  }
  if (Player2Profile) Player2Profile->SetProfile(profiles ? profiles->PlayersSprite[1] : nullptr);
  if (Player1Profile) Player1Profile->SetIndicatorColor(first);
  if (Player2Profile) Player2Profile->SetIndicatorColor(second);
}

// ---- During play

void BLUIManager::ToggleScoreScale() {
  auto* players = BLPlayerManager::instance;
  // Only shows the turn and never changes it, so call it after the player manager has switched.
  // Without a player manager the turn counts as the player's.
  const bool mine = !players || players->CurrentTurn() != BLPlayerType::Enemy;
  SetActive(Player1Turn, mine);
  SetActive(Player2Turn, !mine);
  // White gives a badge its first highlight; any other colour its turn highlight.
  if (Player1Profile) Player1Profile->SetBorderColor(mine ? Color(1, 0, 0, 1) : Color::white());
  if (Player2Profile) Player2Profile->SetBorderColor(mine ? Color::white() : Color(1, 0, 0, 1));
  if (m_TurnText) m_TurnText->SetText(mine ? "Your Turn" : "Opponent Turn");
}

void BLUIManager::UpdateScore(int score, bool isPlayerScore) {
  auto& badge = isPlayerScore ? Player1Profile : Player2Profile;
  if (badge) badge->SetScore(std::to_string(score));
}

// The label's own active flag is the record of whether thinking is running;
// StartThinkingWithAfterDelay and StopThinking test the same flag.
bool BLUIManager::isThinkingShown() const {
  auto* label = ThinkingText ? ThinkingText->transform().parent() : nullptr;
  return label && label->gameObject().activeSelf();
}

// The label appears only after the delay, so a StopThinking that comes sooner keeps it from
// showing at all.
void BLUIManager::StartThinking(float delay) { Invoke("StartThinkingWithAfterDelay", delay); }

void BLUIManager::StartThinkingWithAfterDelay() {
  auto* label = ThinkingText ? ThinkingText->transform().parent() : nullptr;
  // An active label means KeepThinking is already repeating, and a second repeat would make the
  // dots run too fast.
  if (!label || label->gameObject().activeSelf()) return;
  label->gameObject().SetActive(true);
  dotcount = 0;
  InvokeRepeating("KeepThinking", 0, 0.5f);
}

void BLUIManager::KeepThinking() {
  static constexpr const char* kTexts[] = {"Thinking", "Thinking.", "Thinking..", "Thinking..."};
  if (ThinkingText) ThinkingText->SetText(kTexts[dotcount]);
  // Must stay within 0 to 3, the indexes of kTexts. After 3 it wraps to 0, so at half a second a
  // step the cycle takes two seconds.
  dotcount = dotcount == 3 ? 0 : dotcount + 1;
}

void BLUIManager::StopThinking() {
  // Cancelled before the early return below, because while a start is still pending the label is
  // inactive and that return would leave it scheduled.
  CancelInvoke("StartThinkingWithAfterDelay");
  auto* label = ThinkingText ? ThinkingText->transform().parent() : nullptr;
  if (!label || !label->gameObject().activeSelf()) return;
  label->gameObject().SetActive(false);
  CancelInvoke("KeepThinking");
}

// ---- Game end

void BLUIManager::OnGameOver(BLPlayerType who) {
  bool won = false;
  if (who == BLPlayerType::Player) {
    // Coins are paid only for beating the computer, the mode that asked for a stake. Any result
    // other than Player, None included, counts as not won.
    if (isAIMode)
      if (auto* mm = MatchMakingSystem::Instance) mm->CoinAddWhenGameWin();
    SystemAnalyticsHandler::OnGameComplete(1, GameModes::GMODE_1P, -1);
    won = true;
  } else {
    SystemAnalyticsHandler::OnGameComplete(-1, GameModes::GMODE_1P, -1);
  }
  PlayFabKit::PlayfabPlayerProfile::SetPlayerGameCount(won);
  // Stored because ActivateGameOverScreen is called by name 0.25 seconds later and takes no
  // argument.
  winner = who;
  Invoke("ActivateGameOverScreen", 0.25f);
  isGameOver = true;
  if (auto* vibration = VibrationSystem::instance) vibration->Vibrate(VibrationSystem::DurationType::MEDIUM);
}

void BLUIManager::ActivateGameOverScreen() {
  // Ranks are listed player first, 0 being the winner's. A result of None also gets {1, 0}, and
  // the last argument of the panel call tells it apart from a loss.
  const std::vector<int> ranks = winner == BLPlayerType::Player ? std::vector<int>{0, 1} : std::vector<int>{1, 0};
  if (auto* panel = GameEndPanel::Instance) panel->ShowGameEndPanel(ranks, isAIMode, winner == BLPlayerType::None);
}

// ---- Restart and leaving

void BLUIManager::Retry() {
  // Set before the reload, since the new scene's RestertAgain reads it to start the same mode and
  // grid again.
  isGameRestart = true;
  if (auto* gm = GameManager::Instance) gm->RestartCurrentGameLevel();
}

// Reloads without setting the restart flag, so RestertAgain has nothing to replay.
void BLUIManager::GoToHome() {
  if (auto* gm = GameManager::Instance) gm->RestartCurrentGameLevel();
  if (auto* header = BoardGameHeader::Instance) header->BackgroudSetActive(false);
}

void BLUIManager::GoToMainLobby() {
  if (auto* gm = GameManager::Instance) gm->CloseGame();
}

void BLUIManager::GoToLobby() {
  if (auto* gm = GameManager::Instance) gm->CloseGame();
}

void BLUIManager::ShowConfirmationPanel() {
  auto* board = BLBoardManager::instance;
  // Keeps lines from being drawn behind the question. The paths that stay in the game must release
  // the lock again.
  if (board) board->isInputLocked = true;
  // No match is running on the home screen, so the game closes without asking.
  if (HomeShown()) {
    GoToLobby();
    return;
  }
  auto* dialog = ConfirmationPanel::instance;
  // Without a dialog nobody could answer and release the lock, so it is undone here and the match
  // is left directly.
  if (!dialog) {
    if (board) board->isInputLocked = false;
    GoToHome();
    engine::Log::Error("The exit question could not be shown: no dialog");
    return;
  }
  engine::Ref<BLUIManager> self(this);
  dialog->ShowConfirmationPanel(
      ConfirmationPanel::DEFAULT_QUIT_MESSAGE,
      [self] {
        // Going home would reload the scene, and Start would at once request another one-click
        // match, so this mode closes the game instead.
        if (SystemAnalyticsHandler::OneClickGamePlayMode()) {
          if (auto* gm = GameManager::Instance) gm->CloseGame();
          return;
        }
        if (auto* b = BLBoardManager::instance) b->isInputLocked = false;
        if (self) self->GoToHome();
      },
      [] {
        if (auto* b = BLBoardManager::instance) b->isInputLocked = false;
        if (auto* d = ConfirmationPanel::instance) d->HideConfirmationPanel();
      },
      "YES", "NO", "CONFIRM");
}

void BLUIManager::ShowSettings() {
  // The home screen and a running game open different groups of settings.
  if (auto* popup = SettingsPopup::Instance) popup->Show(HomeShown() ? SettingsGroupID::GAMELOBBY : SettingsGroupID::GAME_NO_RULE);
}

void BLUIManager::OnPopUpShow(bool shown) {
  // Board input is locked while a hub pop-up is open and released when it closes.
  if (auto* board = BLBoardManager::instance) board->isInputLocked = shown;
}

}  // namespace BoxLine
