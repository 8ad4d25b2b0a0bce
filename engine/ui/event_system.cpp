/*
 * Turns touches, the mouse and its wheel into handler calls on UI objects, and keeps the selected
 * object. Process drives it once a frame: a touch goes through Press, Move and Release, a mouse
 * without touches only updates the hover, and the wheel sends a one-off event. Targets come from
 * RaycastAll, and events then climb the hierarchy to an enabled handler. What must last between
 * frames, such as who took a press, sits in one shared State.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <map>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

struct State {
  std::map<int, PointerEventData> pointers;  // by finger id
  PointerEventData hover;                   // the mouse with no button down
  Ref<GameObject> selected;
  // Where the hovering mouse was last looked under, and the hit lists as they stood then.
  bool hoverKnown = false;
  Vector2 hoverAt;
  uint64_t hoverHits = 0;
};

State& S() {
  static State s;
  return s;
}

GameObject* HitObject(Vector2 screen) {
  Graphic* g = EventSystem::Raycast(screen);
  return g ? &g->gameObject() : nullptr;
}

// Enter and exit go to the objects the pointer moves onto and off; a shared ancestor hears
// neither.
void UpdateHover(PointerEventData& d, GameObject* now) {
  GameObject* before = d.pointerEnter.get();
  if (before == now) return;
  GameObject* beforeHandler = FindHandler<IPointerExitHandler>(before);
  GameObject* nowHandler = FindHandler<IPointerEnterHandler>(now);
  // Stored before the handlers run, so they see the new object, and stored even when both sides
  // resolve to the same handler object, as when moving between two children of one button.
  d.pointerEnter = now;
  if (beforeHandler == nowHandler) return;
  if (before) ExecuteHierarchy<IPointerExitHandler>(before, d, [](IPointerExitHandler& h, PointerEventData& e) { h.OnPointerExit(e); });
  if (now) ExecuteHierarchy<IPointerEnterHandler>(now, d, [](IPointerEnterHandler& h, PointerEventData& e) { h.OnPointerEnter(e); });
}

void Press(PointerEventData& d, Vector2 pos) {
  d.position = d.pressPosition = pos;
  d.delta = {};
  d.dragging = false;
  d.eligibleForClick = true;
  d.pointerDrag = nullptr;
  GameObject* hit = HitObject(pos);
  d.pointerCurrentRaycast = hit;
  UpdateHover(d, hit);
  GameObject* press =
      ExecuteHierarchy<IPointerDownHandler>(hit, d, [](IPointerDownHandler& h, PointerEventData& e) { h.OnPointerDown(e); });
  // Without a down handler, the click handler takes the press.
  if (!press) press = FindHandler<IPointerClickHandler>(hit);
  d.pointerPress = press;
  d.pointerDrag = FindHandler<IDragHandler>(hit);
  if (GameObject* drag = d.pointerDrag.get())
    for (IInitializePotentialDragHandler* h : drag->GetComponents<IInitializePotentialDragHandler>())
      h->OnInitializePotentialDrag(d);
  // Pressing elsewhere takes the focus away.
  GameObject* selectable = FindHandler<ISelectHandler>(hit);
  // With nothing selectable under the press this passes null, which clears the selection.
  if (selectable != EventSystem::currentSelected()) EventSystem::SetSelected(selectable);
}

void Move(PointerEventData& d, Vector2 pos) {
  d.delta = pos - d.position;
  d.position = pos;
  GameObject* hit = HitObject(pos);
  d.pointerCurrentRaycast = hit;
  UpdateHover(d, hit);
  // With the threshold at 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and
  // starts the drag. Without a drag target the press stays eligible for a click however far the
  // pointer wanders.
  if (!d.dragging && d.pointerDrag &&
      Vector2::Distance(pos, d.pressPosition) >= EventSystem::dragThreshold) {
    d.dragging = true;
    d.eligibleForClick = false;
    // Begin-drag may be handed up (a scroll view that does not scroll this way).
    GameObject* start = d.pointerDrag.get();
    GameObject* taker = nullptr;
    // Each turn finds the nearest drag handler at or above t and offers it the drag. If it passes,
    // t moves to that object and the loop steps on to its parent, so an inner scroll view can give
    // way to an outer one. An object without an enabled begin handler takes the drag unasked.
    for (Transform* t = &start->transform(); t && !taker; t = t->parent()) {
      GameObject* h = FindHandler<IDragHandler>(&t->gameObject());
      if (!h) break;
      d.passed = false;
      bool sent = false;
      for (IBeginDragHandler* b : h->GetComponents<IBeginDragHandler>())
        if (auto* c = dynamic_cast<Component*>(b); c && c->isActiveAndEnabled()) {
          b->OnBeginDrag(d);
          sent = true;
          break;
        }
      (void)sent;
      if (!d.passed) taker = h;
      else t = &h->transform();
    }
    d.passed = false;
    // If all passed, this is null while dragging stays true: the drag is not offered again during
    // this press, no click follows, and the press handler still hears pointer up at release.
    d.pointerDrag = taker;
    if (taker) {
      // The press is cancelled: its handler hears pointer up now, and there is no click.
      if (GameObject* press = d.pointerPress.get(); press && press != taker)
        ExecuteHierarchy<IPointerUpHandler>(press, d, [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
      if (d.pointerPress.get() != taker) d.pointerPress = nullptr;
    }
  }
  // The move that starts a drag also sends its first OnDrag, carrying only this step's delta, not
  // the whole way from the press.
  if (d.dragging && d.pointerDrag && d.delta.sqrMagnitude() > 0)
    ExecuteHierarchy<IDragHandler>(d.pointerDrag.get(), d, [](IDragHandler& h, PointerEventData& e) { h.OnDrag(e); });
}

void Release(PointerEventData& d, Vector2 pos, bool canceled, bool keepHover) {
  if (!(pos == d.position)) Move(d, pos);
  if (GameObject* press = d.pointerPress.get())
    ExecuteHierarchy<IPointerUpHandler>(press, d, [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
  GameObject* clickOn = FindHandler<IPointerClickHandler>(HitObject(pos));
  // Cancelling suppresses only the click; pointer up and end drag are still sent, so handlers can
  // leave their pressed or dragging state.
  if (!canceled && d.eligibleForClick && clickOn && clickOn == d.pointerPress.get())
    ExecuteHierarchy<IPointerClickHandler>(clickOn, d, [](IPointerClickHandler& h, PointerEventData& e) { h.OnPointerClick(e); });
  if (d.dragging && d.pointerDrag)
    ExecuteHierarchy<IEndDragHandler>(d.pointerDrag.get(), d, [](IEndDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); });
  d.dragging = false;
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.pointerDrag = nullptr;
  if (!keepHover) UpdateHover(d, nullptr);
}

}  // namespace

GameObject* EventSystem::currentSelected() { return S().selected.get(); }

void EventSystem::SetSelected(GameObject* go) {
  State& s = S();
  GameObject* old = s.selected.get();
  if (old == go) return;
  // Set before the handlers run, so a handler that asks sees the new selection, and selecting the
  // same object again from inside one returns at once.
  s.selected = go;
  if (old)
    for (IDeselectHandler* h : old->GetComponents<IDeselectHandler>()) h->OnDeselect();
  if (go)
    for (ISelectHandler* h : go->GetComponents<ISelectHandler>()) h->OnSelect();
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : Canvas::all())
    if (c->overlayVisible()) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  std::vector<Graphic*> out;
  for (Canvas* c : canvases) {
    const auto& hits = c->hits();
    // Read backwards because the last drawn lies on top. An entry can outlast its graphic or the
    // graphic's enabled state, so both are checked here.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
      Graphic* g = it->graphic.get();
      if (!g || !g->isActiveAndEnabled() || !g->raycastTarget) continue;
      if (it->clipped && !it->clip.Contains(screen)) continue;
      if (g->HitTest(it->screenToBox.Apply(screen), it->boxSize)) out.push_back(g);
    }
  }
  return out;
}

Graphic* EventSystem::Raycast(Vector2 screen) {
  auto all = RaycastAll(screen);
  return all.empty() ? nullptr : all.front();
}

bool EventSystem::IsPointerOverUI() {
  for (const Touch& t : Input::touches())
    if (Raycast(t.position)) return true;
  return Input::mousePresent() && Raycast(Input::mousePosition());
}

void EventSystem::Process() {
  State& s = S();
  bool anyTouch = false;
  for (const Touch& t : Input::touches()) {
    anyTouch = true;
    PointerEventData& d = s.pointers[t.fingerId];
    d.pointerId = t.fingerId;
    switch (t.phase) {
      case TouchPhase::Began:
        // Finger 0 ends the mouse's hover first, so the hovered object hears its exit before Press
        // sends an enter for the touch.
        if (s.hover.pointerEnter && t.fingerId == 0) UpdateHover(s.hover, nullptr);
        d.pointerEnter = nullptr;
        Press(d, t.position);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (!(t.position == d.position)) Move(d, t.position);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        Release(d, t.position, t.phase == TouchPhase::Canceled, false);
        s.pointers.erase(t.fingerId);
        break;
    }
  }
  // The mouse with no button down still hovers; what lies under it changes only when it moves
  // or a hit list changes.
  if (!anyTouch && Input::mousePresent()) {
    const Vector2 p = Input::mousePosition();
    s.hover.delta = p - s.hover.position;
    s.hover.position = p;
    // Fetched before the count is read, so that a change found while fetching a list shows up in
    // this frame's comparison.
    for (Canvas* c : Canvas::all())
      if (c->overlayVisible()) c->hits();
    const uint64_t hits = Canvas::hitChangeCount();
    if (!s.hoverKnown || !(p == s.hoverAt) || hits != s.hoverHits) {
      s.hoverKnown = true;
      s.hoverAt = p;
      s.hoverHits = hits;
      UpdateHover(s.hover, HitObject(p));
    }
  } else {
    // Forces a fresh look once the touches end, since a press may have cleared the hover while the
    // mouse stayed in place.
    s.hoverKnown = false;
  }
  if (!(Input::mouseScrollDelta() == Vector2())) {
    PointerEventData wheel;
    wheel.position = Input::mousePosition();
    wheel.scrollDelta = Input::mouseScrollDelta();
    GameObject* hit = HitObject(wheel.position);
    wheel.pointerCurrentRaycast = hit;
    ExecuteHierarchy<IScrollHandler>(hit, wheel, [](IScrollHandler& h, PointerEventData& e) { h.OnScroll(e); });
  }
}

// Forgets pointers, hover and selection without sending exit, pointer up or deselect events.
void EventSystem::Reset() { S() = State{}; }

}  // namespace engine
