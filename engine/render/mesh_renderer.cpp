/*
 * Builds the box and cylinder meshes and draws meshes and text labels as screen triangles.
 * MeshRenderer::Draw takes vertices to world space, drops faces turned away, shades and sorts the
 * rest, and keeps the projected result for each camera so that an unchanged mesh can be replayed.
 * TextMesh::Draw lays its text out in pixels, then places it with an affine map made from the
 * object's projected axes.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

namespace {

// Turns every triangle to face away from the centre (the primitives are convex).
void OrientOutward(Mesh& m) {
  for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
    const Vector3 a = m.vertices[m.triangles[i]], b = m.vertices[m.triangles[i + 1]], c = m.vertices[m.triangles[i + 2]];
    const Vector3 n = Vector3::Cross(b - a, c - a);
    // The face's midpoint, taken from the origin, serves as the outward direction, so the shape
    // must surround the origin. Swapping two corners reverses the normal.
    if (Vector3::Dot(n, (a + b + c) / 3) < 0) std::swap(m.triangles[i + 1], m.triangles[i + 2]);
  }
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::Box() {
  // Built on the first call and shared by all callers afterwards.
  static const std::shared_ptr<const Mesh> box = [] {
    auto m = std::make_shared<Mesh>();
    // The bits of i choose the signs of x, y and z: corner 5 (binary 101) is (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
      m->vertices.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    m->triangles = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                    2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    OrientOutward(*m);
    return m;
  }();
  return box;
}

std::shared_ptr<const Mesh> Mesh::Cylinder(int segments) {
  segments = std::clamp(segments, 3, 256);
  auto m = std::make_shared<Mesh>();
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * Mathf::PI * i / segments;
    // Each step adds a bottom vertex at 2i and the top one above it at 2i + 1, which the indices
    // below rely on.
    m->vertices.push_back({0.5f * std::cos(a), -0.5f, 0.5f * std::sin(a)});
    m->vertices.push_back({0.5f * std::cos(a), 0.5f, 0.5f * std::sin(a)});
  }
  // Taken before the two centres are added, so it is the bottom centre's index and bottom + 1 is
  // the top's.
  const uint32_t bottom = static_cast<uint32_t>(m->vertices.size());
  m->vertices.push_back({0, -0.5f, 0});
  m->vertices.push_back({0, 0.5f, 0});
  for (int i = 0; i < segments; ++i) {
    // The remainder closes the ring: with 32 segments the last side joins vertex 62 to vertex 0.
    const uint32_t a = 2 * i, b = 2 * ((i + 1) % segments);
    m->triangles.insert(m->triangles.end(), {a, b, b + 1, a, b + 1, a + 1, bottom, a, b, bottom + 1, b + 1, a + 1});
  }
  OrientOutward(*m);
  return m;
}

void MeshRenderer::Draw(DrawContext& ctx) {
  if (!mesh || mesh->vertices.empty()) return;
  const Transform& t = transform();
  const Camera& cam = ctx.camera;
  const CameraView view = CameraView::Of(cam);
  Drawn& d = KeptFor(drawn_, cam);
  // The mesh is compared by pointer, so vertices edited in place under the same pointer do not
  // show up as a change in this test.
  if (d.view == view && d.mesh == mesh && d.color == color && d.shaded == shaded && d.ambient == ambientLight) {
    ctx.list.AddTriangles(d.vertices, d.indices);
    return;
  }
  d.view = view;
  d.mesh = mesh;
  d.color = color;
  d.shaded = shaded;
  d.ambient = ambientLight;
  const Vector3 eye = cam.transform().position(), forward = cam.transform().forward();
  const Vector3 light = Vector3(-0.3f, 0.8f, -0.5f).normalized();
  thread_local std::vector<Vector3> world;
  world.clear();
  for (const Vector3& v : mesh->vertices) world.push_back(t.TransformPoint(v));
  // A mirrored scale turns the faces inside out.
  const Vector3 s = t.lossyScale();
  const bool mirrored = s.x * s.y * s.z < 0;

  struct Face {
    uint32_t i0, i1, i2;
    float depth;
    Color color;
  };
  thread_local std::vector<Face> faces;
  faces.clear();
  // Vertex colours count only when there is exactly one for each vertex; otherwise they are
  // ignored.
  const bool painted = mesh->colors.size() == mesh->vertices.size();
  const Color ambient = ambientLight;
  for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
    uint32_t i0 = mesh->triangles[i], i1 = mesh->triangles[i + 1], i2 = mesh->triangles[i + 2];
    if (mirrored) std::swap(i1, i2);
    const Vector3 a = world[i0], b = world[i1], c = world[i2];
    const Vector3 normal = Vector3::Cross(b - a, c - a).normalized();
    // Orthographic sight lines are all parallel, so one direction serves every face; in
    // perspective it runs from the face to the eye.
    const Vector3 toEye = cam.orthographic ? -forward : eye - a;
    // Edge-on faces are dropped too, as their dot product is zero.
    if (Vector3::Dot(normal, toEye) <= 0) continue;
    Color col = color;
    if (painted) col = Color(col.r * mesh->colors[i0].r, col.g * mesh->colors[i0].g, col.b * mesh->colors[i0].b, col.a * mesh->colors[i0].a);
    if (shaded) {
      // At the default ambient of 0.55, a face square to the light gets 0.55 + 0.45 = 1 and keeps
      // its full colour.
      const float diffuse = 0.45f * std::max(0.0f, Vector3::Dot(normal, light));
      col = Color(std::min(1.0f, col.r * (ambient.r + diffuse)), std::min(1.0f, col.g * (ambient.g + diffuse)),
                  std::min(1.0f, col.b * (ambient.b + diffuse)), col.a);
    }
    faces.push_back({i0, i1, i2, Vector3::Dot((a + b + c) / 3 - eye, forward), col});
  }
  // Nearer faces must be added later to paint over farther ones. Depth is taken at the face's
  // midpoint, and ties come in no fixed order.
  std::sort(faces.begin(), faces.end(), [](const Face& x, const Face& y) { return x.depth > y.depth; });
  thread_local std::vector<WorldVertex> verts;
  thread_local std::vector<uint32_t> idx;
  verts.clear();
  idx.clear();
  for (const Face& f : faces) {
    // Corners are not shared between faces, because each face carries its own flat colour.
    const uint32_t base = static_cast<uint32_t>(verts.size());
    verts.push_back({world[f.i0], f.color, {}});
    verts.push_back({world[f.i1], f.color, {}});
    verts.push_back({world[f.i2], f.color, {}});
    idx.insert(idx.end(), {base, base + 1, base + 2});
  }
  ctx.ProjectTriangles(verts, idx, d.vertices, d.indices);
  ctx.list.AddTriangles(d.vertices, d.indices);
}

void TextMesh::Draw(DrawContext& ctx) {
  if (text.empty() || characterSize <= 0) return;
  const Transform& t = transform();
  const Vector3 origin = t.position();
  const Vector3 s0 = ctx.Project(origin);
  if (s0.z < ctx.camera.nearClipPlane || s0.z > ctx.camera.farClipPlane) return;
  const Vector3 sx = ctx.Project(t.TransformPoint(Vector3::right()));
  const Vector3 sy = ctx.Project(t.TransformPoint(Vector3::down()));
  // Screen pixels per local unit along the label's x and down its lines.
  const Vector2 ax(sx.x - s0.x, sx.y - s0.y), ay(sy.x - s0.x, sy.y - s0.y);
  const float unitPixels = ay.magnitude();
  // Both the font size and the map depend on this length, and the map divides by it, so a label
  // shrunk to almost nothing is skipped.
  if (unitPixels < 1e-4f) return;
  // A characterSize of 0.5 at 80 pixels a unit asks for 40-pixel text.
  const int pixelSize = std::clamp(static_cast<int>(std::lround(characterSize * unitPixels)), 1, 512);
  TextSettings st{.pixelSize = pixelSize, .bold = bold, .alignment = TextAnchor::UpperLeft, .lineSpacing = lineSpacing};
  const Vector2 size = MeasureText(text, pixelSize, bold, 0, lineSpacing);
  // The arithmetic needs the anchors numbered row by row, three to a row from the upper left.
  // Value 4 gives column 1 and row 1, so the block is moved by half its width and half its height.
  const int a = static_cast<int>(anchor);
  st.alignment = static_cast<TextAnchor>(a % 3);  // lines aligned within the block
  auto layout = LayoutText(text, st, size);
  const float ox = (a % 3) * 0.5f * size.x, oy = (a / 3) * 0.5f * size.y;
  // Layout pixels -> screen: one layout pixel is 1/unitPixels local units.
  Affine2 map{ax.x / unitPixels, ax.y / unitPixels, ay.x / unitPixels, ay.y / unitPixels, 0, 0};
  // The anchor offset goes through the same axes as the text, so it turns and stretches with it;
  // the projected origin is added afterwards.
  const Vector2 shift = map.ApplyVector({-ox, -oy});
  map.tx = s0.x + shift.x;
  map.ty = s0.y + shift.y;
  AddText(ctx.list, *layout, map, color);
}

}  // namespace engine
