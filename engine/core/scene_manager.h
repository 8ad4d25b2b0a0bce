#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

// A load or unload in progress. Finishes on a later frame.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // Runs when the operation finishes; at once if it already has.
  void OnCompleted(std::function<void()> callback);

 private:
  friend class SceneManager;
  friend class Runtime;
  void Finish();
  float progress_ = 0;
  bool done_ = false;
  std::vector<std::function<void()>> callbacks_;
};

// Scenes by path. Each is registered with a builder that creates its objects; loading is
// additive and asynchronous.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  static void Register(std::string path, Builder builder);
  static bool IsRegistered(std::string_view path);

  // Builds the scene on a later frame beside the loaded ones. An unregistered path is logged
  // and never completes.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view path);
  // Destroys a loaded scene (by path or name) on a later frame.
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view pathOrName);
  // Builds the app's one persistent scene at once; it is never unloaded.
  static Scene& LoadPersistentScene(std::string_view path);
  static Scene* PersistentScene();
  // Keeps an object through later scene unloads: its root object, with everything under it,
  // moves to the persistent scene (an empty one is made when the app has none).
  static void DontDestroyOnLoad(GameObject& go);

  // Loaded scenes in load order.
  static int sceneCount();
  static Scene& GetSceneAt(int index);
  static Scene* GetSceneByPath(std::string_view path);
  static Scene* GetSceneByName(std::string_view name);
  static Scene& GetActiveScene();
  static void SetActiveScene(Scene& scene);

  static Event<Scene&>& sceneLoaded();
  static Event<Scene&>& sceneUnloaded();

  template <typename T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <typename T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
  // By name anywhere, or by a path of names from a root; active objects unless asked.
  static GameObject* FindObject(std::string_view nameOrPath, bool includeInactive = false);

  // The scene file name of a path: "Scenes/Lobby.scene" -> "Lobby".
  static std::string NameOfPath(std::string_view path);
};

template <typename T>
T* SceneManager::FindObjectOfType(bool includeInactive) {
  for (int i = 0; i < sceneCount(); ++i)
    for (GameObject* root : GetSceneAt(i).roots())
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (int i = 0; i < sceneCount(); ++i)
    for (GameObject* root : GetSceneAt(i).roots())
      for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

}  // namespace engine
