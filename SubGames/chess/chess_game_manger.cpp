/*
 * Runs a chess game from the mode menu to its payout and back, as the controller behind the
 * scene's buttons. A mode button leads through StartGame to Begin, which fills the shared Data
 * fields and starts the board; ShowThinking redraws the turn texts, and ShowGameOver ends the game
 * once and starts GameOverPopup. A restart goes through a scene reload, so isRestartGame, isPvsC
 * and changeLevelRantime are static and must be set before the reload is asked for. The next Start
 * reads isRestartGame, and Begin clears it together with changeLevelRantime.
 */
#include "SubGames/chess/chess_game_manger.h"

#include <algorithm>
#include <limits>

#include "SubGames/chess/chess_board_script.h"
#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "hub/analytics/system_analytics_handler.h"
#include "hub/backend/playfab_player_profile.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/game_management/game_manager.h"
#include "hub/matchmaking/match_making_system.h"
#include "hub/settings/settings_popup.h"
#include "ui_kit/board_game/board_game_game_over.h"
#include "ui_kit/board_game/board_game_header.h"
#include "ui_kit/board_game/scene/board_game_scene.h"
#include "ui_kit/dialogs/confirmation_panel.h"

namespace ChessGame {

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
void SetText(const engine::Ref<engine::Text>& t, const std::string& text) {
  if (t) t->SetText(text);
}
const char* TurnName(bool whiteToMove) { return whiteToMove ? "White Turn" : "Black Turn"; }
}  // namespace

void GameManger::Awake() { Instance = this; }

void GameManger::Start() {
  QuorUI::ShowPortraitBoardGame();
  // The hub's panels hold these callbacks, so each one tests its Ref first: a press that arrives
  // after the controller is gone must do nothing.
  engine::Ref<GameManger> self(this);
  auto restart = [self] {
    if (self) self->RestartGame();
  };
  auto menu = [self] {
    if (self) self->GoBackGameMenu();
  };
  hub_.Connect({.playAgain = restart, .mainMenu = menu, .restart = restart, .resultPlayAgain = restart, .resultMenu = menu});
  if (m_TurnText) m_TurnText->gameObject().SetActive(false);
  // After a reload asked for by RestartGame, the menu is skipped and the same mode starts again.
  // RestartScene leaves the flag false, so the scene then waits at the menu.
  if (isRestartGame) StartGame(isPvsC);
}

void GameManger::OnDestroy() {
  hub_.Disconnect();
  engine::ReleaseInstance(Instance, *this);
}

// Clamped because Begin uses the result as an index into the four ELOs: a stored 7 reads as 3 and
// a stored -2 as 0. With nothing stored, level 1 gives 500.
int GameManger::StoredLevel() {
  return std::clamp(engine::Preferences::GetInt(levelKey, defeultLevel), 0, static_cast<int>(ELOs.size()) - 1);
}

// ---- Starting

void GameManger::StartGame(bool _isPvsC) {
  engine::Ref<GameManger> self(this);
  // Only a game against the computer is a coin match, which pairs with the coins GameOverPopup
  // adds for a win in that mode. Begin runs from the callback, so the game's state stays as it was
  // until then.
  QuorUI::StartBoardGameMatch({.coinMatch = _isPvsC, .start = [self, _isPvsC] {
                                 if (self) self->Begin(_isPvsC);
                               }});
}

void GameManger::Begin(bool pvsC) {
  isPvsC = pvsC;
  isRestartGame = false;
  // Comes before the colour, mood and strength are written, so that the reset cannot undo them.
  Data::Reset();
  const int colour = nextColour >= 0 ? nextColour : engine::Random::Range(0, 2);
  // A preset colour counts for one game only; the game after it is drawn at random again.
  nextColour = -1;
  Data::plyer = colour == 1 ? Player::BLACK : Player::WHITE;
  shownGameOver = false;
  if (auto* header = BoardGameHeader::Instance) {
    if (header->PlayerProfile) header->PlayerProfile->ScoreSetActive(false);
    if (header->OpponentProfile) header->OpponentProfile->ScoreSetActive(false);
  }
  if (pvsC) {
    Data::mood = GameMood::PLAYER_VS_COMPUTER;
    // With changeLevelRantime set, elo already holds the level picked in the panel and must not be
    // overwritten; this relies on Data::Reset leaving elo alone. The pick is not stored, so the
    // game after it returns to the stored level.
    if (!changeLevelRantime) Data::elo = ELOs[StoredLevel()];
    SetActive(m_LevelBtn, true);
  } else {
    Data::mood = GameMood::PLAYER_VS_PLAYER;
    SetActive(m_LevelBtn, false);
  }
  changeLevelRantime = false;
  SetActive(m_Menu, false);
  SetActive(m_GameScene, true);
  if (m_TurnText) m_TurnText->gameObject().SetActive(true);
  if (auto* board = BoardScript::Instance) board->StartGame();
  SystemAnalyticsHandler::OnGameStarted(GameModes::GMODE_1P, -1);
}

// ---- During a game

void GameManger::ShowThinking(bool isAi) {
  // A finished game has no one to move: the turn lines would contradict its "Checkmate!", and
  // there is no move to take back or level to change while its end is shown.
  if (Data::gameOver) {
    SetText(m_TurnText, "");
    SetText(m_YourTurn, "");
    SetText(m_OpponentTrun, "");
    SetActive(m_UndoBtn, false);
    SetActive(m_LevelBtn, false);
    return;
  }
  const bool whiteToMove = !isAi;
  // The parameter says in effect that Black is to move, whoever plays Black. With the player as
  // Black and isAi true, whiteToMove is false and so is the WHITE test; the two match, so it is
  // the player's turn.
  const bool playersTurn = (Data::plyer == Player::WHITE) == whiteToMove;
  auto* header = BoardGameHeader::Instance;
  const Color red(1, 0, 0, 1);
  if (header && header->PlayerProfile) header->PlayerProfile->SetBorderColor(playersTurn ? red : Color::white());
  if (header && header->OpponentProfile) header->OpponentProfile->SetBorderColor(playersTurn ? Color::white() : red);
  auto* board = BoardScript::Instance;
  const bool engineOut = board && board->engineFailed;
  if (playersTurn) {
    SetText(m_TurnText, "Your Turn");
    SetText(m_YourTurn, TurnName(whiteToMove));
    SetText(m_OpponentTrun, "");
  } else {
    SetText(m_TurnText, "Opponent Turn");
    SetText(m_YourTurn, "");
    // "Thinking..." needs a working computer opponent. Two people, or one person playing on after
    // the engine failed, see the colour to move instead.
    SetText(m_OpponentTrun, Data::mood == GameMood::PLAYER_VS_COMPUTER && !engineOut ? "Thinking..." : TurnName(whiteToMove));
  }
  // Overrides the opponent line set above, because without an engine the same person moves for
  // both colours.
  if (engineOut) SetText(m_TurnText, playersTurn ? "Your Turn" : "Play both sides");
}

void GameManger::ShowEngineFailure() {
  SetText(m_CheckText, "No chess engine");
  if (m_CheckText) m_CheckText->gameObject().SetActive(true);
  // The undo takes back a move and the computer's answer, which there is none of now.
  SetActive(m_UndoBtn, false);
  if (auto* board = BoardScript::Instance) board->isUndoDone = true;
  // ShowThinking reads the board's engineFailed, so that flag has to be set before this method is
  // called for the turn line to change. The argument is true when Black is to move.
  ShowThinking(!Data::isWhiteTurn);
}

void GameManger::ShowGameOver(GameResult result) {
  // A repeated call for the same game stops here; otherwise a second GameOverPopup would add the
  // coins and move the level again. Begin clears the flag.
  if (shownGameOver) return;
  shownGameOver = true;
  gameResult = result;
  SetActive(m_UndoBtn, false);
  SetActive(m_LevelBtn, false);
  if (m_TurnText) m_TurnText->gameObject().SetActive(false);
  if (auto* board = BoardScript::Instance)
    if (board->ai) board->ai->Close();
  StartRoutine(GameOverPopup(result));
}

// A draw gives false for both colours, so callers test for DRAW first. With two people the result
// is still judged from the side of the colour Begin gave to Data::plyer.
bool GameManger::PlayerWon(GameResult result) const {
  return (result == GameResult::WHITE_WIN && Data::plyer == Player::WHITE) ||
         (result == GameResult::BLACK_WIN && Data::plyer == Player::BLACK);
}

engine::Routine GameManger::GameOverPopup(GameResult result) {
  // The pause keeps the final position on screen before the board is hidden; without a board it
  // lasts 0.9 seconds.
  const float wait = BoardScript::Instance ? BoardScript::Instance->delayTime2 : 0.9f;
  co_await engine::Seconds(wait);
  SetActive(m_GameScene, false);
  auto* panel = GameEndPanel::Instance;
  auto* over = BoardGameGameOver::Instance;
  const bool vsComputer = Data::mood == GameMood::PLAYER_VS_COMPUTER;
  // A draw returns early, so this routine leaves the stored level and the player's game count
  // untouched and adds no coins.
  if (result == GameResult::DRAW) {
    if (panel) panel->ShowGameEndPanel(nullptr, false, true);
    SystemAnalyticsHandler::OnGameComplete(-1, GameModes::GMODE_1P, -1);
    if (over) over->ShowDrawMenu();
    co_return;
  }
  const bool won = PlayerWon(result);
  if (panel) panel->ShowGameEndPanel(won ? std::vector<int>{0, 1} : std::vector<int>{1, 0}, vsComputer, false);
  if (!won) {
    SystemAnalyticsHandler::OnGameComplete(-1, GameModes::GMODE_1P, -1);
    UpdateGameLevelUP(false);
    if (over) over->ShowLoseMenu();
  } else {
    if (vsComputer)
      if (auto* mm = MatchMakingSystem::Instance) mm->CoinAddWhenGameWin();
    SystemAnalyticsHandler::OnGameComplete(1, GameModes::GMODE_1P, -1);
    UpdateGameLevelUP(true);
    if (over) over->ShowWinMenu();
  }
  PlayFabKit::PlayfabPlayerProfile::SetPlayerGameCount(won);
}

// Moves the stored level after a won or lost game against the computer. In the first ten games
// (count 0 to 9) each result shifts it one step within 0 to 3. Later a running counter, up one for
// a win and down one for a loss, must leave a band around 10 before the level moves, so single
// results no longer change it.
void GameManger::UpdateGameLevelUP(bool isUP) {
  if (Data::mood != GameMood::PLAYER_VS_COMPUTER) return;
  const int count = engine::Preferences::GetIntIn(countGame, 0, 0, std::numeric_limits<int>::max());
  engine::Preferences::SetInt(countGame, engine::AddSaturating(count, 1));
  const int level = StoredLevel();
  if (count < 10) {
    engine::Preferences::SetInt(levelKey, isUP ? std::min(level + 1, 3) : std::max(level - 1, 0));
    return;
  }
  const int counter = engine::AddSaturating(engine::Preferences::GetInt(levelUPKey, defeultLevelUP), isUP ? 1 : -1);
  engine::Preferences::SetInt(levelUPKey, counter);
  // The limits are drawn anew for each game. If r1 is 8, three net losses from 10 give 7 and lower
  // the level; if r2 is 12, three net wins give 13 and raise it. Each change puts the counter back
  // to 10. At level 0 it can go on falling, and at level 3 rising, without a change.
  const int r1 = engine::Random::Range(6, 9);
  if (level > 0 && counter < r1) {
    engine::Preferences::SetInt(levelKey, level - 1);
    engine::Preferences::SetInt(levelUPKey, defeultLevelUP);
    return;
  }
  const int r2 = engine::Random::Range(12, 15);
  if (counter > r2 && level < 3) {
    engine::Preferences::SetInt(levelKey, level + 1);
    engine::Preferences::SetInt(levelUPKey, defeultLevelUP);
  }
}

// ---- Buttons

void GameManger::RestartGame() {
  // Set before the reload, since the new scene's Start uses it to tell a replay from a return to
  // the menu.
  isRestartGame = true;
  SetActive(m_GameScene, false);
  if (auto* gm = GameManager::Instance) gm->RestartCurrentGameLevel();
}

void GameManger::GoBackGameMenu() {
  if (auto* gm = GameManager::Instance) gm->CloseGame();
}

void GameManger::RestartScene() {
  isRestartGame = false;
  // This static outlives the reload, and BackBtnClick reads it: once cleared, the next press of
  // back at the menu closes the game instead of asking.
  Data::isGamePlaying = false;
  if (auto* gm = GameManager::Instance) gm->RestartCurrentGameLevel();
}

void GameManger::BackBtnClick() {
  if (!Data::isGamePlaying) {
    if (auto* gm = GameManager::Instance) gm->CloseGame();
    return;
  }
  auto* dialog = ConfirmationPanel::instance;
  // Without a dialog the player must still be able to leave, so the game is dropped unasked, just
  // as after YES.
  if (!dialog) {
    engine::Log::Error("The exit question could not be shown: no dialog");
    RestartScene();
    return;
  }
  engine::Ref<GameManger> self(this);
  dialog->ShowConfirmationPanel(
      "Are you sure you want to exit?",
      [self] {
        if (self) self->RestartScene();
      },
      [] {
        if (auto* d = ConfirmationPanel::instance) d->HideConfirmationPanel();
      },
      "YES", "NO", "CONFIRM");
}

void GameManger::SettingBtnClick() {
  if (auto* popup = SettingsPopup::Instance)
    popup->Show(Data::isGamePlaying ? SettingsGroupID::GAME_NO_RULE : SettingsGroupID::GAMELOBBY);
}

void GameManger::UndoMove() {
  if (auto* board = BoardScript::Instance) board->UndoLastMove();
}

void GameManger::LevelChangeConfirmation(std::function<void()> confirmationDone) {
  auto* dialog = ConfirmationPanel::instance;
  // With no dialog to ask, the change goes ahead at once. When the player answers NO,
  // confirmationDone is not run and the strength stays as it was.
  if (!dialog) {
    confirmationDone();
    return;
  }
  dialog->ShowConfirmationPanel("Are you sure change game level", confirmationDone,
                                [] {
                                  if (auto* d = ConfirmationPanel::instance) d->HideConfirmationPanel();
                                },
                                "YES", "NO", "CONFIRM");
}

void GameManger::ChangeLevelRuntime(const std::string& level) {
  static const std::pair<const char*, int> kLevels[] = {{"easy", 0}, {"medium", 1}, {"hard", 2}, {"max_hard", 3}};
  if (level == "open") {
    SetActive(m_LevelPannel, true);
    return;
  }
  // A known name closes the panel and asks for confirmation; a name not in the table falls through
  // and only closes it. The index must suit ELOs, so both tables change together.
  for (const auto& [name, index] : kLevels)
    if (level == name) {
      SetActive(m_LevelPannel, false);
      engine::Ref<GameManger> self(this);
      const int chosen = index;
      LevelChangeConfirmation([self, chosen] {
        if (!self) return;
        // Strength and flag are static and are set before the restart, so that Begin in the
        // reloaded scene finds them.
        Data::elo = ELOs[chosen];
        changeLevelRantime = true;
        self->RestartGame();
      });
      return;
    }
  SetActive(m_LevelPannel, false);
}

// Swaps the end menu for the final board and a Done button; GameOverDoneBtn swaps them back.
void GameManger::ViewBoardAfterGameEnd() {
  SetActive(m_GameScene, true);
  SetActive(m_DoneBtn, true);
  if (auto* over = BoardGameGameOver::Instance) over->HideAllMenu();
}

void GameManger::GameOverDoneBtn() {
  SetActive(m_GameScene, false);
  SetActive(m_DoneBtn, false);
  auto* over = BoardGameGameOver::Instance;
  if (!over) return;
  // The menu is chosen again from the result ShowGameOver kept. Coins and level are not touched
  // here, so looking at the board any number of times pays nothing more.
  if (gameResult == GameResult::DRAW)
    over->ShowDrawMenu();
  else if (PlayerWon(gameResult))
    over->ShowWinMenu();
  else
    over->ShowLoseMenu();
}

}  // namespace ChessGame
