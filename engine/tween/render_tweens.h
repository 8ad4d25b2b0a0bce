#pragma once
// Colour and fade tweens of the world renderers; each targets its renderer.

#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace engine::tween {

// Alpha only; the colour channels are left to other tweens.
Tween Fade(SpriteRenderer& r, float alpha, float duration);
Tween Fade(MeshRenderer& r, float alpha, float duration);
Tween Fade(TextMesh& r, float alpha, float duration);
// The whole colour, alpha included.
Tween Tint(SpriteRenderer& r, Color color, float duration);
Tween Tint(MeshRenderer& r, Color color, float duration);
Tween Tint(TextMesh& r, Color color, float duration);

}  // namespace engine::tween
