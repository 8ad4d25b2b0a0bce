#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

enum HookBit : uint8_t { kHookUpdate = 1, kHookFixedUpdate = 2, kHookLateUpdate = 4 };

template <typename T>
constexpr uint8_t HooksOf() {
  uint8_t h = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) h |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= kHookLateUpdate;
  return h;
}

// A node of a scene: a name, an active flag, a transform, components and children.
// Scenes own game objects; create them with GameObject::Create.
class GameObject final : public Object {
 public:
  // A new object under `parent` (in the parent's scene) or, without one, at the root of the
  // active scene. TransformT picks the kind of transform (the UI uses its own).
  template <typename TransformT = Transform>
  static GameObject& Create(std::string name, Transform* parent = nullptr);
  static GameObject& Create(std::string name, Scene& scene);

  // The first active object with this name, or at this path of names ("Canvas/Panel/Button"),
  // in the loaded scenes.
  static GameObject* Find(std::string_view nameOrPath);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer = 0;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }

  // Fields the constructor takes are set before Awake, like authored ones.
  template <typename T, typename... A>
  T& AddComponent(A&&... args);
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  GameObject(std::string name, Scene& scene);
  ~GameObject() override;

 private:
  friend class Transform;
  friend class Scene;
  friend class Runtime;
  friend class Component;

  void AttachComponent(std::unique_ptr<Component> c, uint8_t hooks);
  void InstallTransform(std::unique_ptr<Transform> t);
  void RefreshActive();  // recomputes activeInHierarchy for this subtree
  void UpdateActiveFlags(std::vector<GameObject*>& changed);
  void CollectSubtree(std::vector<GameObject*>& out);

  std::string name_;
  std::string tag_ = "Untagged";
  Scene* scene_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  int sceneIndex_ = -1;
};

// Queues an object or component for destruction at the end of the frame (or after `delay`
// scaled seconds). Destroying an object destroys its children and components.
void Destroy(Object* object, float delay = 0);
inline void Destroy(Object& object, float delay = 0) { Destroy(&object, delay); }

}  // namespace engine

#include "engine/core/game_object_inl.h"
