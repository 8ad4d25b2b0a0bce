/*
 * Lays out UI trees and keeps two results for each canvas between frames: a draw list in screen
 * pixels and a list of raycast targets. The UI-phase system handles pointer events and then runs
 * Layout, which sets the scale and reruns layout groups. Drawing goes through Retained, where
 * Redraw walks the changed nodes and Assemble rebuilds the list if its structure changed; hits()
 * does the same for targets when asked. The two walks consume separate change flags on the nodes
 * but share one Item per graphic. Code that alters the tree only raises flags, and the next walk
 * clears them. The interaction rules of groups and the safe-area anchoring sit at the end.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_node.h"

namespace engine {

namespace {

// A function-local static, so the list exists as soon as the first Canvas constructor needs it.
// The pointers are not owned: the constructor adds one and the destructor removes it.
std::vector<Canvas*>& Canvases() {
  static std::vector<Canvas*> list;
  return list;
}

// The runtime that already has the UI systems, compared by address only and never dereferenced.
const Runtime* g_installedIn = nullptr;

// World y grows upwards and screen y downwards, so y becomes height - y: on a screen 1280 high,
// world y 1280 lands on screen row 0.
Affine2 WorldToScreen() { return {1, 0, 0, -1, 0, static_cast<float>(Screen::height())}; }

// Rectangles that don't meet give a rectangle of zero size rather than a negative one: x ranges
// 0..10 and 20..30 give x0 = 20 and x1 = 10, which the last max raises to 20.
Rect Intersect(Rect a, Rect b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// The upright rectangle around the four transformed corners. For a rotated box it is larger than
// the box itself, so a rotated mask clips to this rectangle and not to its slanted edges.
Rect ScreenBounds(const Affine2& boxToScreen, Vector2 size) {
  const Vector2 c[4] = {boxToScreen.Apply({0, 0}), boxToScreen.Apply({size.x, 0}), boxToScreen.Apply(size),
                        boxToScreen.Apply({0, size.y})};
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  for (const Vector2& p : c) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace

namespace UI {
// A component not yet attached to a game object has no node to mark, so the change is dropped
// here.
void FieldChanged(Component& owner) {
  if (!owner.hasGameObject()) return;
  if (RectTransform* rt = AsRect(&owner.transform())) rt->MarkChanged(kUiSelf | kUiSubtree, true);
}

void Install() {
  if (!Runtime::Exists()) return;
  Runtime& rt = Runtime::Get();
  if (g_installedIn == &rt) return;
  g_installedIn = &rt;
  EventSystem::Reset();
  rt.AddSystem(Phase::UI, [] {
    // Events come before layout so that what a handler changes is laid out in the same frame.
    EventSystem::Process();
    for (Canvas* c : Canvases())
      if (c->isActiveAndEnabled()) c->Layout();
  });
  // A layout pass that moved things runs again next frame; a picture standing in for a size in
  // motion is drawn again each frame until the size settles.
  rt.AddWaitSource(&Canvas::SecondsToNextFrame);
  // Forgetting the runtime lets Install work again for the next one, even if it is created at the
  // same address.
  rt.AtShutdown([] {
    g_installedIn = nullptr;
    EventSystem::Reset();
  });
}
}  // namespace UI

Canvas::Canvas() { Canvases().push_back(this); }
Canvas::~Canvas() {
  std::erase(Canvases(), this);
  // Graphics may outlive the canvas. Clearing their back pointer keeps ItemFor in another canvas
  // from calling Forget on a destroyed one.
  for (auto& [g, item] : items_) const_cast<Graphic*>(g)->drawnBy_ = nullptr;
}
const std::vector<Canvas*>& Canvas::all() { return Canvases(); }

void Canvas::Awake() {
  UI::Install();
  if (!rectTransform()) Log::Error("Canvas '" + name() + "' needs a RectTransform; create it with Create<RectTransform>");
}

RectTransform* Canvas::rectTransform() const { return AsRect(&transform()); }

bool Canvas::isRootCanvas() const {
  for (const Transform* p = transform().parent(); p; p = p->parent())
    if (p->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

bool Canvas::overlayVisible() const { return isActiveAndEnabled() && rectTransform(); }

// Gives the root rectangle a size that, times its scale, covers the screen exactly. With reference
// 720x1280, match 0.5 and a 720x5120 screen, the ratios are 1 and 4, their log2 values 0 and 2
// average to 1, and the scale is 2; the rectangle becomes 360x2560. Nested canvases return early
// and keep the rectangle their parent gives them.
void Canvas::UpdateScale() {
  RectTransform* rt = rectTransform();
  if (!rt || !isRootCanvas()) return;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  Vector2 ref = referenceResolution;
  if ((w > h) != (ref.x > ref.y)) ref = {ref.y, ref.x};
  // A reference without a positive size falls back to the screen, which gives scale 1 and keeps
  // the division and log2 below defined.
  if (ref.x <= 0 || ref.y <= 0) ref = {w, h};
  const float m = Mathf::Clamp01(matchWidthOrHeight);
  const float scaledFor[5] = {w, h, ref.x, ref.y, m};
  // The logarithms are worked out again only when one of their five inputs differs from last time.
  if (!std::equal(scaledFor, scaledFor + 5, scaledFor_)) {
    std::copy(scaledFor, scaledFor + 5, scaledFor_);
    scaleFactor_ = std::exp2(std::log2(w / ref.x) * (1 - m) + std::log2(h / ref.y) * m);
  }
  const float s = scaleFactor_;
  rt->SetPivot({0.5f, 0.5f});
  // With both anchors on the same point the size delta is the full size, and the centred pivot
  // makes the position the centre of the screen.
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetSizeDelta({w / s, h / s});
  if (!(rt->localScale() == Vector3(s, s, 1))) rt->SetLocalScale({s, s, 1});
  const Vector3 centre(w * 0.5f, h * 0.5f, 0);
  if (rt->parent()) {
    // Under a parent the world position passes through the parent's transform and may come back
    // slightly rounded, so it is compared with a tolerance; an exact test could write it anew
    // every frame.
    if (Vector3::Distance(rt->position(), centre) > 1e-3f) rt->SetPosition(centre);
  } else if (!(rt->localPosition() == centre)) {
    rt->SetLocalPosition(centre);
  }
}

// The reset for ignoreParentGroups comes first, so the group's own values still apply. Under an
// inherited alpha of 0.5, a group with alpha 0.5 gives 0.25, or 0.5 if it ignores its parents.
void Canvas::WalkState::Enter(const UiNode& node) {
  if (CanvasGroup* g = node.group; g && g->isActiveAndEnabled()) {
    if (g->ignoreParentGroups) alpha = 1, blocks = true;
    alpha *= g->alpha;
    blocks = blocks && g->blocksRaycasts;
  }
}

// The walks call this after handling the node's own graphics, so a mask clips its children and not
// the graphics beside it.
void Canvas::WalkState::ClipBelow(const UiNode& node, const Affine2& boxToScreen, Vector2 size) {
  if (RectMask* mask = node.mask; mask && mask->isActiveAndEnabled()) {
    const Rect bounds = ScreenBounds(boxToScreen, size);
    clip = clipped ? Intersect(bounds, clip) : bounds;
    clipped = true;
  }
}

// Starting state for a walk from this canvas. Going upwards is fine because multiplying and ANDing
// don't depend on order; a group that ignores its parents is counted itself before the loop stops.
// Masks above are not gathered, so the walk begins unclipped.
Canvas::WalkState Canvas::InheritedState() const {
  WalkState st;
  // A nested canvas still fades and lets touches through with the groups above it.
  for (const Transform* p = transform().parent(); p; p = p->parent()) {
    if (!p->gameObject().activeInHierarchy()) continue;
    if (auto* g = p->gameObject().GetComponent<CanvasGroup>(); g && g->enabled()) {
      st.alpha *= g->alpha;
      st.blocks = st.blocks && g->blocksRaycasts;
      if (g->ignoreParentGroups) break;
    }
  }
  return st;
}

Affine2 Canvas::ParentWorld() const {
  return transform().parent() ? WorldAffine(*transform().parent()) : Affine2{};
}

// Flags are only raised here; Layout, Redraw and UpdateHits each lower their own. A reorder also
// renews the hit list, since that list follows drawing order.
void Canvas::Touch(bool layout, bool reorder) {
  layoutDirty_ = layoutDirty_ || layout;
  reorder_ = reorder_ || reorder;
  rehit_ = rehit_ || reorder;
}

// The canvas's own targets stay as they are, but which canvas lies on top may differ, so results
// remembered against the counter must lapse.
void Canvas::OrderChanged(Component& canvas) {
  UI::FieldChanged(canvas);
  ++hitChanges_;
}

void Canvas::Layout() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  UpdateScale();
  // A pass may itself change what a later one reads (a size that wraps a text): it runs again
  // on the next frame, until a pass changes nothing.
  if (layoutDirty_) {
    // Lowered before the pass, so that a Touch during it raises the flag again; lowering it
    // afterwards would lose that request.
    layoutDirty_ = false;
    RunLayout(*rt);
  }
}

// One widget as this canvas last drew it: what it was drawn from, and its triangles on screen in
// runs by image with their place in the canvas's list.
struct Canvas::ItemRun {
  std::shared_ptr<const Image> image;
  std::vector<DrawVertex> vertices;
  std::vector<uint32_t> indices;  // relative to the run's vertices
  // These places are set by Assemble and mean something only while the item is listed.
  uint32_t firstVertex = 0, firstIndex = 0;
  size_t command = 0;
};

// Owned by items_ through a unique_ptr, so its address holds when the map grows. order_ and
// Pass::order keep raw pointers to it, which is why Forget takes an item out of order_ before
// freeing it.
struct Canvas::Item {
  using Run = ItemRun;
  Graphic* graphic = nullptr;
  int hitIndex = -1;  // its entry in the hit list, or none
  GraphicContext drawnFor;
  float alpha = 1;
  bool clipped = false;
  Rect clip;
  bool made = false;       // runs hold its triangles for the above
  bool standIn = false;    // drawn with a stand-in picture
  std::vector<Run> runs;
  bool hasBounds = false;  // bounds: on screen, within the clip
  Rect bounds;
  bool listed = false;     // its runs are in the list as it stands
  // Redraw raises pass_ before each walk, so the initial 0 never matches a real pass.
  uint64_t seen = 0;       // the last pass that drew it
};

// What one pass found.
struct Canvas::Pass {
  bool everything = false;   // every object visited, the drawing order made anew
  std::vector<Item*> order;  // every widget drawn, in order (a pass over everything)
  bool reassemble = false;   // a widget came, went or changed its number of triangles
};

const std::vector<Canvas::Hit>& Canvas::hits() {
  UpdateHits();
  return hits_;
}

// First tries to rewrite entries in place, visiting only flagged nodes. If that walk finds a
// graphic that became or stopped being a target, the positions no longer fit, and a second walk
// over everything builds the list again.
void Canvas::UpdateHits() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  UiNode& root = const_cast<UiNode&>(rt->node());
  if (root.hitChanges == 0 && !rehit_) return;
  bool rebuild = false;
  if (!rehit_) VisitHits(*rt, rt->rect(), ParentWorld(), InheritedState(), false, false, rebuild);
  if (rehit_ || rebuild) {
    // Targets came, went or stopped taking touches: the list is made anew, in drawing order.
    rehit_ = false;
    // The old indices point into the list about to be cleared; a graphic that is no longer a
    // target must end up with -1.
    for (auto& [g, item] : items_) item->hitIndex = -1;
    hits_.clear();
    VisitHits(*rt, rt->rect(), ParentWorld(), InheritedState(), true, true, rebuild);
    ++hitChanges_;
  }
}

// The walk state is passed by value, so what one child's group or mask adds never reaches its
// siblings. With `forced`, something above moved or changed and the whole subtree is looked at,
// flagged or not.
void Canvas::VisitHits(RectTransform& rt, const Rect& r, const Affine2& parentWorld, WalkState st, bool forced,
                       bool everything, bool& rebuild) {
  GameObject& go = rt.gameObject();
  // Returning before the flags are cleared keeps the changes of an inactive subtree for when it is
  // active again.
  if (!go.activeInHierarchy()) return;
  UiNode& node = const_cast<UiNode&>(rt.node());
  const uint8_t changes = node.hitChanges;
  node.hitChanges = 0;
  if (&rt != &transform() && node.canvas) {
    // Hit-tests on its own; a change above it reaches all its targets.
    if (forced || changes) {
      // The flags cleared above are given back, because the nested canvas reads them in its own
      // UpdateHits; the subtree bit makes it recompute all its targets.
      node.hitChanges = changes | kUiSubtree;
      node.canvas->rehit_ = true;
    }
    return;
  }
  forced = forced || everything || (changes & kUiSubtree);
  const bool self = forced || (changes & kUiSelf);
  const bool below = forced || (changes & kUiBelow);
  if (!self && !below) return;
  const Affine2 world = parentWorld * LocalAffine(rt);
  st.Enter(node);
  // Box coordinates start at the top left with y down, while the rectangle's y points up. For x
  // -50..50 and y -20..20, box point (0,0) maps to (-50,20) and (100,40) to (50,-20).
  const Affine2 box{1, 0, 0, -1, r.xMin(), r.yMax()};
  const Affine2 boxToScreen = WorldToScreen() * world * box;
  if (self)
    for (Graphic* g : node.graphics) {
      if (!g->isActiveAndEnabled()) continue;
      Item& item = ItemFor(*g);
      const bool hittable = g->raycastTarget && st.blocks;
      if (!everything) {
        // Being a target and having an entry must agree. An entry can't be inserted or removed
        // here without shifting the indices of the others, so a mismatch asks for a rebuild.
        if (hittable != (item.hitIndex >= 0)) {
          rebuild = true;
          continue;
        }
        if (!hittable) continue;
        Hit& hit = hits_[static_cast<size_t>(item.hitIndex)];
        const Affine2 inverse = boxToScreen.Inverse();
        // An entry that comes out equal leaves the counter alone, so results remembered for a
        // resting pointer stay valid.
        if (hit.screenToBox == inverse && hit.boxSize == r.size() && hit.clipped == st.clipped &&
            (!st.clipped || hit.clip == st.clip))
          continue;
        hit = {g, inverse, r.size(), st.clipped, st.clip};
        ++hitChanges_;
      } else if (hittable) {
        item.hitIndex = static_cast<int>(hits_.size());
        hits_.push_back({g, boxToScreen.Inverse(), r.size(), st.clipped, st.clip});
      }
    }
  if (!below) return;
  st.ClipBelow(node, boxToScreen, r.size());
  for (RectTransform* child : node.children)
    if (forced || child->node().hitChanges) VisitHits(*child, child->RectUnder(rt, r), world, st, forced, everything, rebuild);
}

// ---- drawing kept from frame to frame

namespace {

bool SameContext(const GraphicContext& a, const GraphicContext& b) {
  return a.boxSize == b.boxSize && a.boxToScreen == b.boxToScreen && a.pixelScale == b.pixelScale;
}

}  // namespace

// Where the runs lie in the list is not compared, only what they show. Vertices are compared byte
// by byte, and the empty check keeps memcmp away from a null data pointer.
bool Canvas::SameRuns(const std::vector<ItemRun>& a, const std::vector<ItemRun>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].image != b[i].image || a[i].vertices.size() != b[i].vertices.size() || a[i].indices != b[i].indices)
      return false;
    if (!a[i].vertices.empty() &&
        std::memcmp(a[i].vertices.data(), b[i].vertices.data(), a[i].vertices.size() * sizeof(DrawVertex)) != 0)
      return false;
  }
  return true;
}

void Canvas::Damage(const Rect& r) { pending_.Add(r); }

// A graphic has an item in one canvas at a time: if another canvas drew it, that one first forgets
// it and reports the area it covered. The hit walk also creates items, so one may exist before it
// has any runs.
Canvas::Item& Canvas::ItemFor(Graphic& g) {
  if (g.drawnBy_ && g.drawnBy_ != this) g.drawnBy_->Forget(g);
  auto& slot = items_[&g];
  if (!slot) {
    slot = std::make_unique<Item>();
    slot->graphic = &g;
    g.drawnBy_ = this;
  }
  return *slot;
}

// Back pointers are cleared while the keys are still at hand, and order_ is emptied along with the
// items it points to.
void Canvas::ForgetDrawing() {
  for (auto& [g, item] : items_) const_cast<Graphic*>(g)->drawnBy_ = nullptr;
  items_.clear();
  order_.clear();
  list_.Clear();
  versions_.clear();
  standIns_.clear();
  hits_.clear();
  reorder_ = true;
  rehit_ = true;
  pending_.AddWhole();
}

// The triangles stay in list_ until the next pass, which reorder_ forces to be a full one. A
// graphic with a hit entry likewise makes the hit list be rebuilt.
void Canvas::Forget(Graphic& g) {
  auto it = items_.find(&g);
  if (it == items_.end()) return;
  Item& item = *it->second;
  if (item.listed) {
    if (item.hasBounds) Damage(item.bounds);
    std::erase(order_, &item);
    reorder_ = true;
  }
  std::erase(standIns_, &g);
  if (item.hitIndex >= 0) rehit_ = true;
  items_.erase(it);
}

double Canvas::SecondsToNextFrame() {
  for (Canvas* c : Canvases())
    if (c->isActiveAndEnabled() && (c->layoutDirty_ || !c->standIns_.empty())) return 0;
  return Runtime::kForever;
}

void Canvas::Redraw() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  // Widgets drawn with a stand-in picture are drawn again on every frame until their size has
  // held long enough for a picture of its own.
  if (!standIns_.empty()) {
    std::vector<const Graphic*> again;
    // Swapped out first because DrawItem fills standIns_ again with the widgets that still have no
    // picture of their own.
    again.swap(standIns_);
    for (const Graphic* g : again) const_cast<Graphic*>(g)->SetDirty();
  }
  UiNode& root = const_cast<UiNode&>(rt->node());
  if (root.changes == 0 && !reorder_) return;
  Pass pass;
  pass.everything = reorder_;
  // Lowered before the walk, so that a request raised during it is kept for the next pass.
  reorder_ = false;
  ++pass_;
  Visit(*rt, rt->rect(), ParentWorld(), InheritedState(), pass.everything, false, pass);
  if (!pass.everything && pass.reassemble) {
    // Something came, went or changed its number of triangles: the order is made anew.
    pass = Pass{};
    pass.everything = true;
    // A new number sets apart what the full walk reaches from what the partial one touched.
    // Widgets remade a moment ago are still current, so the second walk mostly gathers the order.
    ++pass_;
    Visit(*rt, rt->rect(), ParentWorld(), InheritedState(), true, false, pass);
  }
  if (pass.everything) {
    // Only a full pass can tell that a widget is gone, as a partial one leaves unchanged widgets
    // unseen too. This reads the old order_, so it must run before the new one replaces it.
    for (Item* item : order_)
      if (item->seen != pass_ && item->listed) {
        // Gone from the drawing (hidden, moved to another canvas, off screen).
        if (item->hasBounds) Damage(item->bounds);
        item->listed = false;
        item->made = false;
        item->runs.clear();
      }
    order_ = std::move(pass.order);
    Assemble();
  }
}

// Walks the tree in drawing order, a node's graphics before its children. `forced` carries a
// change from above down the subtree, while `reordered` says the subtree moved among its
// neighbours, so its area must be shown anew even if its triangles are equal.
void Canvas::Visit(RectTransform& rt, const Rect& r, const Affine2& parentWorld, WalkState st, bool forced,
                   bool reordered, Pass& pass) {
  GameObject& go = rt.gameObject();
  if (!go.activeInHierarchy()) return;
  UiNode& node = const_cast<UiNode&>(rt.node());
  const uint8_t changes = node.changes;
  node.changes = 0;
  if (&rt != &transform() && node.canvas) {
    // Draws itself; a change above it (a move, a fade) reaches all it draws.
    if (forced || changes) {
      // The flags are handed back for the nested canvas's own Redraw, and Touch makes that a full
      // pass.
      node.changes = changes | kUiSubtree;
      node.canvas->Touch(false, true);
    }
    return;
  }
  forced = forced || (changes & kUiSubtree);
  reordered = reordered || (changes & kUiOrder);
  const bool drawSelf = forced || (changes & kUiSelf) || pass.everything;
  const bool visitBelow = forced || (changes & kUiBelow) || pass.everything;
  if (!drawSelf && !visitBelow) return;
  const Affine2 world = parentWorld * LocalAffine(rt);
  st.Enter(node);
  const Affine2 box{1, 0, 0, -1, r.xMin(), r.yMax()};
  const Affine2 boxToScreen = WorldToScreen() * world * box;
  if (drawSelf && !node.graphics.empty()) {
    bool visible = st.alpha > 0;
    if (visible) {
      // Widgets wholly outside the screen or the mask (a long scroll list) are not drawn at all.
      const Rect bounds = ScreenBounds(boxToScreen, r.size());
      Rect area(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
      if (st.clipped) area = Intersect(area, st.clip);
      // A box of zero size on screen in both directions counts as visible, whatever Overlaps says
      // of it.
      visible = bounds.Overlaps(area) || (bounds.width == 0 && bounds.height == 0);
    }
    const GraphicContext ctx{r.size(), boxToScreen, boxToScreen.scale()};
    for (Graphic* g : node.graphics) {
      if (!g->isActiveAndEnabled()) continue;
      Item& item = ItemFor(*g);
      if (!visible) {
        // Its triangles are still in the list and must leave it; a widget that was not listed
        // needs nothing.
        if (item.listed) pass.reassemble = true;
        continue;
      }
      item.seen = pass_;
      if (pass.everything) pass.order.push_back(&item);
      else if (!item.listed) pass.reassemble = true;
      // Visiting a widget doesn't mean making it again. A move shows up as another boxToScreen and
      // a fade as another alpha, since both are baked into the stored vertices.
      const bool redraw = !item.made || (changes & kUiSelf) || item.standIn || !SameContext(item.drawnFor, ctx) ||
                          item.alpha != st.alpha || item.clipped != st.clipped || (st.clipped && !(item.clip == st.clip));
      if (redraw || reordered) DrawItem(item, *g, node, ctx, st, reordered, pass);
    }
  }
  if (!visitBelow) return;
  st.ClipBelow(node, boxToScreen, r.size());
  const bool all = forced || pass.everything;
  for (RectTransform* child : node.children)
    if (all || child->node().changes) Visit(*child, child->RectUnder(rt, r), world, st, forced, reordered, pass);
}

// Makes a widget's triangles, reports the area that changed and chooses the cheapest update:
// nothing if they are equal, an overwrite if only their contents differ, or a request to
// reassemble. A run that keeps 4 vertices and 6 indices can be overwritten; one that grows to 8
// and 12 can't.
void Canvas::DrawItem(Item& item, Graphic& g, const UiNode& node, const GraphicContext& ctx, const WalkState& st,
                      bool reordered, Pass& pass) {
  thread_local GraphicMesh mesh;
  thread_local Geometry scratch;
  thread_local std::vector<Item::Run> runs;
  mesh.Clear();
  g.PopulateMesh(mesh, ctx);
  for (MeshEffect* e : node.effects)
    if (e->isActiveAndEnabled()) e->ModifyMesh(mesh, ctx);
  runs.clear();
  bool hasBounds = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (size_t b = 0; b < mesh.used; ++b) {
    const GraphicMesh::Batch& batch = mesh.batches[b];
    if (batch.geometry.empty()) continue;
    scratch.Clear();
    scratch.Append(batch.geometry, ctx.boxToScreen, Color(1, 1, 1, st.alpha));
    // Triangles clear at every corner draw nothing (a clear widget that only catches touches).
    const auto clear = [&](uint32_t i) { return scratch.vertices[i].color.A8() == 0; };
    size_t kept = 0;
    // Packs the kept triangles to the front in place; `kept` never passes `t`, so no unread
    // triangle is lost. With the second of three clear, the third moves from index 6 to 3 and
    // `kept` ends at 6. Vertices are not packed, so the indices stay valid and the bounds may
    // include corners no triangle uses.
    for (size_t t = 0; t + 3 <= scratch.indices.size(); t += 3) {
      const uint32_t* tri = &scratch.indices[t];
      if (clear(tri[0]) && clear(tri[1]) && clear(tri[2])) continue;
      std::copy(tri, tri + 3, scratch.indices.begin() + static_cast<std::ptrdiff_t>(kept));
      kept += 3;
    }
    scratch.indices.resize(kept);
    if (scratch.indices.empty()) continue;
    Item::Run& run = runs.emplace_back();
    run.image = batch.image;
    run.vertices = scratch.vertices;
    run.indices = scratch.indices;
    for (const DrawVertex& v : run.vertices) {
      if (!hasBounds) x0 = x1 = v.position.x, y0 = y1 = v.position.y, hasBounds = true;
      x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
      x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
    }
  }
  Rect bounds = hasBounds ? Rect::MinMax(x0, y0, x1, y1) : Rect();
  if (hasBounds && st.clipped) bounds = Intersect(bounds, st.clip);
  const bool sameClip = item.clipped == st.clipped && (!st.clipped || item.clip == st.clip);
  const bool sameTriangles = item.made && sameClip && SameRuns(item.runs, runs);
  // A changed clip counts as a changed shape, because the clip goes into the list with
  // AddTriangles and Overwrite doesn't pass one.
  const bool sameShape = item.made && sameClip && runs.size() == item.runs.size() &&
                         std::equal(runs.begin(), runs.end(), item.runs.begin(), [](const Item::Run& a, const Item::Run& b) {
                           return a.image == b.image && a.vertices.size() == b.vertices.size() &&
                                  a.indices.size() == b.indices.size();
                         });
  if (!sameTriangles || reordered) {
    // Both the old and the new area are reported: the old one must show what was behind the
    // widget, the new one the widget itself.
    if (item.listed && item.hasBounds) Damage(item.bounds);
    if (hasBounds) Damage(bounds);
  }
  if (item.listed && !sameShape) pass.reassemble = true;
  // In a full pass Assemble writes the whole list afterwards, so overwriting would be wasted.
  if (item.listed && sameShape && !sameTriangles && !pass.everything) {
    for (size_t i = 0; i < runs.size(); ++i) {
      const Item::Run& old = item.runs[i];
      list_.Overwrite(old.firstVertex, runs[i].vertices, old.firstIndex, runs[i].indices, old.command);
    }
  }
  // The new runs keep the old ones' places in the list.
  for (size_t i = 0; i < runs.size(); ++i)
    if (i < item.runs.size()) {
      runs[i].firstVertex = item.runs[i].firstVertex;
      runs[i].firstIndex = item.runs[i].firstIndex;
      runs[i].command = item.runs[i].command;
    }
  // The swap leaves the old runs in the thread-local buffer, whose storage the next call reuses.
  std::swap(item.runs, runs);
  item.drawnFor = ctx;
  item.alpha = st.alpha;
  item.clipped = st.clipped;
  item.clip = st.clip;
  item.made = true;
  item.hasBounds = hasBounds;
  item.bounds = bounds;
  item.standIn = mesh.standIn;
  if (item.standIn && std::find(standIns_.begin(), standIns_.end(), &g) == standIns_.end()) standIns_.push_back(&g);
}

// Copies the runs of order_ into an empty list and notes where each one landed, which later
// overwrites rely on. The places are read before adding and the command after it; DrawItem keeps
// no run without indices, so there is a command to point at.
void Canvas::Assemble() {
  list_.Clear();
  for (Item* item : order_) {
    item->listed = true;
    for (Item::Run& run : item->runs) {
      run.firstVertex = static_cast<uint32_t>(list_.vertices().size());
      run.firstIndex = static_cast<uint32_t>(list_.indices().size());
      list_.AddTriangles(run.vertices, run.indices, run.image, item->clipped ? &item->clip : nullptr);
      run.command = list_.commands().size() - 1;
    }
  }
  versions_ = ImageVersions(list_);
}

// Brings the list up to date and hands over the changed area. The area is emptied only when a
// caller takes it; with null, as from DrawOverlay, it goes on gathering for the next caller that
// does. versions_ runs parallel to the commands, with 0 for a command without an image.
const DrawList& Canvas::Retained(FrameChange* change) {
  Redraw();
  // Pictures change in place (a text's atlas page gains glyphs): what they cover is shown anew.
  const auto& commands = list_.commands();
  for (size_t c = 0; c < commands.size() && c < versions_.size(); ++c) {
    const uint64_t version = commands[c].image ? commands[c].image->version : 0;
    if (version == versions_[c]) continue;
    versions_[c] = version;
    Damage(commands[c].bounds);
  }
  if (change) {
    change->Add(pending_);
    pending_ = FrameChange::Nothing();
  }
  return list_;
}

void Canvas::DrawOverlay(DrawList& out) { out.Append(Retained(nullptr)); }


void CanvasGroup::RetintBelow(GameObject& go) {
  for (Selectable* s : go.GetComponentsInChildren<Selectable>(true))
    if (s->isActiveAndEnabled()) s->ApplyTint();
}

// FieldChanged renews drawing and hits, but a selectable's tint also depends on the groups above
// it, so those below are tinted separately.
void CanvasGroup::InteractionChanged(Component& group) {
  UI::FieldChanged(group);
  if (group.hasGameObject()) RetintBelow(group.gameObject());
}

// Goes from the nearest group upwards, and the first decisive one settles it. `interactable` is
// tested before ignoreParentGroups, so a group that is off blocks its widgets even when it ignores
// its parents, while one that is on and ignores them allows interaction under a parent that is
// off.
bool CanvasGroup::GroupsAllowInteraction(const GameObject& go) {
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    const RectTransform* rt = AsRect(t);
    CanvasGroup* g = rt ? rt->node().group : t->gameObject().GetComponent<CanvasGroup>();
    if (g && g->isActiveAndEnabled()) {
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

void SafeAreaFitter::Apply() {
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  if (!rt) return;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const Rect sa = Screen::safeArea();
  // Anchors are fractions of the parent with y up, while the safe area has y down, so top and
  // bottom swap. On a 1000x2000 screen with a safe area of y 100..1960, the anchors run from 1 -
  // 0.98 = 0.02 to 1 - 0.05 = 0.95. The result matches the screen only if the parent covers it;
  // the zero size delta and position then add no offset.
  rt->SetAnchors({sa.xMin() / w, 1 - sa.yMax() / h}, {sa.xMax() / w, 1 - sa.yMin() / h});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
}

}  // namespace engine
