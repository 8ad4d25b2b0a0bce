#pragma once
// What the UI passes look up on every object, kept per RectTransform and looked up again only
// when the object's components or children change; and what changed since the object's canvas
// last drew it.

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/render/geometry.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class MeshEffect;
class RectMask;
struct ILayoutSource;

// What changed about an object since its canvas last drew it.
enum UiChange : uint8_t {
  kUiSelf = 1,     // its widgets look different (a colour, a text, a field)
  kUiSubtree = 2,  // it and everything below it may have moved, resized or changed
  kUiBelow = 4,    // something below it is marked
  kUiOrder = 8,    // what lies below it is drawn in a new order (a child added, removed or moved)
  kUiStructure = 16,  // widgets below it may have come or gone (children, components, active flags)
};

struct UiNode {
  std::vector<Graphic*> graphics;
  std::vector<MeshEffect*> effects;
  std::vector<RectTransform*> children;
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  RectMask* mask = nullptr;
  LayoutGroup* layout = nullptr;
  ContentSizeFitter* fitter = nullptr;
  LayoutElement* element = nullptr;
  ILayoutSource* source = nullptr;
  Component* sourceComponent = nullptr;

  bool componentsKnown = false;
  bool childrenKnown = false;
  // What changed since the canvas last drew it, and since it last looked it over for touches.
  uint8_t changes = kUiSubtree;
  uint8_t hitChanges = kUiSubtree;
};

// A transform as a RectTransform, or null; cheap when it is one.
inline RectTransform* AsRect(Transform* t) {
  if (!t) return nullptr;
  if (typeid(*t) == typeid(RectTransform)) return static_cast<RectTransform*>(t);
  return dynamic_cast<RectTransform*>(t);
}
inline const RectTransform* AsRect(const Transform* t) { return AsRect(const_cast<Transform*>(t)); }

// The object's own position, rotation and scale as a map of its plane, seen straight on.
Affine2 LocalAffine(const Transform& t);
// From the object's plane to the root's (the world's).
Affine2 WorldAffine(const Transform& t);
// From the object's plane to that of `ancestor`; false when it is no ancestor.
bool AffineTo(const Transform& t, const Transform& ancestor, Affine2& out);

}  // namespace engine
