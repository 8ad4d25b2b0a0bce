#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

// What changed about an object besides its position, rotation and scale.
enum class HierarchyChange {
  Children,    // a child was added, removed or moved among its siblings
  Components,  // a component was added or removed, or came to run or stopped running
  Active,      // the object became active in the hierarchy, or stopped being
};

// Position, rotation and scale of a game object, relative to its parent, and its place among
// its siblings. Every game object has exactly one.
class Transform : public Component {
 public:
  Transform() = default;

  Transform* parent() const { return parent_; }
  // Keeps the world position, rotation and scale unless told otherwise.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;
  // A child by name, or a path of names ("Panel/Button") below this transform; inactive ones too.
  Transform* Find(std::string_view path) const;

  // Setting a value a transform already has changes nothing and tells nobody.
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    Changed();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    if (q.x == localRotation_.x && q.y == localRotation_.y && q.z == localRotation_.z && q.w == localRotation_.w) return;
    localRotation_ = q;
    Changed();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    Changed();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  // World scale as a product of the chain; exact without rotated non-uniform scales.
  Vector3 lossyScale() const;

  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  void Rotate(Vector3 eulers) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulers)); }
  void LookAt(Vector3 worldTarget, Vector3 up = Vector3::up());

  // Counts every change of any transform's position, rotation, scale or parent: a value worked
  // out from world positions may be kept while it stands still.
  static uint64_t changeCount() { return changes_; }

 protected:
  virtual void OnTransformChanged() {}
  virtual void OnParentChanged() {}
  // The object's children, components or active state changed (see HierarchyChange).
  virtual void OnHierarchyChanged(HierarchyChange) {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class Runtime;
  friend class Component;
  void Changed();
  void Attach(Transform* parent, int index);
  void Detach();

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  static inline uint64_t changes_ = 0;
};

}  // namespace engine
