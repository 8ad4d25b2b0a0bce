/*
 * Queues scene loads and unloads and carries them out on a later frame. A request puts a SceneOp
 * into the Runtime's sceneOps_; ProcessSceneOps later builds or unloads the scene and then
 * finishes the AsyncOperation the caller holds. The persistent scene skips the queue and is built
 * at once. Scenes, builders and the active scene live in the Runtime, so the SceneManager calls
 * that use them need one to exist.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
  if (done_) {
    callback();
    return;
  }
  callbacks_.push_back(std::move(callback));
}

void AsyncOperation::Finish() {
  progress_ = 1;
  done_ = true;
  // done_ is already true here, so OnCompleted called from one of these callbacks runs its own
  // callback at once instead of adding to a list that will not be run again.
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& cb : callbacks) cb();
}

std::string SceneManager::NameOfPath(std::string_view path) {
  size_t slash = path.find_last_of('/');
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  size_t dot = file.find_last_of('.');
  // A leading dot does not start an extension: ".scene" stays whole, while "a/b.c.scene" gives
  // "b.c".
  if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
  return std::string(file);
}

void SceneManager::Register(std::string path, Builder builder) {
  Runtime::Get().builders_[std::move(path)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view path) {
  auto& b = Runtime::Get().builders_;
  return b.find(path) != b.end();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view path) {
  Runtime& rt = Runtime::Get();
  auto op = std::make_shared<AsyncOperation>();
  if (!IsRegistered(path)) {
    Log::Error("Scene '" + std::string(path) + "' couldn't be loaded because it has not been registered");
    return op;
  }
  rt.sceneOps_.push_back({Runtime::SceneOp::Load, std::string(path), op, Time::frameCount});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view pathOrName) {
  Runtime& rt = Runtime::Get();
  auto op = std::make_shared<AsyncOperation>();
  rt.sceneOps_.push_back({Runtime::SceneOp::Unload, std::string(pathOrName), op, Time::frameCount});
  return op;
}

Scene& SceneManager::LoadPersistentScene(std::string_view path) {
  Runtime& rt = Runtime::Get();
  // Once a persistent scene exists, later calls return it whatever path they pass.
  if (rt.persistentScene_) return *rt.persistentScene_;
  Scene& scene = rt.BuildScene(std::string(path));
  scene.persistent_ = true;
  rt.persistentScene_ = &scene;
  return scene;
}

Scene* SceneManager::PersistentScene() { return Runtime::Get().persistentScene_; }

void SceneManager::DontDestroyOnLoad(GameObject& go) {
  Scene& keep = PersistentScene() ? *PersistentScene() : LoadPersistentScene("DontDestroyOnLoad");
  keep.TakeRoot(go.transform().root().gameObject());
}

int SceneManager::sceneCount() { return static_cast<int>(Runtime::Get().scenes_.size()); }

Scene& SceneManager::GetSceneAt(int index) { return *Runtime::Get().scenes_.at(index); }

Scene* SceneManager::GetSceneByPath(std::string_view path) {
  for (auto& s : Runtime::Get().scenes_)
    if (s->path() == path) return s.get();
  return nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (auto& s : Runtime::Get().scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

Scene& SceneManager::GetActiveScene() {
  Runtime& rt = Runtime::Get();
  // Also the case after UnloadNow has removed the last scene.
  if (!rt.activeScene_) {
    // Objects made before any scene is loaded (tests, tools) get a scene of their own.
    rt.scenes_.push_back(std::make_unique<Scene>("Untitled", rt.nextSceneHandle_++));
    rt.scenes_.back()->loaded_ = true;
    rt.activeScene_ = rt.scenes_.back().get();
  }
  return *rt.activeScene_;
}

void SceneManager::SetActiveScene(Scene& scene) { Runtime::Get().activeScene_ = &scene; }

Event<Scene&>& SceneManager::sceneLoaded() { return Runtime::Get().sceneLoaded_; }
Event<Scene&>& SceneManager::sceneUnloaded() { return Runtime::Get().sceneUnloaded_; }

namespace {
// Searches depth first, parent before children, so the first match in child order wins. An
// inactive object ends its branch, since nothing below it can be active in the hierarchy.
GameObject* FindByName(GameObject& go, std::string_view name, bool includeInactive) {
  if (!includeInactive && !go.activeInHierarchy()) return nullptr;
  if (go.name() == name) return &go;
  for (Transform* child : go.transform().children())
    if (GameObject* found = FindByName(child->gameObject(), name, includeInactive)) return found;
  return nullptr;
}
}  // namespace

GameObject* SceneManager::FindObject(std::string_view nameOrPath, bool includeInactive) {
  size_t slash = nameOrPath.find('/');
  for (auto& scene : Runtime::Get().scenes_) {
    for (GameObject* root : scene->roots()) {
      if (slash == std::string_view::npos) {
        if (GameObject* found = FindByName(*root, nameOrPath, includeInactive)) return found;
        continue;
      }
      // For "A/B/C" the root must be named A and Find gets "B/C". A root that fails is passed
      // over, so a later root also named A can still match.
      if (root->name() != nameOrPath.substr(0, slash)) continue;
      Transform* t = root->transform().Find(nameOrPath.substr(slash + 1));
      if (!t) continue;
      if (!includeInactive && !t->gameObject().activeInHierarchy()) continue;
      return &t->gameObject();
    }
  }
  return nullptr;
}

// ---- the runtime's side ----

Scene& Runtime::BuildScene(const std::string& path) {
  scenes_.push_back(std::make_unique<Scene>(path, nextSceneHandle_++));
  Scene& scene = *scenes_.back();
  // The new scene is active while it is built, so root objects the builder makes land in it.
  Scene* previous = activeScene_;
  activeScene_ = &scene;
  {
    // This block ends the batch before the active scene is put back, so objects created by an
    // Awake that runs here also go to the new scene.
    ConstructionBatch batch;
    auto it = builders_.find(path);
    // A path without a builder gives an empty scene.
    if (it != builders_.end() && it->second) it->second(scene);
  }
  scene.loaded_ = true;
  // The first scene has no previous one and stays active.
  if (previous) activeScene_ = previous;
  sceneLoaded_.Raise(scene);
  return scene;
}

void Runtime::UnloadNow(Scene& scene) {
  scene.loaded_ = false;
  // A copy, because DestroyNow takes roots out of the scene's own list while this loop runs, last
  // root first.
  std::vector<GameObject*> roots = scene.roots();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyNow(**it);
  // Objects an OnDestroy made in this scene go too.
  while (!scene.roots().empty()) DestroyNow(*scene.roots().back());
  if (activeScene_ == &scene) activeScene_ = nullptr;
  if (persistentScene_ == &scene) persistentScene_ = nullptr;
  // Keeps the scene alive after it leaves scenes_, so sceneUnloaded handlers get a valid
  // reference; it is freed when this method returns.
  std::unique_ptr<Scene> owned;
  for (auto it = scenes_.begin(); it != scenes_.end(); ++it) {
    if (it->get() == &scene) {
      owned = std::move(*it);
      scenes_.erase(it);
      break;
    }
  }
  if (!activeScene_ && !scenes_.empty()) activeScene_ = scenes_.front().get();
  sceneUnloaded_.Raise(*owned);
}

void Runtime::ProcessSceneOps() {
  if (sceneOps_.empty()) return;
  // Due requests leave the queue before any of them runs, so a builder or callback can request
  // more scenes without disturbing the loop below.
  std::vector<SceneOp> ready;
  std::erase_if(sceneOps_, [&](SceneOp& op) {
    // A request made in frame 7 stays queued for the rest of frame 7 and is due from frame 8.
    if (op.requestedFrame >= Time::frameCount) return false;
    ready.push_back(std::move(op));
    return true;
  });
  for (auto& op : ready) {
    if (op.kind == SceneOp::Load) {
      BuildScene(op.path);
    } else {
      // The lookup happens now, not at the request, so a load and an unload of one path asked for
      // in the same frame work in that order. A path match wins over a name match.
      Scene* scene = SceneManager::GetSceneByPath(op.path);
      if (!scene) scene = SceneManager::GetSceneByName(op.path);
      if (!scene) {
        Log::Error("Scene to unload is invalid: '" + op.path + "'");
      } else if (scene->persistent()) {
        Log::Error("The persistent scene '" + scene->name() + "' is never unloaded");
      } else {
        UnloadNow(*scene);
      }
    }
    // Reached after a failed unload too, so isDone means handled, not succeeded.
    op.op->Finish();
  }
}

}  // namespace engine
