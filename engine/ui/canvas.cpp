#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_node.h"

namespace engine {

namespace {

std::vector<Canvas*>& Canvases() {
  static std::vector<Canvas*> list;
  return list;
}

const Runtime* g_installedIn = nullptr;

Affine2 WorldToScreen() { return {1, 0, 0, -1, 0, static_cast<float>(Screen::height())}; }

Rect Intersect(Rect a, Rect b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

Rect ScreenBounds(const Affine2& boxToScreen, Vector2 size) {
  const Vector2 c[4] = {boxToScreen.Apply({0, 0}), boxToScreen.Apply({size.x, 0}), boxToScreen.Apply(size),
                        boxToScreen.Apply({0, size.y})};
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  for (const Vector2& p : c) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace

namespace UI {
void FieldChanged(Component& owner) {
  if (!owner.hasGameObject()) return;
  if (RectTransform* rt = AsRect(&owner.transform())) rt->MarkChanged(kUiSubtree, true);
}

void Install() {
  if (!Runtime::Exists()) return;
  Runtime& rt = Runtime::Get();
  if (g_installedIn == &rt) return;
  g_installedIn = &rt;
  EventSystem::Reset();
  rt.AddSystem(Phase::UI, [] {
    EventSystem::Process();
    for (Canvas* c : Canvases())
      if (c->isActiveAndEnabled()) c->Layout();
  });
  rt.AtShutdown([] {
    g_installedIn = nullptr;
    EventSystem::Reset();
  });
}
}  // namespace UI

Canvas::Canvas() { Canvases().push_back(this); }
Canvas::~Canvas() { std::erase(Canvases(), this); }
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

void Canvas::UpdateScale() {
  RectTransform* rt = rectTransform();
  if (!rt || !isRootCanvas()) return;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  Vector2 ref = referenceResolution;
  if ((w > h) != (ref.x > ref.y)) ref = {ref.y, ref.x};
  if (ref.x <= 0 || ref.y <= 0) ref = {w, h};
  const float m = Mathf::Clamp01(matchWidthOrHeight);
  const float logScale = std::log2(w / ref.x) * (1 - m) + std::log2(h / ref.y) * m;
  scaleFactor_ = std::exp2(logScale);
  const float s = scaleFactor_;
  rt->SetPivot({0.5f, 0.5f});
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetSizeDelta({w / s, h / s});
  if (!(rt->localScale() == Vector3(s, s, 1))) rt->SetLocalScale({s, s, 1});
  const Vector3 centre(w * 0.5f, h * 0.5f, 0);
  if (rt->parent()) {
    if (Vector3::Distance(rt->position(), centre) > 1e-3f) rt->SetPosition(centre);
  } else if (!(rt->localPosition() == centre)) {
    rt->SetLocalPosition(centre);
  }
}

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

void Canvas::Touch(bool layout) {
  layoutDirty_ = layoutDirty_ || layout;
  changed_ = true;
  ++changes_;
}

void Canvas::Layout() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  UpdateScale();
  // A pass may itself change what a later one reads (a size that wraps a text): it runs again
  // on the next frame, until a pass changes nothing.
  if (layoutDirty_) {
    layoutDirty_ = false;
    RunLayout(*rt);
  }
  if (changed_) {
    changed_ = false;
    hitsStale_ = true;
  }
}

const std::vector<Canvas::Hit>& Canvas::hits() {
  if (!hitsStale_) return hits_;
  hitsStale_ = false;
  hits_.clear();
  if (RectTransform* rt = rectTransform()) Walk(*rt, rt->rect(), ParentWorld(), InheritedState(), nullptr);
  return hits_;
}

void Canvas::DrawOverlay(DrawList& out) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Walk(*rt, rt->rect(), ParentWorld(), InheritedState(), &out);
}

void Canvas::Walk(RectTransform& rt, const Rect& r, const Affine2& parentWorld, WalkState st, DrawList* out) {
  GameObject& go = rt.gameObject();
  if (!go.activeInHierarchy()) return;
  const UiNode& node = rt.node();
  if (&rt != &transform() && node.canvas) return;  // draws itself
  const Affine2 world = parentWorld * LocalAffine(rt);
  if (CanvasGroup* g = node.group; g && g->isActiveAndEnabled()) {
    if (g->ignoreParentGroups) st.alpha = 1, st.blocks = true;
    st.alpha *= g->alpha;
    st.blocks = st.blocks && g->blocksRaycasts;
  }
  const Affine2 box{1, 0, 0, -1, r.xMin(), r.yMax()};
  const Affine2 boxToScreen = WorldToScreen() * world * box;
  bool visible = st.alpha > 0;
  if (out && visible && !node.graphics.empty()) {
    // Widgets wholly outside the screen or the mask (a long scroll list) are not drawn at all.
    Rect bounds = ScreenBounds(boxToScreen, r.size());
    Rect area(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (st.clipped) area = Intersect(area, st.clip);
    visible = bounds.Overlaps(area) || (bounds.width == 0 && bounds.height == 0);
  }
  for (Graphic* g : node.graphics) {
    if (!g->isActiveAndEnabled()) continue;
    GraphicContext ctx{r.size(), boxToScreen, boxToScreen.scale()};
    if (out) {
      if (visible) DrawGraphic(*g, node, ctx, st.alpha, *out);
    } else if (g->raycastTarget && st.blocks) {
      hits_.push_back({g, boxToScreen.Inverse(), r.size(), st.clipped, st.clip});
    }
  }
  bool pushed = false;
  if (RectMask* mask = node.mask; mask && mask->isActiveAndEnabled()) {
    Rect clip = ScreenBounds(boxToScreen, r.size());
    if (st.clipped) clip = Intersect(clip, st.clip);
    st.clipped = true;
    st.clip = clip;
    if (out) {
      out->PushClip(clip);
      pushed = true;
    }
  }
  for (RectTransform* child : node.children) Walk(*child, child->RectUnder(rt, r), world, st, out);
  if (pushed) out->PopClip();
}

void Canvas::DrawGraphic(Graphic& g, const UiNode& node, const GraphicContext& ctx, float alpha, DrawList& out) {
  thread_local GraphicMesh mesh;
  thread_local Geometry scratch;
  mesh.Clear();
  g.PopulateMesh(mesh, ctx);
  for (MeshEffect* e : node.effects)
    if (e->isActiveAndEnabled()) e->ModifyMesh(mesh, ctx);
  for (size_t b = 0; b < mesh.used; ++b) {
    const GraphicMesh::Batch& batch = mesh.batches[b];
    if (batch.geometry.empty()) continue;
    scratch.Clear();
    scratch.Append(batch.geometry, ctx.boxToScreen, Color(1, 1, 1, alpha));
    scratch.AddTo(out, batch.image);
  }
}

void CanvasGroup::RetintBelow(GameObject& go) {
  for (Selectable* s : go.GetComponentsInChildren<Selectable>(true))
    if (s->isActiveAndEnabled()) s->ApplyTint();
}

void CanvasGroup::InteractionChanged(Component& group) {
  UI::FieldChanged(group);
  if (group.hasGameObject()) RetintBelow(group.gameObject());
}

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
  rt->SetAnchors({sa.xMin() / w, 1 - sa.yMax() / h}, {sa.xMax() / w, 1 - sa.yMin() / h});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
}

}  // namespace engine
