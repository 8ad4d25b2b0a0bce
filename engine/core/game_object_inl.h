/*
 * Holds the template bodies that create objects, add components and look components up by type.
 * Lookups use dynamic_cast, so asking for a base class also finds derived components, and they
 * pass over components being destroyed. The downward searches build on the single-object ones and
 * go depth first, an object before its children. Returned pointers do not own anything: the game
 * object keeps its components in unique_ptrs.
 */
#pragma once
// Template members of GameObject and Component; included by game_object.h.

#include "engine/core/scene.h"

namespace engine {

template <typename TransformT>
GameObject& GameObject::Create(std::string name, Transform* parent) {
  static_assert(std::is_base_of_v<Transform, TransformT>);
  Scene& scene = parent ? parent->gameObject().scene() : Scene::Active();
  GameObject& go = scene.Adopt(std::make_unique<GameObject>(std::move(name), scene));
  go.InstallTransform(std::make_unique<TransformT>());
  // InstallTransform has already entered the object among the scene's roots, so parenting comes as
  // a second step.
  if (parent) go.transform().SetParent(parent, false);
  return go;
}

template <typename T, typename... A>
T& GameObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  static_assert(!std::is_base_of_v<Transform, T>, "an object's transform is chosen when it is created");
  auto owned = std::make_unique<T>(std::forward<A>(args)...);
  // The reference is taken before the move, which leaves owned null.
  T& ref = *owned;
  // The hook bits need the concrete type, which AttachComponent no longer sees; a T that overrides
  // only Update passes 1.
  AttachComponent(std::move(owned), HooksOf<T>());
  return ref;
}

template <typename T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (!c->destroying_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->destroying_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // Stopping at an inactive object skips its whole branch and loses nothing, as no descendant of
  // it can be active in the hierarchy.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children())
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_->children())
    for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
  // The search starts at this object itself and does not skip inactive ancestors.
  for (const Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace engine
