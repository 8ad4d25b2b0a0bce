#pragma once
// Small builders for UI tests: a 720 x 1280 canvas (scale 1) and widgets placed by their centre
// in canvas units from the canvas centre (y up).

#include <string>

#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace engine::test {

inline RectTransform& AddRect(const std::string& name, Transform& parent, Vector2 centre, Vector2 size) {
  auto& go = GameObject::Create<RectTransform>(name, &parent);
  auto& rt = static_cast<RectTransform&>(go.transform());
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(centre);
  return rt;
}

inline Canvas& AddCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
  auto& go = GameObject::Create<RectTransform>(name);
  auto& c = go.AddComponent<Canvas>();
  c.sortingOrder = sortingOrder;
  return c;
}

inline UIImage& AddImage(const std::string& name, Transform& parent, Vector2 centre, Vector2 size,
                         Color color = Color::white()) {
  auto& img = AddRect(name, parent, centre, size).gameObject().AddComponent<UIImage>();
  img.SetColor(color);
  return img;
}

inline Button& AddButton(const std::string& name, Transform& parent, Vector2 centre, Vector2 size, int* clicks) {
  auto& img = AddImage(name, parent, centre, size);
  auto& b = img.gameObject().AddComponent<Button>();
  if (clicks) b.onClick.AddListener([clicks] { ++*clicks; });
  return b;
}

// Screen point of a canvas point (canvas centre at 360, 640; y up).
inline Vector2 ScreenAt(Vector2 canvasPoint) { return {360 + canvasPoint.x, 640 - canvasPoint.y}; }

}  // namespace engine::test
