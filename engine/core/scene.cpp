/*
 * Moves game objects between scenes while keeping two lists in step. objects_ owns the scene's
 * objects in no lasting order, and roots_ holds plain pointers to the top ones in the order
 * AddRoot was given. Adopt and Release change only ownership and sceneIndex_, so callers update
 * scene_ and the root lists.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"

namespace engine {

Scene::Scene(std::string path, int handle)
    : path_(std::move(path)), name_(SceneManager::NameOfPath(path_)), handle_(handle) {}

Scene::~Scene() = default;

Scene& Scene::Active() { return SceneManager::GetActiveScene(); }

GameObject& Scene::Adopt(std::unique_ptr<GameObject> go) {
  go->sceneIndex_ = static_cast<int>(objects_.size());
  objects_.push_back(std::move(go));
  return *objects_.back();
}

std::unique_ptr<GameObject> Scene::Release(GameObject& go) {
  int i = go.sceneIndex_;
  std::unique_ptr<GameObject> owned = std::move(objects_[i]);
  // The last object fills the gap: releasing index 1 of 4 moves object 3 there. When go is last,
  // its slot is already empty and must not be dereferenced.
  if (i != static_cast<int>(objects_.size()) - 1) {
    objects_[i] = std::move(objects_.back());
    objects_[i]->sceneIndex_ = i;
  }
  objects_.pop_back();
  go.sceneIndex_ = -1;
  return owned;
}

void Scene::AddRoot(GameObject& go, int index) {
  if (index < 0 || index > static_cast<int>(roots_.size())) index = static_cast<int>(roots_.size());
  roots_.insert(roots_.begin() + index, &go);
}

void Scene::RemoveRoot(GameObject& go) {
  auto it = std::find(roots_.begin(), roots_.end(), &go);
  if (it != roots_.end()) roots_.erase(it);
}

void Scene::AdoptSubtree(GameObject& top) {
  std::vector<GameObject*> subtree;
  top.CollectSubtree(subtree);
  for (GameObject* g : subtree) {
    auto owned = g->scene_->Release(*g);
    g->scene_ = this;
    Adopt(std::move(owned));
  }
}

void Scene::TakeRoot(GameObject& root) {
  if (root.scene_ == this) return;
  // Must come before AdoptSubtree, which points root.scene_ at this scene.
  root.scene_->RemoveRoot(root);
  AdoptSubtree(root);
  AddRoot(root, -1);
}

}  // namespace engine
