/*
 * Keeps a rectangle's anchors, pivot, size and anchored position in step with the transform's
 * local position, and works out where it lies in local, world and screen space. Setters that alter
 * the shape end in SizeChanged, which stamps the change, marks the canvas and syncs the subtree. A
 * direct move of the transform comes in through OnTransformChanged, which derives
 * anchoredPosition_ from it; syncing_ keeps the two directions apart. Component and child lookups
 * sit in a lazily filled UiNode that OnHierarchyChanged marks stale, and stamped change counts
 * tell GetWorldCorners when its saved corners still hold.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_node.h"

namespace engine {

// Constructor and destructor are defined here because node_ owns a UiNode, which the header only
// declares; destroying it needs the full type.
RectTransform::RectTransform() = default;
RectTransform::~RectTransform() = default;

const UiNode& RectTransform::node() const {
  UiNode& n = NodeComponents();
  if (!n.childrenKnown) {
    n.childrenKnown = true;
    n.children.clear();
    for (Transform* k : children())
      if (RectTransform* rt = AsRect(k)) n.children.push_back(rt);
  }
  return n;
}

// Leaves the child list alone, so MarkChanged can walk up without forcing child lookups. Graphics
// and effects are collected in full; of the other kinds the first component found is kept.
UiNode& RectTransform::NodeComponents() const {
  if (!node_) node_ = std::make_unique<UiNode>();
  UiNode& n = *node_;
  if (!n.componentsKnown) {
    n.componentsKnown = true;
    n.graphics.clear();
    n.effects.clear();
    n.canvas = nullptr;
    n.group = nullptr;
    n.mask = nullptr;
    n.layout = nullptr;
    n.fitter = nullptr;
    n.element = nullptr;
    n.source = nullptr;
    n.sourceComponent = nullptr;
    for (const auto& c : gameObject().components()) {
      Component* p = c.get();
      if (p == this) continue;
      if (auto* g = dynamic_cast<Graphic*>(p)) n.graphics.push_back(g);
      if (auto* e = dynamic_cast<MeshEffect*>(p)) n.effects.push_back(e);
      if (!n.canvas) n.canvas = dynamic_cast<Canvas*>(p);
      if (!n.group) n.group = dynamic_cast<CanvasGroup*>(p);
      if (!n.mask) n.mask = dynamic_cast<RectMask*>(p);
      if (!n.layout) n.layout = dynamic_cast<LayoutGroup*>(p);
      if (!n.fitter) n.fitter = dynamic_cast<ContentSizeFitter*>(p);
      if (!n.element) n.element = dynamic_cast<LayoutElement*>(p);
      // ILayoutSource is not a Component, so the same object is kept under both types. A layout
      // group is a source too and can fill both layout and source.
      if (!n.source && (n.source = dynamic_cast<ILayoutSource*>(p))) n.sourceComponent = p;
    }
  }
  return n;
}

// Up to the first canvas, which draws this object.
void RectTransform::MarkChanged(uint8_t what, bool layout) {
  UiNode& self = NodeComponents();
  self.changes |= what;
  self.hitChanges |= what;
  // The walk starts at this object, so its own canvas is the one told if it has one. Objects above
  // it get only kUiBelow, and nothing above that canvas is marked.
  for (const RectTransform* at = this; at; at = at->parentRect_) {
    UiNode& n = at->NodeComponents();
    if (at != this) {
      n.changes |= kUiBelow;
      n.hitChanges |= kUiBelow;
    }
    if (n.canvas) {
      n.canvas->Touch(layout, what & kUiStructure);
      return;
    }
  }
}

void RectTransform::OnHierarchyChanged(HierarchyChange change) {
  switch (change) {
    case HierarchyChange::Children:
      // Only the flag is cleared; node() rebuilds the list when next asked.
      NodeComponents().childrenKnown = false;
      MarkChanged(kUiSelf | kUiSubtree | kUiOrder | kUiStructure, true);
      break;
    case HierarchyChange::Components:
      // Cleared before MarkChanged, whose walk then looks the components up afresh and sees a
      // canvas that was just added or removed.
      NodeComponents().componentsKnown = false;
      MarkChanged(kUiSelf | kUiSubtree | kUiStructure, true);
      break;
    case HierarchyChange::Active:
      MarkChanged(kUiSelf | kUiSubtree | kUiStructure, true);
      break;
  }
}

// Without a RectTransform parent the empty rectangle makes anchors count for nothing, so sizeDelta
// is the whole size.
Rect RectTransform::ParentRect() const { return parentRect_ ? parentRect_->rect() : Rect(); }

// The point, in the parent's local space, that anchoredPosition is measured from. With a parent
// spanning -100 to 100, anchors 0 to 1 and pivot 0.5, x is -100 + 200 * 0.5 = 0.
Vector2 RectTransform::AnchorReference() const {
  const Rect pr = ParentRect();
  const Vector2 a = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Rect RectTransform::rect() const { return RectFrom(ParentRect()); }

Rect RectTransform::RectFrom(const Rect& pr) const {
  // A parent 200 wide, anchors 0 to 1 and sizeDelta -20 give a width of 180; with pivot 0.5 it
  // runs from -90 to 90.
  const Vector2 size(pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                     pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y);
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::SyncWithParent() {
  const Vector2 ref = AnchorReference();
  const Vector3 lp = localPosition();
  const Vector3 want(ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z);
  // An unchanged position is not written, which spares a needless transform change.
  if (!(want == lp)) {
    syncing_ = true;
    SetLocalPosition(want);
    syncing_ = false;
  }
  // Children are visited even when this object stayed put, since its size may have changed and
  // their reference points with it.
  for (Transform* c : children())
    if (RectTransform* rt = AsRect(c)) rt->SyncWithParent();
}

// A layout group puts its children back where it places them, so a child's position is one of
// its inputs.
namespace {
bool PlacedByLayout(const RectTransform* parent) {
  if (!parent) return false;
  const LayoutGroup* group = parent->node().layout;
  return group && group->enabled();
}
}  // namespace

void RectTransform::OnTransformChanged() {
  movedAt_ = Transform::changeCount();
  MarkChanged(kUiSubtree, PlacedByLayout(parentRect_));
  // During a sync anchoredPosition_ already holds the wanted value; deriving it back would only
  // add rounding error.
  if (syncing_) return;
  // Someone moved the local or world position directly: anchoredPosition follows.
  const Vector2 ref = AnchorReference();
  const Vector3 lp = localPosition();
  anchoredPosition_ = {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::OnParentChanged() {
  // Set first, because both the walk in MarkChanged and the anchor reference go through it. The
  // local position stays, and anchoredPosition_ is worked out again against the new parent.
  parentRect_ = AsRect(parent());
  MarkChanged(kUiSubtree | kUiStructure, true);
  OnTransformChanged();
}

void RectTransform::SizeChanged() {
  // Counted up before stamping, so corners saved at count 5 see a stamp of 6 and are stale.
  // Children need no stamp, as their corner check looks at everything above them.
  resizedAt_ = ++rectChanges_;
  MarkChanged(kUiSubtree, true);
  SyncWithParent();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  if (v == anchorMin_) return;
  anchorMin_ = v;
  SizeChanged();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  if (v == anchorMax_) return;
  anchorMax_ = v;
  SizeChanged();
}
// Both anchors change under one SizeChanged, so the subtree is synced once.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  SizeChanged();
}
// The pivot point stays at its anchored position and the rectangle shifts around it: with both
// anchors at one point and width 100, going from 0.5 to 0 moves it 50 to the right.
void RectTransform::SetPivot(Vector2 v) {
  if (v == pivot_) return;
  pivot_ = v;
  SizeChanged();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  SizeChanged();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  if (v == anchoredPosition_) return;
  anchoredPosition_ = v;
  const Vector2 ref = AnchorReference();
  const Vector3 lp = localPosition();
  // Children keep their local positions, as this rectangle's size is unchanged, so no
  // SyncWithParent is needed.
  syncing_ = true;
  SetLocalPosition({ref.x + v.x, ref.y + v.y, lp.z});
  syncing_ = false;
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}
void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 d = v - offsetMin();
  sizeDelta_ = sizeDelta_ - d;
  anchoredPosition_ = anchoredPosition_ + Vector2::Scale(d, Vector2::one() - pivot_);
  SizeChanged();
}
// The mirror case: from the same start, setting 80 gives size 120 and position 20, and the lower
// offset stays -40.
void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 d = v - offsetMax();
  sizeDelta_ = sizeDelta_ + d;
  anchoredPosition_ = anchoredPosition_ + Vector2::Scale(d, pivot_);
  SizeChanged();
}

void RectTransform::Stretch() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  anchoredPosition_ = {0, 0};
  SizeChanged();
}

// Solves RectFrom for sizeDelta: under a parent 200 wide with anchors 0 to 1, a size of 150 needs
// -50. With stretched anchors the size changes again when the parent's does.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const Rect pr = ParentRect();
  Vector2 sd = sizeDelta_;
  if (axis == 0) sd.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
  else sd.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(sd);
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
  const Rect r = rect();
  out[0] = {r.xMin(), r.yMin(), 0};
  out[1] = {r.xMin(), r.yMax(), 0};
  out[2] = {r.xMax(), r.yMax(), 0};
  out[3] = {r.xMax(), r.yMin(), 0};
}

// TransformPoint for the four corners in one walk up, turning only at the levels that are turned;
// kept while neither this object nor one above it moves or changes its rectangle.
void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  const uint64_t moves = Transform::changeCount(), sizes = rectChanges_;
  bool held = cornersAt_[0] == moves && cornersAt_[1] == sizes;
  // The starting value ~0 means no corners were saved yet; each stamp would pass against it, so
  // the walk is skipped.
  if (!held && cornersAt_[0] != ~0ull) {
    // Something changed somewhere: the corners hold unless it lies on the way up.
    held = true;
    for (const Transform* t = this; t && held; t = t->parent()) {
      const RectTransform* r = AsRect(t);
      // A plain Transform on the way carries no stamps and cannot vouch for itself, so the corners
      // are worked out again.
      held = r && r->movedAt_ <= cornersAt_[0] && r->resizedAt_ <= cornersAt_[1];
    }
    // Moving the saved counts forward lets the next call succeed on the quick comparison.
    if (held) cornersAt_[0] = moves, cornersAt_[1] = sizes;
  }
  if (held) {
    std::copy(corners_, corners_ + 4, out);
    return;
  }
  GetLocalCorners(out);
  for (const Transform* t = this; t; t = t->parent()) {
    const Quaternion q = t->localRotation();
    const Vector3 scale = t->localScale(), at = t->localPosition();
    const bool turned = q.x != 0 || q.y != 0 || q.z != 0;
    // Scale, then turn, then shift, level by level, takes each corner from one local space to its
    // parent's.
    for (int i = 0; i < 4; ++i) {
      const Vector3 v = Vector3::Scale(out[i], scale);
      out[i] = (turned ? q * v : v) + at;
    }
  }
  std::copy(out, out + 4, corners_);
  cornersAt_[0] = Transform::changeCount();
  cornersAt_[1] = rectChanges_;
}

Vector3 RectTransform::ScreenToWorld(Vector2 s) { return {s.x, static_cast<float>(Screen::height()) - s.y, 0}; }
Vector2 RectTransform::WorldToScreen(Vector3 w) { return {w.x, static_cast<float>(Screen::height()) - w.y}; }

Rect RectTransform::screenRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  // Starting bounds are inside out so that the first corner replaces them. All four corners count,
  // since a turned rectangle's extremes can be at any of them.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vector3& w : c) {
    const Vector2 s = WorldToScreen(w);
    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

Vector2 RectTransform::screenCenter() const {
  // The rectangle's middle, which differs from position() unless the pivot is centred.
  const Rect r = rect();
  return LocalPointToScreenPoint(r.center());
}

Vector2 RectTransform::LocalPointToScreenPoint(Vector2 local) const { return WorldToScreen(TransformPoint(local)); }

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
  // The ray runs straight into the screen (along +z) and meets the rectangle's plane.
  const Vector3 origin = ScreenToWorld(screen);
  const Vector3 normal = rotation() * Vector3::forward();
  const Vector3 p0 = position();
  // The ray's direction is (0, 0, 1), so its dot product with the normal is just normal.z. Near
  // zero the rectangle is seen edge-on and `local` is left untouched.
  const float denom = normal.z;
  if (std::fabs(denom) < 1e-6f) return false;
  const float t = Vector3::Dot(p0 - origin, normal) / denom;
  const Vector3 hit = origin + Vector3(0, 0, t);
  const Vector3 l = InverseTransformPoint(hit);
  local = {l.x, l.y};
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Vector2 l;
  if (!ScreenPointToLocalPoint(screen, l)) return false;
  const Rect r = rect();
  // Edges count as inside, so a point on the border of two touching rectangles is in both.
  return l.x >= r.xMin() && l.x <= r.xMax() && l.y >= r.yMin() && l.y <= r.yMax();
}

Affine2 LocalAffine(const Transform& t) {
  const Quaternion q = t.localRotation();
  const Vector3 s = t.localScale();
  const Vector3 p = t.localPosition();
  // Most widgets are not turned; their map needs no rotation.
  if (q.x == 0 && q.y == 0 && q.z == 0) return {s.x, 0, 0, s.y, p.x, p.y};
  // Images of the scaled x and y axes; their z parts are dropped, which flattens the map onto the
  // screen plane.
  const Vector3 cx = q * Vector3(s.x, 0, 0), cy = q * Vector3(0, s.y, 0);
  return {cx.x, cx.y, cy.x, cy.y, p.x, p.y};
}

Affine2 WorldAffine(const Transform& t) {
  Affine2 m = LocalAffine(t);
  // The parent's map goes on the left, so the inner one applies first.
  for (const Transform* p = t.parent(); p; p = p->parent()) m = LocalAffine(*p) * m;
  return m;
}

bool AffineTo(const Transform& t, const Transform& ancestor, Affine2& out) {
  Affine2 m;
  for (const Transform* at = &t; at; at = at->parent()) {
    // Tested before multiplying, so the ancestor's own transform stays out and the map ends in its
    // local space. `out` is written only on success.
    if (at == &ancestor) {
      out = m;
      return true;
    }
    m = LocalAffine(*at) * m;
  }
  return false;
}

}  // namespace engine
