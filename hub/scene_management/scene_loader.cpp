/*
 * Swaps the screen scene that sits beside the persistent scene, one change at a time. LoadScene
 * and ReloadGameScene go through Enqueue, which keeps a single waiting request; StartNext picks
 * the scene to unload and starts the Replace coroutine, which fades, unloads, loads, turns the
 * screen and fades back. running_ marks a live Replace, and overtaken_ tells it that a newer
 * request waits, so that it hands over at its next check or finishes without reporting. Initialize
 * must run first, since scenes are recognised by the lists it fills.
 */
#include "hub/scene_management/scene_loader.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/screen.h"
#include "hub/game_management/game_manager.h"
#include "hub/scene_management/loading_screen.h"

namespace QuorKit::SceneManagementSystem {

using engine::Log;

namespace {

// The window has two shapes; auto-rotation keeps whichever it has.
bool Matches(ScreenOrientation wanted) {
  if (wanted == ScreenOrientation::AutoRotation) return true;
  // Landscape or not is all that is compared, so LandscapeLeft matches a window that reports plain
  // Landscape.
  bool landscape = GameManagementSystem::IsLandscape(wanted);
  return (engine::Screen::orientation() == engine::ScreenOrientation::Landscape) == landscape;
}

engine::ScreenOrientation WindowShape(ScreenOrientation wanted) {
  return GameManagementSystem::IsLandscape(wanted) ? engine::ScreenOrientation::Landscape
                                                   : engine::ScreenOrientation::Portrait;
}

}  // namespace

void SceneLoader::Initialize(const SceneReference& persistentScene, const std::vector<SceneReference>& loadingScenes,
                             const std::vector<SceneReference>& modeSelectionScenes,
                             const std::vector<SceneReference>& gameScenes,
                             const std::vector<SceneReference>& otherLobbyScenes) {
  _persistentScene = persistentScene;
  _loadingScenes = loadingScenes;
  _modeSelectionScenes = modeSelectionScenes;
  _gameScenes = gameScenes;
  _lobbyScenes = otherLobbyScenes;
  // The first lobby becomes the main one and leaves the list: three lobbies give one main and two
  // others. With an empty list the main lobby stays unset, and KnownScene skips unset entries.
  if (!_lobbyScenes.empty()) {
    _mainLobbyScene = _lobbyScenes.front();
    _lobbyScenes.erase(_lobbyScenes.begin());
  }
  // The persistent scene is not added, so StartNext does not take it for the scene to replace
  // unless one of the lists names it too.
  _allAppTemplateScenes.push_back(_mainLobbyScene);
  for (const auto* list : {&_lobbyScenes, &_loadingScenes, &_modeSelectionScenes, &_gameScenes})
    _allAppTemplateScenes.insert(_allAppTemplateScenes.end(), list->begin(), list->end());
}

// The result points into _allAppTemplateScenes and must not be kept across a change to that list;
// null means the path is not in it.
const SceneReference* SceneLoader::KnownScene(const std::string& path) const {
  for (const auto& scene : _allAppTemplateScenes)
    if (scene.IsSet() && scene.path == path) return &scene;
  return nullptr;
}

bool SceneLoader::IsGameScene(const SceneReference& scene) const {
  for (const auto& g : _gameScenes)
    if (g.IsSet() && g.path == scene.path) return true;
  return false;
}

void SceneLoader::ListLoadedScenes() {
  _loadedScenes.clear();
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
    const std::string& path = engine::SceneManager::GetSceneAt(i).path();
    const SceneReference* known = KnownScene(path);
    // A scene outside the lists gets a reference made from its path alone, so loadedScenes() still
    // shows it.
    _loadedScenes.push_back(known ? *known : SceneReference{path});
  }
}

void SceneLoader::LoadScene(const SceneReference& sceneToLoad, ScreenOrientation orientation,
                            std::function<void()> onFinish) {
  // An unset target is dropped without calling onFinish and without overtaking a change in
  // progress.
  if (!sceneToLoad.IsSet()) return;
  Enqueue(Request{false, sceneToLoad, orientation, std::move(onFinish)});
}

void SceneLoader::ReloadGameScene(ScreenOrientation orientation, std::function<void()> action) {
  Enqueue(Request{true, {}, orientation, std::move(action)});
}

void SceneLoader::Enqueue(Request request) {
  if (running_) overtaken_ = true;
  // A waiting request is dropped with its callback uncalled, so the queue never holds more than
  // one. Three calls during a running change leave the third waiting.
  pending_.clear();
  pending_.push_back(std::move(request));
  if (!running_) StartNext();
}

// The scene to unload is chosen when a request's turn comes, from the scenes loaded then.
void SceneLoader::StartNext(bool overlayUp) {
  while (!pending_.empty()) {
    Request request = std::move(pending_.front());
    pending_.pop_front();
    ListLoadedScenes();
    SceneReference unload;
    SceneReference load = request.sceneToLoad;
    if (request.reload) {
      for (const auto& scene : _loadedScenes)
        if (IsGameScene(scene)) {
          unload = scene;
          break;
        }
      // With nothing to reload, the action is dropped uncalled and the loop goes on; an overlay
      // that was handed over is then taken down below.
      if (!unload.IsSet()) {
        Log::Info("No Game Scene found to reload");
        continue;
      }
      load = unload;
    } else {
      // The first loaded scene found in the lists gives way. If there is none, as at start-up,
      // unload stays unset and Replace goes straight to loading.
      for (const auto& scene : _loadedScenes)
        if (KnownScene(scene.path)) {
          unload = scene;
          break;
        }
    }
    // Set before the routine starts, so a request made from then on waits instead of starting a
    // second Replace.
    running_ = true;
    StartRoutine(Replace(unload, load, request.orientation, std::move(request.onFinish), overlayUp));
    return;
  }
  // An overtaken request left the overlay up and nothing follows it.
  LoadingScreen* screen = LoadingScreen::Instance;
  if (overlayUp && screen) {
    screen->TransitOut(0.25f, nullptr);
    screen->ToggleProgressBar(false);
  }
}

// The newer request takes over with the overlay already up.
void SceneLoader::HandOver() {
  // Both flags are cleared before StartNext, because it sets running_ again when it starts the
  // waiting request.
  overtaken_ = false;
  running_ = false;
  StartNext(m_HasSceneTransition && LoadingScreen::Instance);
}

engine::Routine SceneLoader::Replace(SceneReference sceneToUnload, SceneReference sceneToLoad,
                                     ScreenOrientation orientation, std::function<void()> onFinish,
                                     bool overlayUp) {
  LoadingScreen* screen = LoadingScreen::Instance;
  if (m_HasSceneTransition && screen && !overlayUp) {
    float duration = screen->TransitIn(0.25f, nullptr);
    screen->SetLoadingText("Loading...");
    screen->ToggleProgressBar(true);
    // Unscaled, so a paused or fast-forwarded game never stalls or skips a screen change.
    co_await engine::RealSeconds(duration);
  }
  // Nothing has been unloaded yet, so the newer request still finds the old scene and chooses for
  // itself what to unload.
  if (overtaken_) co_return HandOver();
  bool unloaded = false;
  if (sceneToUnload.IsSet()) {
    unloaded = true;
    auto op = engine::SceneManager::UnloadSceneAsync(sceneToUnload.path);
    while (!op->isDone()) {
      if (screen) screen->SetProgress(op->progress() / 2);
      co_await engine::NextFrame();
    }
  }
  // The old scene may be gone by now, which is why StartNext lists the loaded scenes afresh. Past
  // this check the load runs to its end even when overtaken, and the next request unloads what it
  // built.
  if (overtaken_) co_return HandOver();
  auto op = engine::SceneManager::LoadSceneAsync(sceneToLoad.path);
  while (!op->isDone()) {
    if (screen) screen->SetProgress(unloaded ? op->progress() / 2 : op->progress());
    co_await engine::NextFrame();
  }
  if (!Matches(orientation)) {
    Log::Info(std::string("SceneLoader: Changing orientation to ") + GameManagementSystem::ToString(orientation));
    engine::Screen::RequestOrientation(WindowShape(orientation));
    const float giveUpAt = engine::Time::realtimeSinceStartup() + kOrientationWaitSeconds;
    while (!Matches(orientation)) {
      if (engine::Time::realtimeSinceStartup() >= giveUpAt) {
        Log::Warning("SceneLoader: The screen did not turn in time; going on");
        break;
      }
      Log::Info("SceneLoader: Waiting until orientation change finishes");
      co_await engine::NextFrame();
    }
  }
  if (m_HasSceneTransition && screen) {
    float duration = screen->TransitOut(0.25f, nullptr);
    co_await engine::RealSeconds(duration);
  }
  if (screen) screen->ToggleProgressBar(false);
  // The flags are reset before onFinish because the callback may request a scene itself: running_
  // must be false for that to start at once, and a later reset of overtaken_ would wipe out a
  // second request made in the same callback.
  running_ = false;
  const bool report = !overtaken_;
  overtaken_ = false;
  if (report && onFinish) onFinish();
  // If running_ is true here, the callback has started a change of its own. Otherwise a request
  // that waited during this one starts now, with a fade-in of its own.
  if (!running_) StartNext();
}

// Asks the current game and lobby, not the window; one of them being landscape is enough. Without
// a manager the answer is portrait.
bool SceneLoader::IsPortrait() {
  using GameManagementSystem::GameManager;
  Log::Info(std::string(" >>>>>>>>>>>> CALLED >>>>>>>>>>>>>>") +
            (engine::Screen::orientation() == engine::ScreenOrientation::Landscape ? "Landscape" : "Portrait"));
  GameManager* gm = GameManager::Instance;
  if (!gm) return true;
  bool landscape = (gm->CurrentGame && GameManagementSystem::IsLandscape(gm->CurrentGame->GameSceneOrientation())) ||
                   (gm->CurrentLobby && GameManagementSystem::IsLandscape(gm->CurrentLobby->Orientation()));
  if (landscape) Log::Info("Landscape >>>>>>>> ");
  return !landscape;
}

void SceneLoader::OnDestroy() { OnSceneLoaderStateChange.Clear(); }

}  // namespace QuorKit::SceneManagementSystem
