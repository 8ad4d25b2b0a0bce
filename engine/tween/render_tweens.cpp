/*
 * Builds the fade and tint tweens through two templates that work on a renderer's public colour
 * field, one for alpha and one for the whole colour, with thin overloads choosing the renderer
 * type.
 */
#include "engine/tween/render_tweens.h"

namespace engine::tween {

namespace {

template <typename R>
Tween FadeOf(R& r, float alpha, float duration) {
  // The closures outlive this call, so they hold a pointer to the renderer; it does not keep the
  // renderer alive.
  R* p = &r;
  return Tween::To([p] { return p->color.a; }, [p](float a) { p->color.a = a; }, alpha, duration).SetTarget(r);
}

template <typename R>
Tween TintOf(R& r, Color color, float duration) {
  R* p = &r;
  // Each write replaces alpha too, so a fade running on the same renderer competes with this
  // tween.
  return Tween::To([p] { return p->color; }, [p](Color c) { p->color = c; }, color, duration).SetTarget(r);
}

}  // namespace

Tween Fade(SpriteRenderer& r, float alpha, float duration) { return FadeOf(r, alpha, duration); }
Tween Fade(MeshRenderer& r, float alpha, float duration) { return FadeOf(r, alpha, duration); }
Tween Fade(TextMesh& r, float alpha, float duration) { return FadeOf(r, alpha, duration); }
Tween Tint(SpriteRenderer& r, Color color, float duration) { return TintOf(r, color, duration); }
Tween Tint(MeshRenderer& r, Color color, float duration) { return TintOf(r, color, duration); }
Tween Tint(TextMesh& r, Color color, float duration) { return TintOf(r, color, duration); }

}  // namespace engine::tween
