#pragma once

#include <memory>

#include "engine/render/geometry.h"

namespace engine {

// Paints triangles (colours straight, not premultiplied) into a clear width x height image, each
// over the ones before, after scaling their positions by `scale`. A pixel belongs to a triangle
// when its centre does, edges shared by two triangles going to one of them only, as a GPU does;
// so a shape made of a fan paints each pixel once.
std::shared_ptr<Image> PaintTriangles(const Geometry& geometry, float scale, int width, int height);

}  // namespace engine
