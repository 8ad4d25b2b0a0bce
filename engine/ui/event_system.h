#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {

class Graphic;

// One pointer's event. Positions are screen pixels (y down).
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;  // since the last event of this pointer
  Vector2 pressPosition;
  Vector2 scrollDelta;  // the mouse wheel's notches (Input::mouseScrollDelta), for scroll events
  Ref<GameObject> pointerEnter;   // what the pointer is over
  Ref<GameObject> pointerPress;   // what took the press (down, or click, handler)
  Ref<GameObject> pointerDrag;    // what takes the drag
  Ref<GameObject> pointerCurrentRaycast;
  bool dragging = false;
  bool eligibleForClick = false;

  // A handler calls this to hand the event on to the next handler up the hierarchy (a
  // horizontal scroll view passes a vertical drag to the scroll view around it).
  void PassToParent() { passed = true; }
  bool passed = false;
};

struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData&) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData&) = 0; };
struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData&) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData&) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData&) = 0; };
// Told at the press when it might become a drag (a scroll view stops its glide).
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData&) = 0;
};
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData&) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData&) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData&) = 0; };
// The mouse wheel over the object: the first handler up from what the pointer is over hears it.
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData&) = 0; };
struct ISelectHandler { virtual ~ISelectHandler() = default; virtual void OnSelect() = 0; };
struct IDeselectHandler { virtual ~IDeselectHandler() = default; virtual void OnDeselect() = 0; };

// Sends `call` to every enabled handler on the first object, from `start` up its ancestors,
// that has one (a button and its click sound on one object both hear the click). When every
// handler there passes the event on, it goes on to the next object up that has a handler.
// Returns the object that kept it, or null.
template <typename Handler, typename Call>
GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& data, Call call) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
    bool handled = false;
    bool kept = false;
    for (Handler* h : t->gameObject().GetComponents<Handler>()) {
      auto* c = dynamic_cast<Component*>(h);
      if (!c || !c->isActiveAndEnabled()) continue;
      data.passed = false;
      call(*h, data);
      handled = true;
      kept = kept || !data.passed;
    }
    if (handled && kept) {
      data.passed = false;
      return &t->gameObject();
    }
  }
  data.passed = false;
  return nullptr;
}

// The object that would take `Handler` events for a hit on `start`, without sending any.
template <typename Handler>
GameObject* FindHandler(GameObject* start) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
    for (Handler* h : t->gameObject().GetComponents<Handler>())
      if (auto* c = dynamic_cast<Component*>(h); c && c->isActiveAndEnabled()) return &t->gameObject();
  return nullptr;
}

// Routes Input's pointers, touches and mouse wheel to the top-most raycast target across canvases
// (highest sort order first), and keeps the selected (focused) object. Runs in the UI phase.
class EventSystem {
 public:
  // Movement in pixels from the press before a drag begins.
  static inline float dragThreshold = 10;

  static GameObject* currentSelected();
  static void SetSelected(GameObject* go);
  // The top-most raycast target under a screen point, or null.
  static Graphic* Raycast(Vector2 screen);
  static std::vector<Graphic*> RaycastAll(Vector2 screen);
  // Whether some pointer is over a raycast target now.
  static bool IsPointerOverUI();

  // One frame of pointer events; the UI system calls it.
  static void Process();
  static void Reset();
};

}  // namespace engine
