#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

float Text::CanvasScale() const {
  Canvas* c = canvas();
  return c ? c->scaleFactor() : 1;
}

Vector2 Text::preferredSize() const {
  if (text_.empty()) return {0, 0};
  const float scale = CanvasScale();
  const int px = std::clamp(static_cast<int>(std::lround(fontSize * scale)), 1, 512);
  const RectTransform* rt = rectTransform();
  const float wrapWidth = wrap && rt ? rt->rect().width * scale : 0;
  const Vector2 size = MeasureText(text_, px, bold, wrapWidth, lineSpacing);
  return size / (scale > 0 ? scale : 1);
}

bool Text::FitsAt(int size, Vector2 box, float scale) const {
  const int px = std::clamp(static_cast<int>(std::lround(size * scale)), 1, 512);
  const Vector2 need = MeasureText(text_, px, bold, wrap ? box.x * scale : 0, lineSpacing);
  // Half a pixel of rounding is not an overflow.
  return need.x <= box.x * scale + 0.5f && need.y <= box.y * scale + 0.5f;
}

int Text::drawnFontSize() const {
  const RectTransform* rt = rectTransform();
  if (!bestFit || text_.empty() || !rt || minFontSize >= fontSize) return fontSize;
  const Vector2 box = rt->rect().size();
  const float scale = CanvasScale();
  Fit& f = fit_;
  if (f.text == text_ && f.fontSize == fontSize && f.minFontSize == minFontSize && f.bold == bold && f.wrap == wrap &&
      f.lineSpacing == lineSpacing && f.scale == scale && f.box == box)
    return f.size;
  // The largest size that fits, by halving; the smallest allowed when none does.
  int lo = std::max(1, minFontSize), hi = fontSize;
  if (FitsAt(hi, box, scale)) {
    lo = hi;
  } else {
    while (hi - lo > 1) {
      const int mid = (lo + hi) / 2;
      (FitsAt(mid, box, scale) ? lo : hi) = mid;
    }
  }
  f = Fit{text_, fontSize, minFontSize, bold, wrap, lineSpacing, scale, box, lo};
  return lo;
}

void Text::PopulateMesh(GraphicMesh& out, const GraphicContext& ctx) {
  if (text_.empty() || ctx.pixelScale <= 0) return;
  const float ps = ctx.pixelScale;
  const int px = std::clamp(static_cast<int>(std::lround(drawnFontSize() * ps)), 1, 512);
  TextSettings st{.pixelSize = px, .bold = bold, .alignment = alignment, .wrap = wrap, .lineSpacing = lineSpacing};
  auto layout = LayoutText(text_, st, ctx.boxSize * ps);
  if (layout->glyphs.empty()) return;
  // Layout pixels to box units; when the box lands on screen unrotated, the glyphs are shifted to
  // whole pixels so they are not resampled.
  Affine2 toBox{1 / ps, 0, 0, 1 / ps, 0, 0};
  const Affine2& s = ctx.boxToScreen;
  if (std::fabs(s.b) < 1e-4f && std::fabs(s.c) < 1e-4f && s.a > 0 && s.d > 0) {
    const Vector2 origin = s.Apply({0, 0});
    toBox.tx = (std::round(origin.x) - origin.x) / s.a;
    toBox.ty = (std::round(origin.y) - origin.y) / s.d;
  }
  const Color tint = color_ * stateTint_;
  for (const TextLayout::Placed& g : layout->glyphs) {
    Geometry& geo = out.For(layout->pages[g.page]);
    const Vector2 p0 = toBox.Apply(g.quad.min()), p1 = toBox.Apply(g.quad.max());
    geo.AddQuad(Rect::MinMax(p0.x, p0.y, p1.x, p1.y), tint, g.uv);
  }
}

}  // namespace engine
