#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Blending straight into 32-bit ARGB pixels, with the arithmetic of SDL's own software blend
// (x * y / 255), for the shapes most of a frame is made of: plain rectangles and upright
// pictures at their own size. Four pixels at a time where the processor has SSE2 (every x86-64
// does), a channel to each 16-bit lane.
struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
};

// The whole pixels touching `r` (x0, y0 to x1, y1, screen pixels), one more on each side for
// edges that blend into their neighbours; cut to a width x height screen when those are given.
PixelBox OuterPixels(float x0, float y0, float x1, float y1, int width = 1 << 30, int height = 1 << 30);

struct PixelTarget {
  uint32_t* pixels = nullptr;
  int pitch = 0;  // pixels per row
  int width = 0;
  int height = 0;
};

// Sets every pixel of `r` to `argb`.
void Fill(const PixelTarget& target, PixelBox r, uint32_t argb);

// Fills `r` with a colour at alpha `a` over what is there.
void BlendFill(const PixelTarget& target, PixelBox r, uint8_t red, uint8_t green, uint8_t blue, uint8_t a);

// Draws `r` of the target from `source` (RGBA bytes, as an Image holds them, `sourcePitch`
// pixels a row, its top-left pixel matching r's), each source pixel tinted by the colour and
// alpha given, over what is there.
void BlendCopy(const PixelTarget& target, PixelBox r, const uint8_t* source, int sourcePitch, uint8_t red,
               uint8_t green, uint8_t blue, uint8_t a);

// One row of BlendCopy, `width` pixels from (x, y), each source pixel tinted by its own colour:
// `tints` holds an R, G, B, A for every pixel.
void BlendCopyEachTinted(const PixelTarget& target, int x, int y, int width, const uint8_t* source, const uint8_t* tints);

// The pixels of `region` of an RGBA image (`width` pixels a row).
struct SourcePixels {
  const uint8_t* rgba = nullptr;
  int width = 0;
  PixelBox region;
};

// Draws the source region stretched over `to` (the whole destination box, which may reach past
// the target) with bilinear filtering, tinted like BlendCopy, over what is there; only the
// pixels of `drawn` (inside `to` and the target) are touched. Samples stay inside the region,
// so a picture cut from a bigger image never bleeds its neighbours in.
void BlendScaled(const PixelTarget& target, PixelBox to, PixelBox drawn, const SourcePixels& source, uint8_t red,
                 uint8_t green, uint8_t blue, uint8_t a);
// The pixels BlendScaled would blend, as RGBA words drawn.w a row, into `out`.
void SampleScaled(PixelBox to, PixelBox drawn, const SourcePixels& source, uint32_t* out);

// Where each target pixel centre (x, y) falls in the source image, in its pixels:
// (a x + c y + tx, b x + d y + ty).
struct SourceMap {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

// Draws the source region turned, sheared or stretched by `map` (a picture at an angle) with
// bilinear filtering, tinted like BlendCopy, over what is there; only the pixels of `drawn`
// whose centres map near the region are touched. Outside the region the source is clear, so the
// picture's edges blend into what is below.
void BlendTurned(const PixelTarget& target, PixelBox drawn, const SourcePixels& source, const SourceMap& map,
                 uint8_t red, uint8_t green, uint8_t blue, uint8_t a);

// A corner of a triangle: where it stands, in whole pixels, and its colour (R, G, B, A bytes).
struct TriangleCorner {
  int x = 0, y = 0;
  const uint8_t* rgba = nullptr;
};

// Fills a triangle over what is there, within `clip` (inside the target), as SDL's software
// triangle filler does: a pixel is drawn when its centre lies inside, or on a top or left edge,
// so triangles that share an edge cover each pixel along it once; it takes the corners' colours
// weighted by where its centre falls (truncated, as SDL does).
void BlendTriangle(const PixelTarget& target, PixelBox clip, const TriangleCorner (&corners)[3]);

}  // namespace engine
