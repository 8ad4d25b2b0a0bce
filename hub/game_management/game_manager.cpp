/*
 * Moves the app between lobbies and games and tells listeners about each step. An operation picks
 * a scene from the catalogue, asks the scene loader for it, and raises the matching event from the
 * load's callback. OpenGame sets CurrentGame, CloseGame and GoToLobby clear it, and the load
 * methods do nothing without it. Every change passes through ChangeGameState, which stores the new
 * state before it raises the event. With no loader, the events raised outside callbacks still go
 * out, but no scene is loaded.
 */
#include "hub/game_management/game_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "hub/scene_management/scene_loader.h"

namespace QuorKit::GameManagementSystem {

using engine::Log;
using SceneManagementSystem::SceneLoader;
using engine::Ref;

const char* ToString(StateChangeCommand state) {
  switch (state) {
    case StateChangeCommand::PREREQUISITE: return "PREREQUISITE";
    case StateChangeCommand::IN_LOBBY: return "IN_LOBBY";
    case StateChangeCommand::GAME_OPENED: return "GAME_OPENED";
    case StateChangeCommand::GAME_LOADING_SCREEN_LOADED: return "GAME_LOADING_SCREEN_LOADED";
    case StateChangeCommand::GAME_MODE_SELECTION_SCREEN_LOADED: return "GAME_MODE_SELECTION_SCREEN_LOADED";
    case StateChangeCommand::GAME_SCENE_LOADED: return "GAME_SCENE_LOADED";
    case StateChangeCommand::GAME_SCENE_RELOADED_IMMIDIATE: return "GAME_SCENE_RELOADED_IMMIDIATE";
    case StateChangeCommand::GAME_SCENE_RELOADED: return "GAME_SCENE_RELOADED";
    case StateChangeCommand::GAME_QUIT: return "GAME_QUIT";
  }
  // Reached only for a value that is none of the listed states.
  return "UNKNOWN";
}

// Null means there is no template, which differs from a template with an empty list. The pointer
// leads into the template, so it must not outlive it.
const std::vector<std::shared_ptr<const Game>>* GameManager::AllGames() const {
  return m_AppTemplate ? &m_AppTemplate->AllGames() : nullptr;
}

std::shared_ptr<const Lobby> GameManager::MainLobby() const {
  return m_AppTemplate ? m_AppTemplate->MainLobby() : nullptr;
}

const std::vector<std::shared_ptr<const Lobby>>* GameManager::AllOtherLobbies() const {
  return m_AppTemplate ? &m_AppTemplate->AllOtherLobbies() : nullptr;
}

// May be null, so the callers test it before use.
SceneLoader* GameManager::Loader() const { return m_SceneLoader.get(); }

void GameManager::Awake() {
  Instance = this;
  CurrentGame = nullptr;
}

void GameManager::OnDestroy() {
  // Clears the pointer only if it is still this object; a manager that woke later may have taken
  // its place.
  if (Instance == this) Instance = nullptr;
}

void GameManager::Start() {
  engine::Time::targetFrameRate = 60;
  // Listeners hear PREREQUISITE before the loader is given its scenes.
  Raise(StateChangeCommand::PREREQUISITE, nullptr);
  std::vector<SceneReference> loading, modeSelection, gameScenes, lobbies;
  if (m_AppTemplate) {
    for (const auto& game : m_AppTemplate->AllGames()) {
      // Scenes are passed on even when unset, so a game without a loading scene still adds an
      // entry to the list.
      loading.push_back(game->LoadingScene());
      modeSelection.push_back(game->ModeSelectionScene());
      for (const auto& scene : game->GameScenes()) gameScenes.push_back(scene);
    }
    if (m_AppTemplate->MainLobby()) lobbies.push_back(m_AppTemplate->MainLobby()->LobbyScene());
    for (const auto& lobby : m_AppTemplate->AllOtherLobbies())
      if (lobby) lobbies.push_back(lobby->LobbyScene());
  }
  if (SceneLoader* loader = Loader()) {
    // Without a template the loader is still initialised, with an unset persistent scene and empty
    // lists.
    SceneReference persistent = m_AppTemplate ? m_AppTemplate->PersistentScene() : SceneReference{};
    loader->Initialize(persistent, loading, modeSelection, gameScenes, lobbies);
  }
}

void GameManager::ChangeGameState(const GameLifeCycleEventArgs& e) {
  Log::Info(std::string("CurrentState :  ") + ToString(CurrentState));
  // Stored before the event is raised, so a handler that reads CurrentState sees the new state.
  CurrentState = e.StateChangeCommand;
  if (!OnGameStateChanged.empty()) OnGameStateChanged.Raise(this, e);
}

void GameManager::Raise(StateChangeCommand state, std::shared_ptr<const Game> game, std::shared_ptr<const Lobby> lobby) {
  ChangeGameState(GameLifeCycleEventArgs{std::move(game), std::move(lobby), state});
}

// Both checks come before CurrentGame is set, so a refused game leaves the current one in place.
void GameManager::OpenGame(std::shared_ptr<const Game> game) {
  if (!game) {
    Log::Error("Game to Start is null!");
    return;
  }
  if (game->GameScenes().empty()) {
    Log::Error(game->DisplayName() + " has no level scenes specified!");
    return;
  }
  CurrentGame = game;
  // The first scene that is set wins. A game with no loading scene but with a mode selection scene
  // starts there, and one with neither starts at game scene 0.
  if (game->LoadingScene().IsSet()) {
    LoadGameLoadingScreen();
  } else if (game->ModeSelectionScene().IsSet()) {
    LoadGameModeSelectionScreen();
  } else {
    LoadGameScene(0);
  }
  // Raised after the load has been requested; the screen's own event comes from the load's
  // callback.
  Raise(StateChangeCommand::GAME_OPENED, game);
}

void GameManager::LoadGameLoadingScreen() {
  if (!CurrentGame || !Loader()) return;
  // The manager may be destroyed before the load finishes, so the callback holds a Ref and tests
  // it. The game is copied into the callback, so the event names the game the load was for even if
  // CurrentGame has changed since.
  Ref<GameManager> self(this);
  Loader()->LoadScene(CurrentGame->LoadingScene(), CurrentGame->LoadingSceneOrientation(), [self, game = CurrentGame] {
    if (self) self->Raise(StateChangeCommand::GAME_LOADING_SCREEN_LOADED, game);
  });
}

void GameManager::LoadGameModeSelectionScreen() {
  if (!CurrentGame || !Loader()) return;
  Ref<GameManager> self(this);
  Loader()->LoadScene(CurrentGame->ModeSelectionScene(), CurrentGame->ModeSelectionSceneOrientation(), [self, game = CurrentGame] {
    if (self) self->Raise(StateChangeCommand::GAME_MODE_SELECTION_SCREEN_LOADED, game);
  });
}

void GameManager::LoadGameScene(int gameSceneIndex) {
  if (!CurrentGame || !Loader()) return;
  const auto& scenes = CurrentGame->GameScenes();
  // An index out of range is ignored without a log line. With three scenes, 0 to 2 are valid.
  if (gameSceneIndex < 0 || gameSceneIndex >= static_cast<int>(scenes.size())) return;
  Ref<GameManager> self(this);
  Loader()->LoadScene(scenes[gameSceneIndex], CurrentGame->GameSceneOrientation(), [self, game = CurrentGame] {
    if (self) self->Raise(StateChangeCommand::GAME_SCENE_LOADED, game);
  });
}

// Raises two events: one at once, before the reload is requested, and one from the reload's
// callback. The first goes out even when there is no loader.
void GameManager::RestartCurrentGameLevel() {
  if (!CurrentGame) return;
  Log::Info("RestartCurrentGameLevel");
  Raise(StateChangeCommand::GAME_SCENE_RELOADED_IMMIDIATE, CurrentGame);
  if (!Loader()) return;
  Ref<GameManager> self(this);
  Loader()->ReloadGameScene(CurrentGame->GameSceneOrientation(), [self, game = CurrentGame] {
    if (!self) return;
    Log::Info(" m_SceneLoader.ReloadGameScene ");
    self->Raise(StateChangeCommand::GAME_SCENE_RELOADED, game);
  });
}

void GameManager::CloseGame() {
  // Keeps the game alive and known after CurrentGame is cleared, as the callback still reports it.
  std::shared_ptr<const Game> closing = CurrentGame;
  if (!closing) return;
  // Raised while CurrentGame is still set, so handlers can look at the game that is ending.
  Raise(StateChangeCommand::GAME_QUIT, closing);
  std::shared_ptr<const Lobby> target = closing->AssociatedLobby() ? closing->AssociatedLobby() : MainLobby();
  CurrentGame = nullptr;
  if (!target || !Loader()) return;
  Ref<GameManager> self(this);
  Loader()->LoadScene(target->LobbyScene(), target->Orientation(), [self, closing] {
    if (self) self->Raise(StateChangeCommand::IN_LOBBY, closing);
  });
}

// Works with or without an open game. A null lobby means the open game's own lobby, or the main
// lobby if it has none or no game is open.
void GameManager::GoToLobby(std::shared_ptr<const Lobby> lobby) {
  CurrentLobby = std::move(lobby);
  std::shared_ptr<const Game> open = CurrentGame;
  if (!CurrentLobby) CurrentLobby = open && open->AssociatedLobby() ? open->AssociatedLobby() : MainLobby();
  // The quit event is only raised if a game was open, and comes before the lobby's load is
  // requested.
  if (open) {
    Log::Info("Quiting game " + open->DisplayName() + " and going to lobby " + (CurrentLobby ? CurrentLobby->name : ""));
    Raise(StateChangeCommand::GAME_QUIT, open);
  }
  CurrentGame = nullptr;
  if (!CurrentLobby || !Loader()) return;
  Ref<GameManager> self(this);
  Loader()->LoadScene(CurrentLobby->LobbyScene(), CurrentLobby->Orientation(), [self, open] {
    if (!self) return;
    // The lobby keeps the persistent camera's pixels where it draws nothing.
    for (engine::Camera* camera : engine::SceneManager::FindObjectsOfType<engine::Camera>())
      if (camera->gameObject().name() == "CameraPercistent") camera->clearFlags = engine::CameraClearFlags::Nothing;
    self->Raise(StateChangeCommand::IN_LOBBY, open, self->CurrentLobby);
  });
}

// Sets the frame rate and decides how much is logged: from Info upwards in a development build,
// from Error upwards in a release build.
void QuorPrerequisite::Awake() {
  engine::Time::targetFrameRate = 60;
  if (engine::Build::IsDevelopment()) {
    Log::Info("This is a development build. Logs will be available in the console");
    Log::SetFilter(engine::LogLevel::Info);
  } else {
    // Written before the filter is raised to Error, which would otherwise hold this Info line
    // back.
    Log::Info("This is a release build. Logs won't be available in the console");
    Log::SetFilter(engine::LogLevel::Error);
  }
}

}  // namespace QuorKit::GameManagementSystem
