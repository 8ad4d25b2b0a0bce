#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  float determinant() const { return a * d - b * c; }
  // The identity when the map is singular.
  Affine2 Inverse() const;
  // How many target units one source unit becomes, on average.
  float scale() const;
  bool operator==(const Affine2&) const = default;
};

// Keeps the points p with Dot(normal, p) <= offset.
struct HalfPlane {
  Vector2 normal;
  float offset = 0;
};

// Triangles being put together before they go to a DrawList.
struct Geometry {
  std::vector<DrawVertex> vertices;
  std::vector<uint32_t> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  bool empty() const { return indices.empty(); }
  uint32_t AddVertex(Vector2 p, Color c, Vector2 uv = {}) {
    vertices.push_back({p, c, uv});
    return static_cast<uint32_t>(vertices.size() - 1);
  }
  void AddTriangle(uint32_t i0, uint32_t i1, uint32_t i2) { indices.insert(indices.end(), {i0, i1, i2}); }
  void AddQuad(Rect r, Color c, Rect uv = Rect(0, 0, 1, 1));
  // Appends `o`, its positions mapped by `map` and colours multiplied by `tint`.
  void Append(const Geometry& o, const Affine2& map = {}, Color tint = Color::white());
  void Transform(const Affine2& map, size_t fromVertex = 0);
  void Tint(Color tint, size_t fromVertex = 0);
  // Cuts every triangle to the intersection of the half-planes (colours and uvs interpolated).
  void Clip(std::span<const HalfPlane> planes);
  void AddTo(DrawList& list, const std::shared_ptr<const Image>& image = nullptr) const {
    list.AddTriangles(vertices, indices, image);
  }
};

}  // namespace engine
