#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "hub/game_management/game.h"

namespace QuorKit::SceneManagementSystem {
class SceneLoader;
}

namespace QuorKit::GameManagementSystem {

enum class StateChangeCommand {
  PREREQUISITE = 0,
  IN_LOBBY = 1,
  GAME_OPENED = 2,
  GAME_LOADING_SCREEN_LOADED = 3,
  GAME_MODE_SELECTION_SCREEN_LOADED = 4,
  GAME_SCENE_LOADED = 5,
  GAME_SCENE_RELOADED_IMMIDIATE = 6,
  GAME_SCENE_RELOADED = 7,
  GAME_QUIT = 8,
};
const char* ToString(StateChangeCommand state);

struct GameLifeCycleEventArgs {
  std::shared_ptr<const ::QuorKit::GameManagementSystem::Game> Game;
  std::shared_ptr<const ::QuorKit::GameManagementSystem::Lobby> Lobby;
  ::QuorKit::GameManagementSystem::StateChangeCommand StateChangeCommand =
      ::QuorKit::GameManagementSystem::StateChangeCommand::PREREQUISITE;
};

// Opens games, loads their scenes, restarts and closes them and moves to lobbies, publishing
// every step as a game state. The persistent scene holds the one instance.
class GameManager : public engine::Component {
 public:
  static inline GameManager* Instance = nullptr;

  std::shared_ptr<const AppTemplate> m_AppTemplate;
  engine::Ref<SceneManagementSystem::SceneLoader> m_SceneLoader;
  bool m_AutoStart = false;

  StateChangeCommand CurrentState = StateChangeCommand::PREREQUISITE;
  std::shared_ptr<const Game> CurrentGame;
  std::shared_ptr<const Lobby> CurrentLobby;

  engine::Event<GameManager*, const GameLifeCycleEventArgs&> OnGameStateChanged;

  // Null when no template is set.
  const std::vector<std::shared_ptr<const Game>>* AllGames() const;
  std::shared_ptr<const Lobby> MainLobby() const;
  const std::vector<std::shared_ptr<const Lobby>>* AllOtherLobbies() const;

  void OpenGame(std::shared_ptr<const Game> game);
  void LoadGameLoadingScreen();
  void LoadGameModeSelectionScreen();
  void LoadGameScene(int gameSceneIndex);
  void RestartCurrentGameLevel();
  void CloseGame();
  void GoToLobby(std::shared_ptr<const Lobby> lobby);
  void ChangeGameState(const GameLifeCycleEventArgs& e);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Raise(StateChangeCommand state, std::shared_ptr<const Game> game, std::shared_ptr<const Lobby> lobby = nullptr);
  SceneManagementSystem::SceneLoader* Loader() const;
};

// Fixes the frame rate and the log filter at start-up.
class QuorPrerequisite : public engine::Component {
 public:
  void Awake() override;
};

// Carried by the persistent scene; it has no effect on the frame rate.
class ForceFrameRate : public engine::Component {
 public:
  float Rate = 50;
  float currentFrameTime = 0;
};

}  // namespace QuorKit::GameManagementSystem
