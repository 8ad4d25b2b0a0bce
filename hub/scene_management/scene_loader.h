#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "hub/game_management/game.h"

namespace QuorKit::SceneManagementSystem {

using GameManagementSystem::SceneReference;
using GameManagementSystem::ScreenOrientation;

enum class LoadState {
  NONE = 0,
  TRANSITION_START = 1,
  UNLOAD_START = 2,
  UNLOAD_FINISH = 3,
  LOAD_START = 4,
  LOAD_FINISH = 5,
  TRANSITION_FINISH = 6,
};

struct SceneLoaderStates {
  SceneReference SceneUnloaded;
  SceneReference SceneLoaded;
  LoadState State = LoadState::NONE;
};

// Replaces the one screen scene beside the persistent scene: overlay in, unload, load, turn
// the screen, overlay out, then the caller's completion. Only the newest request counts: one
// made while another waits or runs overtakes it, and an overtaken request builds nothing it
// has not built yet and never reports completion (a game closed while it loads gets no
// loaded state).
class SceneLoader : public engine::Component {
 public:
  bool m_HasSceneTransition = true;
  engine::Event<const SceneLoaderStates&> OnSceneLoaderStateChange;

  // How long a turn of the screen is waited for before the sequence goes on regardless.
  static constexpr float kOrientationWaitSeconds = 3.0f;

  void Initialize(const SceneReference& persistentScene, const std::vector<SceneReference>& loadingScenes,
                  const std::vector<SceneReference>& modeSelectionScenes, const std::vector<SceneReference>& gameScenes,
                  const std::vector<SceneReference>& otherLobbyScenes);

  void LoadScene(const SceneReference& sceneToLoad, ScreenOrientation orientation, std::function<void()> onFinish);
  void LoadLobby(const SceneReference& lobbyScene, ScreenOrientation orientation, std::function<void()> onFinish) {
    LoadScene(lobbyScene, orientation, std::move(onFinish));
  }
  void ReloadGameScene(ScreenOrientation orientation, std::function<void()> action);

  // False when the current game's scenes or the current lobby are landscape.
  static bool IsPortrait();

  bool busy() const { return running_; }
  const std::vector<SceneReference>& loadedScenes() const { return _loadedScenes; }
  const std::vector<SceneReference>& allAppTemplateScenes() const { return _allAppTemplateScenes; }

  void OnDestroy() override;

 private:
  struct Request {
    bool reload = false;
    SceneReference sceneToLoad;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    std::function<void()> onFinish;
  };

  void Enqueue(Request request);
  // overlayUp: an overtaken request left the overlay up for this one.
  void StartNext(bool overlayUp = false);
  void ListLoadedScenes();
  const SceneReference* KnownScene(const std::string& path) const;
  bool IsGameScene(const SceneReference& scene) const;
  engine::Routine Replace(SceneReference sceneToUnload, SceneReference sceneToLoad, ScreenOrientation orientation,
                          std::function<void()> onFinish, bool overlayUp);
  void HandOver();

  SceneReference _persistentScene;
  SceneReference _mainLobbyScene;
  std::vector<SceneReference> _loadedScenes;
  std::vector<SceneReference> _loadingScenes, _modeSelectionScenes, _gameScenes, _lobbyScenes;
  std::vector<SceneReference> _allAppTemplateScenes;

  std::deque<Request> pending_;
  bool running_ = false;
  bool overtaken_ = false;
};

}  // namespace QuorKit::SceneManagementSystem
