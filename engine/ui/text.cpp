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

bool Text::FitsAt(const std::string& text, int size, Vector2 box, float scale) const {
  const int px = std::clamp(static_cast<int>(std::lround(size * scale)), 1, 512);
  const Vector2 need = MeasureText(text, px, bold, wrap ? box.x * scale : 0, lineSpacing);
  // Half a pixel of rounding is not an overflow.
  return need.x <= box.x * scale + 0.5f && need.y <= box.y * scale + 0.5f;
}

namespace {
// The first `count` characters of a UTF-8 text (whole characters, never half of one).
std::string Prefix(const std::string& text, size_t count) {
  size_t at = 0;
  for (size_t n = 0; n < count && at < text.size(); ++n) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(0, at);
}
}  // namespace

const Text::Fit& Text::Fitted() const {
  const RectTransform* rt = rectTransform();
  const Vector2 box = rt ? rt->rect().size() : Vector2();
  const float scale = CanvasScale();
  Fit& f = fit_;
  if (f.text == text_ && f.fontSize == fontSize && f.minFontSize == minFontSize && f.bold == bold && f.wrap == wrap &&
      f.lineSpacing == lineSpacing && f.scale == scale && f.box == box && f.size > 0)
    return f;
  f = Fit{text_, fontSize, minFontSize, bold, wrap, lineSpacing, scale, box, fontSize, text_};
  if (!bestFit || text_.empty() || !rt || minFontSize >= fontSize || FitsAt(text_, fontSize, box, scale)) return f;
  // The largest size that fits, by halving; the smallest allowed when none does.
  int lo = std::max<int>(1, minFontSize), hi = fontSize;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    (FitsAt(text_, mid, box, scale) ? lo : hi) = mid;
  }
  f.size = lo;
  if (wrap || FitsAt(text_, lo, box, scale)) return f;
  // Still too long on one line: the most characters that fit with the ellipsis after them.
  const size_t characters = DecodeUtf8(text_).size();
  size_t keep = 0, over = characters;
  while (over - keep > 1) {
    const size_t mid = (keep + over) / 2;
    (FitsAt(Prefix(text_, mid) + "\u2026", lo, box, scale) ? keep : over) = mid;
  }
  f.shown = Prefix(text_, keep) + "\u2026";
  return f;
}

int Text::drawnFontSize() const { return bestFit ? Fitted().size : fontSize; }

const std::string& Text::shownText() const { return bestFit ? Fitted().shown : text_; }

void Text::PopulateMesh(GraphicMesh& out, const GraphicContext& ctx) {
  if (text_.empty() || ctx.pixelScale <= 0) return;
  const float ps = ctx.pixelScale;
  const int px = std::clamp(static_cast<int>(std::lround(drawnFontSize() * ps)), 1, 512);
  TextSettings st{.pixelSize = px, .bold = bold, .alignment = alignment, .wrap = wrap, .lineSpacing = lineSpacing};
  auto layout = LayoutText(shownText(), st, ctx.boxSize * ps);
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
