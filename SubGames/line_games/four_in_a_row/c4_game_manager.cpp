/*
 * Takes the player from the lobby into a match and on to the result panel. Start connects the hub
 * links and hands the scene's settings to the menu. A piece button then goes through StartMatch to
 * the menu's ChooseGamePiece, which calls back into InitializeGame; that copies the settings into
 * the frame, game, view and input before the game starts. Column choices reach the game through
 * PlayClient, and the game's end callbacks schedule a result panel. gameInitialize marks the step
 * from lobby to match: it blocks a second setup, holds back early moves and decides what the exit
 * and settings buttons do.
 */
#include "SubGames/line_games/four_in_a_row/c4_game_manager.h"

#include "SubGames/line_games/common/line_games_kit.h"
#include "SubGames/line_games/four_in_a_row/c4_sound_fx.h"
#include "SubGames/line_games/four_in_a_row/c4_thinking_text.h"
#include "SubGames/line_games/four_in_a_row/core/c4_command_executer.h"
#include "engine/core/engine.h"
#include "hub/backend/playfab_player_profile.h"
#include "hub/game_management/game_manager.h"
#include "hub/matchmaking/match_making_system.h"
#include "hub/settings/settings_popup.h"
#include "ui_kit/board_game/board_game_game_over.h"
#include "ui_kit/board_game/board_game_header.h"

namespace Connect4 {

using QuorKit::GameManagementSystem::GameManager;

namespace {
void SetActive(engine::Ref<engine::RectTransform>& rt, bool on) {
  if (rt) rt->gameObject().SetActive(on);
}
}  // namespace

void C4GameManager::Awake() {
  instance = this;
  // The end handlers call Invoke with these strings, so a panel renamed in one place has to be
  // renamed in the other.
  RegisterInvokable("WinPanel", [this] { WinPanel(); });
  RegisterInvokable("LosePanel", [this] { LosePanel(); });
  RegisterInvokable("DrawPanel", [this] { DrawPanel(); });
}

void C4GameManager::Start() {
  QuorUI::ShowPortraitBoardGame();
  // The hub keeps these callbacks, so they hold a Ref and test it at the time of the press instead
  // of trusting a bare pointer to this scene's manager.
  engine::Ref<C4GameManager> self(this);
  auto again = [self] {
    if (self) self->PlayAgain();
  };
  auto lobby = [self] {
    if (self) self->GoBackToMainMenu();
  };
  hub_.Connect({.playAgain = again, .mainMenu = lobby, .restart = again, .resultPlayAgain = again, .resultMenu = lobby});
  // Clearing comes first because InitializeMenu ends in the menu's Init, which may replay a
  // recorded game at once; run afterwards, it would switch off displays that belong to that game.
  PreInitialize();
  InitializeMenu();
}

void C4GameManager::OnDestroy() {
  hub_.Disconnect();
  // A newer manager may have taken the pointer in its own Awake, and this one must not clear it
  // then.
  if (instance == this) instance = nullptr;
}

void C4GameManager::PreInitialize() {
  if (auto* over = QuorUI::BoardGameGameOver::Instance) over->HideAllMenu();
  if (thinkingGo) thinkingGo->SetActive(false);
  for (auto& holder : playerSymbolsParents) SetActive(holder, false);
  HideChoosePanel();
}

void C4GameManager::InitializeMenu() {
  engine::Ref<C4GameManager> self(this);
  // An index beyond the list or an empty entry is skipped, so a scene with fewer buttons still
  // starts.
  auto wire = [&](size_t i, void (C4GameManager::*handler)()) {
    if (i < menuButtons.size() && menuButtons[i])
      menuButtons[i]->onClick.AddListener([self, handler] {
        if (self) (self.get()->*handler)();
      });
  };
  wire(0, &C4GameManager::PvPPlay);
  wire(1, &C4GameManager::PvComPlay);
  // The piece buttons are wired as a pair: with three entries in the list, index 2 stays unwired
  // as well.
  if (menuButtons.size() > 3) {
    menuButtons[2]->onClick.AddListener([self] {
      if (self) self->OnPieceButton(false);
    });
    menuButtons[3]->onClick.AddListener([self] {
      if (self) self->OnPieceButton(true);
    });
  }
  // The menu gets its own copies of the colours and pictures before a piece is chosen.
  // ChooseGamePiece swaps from these copies into the manager, so no assignment there overwrites a
  // value that a later one still has to read.
  auto& m = *menu;
  m.playerColor = playerColor, m.opponentColor = opponentColor;
  m.playerSymSprt = playerSymSprt, m.opponentSymSprt = opponentSymSprt;
  m.menuTransform = menuTransform, m.menuArtTransform = menuArtTransform;
  m.chooseColor = chooseColor;
  m.gameManager = this;
  // A bare pointer is enough here: the manager owns both the menu and these callbacks, and they
  // are declared after the menu, so they are destroyed before it.
  C4Menu* mp = menu.get();
  OnPvPClick = [mp] { mp->PlayGame(false); };
  OnPvComClick = [mp] { mp->PlayGame(true); };
  OnRedClick = [mp] { mp->ChooseGamePiece(false); };
  OnYellowClick = [mp] { mp->ChooseGamePiece(true); };
  // Init comes last because a recorded game makes it call StartMatch straight away, which needs
  // gameManager and the copies above.
  m.Init();
}

void C4GameManager::StartMatch(std::function<void()> start) {
  engine::Ref<C4GameManager> self(this);
  // The game starts here only, once the matchmaking has taken the fee.
  QuorUI::StartBoardGameMatch({.coinMatch = pvcom,
                               .start = [self, start] {
                                 // The flag is tested when the match is granted, not when it was
                                 // asked for, so a second request that comes through after a game
                                 // has been set up is dropped.
                                 if (self && !self->gameInitialize) start();
                               },
                               .onCancel = [self] {
                                 if (self) self->ShowLobbyMenu();
                               }});
}

// ShowMenu returns early while the menu art is active, and HideMenu leaves the art on. The buttons
// therefore need their own call, or a cancelled stake would leave the lobby without them.
void C4GameManager::ShowLobbyMenu() {
  HideChoosePanel();
  menu->ShowMenu();
  ShowMenuButtons();
}

void C4GameManager::OnPieceButton(bool yellow) {
  // Behind the stake picker the menu waits with its buttons; a game begun hides them again.
  HideChoosePanel();
  ShowMenuButtons();
  engine::Ref<C4GameManager> self(this);
  // The choice takes effect inside the start callback, so a cancelled stake leaves the manager's
  // colours and pictures unswapped and the player can pick the other piece next.
  StartMatch([self, yellow] {
    if (!self) return;
    if (yellow) {
      self->YellowChoose();
    } else {
      self->RedChoose();
    }
  });
}

void C4GameManager::InitializeGame() {
  if (gameInitialize) return;
  if (auto* header = QuorUI::BoardGameHeader::Instance) {
    if (header->PlayerProfile) header->PlayerProfile->ScoreSetActive(false);
    if (header->OpponentProfile) header->OpponentProfile->ScoreSetActive(false);
  }
  auto& fg = *foreground;
  fg.backgroundSprt = boardBgShadowSprt, fg.foregroundSprt = foregroundSprt, fg.borderSprt = boardBorderSprt;
  fg.backgroundParent = backgroundParent, fg.foregroundParent = foregroundParent, fg.borderParent = borderParent;
  fg.rows = rows, fg.columns = columns;
  fg.Init();

  // ChooseGamePiece has already swapped the manager's colours and pictures if red was chosen, and
  // pvcom was set with the mode. These are copies, so a later change in the manager does not reach
  // the running game.
  auto& g = *game;
  g.m_yourTurn = m_yourTurn;
  g.playerSymbolsParents = playerSymbolsParents;
  g.playerColor = playerColor, g.opponentColor = opponentColor;
  g.playerSymSprt = playerSymSprt, g.opponentSymSprt = opponentSymSprt, g.symHighlight = winMarkSprt;
  g.rows = rows, g.columns = columns, g.depth = depth, g.pvcom = pvcom;
  // The game is owned by this manager, so its callbacks can capture this directly.
  g.OnGameWin = [this](int seat) { OnGameWin(seat); };
  g.OnGameLost = [this](int seat) { OnGameLost(seat); };
  g.OnGameDraw = [this](int seat) { OnGameTie(seat); };

  auto& view = *boardVisual;
  view.playerSymSprt = playerSymSprt, view.opponentSymSprt = opponentSymSprt;
  view.winMarkSprt = winMarkSprt, view.winMarkGlowSprt = winMarkGlowSprt;
  view.rows = rows, view.columns = columns;
  view.boardVisualParent = boardVisualParent, view.winMarkParent = winMarkParent;
  view.playPieceHit = [] {
    if (auto* sounds = C4SoundFx::instance) sounds->PlayPieceHit();
  };
  g.boardVisual = &view;

  auto& input = *inputManager;
  input.playerSymSprt = playerSymSprt, input.opponentSymSprt = opponentSymSprt;
  input.columns = columns, input.rows = rows;
  input.buttonsParent = buttonsParent, input.gamePieceActorRT = gamePieceActorRT;
  input.game = &g;
  input.playAction = [this](int column) {
    engine::Log::Info("DUNNO!: " + std::to_string(column));
    PlayClient(column);
  };
  // Init unlocks the strips, but PlayClient still refuses columns until gameInitialize is set
  // below.
  input.Init();

  // The label may carry its component from the scene or receive it here; Init then hides it until
  // the game has something to think about.
  if (thinkingGo) {
    auto* thinking = thinkingGo->GetComponent<C4ThinkingText>();
    if (!thinking) thinking = &thinkingGo->AddComponent<C4ThinkingText>();
    thinking->Init();
  }
  // The flag goes up before the game's Init, so a move that comes through PlayClient during that
  // call is accepted.
  gameInitialize = true;
  g.Init();
  C4Analytics::MatchStart();
  if (auto* header = QuorUI::BoardGameHeader::Instance) {
    header->BackgroudSetActive(true);
    header->ProfileSetActive(true);
    header->VersusSetActive(true);
  }
}

// A column chosen before the game is set up is dropped, not queued.
void C4GameManager::PlayClient(int column) {
  if (gameInitialize) game->PlayAction(column);
}

// The seat serves the log alone; the panel and the profile's count depend on which of the three
// callbacks the game fires. The panel waits for a delay of 1, leaving the final board in view
// first.
void C4GameManager::OnGameWin(int seat) {
  engine::Log::Info("PLAYER: " + std::to_string(seat) + " WON THE GAME!");
  GameFinish();
  Invoke("WinPanel", 1);
  PlayFabKit::PlayfabPlayerProfile::SetPlayerGameCount(true);
}

void C4GameManager::OnGameLost(int seat) {
  engine::Log::Info("PLAYER: " + std::to_string(seat) + " WON THE GAME!");
  if (auto* sounds = C4SoundFx::instance) sounds->PlayLose();
  GameFinish();
  Invoke("LosePanel", 1);
  PlayFabKit::PlayfabPlayerProfile::SetPlayerGameCount(false);
}

// A draw, unlike a win or a loss, makes no call to the player's profile.
void C4GameManager::OnGameTie(int seat) {
  engine::Log::Info("PLAYER: " + std::to_string(seat) + " PLAYED LAST! AND IT'S TIE!");
  if (auto* sounds = C4SoundFx::instance) sounds->PlayDraw();
  GameFinish();
  Invoke("DrawPanel", 1);
}

void C4GameManager::GameFinish() { engine::Log::Info("GAME FINISH"); }

void C4GameManager::WinPanel() {
  if (auto* over = QuorUI::BoardGameGameOver::Instance) over->ShowWinMenu();
}
void C4GameManager::LosePanel() {
  if (auto* over = QuorUI::BoardGameGameOver::Instance) over->ShowLoseMenu();
}
void C4GameManager::DrawPanel() {
  if (auto* over = QuorUI::BoardGameGameOver::Instance) over->ShowDrawMenu();
}

// The click callbacks start as empty lambdas, so calling one before InitializeMenu does nothing,
// where an unset std::function would throw.
void C4GameManager::PvPPlay() {
  engine::Log::Info("PVP");
  OnPvPClick();
}
void C4GameManager::PvComPlay() {
  engine::Log::Info("PVCOM");
  OnPvComClick();
}
void C4GameManager::RedChoose() {
  engine::Log::Info("RED");
  OnRedClick();
}
void C4GameManager::YellowChoose() {
  engine::Log::Info("GREEN");
  OnYellowClick();
}

// The record has to be written before the restart, because the mode and piece live in this scene's
// objects. The new scene's menu finds it in Init: a computer game played with yellow leaves {true,
// true, true}.
void C4GameManager::PlayAgain() {
  C4CommandExecuter::InjectCommand({true, pvcom, menu->yellowChoosed});
  if (auto* gm = GameManager::Instance) gm->RestartCurrentGameLevel();
}

// Restarts like PlayAgain but writes no record, which is how leaving a match leads back to the
// lobby.
void C4GameManager::Reload() {
  if (auto* gm = GameManager::Instance) gm->RestartCurrentGameLevel();
}

void C4GameManager::GoBackToMainMenu() {
  if (auto* gm = GameManager::Instance) gm->CloseGame();
}

// In the lobby there is nothing to lose, so the game closes without asking. During a match a yes
// reloads the scene instead of closing it. If the question cannot be shown, the reload happens
// anyway, so the back button still works.
void C4GameManager::ShowExitWindow() {
  if (!gameInitialize) {
    GoBackToMainMenu();
    return;
  }
  engine::Ref<C4GameManager> self(this);
  if (LineGames::AskToLeave([self] {
        if (self) self->Reload();
      }))
    return;
  engine::Log::Error("The exit question could not be shown");
  Reload();
}

void C4GameManager::ShowSettingMenu() {
  if (auto* popup = SettingsPopup::Instance)
    popup->Show(gameInitialize ? SettingsGroupID::GAME_NO_RULE : SettingsGroupID::GAMELOBBY);
}

void C4GameManager::ShowChoosePanel() { SetActive(choosePanelTrans, true); }
void C4GameManager::HideChoosePanel() { SetActive(choosePanelTrans, false); }
// The limit of 2 covers the two mode buttons; the piece buttons sit inside the choose panel and
// appear and vanish with it.
void C4GameManager::ShowMenuButtons() {
  for (size_t i = 0; i < menuButtons.size() && i < 2; ++i)
    if (menuButtons[i]) menuButtons[i]->gameObject().SetActive(true);
}
void C4GameManager::HideMenuButtons() {
  for (size_t i = 0; i < menuButtons.size() && i < 2; ++i)
    if (menuButtons[i]) menuButtons[i]->gameObject().SetActive(false);
}

}  // namespace Connect4
