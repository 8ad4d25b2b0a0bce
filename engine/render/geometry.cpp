/*
 * Builds and edits triangle meshes of coloured, textured vertices and provides the affine maps
 * that move them. Vertices and indices grow together, so anything appended has its indices shifted
 * by the vertices already there. Transform and Tint work on vertices from a given position onward,
 * while Clip rebuilds the whole mesh and so invalidates positions noted before it.
 */
#include "engine/render/geometry.h"

#include <cmath>

namespace engine {

Affine2 Affine2::Inverse() const {
  const float det = determinant();
  // A map that flattens the plane has no inverse, so a default Affine2 is returned instead of
  // dividing by almost zero.
  if (std::fabs(det) < 1e-12f) return {};
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The new offset is the old one sent through the inverted matrix and negated. For a scale of 2
  // with tx = 10 it is -5, so 14 maps back to 2.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// The square root of the area factor: stretching by 2 and 8 gives 4. Mirroring makes the
// determinant negative, hence fabs.
float Affine2::scale() const { return std::sqrt(std::fabs(determinant())); }

void Geometry::AddQuad(Rect r, Color col, Rect uv) {
  const uint32_t i = AddVertex({r.xMin(), r.yMin()}, col, {uv.xMin(), uv.yMin()});
  AddVertex({r.xMax(), r.yMin()}, col, {uv.xMax(), uv.yMin()});
  AddVertex({r.xMax(), r.yMax()}, col, {uv.xMax(), uv.yMax()});
  AddVertex({r.xMin(), r.yMax()}, col, {uv.xMin(), uv.yMax()});
  AddTriangle(i, i + 1, i + 2);
  AddTriangle(i, i + 2, i + 3);
}

void Geometry::Append(const Geometry& o, const Affine2& map, Color tint) {
  // Taken before any vertex is added: with 4 vertices present, index 2 of `o` becomes 6.
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  vertices.reserve(vertices.size() + o.vertices.size());
  const bool white = tint == Color::white();
  for (const DrawVertex& v : o.vertices)
    vertices.push_back({map.Apply(v.position), white ? v.color : v.color * tint, v.uv});
  indices.reserve(indices.size() + o.indices.size());
  for (uint32_t i : o.indices) indices.push_back(base + i);
}

void Geometry::Transform(const Affine2& map, size_t fromVertex) {
  for (size_t i = fromVertex; i < vertices.size(); ++i) vertices[i].position = map.Apply(vertices[i].position);
}

void Geometry::Tint(Color tint, size_t fromVertex) {
  if (tint == Color::white()) return;
  for (size_t i = fromVertex; i < vertices.size(); ++i) vertices[i].color = vertices[i].color * tint;
}

namespace {

DrawVertex Mix(const DrawVertex& p, const DrawVertex& q, float t) {
  return {Vector2::LerpUnclamped(p.position, q.position, t),
          Color(p.color.r + (q.color.r - p.color.r) * t, p.color.g + (q.color.g - p.color.g) * t,
                p.color.b + (q.color.b - p.color.b) * t, p.color.a + (q.color.a - p.color.a) * t),
          Vector2::LerpUnclamped(p.uv, q.uv, t)};
}

// Sutherland-Hodgman against one plane.
void ClipPolygon(const std::vector<DrawVertex>& in, const HalfPlane& plane, std::vector<DrawVertex>& out) {
  out.clear();
  const size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    const DrawVertex& cur = in[i];
    const DrawVertex& next = in[(i + 1) % n];
    const float dc = Vector2::Dot(plane.normal, cur.position) - plane.offset;
    const float dn = Vector2::Dot(plane.normal, next.position) - plane.offset;
    if (dc <= 0) out.push_back(cur);
    // The signed distances give the cut point: dc = -3 and dn = 1 make t = 0.75. A corner exactly
    // on the plane is kept above and adds no cut, so it is not doubled.
    if ((dc < 0 && dn > 0) || (dc > 0 && dn < 0)) out.push_back(Mix(cur, next, dc / (dc - dn)));
  }
}

}  // namespace

void Geometry::Clip(std::span<const HalfPlane> planes) {
  if (planes.empty()) return;
  Geometry result;
  std::vector<DrawVertex> poly, scratch;
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    poly = {vertices[indices[t]], vertices[indices[t + 1]], vertices[indices[t + 2]]};
    for (const HalfPlane& plane : planes) {
      ClipPolygon(poly, plane, scratch);
      poly.swap(scratch);
      // Nothing is left inside this plane, so the remaining ones are skipped.
      if (poly.size() < 3) break;
    }
    if (poly.size() < 3) continue;
    // Cuts along an edge leave slivers of no area; they are dropped. Each triangle gets its own
    // corners: SDL's software renderer misdraws some fans of shared corners that cuts produce.
    for (size_t k = 1; k + 1 < poly.size(); ++k) {
      const Vector2 a = poly[0].position, b = poly[k].position, c = poly[k + 1].position;
      // The cross product is twice the triangle's area. Cutting one corner off a triangle leaves
      // four points, which this fan turns into two triangles.
      if (std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) < 1e-6f) continue;
      const uint32_t base = static_cast<uint32_t>(result.vertices.size());
      result.vertices.insert(result.vertices.end(), {poly[0], poly[k], poly[k + 1]});
      result.AddTriangle(base, base + 1, base + 2);
    }
  }
  *this = std::move(result);
}

}  // namespace engine
