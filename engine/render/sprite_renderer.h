#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// Draws a sprite in the world: sprite pixels / pixels per unit world units, about its pivot.
class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
  void SetColor(Color c) { color = c; }
  void SetAlpha(float a) { color.a = a; }

  // This renderer's own shader values. With both gradient colours set the sprite is tinted
  // from the top colour at its top edge to the bottom colour at its bottom edge.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { properties_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = properties_; }

  // World-space size of the drawn sprite before the object's scale.
  Vector2 size() const;
  void Draw(DrawContext& context) override;

 private:
  MaterialPropertyBlock properties_;
  // The triangles last drawn through each camera, drawn again as they are while neither the
  // camera, a transform, the sprite, its colours nor its flips changed.
  struct Drawn : KeptDrawing {
    std::shared_ptr<Sprite> sprite;
    Color color;
    std::optional<Color> top, bottom;
    bool flipX = false, flipY = false;
    float scale = 0;
  };
  std::vector<Drawn> drawn_;
};

// How many screen pixels one world unit at `world` becomes through `camera` (vertically).
float PixelsPerUnit(const Camera& camera, Vector3 world);

}  // namespace engine
