/*
 * Connects the match rules to the scene: it registers the scene's managers in the shared game
 * data, builds the view and the match, and runs the steps around a match. StartGame prepares the
 * panels, board data and player names before it hands over to the match, and OnMatchComplete
 * passes the result on to analytics, coins, the player profile and the end panel. Restarting and
 * leaving go through the hub's game manager, reached from the settings popup and the end panel by
 * handlers that live from Start to OnDestroy.
 */
#include "SubGames/property_trading/game_controller.h"

#include "SubGames/property_trading/action_script.h"
#include "SubGames/property_trading/animation_manager.h"
#include "SubGames/property_trading/board_manager.h"
#include "SubGames/property_trading/core/ai.h"
#include "SubGames/property_trading/data_manager.h"
#include "SubGames/property_trading/game_data.h"
#include "SubGames/property_trading/highlight_manager.h"
#include "SubGames/property_trading/lobby_manager.h"
#include "SubGames/property_trading/local_player.h"
#include "SubGames/property_trading/player_controller.h"
#include "SubGames/property_trading/scene_view.h"
#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "hub/analytics/system_analytics_handler.h"
#include "hub/backend/playfab_player_profile.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/game_management/game_manager.h"
#include "hub/matchmaking/match_making_system.h"
#include "hub/settings/settings_popup.h"

namespace PropertyTrading {

using GameModes = QuorKit::Analytics::AnalyticsEventsExtras::GameModes;
using QuorKit::Analytics::SystemAnalyticsHandler;
using QuorKit::UI::GameEndPanel;

namespace {

// The computer player's rules answer for the computer seats and for the local seat in auto-play.
AI& ComputerSeats() {
  // Created on first use and kept for the rest of the run, so a match built by a later controller
  // uses the same object.
  static AI seats;
  return seats;
}

}  // namespace

// Constructor and destructor are defined here, where SceneView is a complete type, because
// unique_ptr needs that to destroy it.
GameController::GameController() = default;
GameController::~GameController() = default;

void GameController::Awake() {
  Instance = this;
  GameData& data = GameData::GetInstance();
  data.gameController = this;
  // Only references that are set overwrite the shared pointers; an unset one leaves whatever was
  // registered before, such as the pointer DataManager stores in its own Awake.
  if (m_DataManager) data.dataManager = m_DataManager;
  if (m_PlayerController) data.playerController = m_PlayerController;
  if (m_BoardManager) data.boardManager = m_BoardManager;
  if (m_AnimationManager) data.animationManager = m_AnimationManager;
  if (m_ActionScript) data.actionScript = m_ActionScript;
  if (m_HighlightManager) data.highlightManager = m_HighlightManager;
  if (m_LocalPlayerScript) data.localPlayerScript = m_LocalPlayerScript;
  // The view comes first because the match is constructed with a reference to it.
  view_ = std::make_unique<SceneView>(*this);
  match = std::make_unique<Match>(data, *view_, ComputerSeats());
  if (m_LobbyManager) m_LobbyManager->gameObject().SetActive(true);
  if (m_BoardCanvas) m_BoardCanvas->SetActive(false);
  match->ActiveBoardType = BoardType::NULL_;
}

void GameController::Start() {
  // The returned handler is kept because OnDestroy needs it to unsubscribe; the lambdas capture
  // this and must not be called after the controller is gone.
  if (auto* popup = SettingsPopup::Instance) restartHandler_ = popup->OnRestartGame.Add([this] { RestartGame(); });
  if (auto* panel = GameEndPanel::Instance) {
    playAgainHandler_ = panel->OnPlayAgainButtonClicked.Add([this] { RestartGame(); });
    mainMenuHandler_ = panel->OnMainMenuButtonClicked.Add([this] { GoBackGameMenu(); });
  }
}

void GameController::OnDestroy() {
  if (auto* popup = SettingsPopup::Instance) popup->OnRestartGame.Remove(restartHandler_);
  if (auto* panel = GameEndPanel::Instance) {
    panel->OnPlayAgainButtonClicked.Remove(playAgainHandler_);
    panel->OnMainMenuButtonClicked.Remove(mainMenuHandler_);
  }
  GameData& data = GameData::GetInstance();
  data.PlaceScripts.clear();
  engine::ReleaseInstance(Instance, *this);
}

void GameController::InitializeMusic(engine::AudioSource& audioSource, std::shared_ptr<const engine::AudioClip> audioClip) {
  audioSource.clip = std::move(audioClip);
  audioSource.loop = false;
  audioSource.playOnAwake = false;
  audioSource.volume = 1;
}

void GameController::StartGame(BoardType boardType, int numberOfPlayer) {
  // The two audio sources are added on the first start only; later starts reuse them instead of
  // piling up components.
  if (!m_Music_Jail) {
    m_Music_Jail = &gameObject().AddComponent<engine::AudioSource>();
    InitializeMusic(*m_Music_Jail, m_MusicClip_Jail);
    m_Music_TurnBack = &gameObject().AddComponent<engine::AudioSource>();
    InitializeMusic(*m_Music_TurnBack, m_MusicClip_TurnBack);
  }
  // Three seats count as GMODE_2P and two as GMODE_1P, the same mapping OnMatchComplete uses, so
  // the start and end events of a match agree.
  if (boardType == BoardType::SMALLBOARD || boardType == BoardType::BIGBOARD)
    SystemAnalyticsHandler::OnGameStarted(numberOfPlayer == 3 ? GameModes::GMODE_2P : GameModes::GMODE_1P, -1);
  if (m_LobbyManager) m_LobbyManager->gameObject().SetActive(false);
  if (m_BoardCanvas) m_BoardCanvas->SetActive(true);
  // Passing true hides the panel at once, without a fade, and resets its shown flag.
  ToggleMatchLeavingPanel(true);

  GameData& data = GameData::GetInstance();
  data.InitializeBoardData(boardType, numberOfPlayer);
  if (m_BoardManager) m_BoardManager->InitiateBoardData(boardType == BoardType::BIGBOARD ? 8 : 6, 6);
  std::vector<std::string> names;
  if (m_PlayerController) names = m_PlayerController->InitializePlayer(numberOfPlayer);
  // Gives exactly one name per seat: without a player controller they are all empty, and surplus
  // names are cut.
  names.resize(numberOfPlayer);
  if (m_GamePanelObj) m_GamePanelObj->SetActive(true);
  if (m_MatchFinishingPanelObj) m_MatchFinishingPanelObj->SetActive(false);
  if (m_HighlightManager && m_HighlightManager->m_LayerObj) m_HighlightManager->m_LayerObj->SetActive(false);

  // Comes last, once the board data, the names and the panels are in place.
  match->StartGame(boardType, names);
  IsRestart = false;
  CachedBoardType = boardType;
  CachedNumberOfPlayer = numberOfPlayer;
}

void GameController::OnMatchComplete(const MatchResult& result) {
  // This flag holds back the completion event alone; the profile's game count and the end panel
  // follow for every result, and coins for a win.
  if (result.countsForAnalytics)
    SystemAnalyticsHandler::OnGameComplete(1, result.seats == 2 ? GameModes::GMODE_1P : GameModes::GMODE_2P, -1);
  if (result.won)
    if (auto* mm = QuorKit::UI::MatchMakingSystem::Instance) mm->CoinAddWhenGameWin();
  PlayFabKit::PlayfabPlayerProfile::SetPlayerGameCount(result.won);
  if (auto* panel = GameEndPanel::Instance) panel->ShowGameEndPanel(result.rankList, true, false);
}

void GameController::RestartGame() {
  // Stays set until the next StartGame has started its match and clears it.
  IsRestart = true;
  engine::Tween::KillAll();
  if (auto* gm = QuorKit::GameManagementSystem::GameManager::Instance) gm->RestartCurrentGameLevel();
}

void GameController::GoBackGameMenu() {
  if (auto* gm = QuorKit::GameManagementSystem::GameManager::Instance) gm->CloseGame();
}

void GameController::ToggleMatchLeavingPanel(bool forceHide) {
  auto* group = m_MatchingLeavingPanelCanvasGroup.get();
  if (!group) return;
  auto& panel = group->gameObject();
  // Stops whatever an earlier toggle left running. A fade-out still in progress would deactivate
  // the panel at its end, even if it had been reopened meanwhile.
  engine::Tween::KillTarget(panel.transform());
  engine::Tween::KillTarget(*group);
  if (forceHide) {
    panel.SetActive(false);
    leavingPanelShown_ = false;
    return;
  }
  if (leavingPanelShown_) {
    // The flag flips now and not when the fade ends, so another call within the 0.8 seconds
    // reopens the panel. Input is cut at once too, so the fading buttons take no clicks.
    leavingPanelShown_ = false;
    group->SetInteractable(false);
    // The reference is tested when the fade completes, since the panel may have been destroyed by
    // then.
    engine::Ref<engine::GameObject> obj(&panel);
    engine::tween::PunchScale(panel.transform(), {0.1f, 0.1f, 0.1f}, 0.8f, 10, 1);
    engine::tween::Fade(*group, 0, 0.8f).OnComplete([obj] {
      if (obj) obj->SetActive(false);
    });
    return;
  }
  leavingPanelShown_ = true;
  panel.SetActive(true);
  group->SetInteractable(true);
  // Scale and alpha are set outright because a stopped tween can leave them at any value; the
  // panel then grows from 0.8 to 1 while it fades in.
  panel.transform().SetLocalScale({0.8f, 0.8f, 0.8f});
  group->SetAlpha(0);
  engine::tween::Scale(panel.transform(), 1, 0.8f).SetEase(engine::Ease::OutBounce);
  engine::tween::Fade(*group, 1, 0.8f);
}

void GameController::CustomDice(int n) {
  match->CustomDice(n);
  // Zero or a negative number is shown as "random", while 4 is shown as "4"; the match receives
  // the number unchanged.
  if (m_CustomDiceDisplayText) m_CustomDiceDisplayText->SetText(n <= 0 ? "random" : std::to_string(n));
}

}  // namespace PropertyTrading
