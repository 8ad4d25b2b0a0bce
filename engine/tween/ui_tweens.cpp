/*
 * Builds tweens that animate one property of a UI widget. Each function hands Tween::To a getter
 * and a setter that capture a raw pointer to the widget, then calls SetTarget so the tween stops
 * once that widget is destroyed. The pointer owns nothing, so that link must stay on every tween
 * built here. The handle comes back before the tween starts, so callers can still chain options.
 */
#include "engine/tween/ui_tweens.h"

namespace engine::tween {

Tween Fade(Graphic& g, float alpha, float duration) {
  Graphic* p = &g;
  return Tween::To([p] { return p->color().a; }, [p](float a) { p->SetAlpha(a); }, alpha, duration).SetTarget(g);
}

// Alpha is part of the colour written, so a Fade running on the same graphic competes with this
// for that channel.
Tween Tint(Graphic& g, Color color, float duration) {
  Graphic* p = &g;
  return Tween::To([p] { return p->color(); }, [p](Color c) { p->SetColor(c); }, color, duration).SetTarget(g);
}

Tween Fade(CanvasGroup& group, float alpha, float duration) {
  CanvasGroup* p = &group;
  return Tween::To([p] { return p->alpha.value(); }, [p](float a) { p->SetAlpha(a); }, alpha, duration).SetTarget(group);
}

Tween FillAmount(UIImage& image, float end, float duration) {
  UIImage* p = &image;
  return Tween::To([p] { return p->fillAmount(); }, [p](float f) { p->SetFillAmount(f); }, end, duration)
      .SetTarget(image);
}

// With snapping, a move from 0 to 10 at eased progress 0.26 writes 3, not 2.6.
Tween Value(Slider& slider, float end, float duration, bool snapping) {
  Slider* p = &slider;
  return Tween::To([p] { return p->value(); }, [p](float v) { p->SetValue(v); }, end, duration)
      .SetTarget(slider)
      .SetSnapping(snapping);
}

Tween AnchorMove(RectTransform& rt, Vector2 end, float duration, bool snapping) {
  RectTransform* p = &rt;
  return Tween::To([p] { return p->anchoredPosition(); }, [p](Vector2 v) { p->SetAnchoredPosition(v); }, end, duration)
      .SetTarget(rt)
      .SetSnapping(snapping);
}

// Y is read again at each write, not captured once, so an AnchorMoveY on the same rect can run
// alongside.
Tween AnchorMoveX(RectTransform& rt, float end, float duration, bool snapping) {
  RectTransform* p = &rt;
  return Tween::To([p] { return p->anchoredPosition().x; },
                   [p](float x) { p->SetAnchoredPosition({x, p->anchoredPosition().y}); }, end, duration)
      .SetTarget(rt)
      .SetSnapping(snapping);
}

Tween AnchorMoveY(RectTransform& rt, float end, float duration, bool snapping) {
  RectTransform* p = &rt;
  return Tween::To([p] { return p->anchoredPosition().y; },
                   [p](float y) { p->SetAnchoredPosition({p->anchoredPosition().x, y}); }, end, duration)
      .SetTarget(rt)
      .SetSnapping(snapping);
}

Tween Size(RectTransform& rt, Vector2 end, float duration, bool snapping) {
  RectTransform* p = &rt;
  return Tween::To([p] { return p->sizeDelta(); }, [p](Vector2 v) { p->SetSizeDelta(v); }, end, duration)
      .SetTarget(rt)
      .SetSnapping(snapping);
}

}  // namespace engine::tween
