/*
 * Maintains the transform tree and works out world values by walking up the parents on each call,
 * with no cached matrices. Reparenting and reordering both run Detach and then Attach, which keep
 * parent links, child lists and the scene's root list in step. Local values are what is stored;
 * world setters convert into the parent's space first. Changes end in Changed(), which advances a
 * counter shared by all transforms.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
// A zero scale cannot be undone, so that axis becomes 0 instead of infinity or NaN.
float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make every walk up the parents endless, so it is refused before any state
  // changes.
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    Log::Error("Cannot make '" + name() + "' a child of itself or of one of its children");
    return;
  }
  Vector3 wp, ws;
  Quaternion wr;
  // World values must be read before Detach, since they depend on the old parent chain.
  if (worldPositionStays) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  GameObject& go = gameObject();
  Detach();
  // Comes after Detach, because removing a root looks up the object's current scene. A null parent
  // leaves the object in the scene it is in.
  if (parent && &parent->gameObject().scene() != &go.scene()) parent->gameObject().scene().AdoptSubtree(go);
  Attach(parent, -1);
  if (worldPositionStays) {
    // The fields are written directly so that the whole move is reported once, by the Changed()
    // below. A world scale of 1 under a parent of 2 becomes 0.5.
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * wr : wr;
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    localScale_ = {SafeDivide(ws.x, ps.x), SafeDivide(ws.y, ps.y), SafeDivide(ws.z, ps.z)};
    localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
  }
  OnParentChanged();
  Changed();
  go.RefreshActive();
}

// Expects a transform that has been detached. Under a parent, a negative or too large index
// appends.
void Transform::Attach(Transform* parent, int index) {
  parent_ = parent;
  if (parent) {
    auto& siblings = parent->children_;
    if (index < 0 || index > static_cast<int>(siblings.size())) index = static_cast<int>(siblings.size());
    siblings.insert(siblings.begin() + index, this);
    parent->OnHierarchyChanged(HierarchyChange::Children);
  } else {
    gameObject().scene().AddRoot(gameObject(), index);
  }
}

void Transform::Detach() {
  if (Transform* parent = parent_) {
    auto& siblings = parent->children_;
    // The transform must be in its parent's list, as erasing end() is undefined; Attach and Detach
    // uphold this by changing both sides together.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
    parent->OnHierarchyChanged(HierarchyChange::Children);
  } else {
    gameObject().scene().RemoveRoot(gameObject());
  }
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("Transform child out of bounds");
    return nullptr;
  }
  return children_[index];
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
  }
  auto& roots = gameObject().scene().roots();
  return static_cast<int>(std::find(roots.begin(), roots.end(), &gameObject()) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
  Transform* parent = parent_;
  Detach();
  // Counted after Detach, so the upper limit is the number of other siblings: with three children
  // the last index is 2. The parent was saved above because Detach clears the link.
  int count = parent ? parent->childCount() : gameObject().scene().rootCount();
  Attach(parent, std::clamp(index, 0, count));
  Changed();
}

// The value only has to exceed any real count; SetSiblingIndex clamps it to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

// "Panel/Button" is split at the slash, and each part is looked up among direct children. The
// first child with a matching name is taken without trying later namesakes. An empty path returns
// this transform, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

// The parent's rotation stands on the left, so the local one is applied first.
Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quaternion world) {
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world);
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
  return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = localRotation_ * Vector3::Scale(local, localScale_) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse: outer parents first, then this transform's position, rotation
// and scale.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Quaternion::Inverse(localRotation_) * (p - localPosition_);
  return {SafeDivide(p.x, localScale_.x), SafeDivide(p.y, localScale_.y), SafeDivide(p.z, localScale_.z)};
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
  Vector3 dir = worldTarget - position();
  // A target within about a millionth of a unit gives no usable direction, so the rotation is
  // kept.
  if (dir.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(dir, up));
}

// The hook runs on this transform alone, although its descendants move in the world too; anything
// caching their world values has to watch the counter.
void Transform::Changed() {
  ++changes_;
  OnTransformChanged();
}

}  // namespace engine
