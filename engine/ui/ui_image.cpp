/*
 * Turns a picture's rectangle, sprite and fill into triangles in a mesh batch. PopulateMesh fits
 * the box, picks the batch for the sprite's image and adds the whole picture to it. When the fill
 * is partial, it takes those triangles out again, has ApplyFill clip them on their own and appends
 * what is left.
 */
#include "engine/ui/ui_image.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

// The value is clamped before it is compared, so setting 1.5 on a full picture asks for no redraw.
void UIImage::SetFillAmount(float f) {
  f = Mathf::Clamp01(f);
  if (f == fillAmount_) return;
  fillAmount_ = f;
  SetDirty();
}

void UIImage::PopulateMesh(GraphicMesh& out, const GraphicContext& ctx) {
  const Color tint = color_ * stateTint_;
  Rect box(0, 0, ctx.boxSize.x, ctx.boxSize.y);
  // Leaves before a batch is asked for, and keeps the division by the height below from meeting
  // zero.
  if (box.width <= 0 || box.height <= 0) return;
  if (preserveAspect && sprite && sprite->size().x > 0 && sprite->size().y > 0) {
    const float aspect = sprite->size().x / sprite->size().y;
    // A square sprite in a 200 by 100 box: 2 > 1, so the width becomes 100 and the picture starts
    // at x = 50.
    if (box.width / box.height > aspect) {
      const float w = box.height * aspect;
      box = Rect((box.width - w) * 0.5f, 0, w, box.height);
    } else {
      const float h = box.width / aspect;
      box = Rect(0, (box.height - h) * 0.5f, box.width, h);
    }
  }
  // A shape cut by its fill is drawn from its own triangles, so the cut follows its outline.
  const bool cutShape = type == Type::Filled && fillAmount_ < 1 && sprite && sprite->shape();
  bool standIn = false;
  Geometry& g = out.For(sprite && !cutShape ? sprite->ImageForBox(box.size(), ctx.pixelScale, &standIn) : nullptr);
  out.standIn = out.standIn || standIn;
  if (type == Type::Filled && fillAmount_ <= 0) return;
  const size_t from = g.vertices.size();
  const size_t fromIdx = g.indices.size();
  if (cutShape) sprite->TessellateShape(box, ctx.pixelScale, tint, g);
  else if (sprite) sprite->Tessellate(box, ctx.pixelScale, tint, g);
  else g.AddQuad(box, tint);
  if (type != Type::Filled || fillAmount_ >= 1) return;
  // Cut only this widget's part of the batch.
  Geometry part;
  part.vertices.assign(g.vertices.begin() + static_cast<std::ptrdiff_t>(from), g.vertices.end());
  // Indices count from the start of the batch: with 8 vertices already there, index 10 becomes 2
  // in the part.
  for (size_t i = fromIdx; i < g.indices.size(); ++i) part.indices.push_back(g.indices[i] - static_cast<uint32_t>(from));
  g.vertices.resize(from);
  g.indices.resize(fromIdx);
  ApplyFill(part, ctx.boxSize);
  g.Append(part);
}

void UIImage::ApplyFill(Geometry& g, Vector2 box) const {
  const float a = fillAmount_;
  const float w = box.x, h = box.y;
  if (fillMethod == FillMethod::Horizontal) {
    // A half-plane keeps points whose dot product with the normal is at most the offset: a quarter
    // of width 200 from the right gives -x <= -150, so x >= 150.
    const HalfPlane p = fillOrigin == Right ? HalfPlane{{-1, 0}, -w * (1 - a)} : HalfPlane{{1, 0}, w * a};
    g.Clip({&p, 1});
    return;
  }
  if (fillMethod == FillMethod::Vertical) {
    // Box space is y down: from the bottom keeps the lower part.
    const HalfPlane p = fillOrigin == Top ? HalfPlane{{0, 1}, h * a} : HalfPlane{{0, -1}, -h * (1 - a)};
    g.Clip({&p, 1});
    return;
  }
  // Radial: the sweep is cut into wedges of at most 90 degrees, each convex.
  static constexpr float kStart[4] = {90, 0, 270, 180};  // y down: 90 points at the bottom
  // Brings any origin into 0 to 3; -1 becomes 3.
  const float start = kStart[((fillOrigin % 4) + 4) % 4];
  const float sweep = 360 * a;
  const Vector2 c(w * 0.5f, h * 0.5f);
  Geometry result;
  // A fill of 0.7 sweeps 252 degrees, in wedges of 90, 90 and 72. The small margin keeps rounding
  // from adding a sliver.
  for (float done = 0; done < sweep - 1e-4f; done += 90) {
    const float piece = std::min(90.0f, sweep - done);
    float a0 = start + (fillClockwise ? done : -done - piece);
    float a1 = a0 + piece;
    const Vector2 d0(std::cos(a0 * Mathf::Deg2Rad), std::sin(a0 * Mathf::Deg2Rad));
    const Vector2 d1(std::cos(a1 * Mathf::Deg2Rad), std::sin(a1 * Mathf::Deg2Rad));
    // Both normals point out of the wedge, which lies between a0 and a1.
    const Vector2 n0(d0.y, -d0.x), n1(-d1.y, d1.x);
    const HalfPlane planes[2] = {{n0, Vector2::Dot(n0, c)}, {n1, Vector2::Dot(n1, c)}};
    Geometry wedge = g;
    wedge.Clip(planes);
    result.Append(wedge);
  }
  g = std::move(result);
}

}  // namespace engine
