/*
 * Creates game objects, attaches their components and carries activation changes down the
 * transform tree. A new object is adopted by its scene before it gets its transform, which goes to
 * the front of components_; other components are appended behind it. Activation works in stages:
 * the flags of the whole subtree are settled first, then the runtime refreshes the changed
 * objects, so no refresh meets half-updated flags.
 */
#include "engine/core/game_object.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {}

GameObject::~GameObject() {
  // Components go before the transform they may still point at.
  while (components_.size() > 1) components_.pop_back();
  // Only the transform at the front is left by now; the others were popped in reverse order of
  // joining.
  components_.clear();
}

GameObject& GameObject::Create(std::string name, Scene& scene) {
  GameObject& go = scene.Adopt(std::make_unique<GameObject>(std::move(name), scene));
  go.InstallTransform(std::make_unique<Transform>());
  return go;
}

GameObject* GameObject::Find(std::string_view nameOrPath) { return SceneManager::FindObject(nameOrPath); }

void GameObject::InstallTransform(std::unique_ptr<Transform> t) {
  t->gameObject_ = this;
  transform_ = t.get();
  components_.insert(components_.begin(), std::move(t));
  scene_->AddRoot(*this, -1);
  Runtime::Get().Refresh(*transform_);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, uint8_t hooks) {
  c->gameObject_ = this;
  c->hooks_ = hooks;
  Component& ref = *c;
  components_.push_back(std::move(c));
  Runtime& rt = Runtime::Get();
  // The component is tracked even while a batch is open; only its refresh is put off.
  rt.Track(ref);
  if (rt.batchDepth_ > 0) {
    ref.pendingBatch_ = true;
    rt.batchAwake_.push_back(&ref);
  } else {
    rt.Refresh(ref);
  }
  if (!ref.destroying_) transform_->OnHierarchyChanged(HierarchyChange::Components);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroying_) return;
  activeSelf_ = active;
  RefreshActive();
}

void GameObject::RefreshActive() {
  std::vector<GameObject*> changed;
  UpdateActiveFlags(changed);
  Runtime& rt = Runtime::Get();
  for (GameObject* go : changed) rt.RefreshObject(*go);
  // A separate pass, so that all changed objects have been refreshed before the first transform is
  // notified.
  for (GameObject* go : changed)
    if (!go->destroying_) go->transform_->OnHierarchyChanged(HierarchyChange::Active);
}

void GameObject::UpdateActiveFlags(std::vector<GameObject*>& changed) {
  Transform* parent = transform_->parent();
  bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  // An unchanged flag ends the descent, because children depend only on it and their own
  // activeSelf_. If a parent is activated but its child has activeSelf_ false, the child stays
  // inactive and nothing below it is visited.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  changed.push_back(this);
  for (Transform* child : transform_->children()) child->gameObject().UpdateActiveFlags(changed);
}

// Lists an object before its descendants, and includes inactive ones.
void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
  out.push_back(this);
  for (Transform* child : transform_->children()) child->gameObject().CollectSubtree(out);
}

}  // namespace engine
