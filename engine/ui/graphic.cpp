/*
 * Collects a widget's triangles by image, reports its changes for redrawing, and lets effects
 * rewrite the finished mesh. The effects work in place on the batches in use, so each also acts on
 * what earlier ones added: a gradient after a shadow tints the shadow's copies too.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_node.h"

namespace engine {

// The reference holds only until the next call, which may grow the vector. Batches past used are
// left from earlier drawings and are taken again before new ones are made.
Geometry& GraphicMesh::For(const std::shared_ptr<const Image>& image) {
  for (size_t i = 0; i < used; ++i)
    if (batches[i].image == image) return batches[i].geometry;
  if (used == batches.size()) batches.emplace_back();
  Batch& b = batches[used++];
  b.image = image;
  b.geometry.Clear();
  return b.geometry;
}

RectTransform* Graphic::rectTransform() const { return AsRect(&transform()); }

Graphic::~Graphic() {
  if (drawnBy_) drawnBy_->Forget(*this);
}

void Graphic::SetDirty(bool layout) {
  if (!hasGameObject()) return;
  if (RectTransform* rt = rectTransform()) rt->MarkChanged(kUiSelf, layout);
}

Canvas* Graphic::canvas() const {
  for (const RectTransform* rt = rectTransform(); rt; rt = rt->parentRect())
    if (Canvas* c = rt->node().canvas) return c;
  return gameObject().GetComponentInParent<Canvas>();
}

bool Graphic::HitTest(Vector2 p, Vector2 size) const { return p.x >= 0 && p.y >= 0 && p.x <= size.x && p.y <= size.y; }

void Shadow::AddCopies(GraphicMesh& mesh, const std::vector<Vector2>& offsets) const {
  for (size_t b = 0; b < mesh.used; ++b) {
    Geometry& g = mesh.batches[b].geometry;
    // The copies go in first and the original last, so it is drawn over them.
    const Geometry original = g;
    g.Clear();
    for (Vector2 off : offsets) {
      const size_t from = g.vertices.size();
      Affine2 move;
      move.tx = off.x;
      move.ty = -off.y;  // box space is y down
      g.Append(original, move);
      for (size_t i = from; i < g.vertices.size(); ++i) {
        Color& c = g.vertices[i].color;
        const Color e = effectColor;
        // An effect alpha of 0.5 on a vertex at 0.5 gives 0.25, so the copy fades with the widget.
        c = Color(e.r, e.g, e.b, useGraphicAlpha ? e.a * c.a : e.a);
      }
    }
    g.Append(original);
  }
}

void Shadow::ModifyMesh(GraphicMesh& mesh, const GraphicContext&) { AddCopies(mesh, {distance.value()}); }

void Outline::ModifyMesh(GraphicMesh& mesh, const GraphicContext&) {
  const Vector2 d = distance;
  AddCopies(mesh, {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}});
}

void Gradient::ModifyMesh(GraphicMesh& mesh, const GraphicContext& ctx) {
  const float w = ctx.boxSize.x > 0 ? ctx.boxSize.x : 1, h = ctx.boxSize.y > 0 ? ctx.boxSize.y : 1;
  for (size_t b = 0; b < mesh.used; ++b)
    for (DrawVertex& v : mesh.batches[b].geometry.vertices) {
      // A vertex at x 50 in a box 200 wide gets u 0.25; clamping gives vertices outside the box
      // the edge colour.
      const float u = Mathf::Clamp01(v.position.x / w), t = Mathf::Clamp01(v.position.y / h);
      const Color top = Color::Lerp(topLeft.value(), topRight.value(), u), bottom = Color::Lerp(bottomLeft.value(), bottomRight.value(), u);
      v.color = v.color * Color::Lerp(top, bottom, t);
    }
}

}  // namespace engine
