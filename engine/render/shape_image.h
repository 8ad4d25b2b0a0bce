#pragma once

#include <memory>

#include "engine/render/sprite.h"

namespace engine {

// Paints a shape filling a width x height image (colours straight, not premultiplied),
// anti-aliased: each pixel is covered as far as the shape's edge crosses it, so curves and
// slanted edges come out smooth at any size. The style's lengths (corner radius, outline width)
// are multiplied by `lengthScale` to become pixels.
std::shared_ptr<Image> PaintShape(const ShapeStyle& style, int width, int height, float lengthScale);

}  // namespace engine
