#pragma once
// Tweens of UI widgets; each targets its widget. Built only together with the UI library.

#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"

namespace engine::tween {

// Images and texts: alpha only, or the whole colour.
Tween Fade(Graphic& g, float alpha, float duration);
Tween Tint(Graphic& g, Color color, float duration);
Tween Fade(CanvasGroup& group, float alpha, float duration);
Tween FillAmount(UIImage& image, float end, float duration);
// Through Slider::SetValue, so the change event fires as the value moves.
Tween Value(Slider& slider, float end, float duration, bool snapping = false);

Tween AnchorMove(RectTransform& rt, Vector2 end, float duration, bool snapping = false);
Tween AnchorMoveX(RectTransform& rt, float end, float duration, bool snapping = false);
Tween AnchorMoveY(RectTransform& rt, float end, float duration, bool snapping = false);
// sizeDelta: the size itself when the anchors meet at a point.
Tween Size(RectTransform& rt, Vector2 end, float duration, bool snapping = false);

}  // namespace engine::tween
