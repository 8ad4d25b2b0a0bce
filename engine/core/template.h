#pragma once

#include <functional>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"

namespace engine {

// An authored object that a game copies at run time: a builder that makes the object (with its
// children and components) under a parent and returns it. Awake of everything it builds runs
// once the builder is done, so fields set in the builder are in place.
//
//   Template<int> pawnTemplate([](Transform* parent, int seat) -> GameObject& {
//     auto& pawn = GameObject::Create("Pawn", parent);
//     pawn.AddComponent<Pawn>(seat);
//     return pawn;
//   });
//   pawnTemplate.Instantiate(board, 2);
template <typename... Params>
class Template {
 public:
  using Builder = std::function<GameObject&(Transform* parent, Params...)>;

  Template() = default;
  explicit Template(Builder build) : build_(std::move(build)) {}
  explicit operator bool() const { return static_cast<bool>(build_); }

  // Under `parent`, with the template's own local position, rotation and scale.
  GameObject& Instantiate(Transform* parent, Params... params) const {
    ConstructionBatch batch;
    return build_(parent, params...);
  }

  // Under `parent`, keeping the template's position, rotation and scale as world values.
  GameObject& InstantiateKeepingWorld(Transform* parent, Params... params) const {
    ConstructionBatch batch;
    if (!parent) return build_(nullptr, params...);
    Scene& previous = SceneManager::GetActiveScene();
    SceneManager::SetActiveScene(parent->gameObject().scene());
    GameObject& go = build_(nullptr, params...);
    SceneManager::SetActiveScene(previous);
    go.transform().SetParent(parent, true);
    return go;
  }

  // Under `parent` (or at the root), placed at a world position and rotation.
  GameObject& InstantiateAt(Vector3 position, Quaternion rotation, Transform* parent, Params... params) const {
    ConstructionBatch batch;
    GameObject& go = build_(parent, params...);
    go.transform().SetPosition(position);
    go.transform().SetRotation(rotation);
    return go;
  }

 private:
  Builder build_;
};

}  // namespace engine
