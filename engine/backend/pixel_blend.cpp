#include "engine/backend/pixel_blend.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// a * b / 255 for bytes, exactly, in shifts and adds that vectorise (a division does not).
inline uint32_t Mul(uint32_t a, uint32_t b) {
  const uint32_t x = a * b;
  return (x + 1 + (x >> 8)) >> 8;
}

}  // namespace

PixelBox OuterPixels(float x0, float y0, float x1, float y1, int width, int height) {
  const int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
  const int top = std::max(0, static_cast<int>(std::floor(y0)) - 1);
  const int right = std::min(width, static_cast<int>(std::ceil(x1)) + 1);
  const int bottom = std::min(height, static_cast<int>(std::ceil(y1)) + 1);
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

void BlendFill(const PixelTarget& t, PixelBox r, uint8_t red, uint8_t green, uint8_t blue, uint8_t a) {
  const uint32_t sr = Mul(red, a), sg = Mul(green, a), sb = Mul(blue, a), inv = 255u - a;
  for (int y = r.y; y < r.y + r.h; ++y) {
    uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.pitch + r.x;
    for (int x = 0; x < r.w; ++x) {
      const uint32_t d = row[x];
      const uint32_t da = Mul(inv, d >> 24) + a;
      const uint32_t dr = Mul(inv, (d >> 16) & 0xFF) + sr;
      const uint32_t dg = Mul(inv, (d >> 8) & 0xFF) + sg;
      const uint32_t db = Mul(inv, d & 0xFF) + sb;
      row[x] = (da << 24) | (dr << 16) | (dg << 8) | db;
    }
  }
}

namespace {

// One pixel of BlendCopy: tinted, weighted by its own alpha, as SDL's modulating blend does.
inline uint32_t CopyPixel(uint32_t s, uint32_t d, uint32_t red, uint32_t green, uint32_t blue, uint32_t a) {
  const uint32_t sa = Mul(s >> 24, a);
  const uint32_t sr = Mul(Mul((s >> 16) & 0xFF, red), sa);
  const uint32_t sg = Mul(Mul((s >> 8) & 0xFF, green), sa);
  const uint32_t sb = Mul(Mul(s & 0xFF, blue), sa);
  const uint32_t inv = 255u - sa;
  const uint32_t dr = sr + Mul(inv, (d >> 16) & 0xFF);
  const uint32_t dg = sg + Mul(inv, (d >> 8) & 0xFF);
  const uint32_t db = sb + Mul(inv, d & 0xFF);
  const uint32_t da = sa + Mul(inv, d >> 24);
  return (da << 24) | (dr << 16) | (dg << 8) | db;
}

#if defined(__SSE2__)
// The same arithmetic on two pixels at once, a channel to each 16-bit lane (B, G, R, A).
inline __m128i Mul16(__m128i a, __m128i b) {
  const __m128i x = _mm_mullo_epi16(a, b);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

inline __m128i CopyTwo(__m128i s, __m128i d, __m128i tint, __m128i alpha) {
  const __m128i lanes255 = _mm_set1_epi16(255);
  // Each pixel's alpha in all four of its lanes, times the tint's alpha.
  __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  sa = Mul16(sa, alpha);
  // The alpha lanes carry 255 through the tint, so they come out as the pixel's alpha.
  const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i colour = Mul16(Mul16(_mm_or_si128(s, alphaLanes), tint), sa);
  return _mm_add_epi16(colour, Mul16(_mm_sub_epi16(lanes255, sa), d));
}
#endif

}  // namespace

void BlendCopy(const PixelTarget& t, PixelBox r, const uint32_t* source, int sourcePitch, uint8_t red, uint8_t green,
               uint8_t blue, uint8_t a) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i tint = _mm_set_epi16(255, red, green, blue, 255, red, green, blue);
  const __m128i alpha = _mm_set1_epi16(a);
#endif
  for (int y = 0; y < r.h; ++y) {
    uint32_t* row = t.pixels + static_cast<ptrdiff_t>(r.y + y) * t.pitch + r.x;
    const uint32_t* src = source + static_cast<ptrdiff_t>(y) * sourcePitch;
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= r.w; x += 4) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      const __m128i lo = CopyTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint, alpha);
      const __m128i hi = CopyTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint, alpha);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < r.w; ++x) row[x] = CopyPixel(src[x], row[x], red, green, blue, a);
  }
}

}  // namespace engine
