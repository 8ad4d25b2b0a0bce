#include "engine/backend/pixel_blend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <vector>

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

// One pixel of BlendCopy: tinted, weighted by its own alpha, as SDL's modulating blend does.
inline uint32_t CopyPixel(uint32_t s, uint32_t d, uint32_t red, uint32_t green, uint32_t blue, uint32_t a) {
  const uint32_t sa = Mul(s >> 24, a);
  const uint32_t sr = Mul(Mul(s & 0xFF, red), sa);
  const uint32_t sg = Mul(Mul((s >> 8) & 0xFF, green), sa);
  const uint32_t sb = Mul(Mul((s >> 16) & 0xFF, blue), sa);
  const uint32_t inv = 255u - sa;
  const uint32_t dr = sr + Mul(inv, (d >> 16) & 0xFF);
  const uint32_t dg = sg + Mul(inv, (d >> 8) & 0xFF);
  const uint32_t db = sb + Mul(inv, d & 0xFF);
  const uint32_t da = sa + Mul(inv, d >> 24);
  return (da << 24) | (dr << 16) | (dg << 8) | db;
}

inline uint32_t LoadPixel(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

#if defined(__SSE2__)
// Mul on eight lanes: (x + 1) * 257 >> 16 is (x + 1 + (x >> 8)) >> 8 for every product of two
// bytes, in one multiply fewer shifts.
inline __m128i Mul16(__m128i a, __m128i b) {
  const __m128i x = _mm_mullo_epi16(a, b);
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_set1_epi16(257));
}

// Two pixels of BlendCopy: `s` the source's R, G, B, A lanes, `d` the target's B, G, R, A.
// Untinted (white at full alpha), the two multiplies by the tint drop out: x * 255 / 255 = x.
template <bool kTinted>
inline __m128i CopyTwo(__m128i s, __m128i d, __m128i tint, __m128i alpha) {
  s = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
  // Each pixel's alpha in all four of its lanes, times the tint's alpha.
  __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  if constexpr (kTinted) sa = Mul16(sa, alpha);
  // The alpha lanes carry 255 through the tint, so they come out as the pixel's alpha.
  __m128i colour = _mm_or_si128(s, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
  if constexpr (kTinted) colour = Mul16(colour, tint);
  colour = Mul16(colour, sa);
  return _mm_add_epi16(colour, Mul16(_mm_sub_epi16(_mm_set1_epi16(255), sa), d));
}

// Two opaque pixels tinted at full alpha: nothing of the target shows through.
inline __m128i TintTwo(__m128i s, __m128i tint) {
  s = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
  return Mul16(s, tint);
}

// RGBA words to ARGB: red and blue change places.
inline __m128i ToArgb(__m128i s) {
  const __m128i ga = _mm_and_si128(s, _mm_set1_epi32(static_cast<int>(0xFF00FF00u)));
  const __m128i r = _mm_and_si128(s, _mm_set1_epi32(0xFF));
  const __m128i b = _mm_and_si128(_mm_srli_epi32(s, 16), _mm_set1_epi32(0xFF));
  return _mm_or_si128(ga, _mm_or_si128(_mm_slli_epi32(r, 16), b));
}

template <bool kTinted>
void CopyRow(uint32_t* row, const uint8_t* src, int w, uint8_t red, uint8_t green, uint8_t blue, uint8_t a) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(255);
  const __m128i tint = _mm_set_epi16(255, red, green, blue, 255, red, green, blue);
  const __m128i alpha = _mm_set1_epi16(a);
  int x = 0;
  for (; x + 4 <= w; x += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * x));
    const __m128i sa = _mm_srli_epi32(s, 24);
    // Clear pixels leave the target as it is; opaque ones at full alpha replace it (text is
    // mostly one or the other).
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xFFFF) continue;
    if (a == 255 && _mm_movemask_epi8(_mm_cmpeq_epi32(sa, opaque)) == 0xFFFF) {
      const __m128i out = kTinted ? _mm_packus_epi16(TintTwo(_mm_unpacklo_epi8(s, zero), tint),
                                                     TintTwo(_mm_unpackhi_epi8(s, zero), tint))
                                  : ToArgb(s);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), out);
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    const __m128i lo = CopyTwo<kTinted>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint, alpha);
    const __m128i hi = CopyTwo<kTinted>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint, alpha);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
  }
  for (; x < w; ++x) row[x] = CopyPixel(LoadPixel(src + 4 * x), row[x], red, green, blue, a);
}
#else
template <bool kTinted>
void CopyRow(uint32_t* row, const uint8_t* src, int w, uint8_t red, uint8_t green, uint8_t blue, uint8_t a) {
  for (int x = 0; x < w; ++x) row[x] = CopyPixel(LoadPixel(src + 4 * x), row[x], red, green, blue, a);
}
#endif

// std::lround of x >= -0.5, without the library call: in double, x + 0.5 is exact.
inline int RoundUp(float x) { return static_cast<int>(static_cast<double>(x) + 0.5); }

// std::lround of any x in range, halves away from zero, without the library call.
inline int32_t RoundAway(float x) {
  const double d = x;
  return static_cast<int32_t>(d < 0 ? d - 0.5 : d + 0.5);
}

// Where a row or column of the destination samples the source: the two neighbours and the
// weight of the second, in 128ths.
struct Tap {
  int first = 0, second = 0;
  int weight = 0;
};

// Destination pixel centres mapped into [begin, begin + length) of the source, clamped to it.
void Taps(std::vector<Tap>& out, int count, int offset, int begin, int length, int destination) {
  out.resize(static_cast<size_t>(count));
  const float step = static_cast<float>(length) / static_cast<float>(destination);
  const int last = begin + length - 1;
  for (int i = 0; i < count; ++i) {
    const float at = std::clamp(static_cast<float>(begin) + (static_cast<float>(offset + i) + 0.5f) * step - 0.5f,
                                static_cast<float>(begin), static_cast<float>(last));
    const int first = std::min(static_cast<int>(at), last);
    out[static_cast<size_t>(i)] = {first, std::min(first + 1, last),
                                   RoundUp((at - static_cast<float>(first)) * 128)};
  }
}

// (1 - w) * p + w * q on each byte of two pixels, w in 128ths.
inline uint32_t Lerp(uint32_t p, uint32_t q, int w) {
  uint32_t out = 0;
  for (int k = 0; k < 32; k += 8) {
    const uint32_t a = (p >> k) & 0xFF, b = (q >> k) & 0xFF;
    out |= ((a * static_cast<uint32_t>(128 - w) + b * static_cast<uint32_t>(w) + 64) >> 7) << k;
  }
  return out;
}

// Asks for the next row of the target ahead of its blend: the rows of a picture lie a screen's
// width apart, too far for the processor to guess, and wait on memory otherwise.
inline void Prefetch(const uint32_t* row, int w) {
#if defined(__SSE2__)
  for (int x = 0; x < w; x += 16) _mm_prefetch(reinterpret_cast<const char*>(row + x), _MM_HINT_T0);
#else
  (void)row;
  (void)w;
#endif
}

}  // namespace

PixelBox OuterPixels(float x0, float y0, float x1, float y1, int width, int height) {
  const int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
  const int top = std::max(0, static_cast<int>(std::floor(y0)) - 1);
  const int right = std::min(width, static_cast<int>(std::ceil(x1)) + 1);
  const int bottom = std::min(height, static_cast<int>(std::ceil(y1)) + 1);
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

void Fill(const PixelTarget& t, PixelBox r, uint32_t argb) {
  // A wide character is 32 bits here: the C library's own fill, the fastest this machine has.
  static_assert(sizeof(wchar_t) == sizeof(uint32_t));
  const auto value = static_cast<wchar_t>(argb);
  if (r.x == 0 && r.w == t.pitch) {
    std::wmemset(reinterpret_cast<wchar_t*>(t.pixels + static_cast<ptrdiff_t>(r.y) * t.pitch), value,
                 static_cast<size_t>(r.w) * static_cast<size_t>(r.h));
    return;
  }
  for (int y = r.y; y < r.y + r.h; ++y)
    std::wmemset(reinterpret_cast<wchar_t*>(t.pixels + static_cast<ptrdiff_t>(y) * t.pitch + r.x), value, static_cast<size_t>(r.w));
}

void BlendFill(const PixelTarget& t, PixelBox r, uint8_t red, uint8_t green, uint8_t blue, uint8_t a) {
  const uint32_t sr = Mul(red, a), sg = Mul(green, a), sb = Mul(blue, a), inv = 255u - a;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i source = _mm_set_epi16(static_cast<short>(a), static_cast<short>(sr), static_cast<short>(sg),
                                       static_cast<short>(sb), static_cast<short>(a), static_cast<short>(sr),
                                       static_cast<short>(sg), static_cast<short>(sb));
  const __m128i keep = _mm_set1_epi16(static_cast<short>(inv));
#endif
  for (int y = r.y; y < r.y + r.h; ++y) {
    uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.pitch + r.x;
    if (y + 1 < r.y + r.h) Prefetch(row + t.pitch, r.w);
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= r.w; x += 4) {
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      const __m128i lo = _mm_add_epi16(Mul16(keep, _mm_unpacklo_epi8(d, zero)), source);
      const __m128i hi = _mm_add_epi16(Mul16(keep, _mm_unpackhi_epi8(d, zero)), source);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < r.w; ++x) {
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

// The source region stretched over `to`, sampled bilinearly at the pixels of `drawn`: `use(y,
// row)` takes each row of drawn.w RGBA words, y from the top of `drawn`.
//
// Each source row is mixed across once, at every column of `drawn`, into channels of 16 bits,
// and kept while the rows below still sample it; a row of `drawn` then only mixes the two rows
// it lies between. Weights are in 128ths and each mix is rounded: across, then down.
template <class Use>
void SampleRows(PixelBox to, PixelBox drawn, const SourcePixels& source, Use&& use) {
  if (to.w <= 0 || to.h <= 0 || drawn.w <= 0 || drawn.h <= 0 || source.region.w <= 0 || source.region.h <= 0) return;
  thread_local std::vector<Tap> columns, rows;
  Taps(columns, drawn.w, drawn.x - to.x, source.region.x, source.region.w, to.w);
  Taps(rows, drawn.h, drawn.y - to.y, source.region.y, source.region.h, to.h);
  const auto width = static_cast<size_t>(drawn.w);
  // Four lanes a pixel: the weight of each column's first and second tap, and two source rows
  // mixed across, with room for a whole register past the end.
  thread_local std::vector<uint16_t> firstWeights, secondWeights, across[2];
  thread_local std::vector<uint32_t> sampled;
  const size_t lanes = 4 * width + 8;
  firstWeights.resize(lanes);
  secondWeights.resize(lanes);
  for (auto& line : across) line.resize(lanes);
  sampled.resize(width + 4);
  for (size_t x = 0; x < width; ++x)
    for (size_t k = 0; k < 4; ++k) {
      firstWeights[4 * x + k] = static_cast<uint16_t>(128 - columns[x].weight);
      secondWeights[4 * x + k] = static_cast<uint16_t>(columns[x].weight);
    }

  const auto mixAcross = [&](int sourceRow, uint16_t* out) {
    const uint8_t* line = source.rgba + static_cast<ptrdiff_t>(sourceRow) * source.width * 4;
    size_t x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(64);
    for (; x + 2 <= width; x += 2) {
      const Tap& u = columns[x];
      const Tap& v = columns[x + 1];
      const __m128i firsts = _mm_unpacklo_epi8(
          _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(LoadPixel(line + 4 * u.first))),
                             _mm_cvtsi32_si128(static_cast<int>(LoadPixel(line + 4 * v.first)))),
          zero);
      const __m128i seconds = _mm_unpacklo_epi8(
          _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(LoadPixel(line + 4 * u.second))),
                             _mm_cvtsi32_si128(static_cast<int>(LoadPixel(line + 4 * v.second)))),
          zero);
      const __m128i mixed = _mm_add_epi16(
          _mm_mullo_epi16(firsts, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&firstWeights[4 * x]))),
          _mm_mullo_epi16(seconds, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&secondWeights[4 * x]))));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x), _mm_srli_epi16(_mm_add_epi16(mixed, half), 7));
    }
#endif
    for (; x < width; ++x) {
      const Tap& u = columns[x];
      for (int k = 0; k < 4; ++k) {
        const uint32_t p = line[4 * u.first + k], q = line[4 * u.second + k];
        out[4 * x + static_cast<size_t>(k)] =
            static_cast<uint16_t>((p * static_cast<uint32_t>(128 - u.weight) + q * static_cast<uint32_t>(u.weight) + 64) >> 7);
      }
    }
  };

  // The source rows the two lines hold, -1 for none yet.
  int held[2] = {-1, -1};
  // The line holding `sourceRow`, mixed into the line other than `keep` if neither holds it.
  const auto line = [&](int sourceRow, int keep) {
    for (int i = 0; i < 2; ++i)
      if (held[i] == sourceRow) return i;
    const int i = keep == 0 ? 1 : 0;
    mixAcross(sourceRow, across[i].data());
    held[i] = sourceRow;
    return i;
  };

  for (int y = 0; y < drawn.h; ++y) {
    const Tap& v = rows[static_cast<size_t>(y)];
    // A row on a source row takes it alone: (u * 128 + 64) >> 7 is u whatever the other.
    const int upperRow = v.weight == 128 ? v.second : v.first;
    const int lowerRow = v.weight == 0 ? v.first : v.second;
    const int upper = line(upperRow, held[0] == lowerRow ? 0 : held[1] == lowerRow ? 1 : -1);
    const int lower = lowerRow == upperRow ? upper : line(lowerRow, upper);
    const uint16_t* top = across[upper].data();
    const uint16_t* bottom = across[lower].data();
    size_t x = 0;
#if defined(__SSE2__)
    const __m128i half = _mm_set1_epi16(64);
    const __m128i down = _mm_set1_epi16(static_cast<short>(v.weight)), up = _mm_set1_epi16(static_cast<short>(128 - v.weight));
    const auto mixDown = [&](size_t at) {
      const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + at));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + at));
      return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(t, up), _mm_mullo_epi16(b, down)), half), 7);
    };
    for (; x + 4 <= width; x += 4)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(&sampled[x]), _mm_packus_epi16(mixDown(4 * x), mixDown(4 * x + 8)));
#endif
    for (; x < width; ++x) {
      uint32_t pixel = 0;
      for (size_t k = 0; k < 4; ++k) {
        const uint32_t t = top[4 * x + k], b = bottom[4 * x + k];
        pixel |= ((t * static_cast<uint32_t>(128 - v.weight) + b * static_cast<uint32_t>(v.weight) + 64) >> 7) << (8 * k);
      }
      sampled[x] = pixel;
    }
    use(y, sampled.data());
  }
}

}  // namespace

void BlendScaled(const PixelTarget& t, PixelBox to, PixelBox drawn, const SourcePixels& source, uint8_t red,
                 uint8_t green, uint8_t blue, uint8_t a) {
  SampleRows(to, drawn, source, [&](int y, const uint32_t* row) {
    BlendCopy(t, {drawn.x, drawn.y + y, drawn.w, 1}, reinterpret_cast<const uint8_t*>(row), drawn.w, red, green, blue, a);
  });
}

void SampleScaled(PixelBox to, PixelBox drawn, const SourcePixels& source, uint32_t* out) {
  SampleRows(to, drawn, source, [&](int y, const uint32_t* row) {
    std::copy(row, row + drawn.w, out + static_cast<ptrdiff_t>(y) * drawn.w);
  });
}

namespace {

// The x of a row whose source position v0 + dv x lies within [lo, hi], intersected with [from, to).
void Within(float v0, float dv, float lo, float hi, float& from, float& to) {
  if (dv == 0) {
    if (v0 < lo || v0 > hi) to = from;
    return;
  }
  float x0 = (lo - v0) / dv, x1 = (hi - v0) / dv;
  if (x0 > x1) std::swap(x0, x1);
  from = std::max(from, x0);
  to = std::min(to, x1);
}

}  // namespace

void BlendTurned(const PixelTarget& t, PixelBox drawn, const SourcePixels& source, const SourceMap& m, uint8_t red,
                 uint8_t green, uint8_t blue, uint8_t a) {
  const PixelBox& region = source.region;
  if (drawn.w <= 0 || drawn.h <= 0 || region.w <= 0 || region.h <= 0) return;
  thread_local std::vector<uint32_t> sampled;
  sampled.resize(static_cast<size_t>(drawn.w));
  const int rx1 = region.x + region.w - 1, ry1 = region.y + region.h - 1;
  const auto at = [&](int x, int y) -> uint32_t {
    if (x < region.x || x > rx1 || y < region.y || y > ry1) return 0;
    return LoadPixel(source.rgba + (static_cast<ptrdiff_t>(y) * source.width + x) * 4);
  };
  // Bilinear taps sit half a pixel before the centre mapped: a target pixel draws something
  // while its sample lies less than a pixel outside the region.
  const float lo[2] = {static_cast<float>(region.x) - 0.5f, static_cast<float>(region.y) - 0.5f};
  const float hi[2] = {static_cast<float>(region.x + region.w) + 0.5f, static_cast<float>(region.y + region.h) + 0.5f};
  for (int y = drawn.y; y < drawn.y + drawn.h; ++y) {
    const float cy = static_cast<float>(y) + 0.5f;
    // The source at the row's pixel centres: u0 + a x, v0 + b x.
    const float u0 = m.c * cy + m.tx + m.a * 0.5f, v0 = m.d * cy + m.ty + m.b * 0.5f;
    float from = static_cast<float>(drawn.x), to = static_cast<float>(drawn.x + drawn.w);
    Within(u0, m.a, lo[0], hi[0], from, to);
    Within(v0, m.b, lo[1], hi[1], from, to);
    const int x0 = std::max(drawn.x, static_cast<int>(std::floor(from))), x1 = std::min(drawn.x + drawn.w, static_cast<int>(std::ceil(to)));
    if (x1 <= x0) continue;
    // The tap's corner in 16.16 fixed point, stepped along the row: its whole part the pixel,
    // the fraction the weights.
    int32_t fu = RoundAway((u0 + m.a * static_cast<float>(x0) - 0.5f) * 65536);
    int32_t fv = RoundAway((v0 + m.b * static_cast<float>(x0) - 0.5f) * 65536);
    const int32_t du = RoundAway(m.a * 65536), dv = RoundAway(m.b * 65536);
    uint32_t* out = sampled.data();
    for (int x = x0; x < x1; ++x, fu += du, fv += dv, ++out) {
      const int iu = fu >> 16, iv = fv >> 16;
#if defined(__SSE2__)
      // The four taps inside the region (most of a picture): two rows of two pixels, mixed in
      // 16-bit lanes with weights in 256ths.
      if (iu >= region.x && iu < rx1 && iv >= region.y && iv < ry1) {
        const short wu = static_cast<short>((fu >> 8) & 0xFF), wv = static_cast<short>((fv >> 8) & 0xFF);
        const uint8_t* p = source.rgba + (static_cast<ptrdiff_t>(iv) * source.width + iu) * 4;
        const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
        const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
        const __m128i bottom =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + source.width * 4)), zero);
        const __m128i rows = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - wv))),
                                        _mm_mullo_epi16(bottom, _mm_set1_epi16(wv))),
                          half),
            8);
        const __m128i right = _mm_unpackhi_epi64(rows, rows);
        const __m128i mixed = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(rows, _mm_set1_epi16(static_cast<short>(256 - wu))),
                                        _mm_mullo_epi16(right, _mm_set1_epi16(wu))),
                          half),
            8);
        *out = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, mixed)));
        continue;
      }
#endif
      // Weights in 128ths, rounded.
      const int wu = ((fu & 0xFFFF) + 256) >> 9, wv = ((fv & 0xFFFF) + 256) >> 9;
      const uint32_t upper = Lerp(at(iu, iv), at(iu + 1, iv), wu);
      const uint32_t lower = Lerp(at(iu, iv + 1), at(iu + 1, iv + 1), wu);
      *out = Lerp(upper, lower, wv);
    }
    BlendCopy(t, {x0, y, x1 - x0, 1}, reinterpret_cast<const uint8_t*>(sampled.data()), x1 - x0, red, green, blue, a);
  }
}

void BlendCopy(const PixelTarget& t, PixelBox r, const uint8_t* source, int sourcePitch, uint8_t red, uint8_t green,
               uint8_t blue, uint8_t a) {
  const bool tinted = (red & green & blue & a) != 255;
  for (int y = 0; y < r.h; ++y) {
    uint32_t* row = t.pixels + static_cast<ptrdiff_t>(r.y + y) * t.pitch + r.x;
    const uint8_t* src = source + static_cast<ptrdiff_t>(y) * sourcePitch * 4;
    if (y + 1 < r.h) Prefetch(row + t.pitch, r.w);
    if (tinted)
      CopyRow<true>(row, src, r.w, red, green, blue, a);
    else
      CopyRow<false>(row, src, r.w, red, green, blue, a);
  }
}

void BlendCopyEachTinted(const PixelTarget& t, int x, int y, int width, const uint8_t* source, const uint8_t* tints) {
  uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.pitch + x;
  for (int i = 0; i < width; ++i) {
    const uint8_t* c = tints + 4 * i;
    row[i] = CopyPixel(LoadPixel(source + 4 * i), row[i], c[0], c[1], c[2], c[3]);
  }
}

namespace {

// n / d rounded down and up, for d > 0.
int64_t FloorDiv(int64_t n, int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }
int64_t CeilDiv(int64_t n, int64_t d) { return -FloorDiv(-n, d); }

}  // namespace

void BlendTriangle(const PixelTarget& t, PixelBox clip, const TriangleCorner (&c)[3]) {
  // Doubled coordinates, so that pixel centres are whole numbers.
  int64_t px[3], py[3];
  for (int k = 0; k < 3; ++k) px[k] = int64_t{c[k].x} * 2, py[k] = int64_t{c[k].y} * 2;
  const auto cross = [&](int a, int b, int64_t x, int64_t y) {
    return (px[b] - px[a]) * (y - py[a]) - (py[b] - py[a]) * (x - px[a]);
  };
  int64_t area = cross(0, 1, px[2], py[2]);
  if (area == 0) return;
  const bool clockwise = area > 0;
  const int64_t sign = clockwise ? 1 : -1;
  area *= sign;

  const int left = std::min({c[0].x, c[1].x, c[2].x}), right = std::max({c[0].x, c[1].x, c[2].x});
  const int top = std::min({c[0].y, c[1].y, c[2].y}), bottom = std::max({c[0].y, c[1].y, c[2].y});
  const int x0 = std::max({left, clip.x, 0}), x1 = std::min({right, clip.x + clip.w, t.width});
  const int y0 = std::max({top, clip.y, 0}), y1 = std::min({bottom, clip.y + clip.h, t.height});
  if (x1 <= x0 || y1 <= y0) return;

  // Edge k runs from corner k + 1 to corner k + 2; w[k] is positive on the inner side, growing
  // by dx[k] a pixel to the right and dy[k] a pixel down. A pixel centre on an edge belongs to
  // the triangle only when the edge is a top or a left one (bias 0), so a shared edge draws once.
  int64_t w[3], dx[3], dy[3], bias[3];
  for (int k = 0; k < 3; ++k) {
    const int a = (k + 1) % 3, b = (k + 2) % 3;
    w[k] = sign * cross(a, b, int64_t{x0} * 2 + 1, int64_t{y0} * 2 + 1);
    dx[k] = sign * (py[a] - py[b]) * 2;
    dy[k] = sign * (px[b] - px[a]) * 2;
    const bool topLeft = clockwise ? (py[a] == py[b] && px[a] < px[b]) || py[b] < py[a]
                                   : (py[a] == py[b] && px[b] < px[a]) || py[a] < py[b];
    bias[k] = topLeft ? 0 : -1;
  }

  const uint8_t* c0 = c[0].rgba;
  const uint8_t* c1 = c[1].rgba;
  const uint8_t* c2 = c[2].rgba;
  const bool uniform = std::equal(c0, c0 + 4, c1) && std::equal(c0, c0 + 4, c2);
  if (uniform && c0[3] == 0) return;
  const uint32_t solid = 0xFF000000u | (uint32_t{c0[0]} << 16) | (uint32_t{c0[1]} << 8) | c0[2];
  const double perArea = 1.0 / static_cast<double>(area);
  thread_local std::vector<uint8_t> shaded;
  const int width = x1 - x0;
  for (int y = y0; y < y1; ++y, w[0] += dy[0], w[1] += dy[1], w[2] += dy[2]) {
    // The run of this row's pixels inside all three edges.
    int64_t from = 0, to = width - 1;
    for (int k = 0; k < 3; ++k) {
      const int64_t v = w[k] + bias[k];
      if (dx[k] == 0) {
        if (v < 0) to = -1;
      } else if (dx[k] > 0) {
        from = std::max(from, CeilDiv(-v, dx[k]));
      } else {
        to = std::min(to, FloorDiv(v, -dx[k]));
      }
    }
    if (to < from) continue;
    const PixelBox run{x0 + static_cast<int>(from), y, static_cast<int>(to - from + 1), 1};
    if (uniform) {
      if (c0[3] == 255)
        Fill(t, run, solid);
      else
        BlendFill(t, run, c0[0], c0[1], c0[2], c0[3]);
      continue;
    }
    // Each channel's weighted sum at the run's first pixel, then a step to the right at a time.
    shaded.resize(static_cast<size_t>(run.w) * 4);
    const int64_t w0 = w[0] + from * dx[0], w1 = w[1] + from * dx[1], w2 = w[2] + from * dx[2];
    for (int k = 0; k < 4; ++k) {
      int64_t sum = w0 * c0[k] + w1 * c1[k] + w2 * c2[k];
      const int64_t step = dx[0] * c0[k] + dx[1] * c1[k] + dx[2] * c2[k];
      uint8_t* out = shaded.data() + k;
      // Half a unit keeps an exact quotient from rounding down below itself.
      for (int x = 0; x < run.w; ++x, sum += step, out += 4)
        *out = static_cast<uint8_t>(std::clamp((static_cast<double>(sum) + 0.5) * perArea, 0.0, 255.0));
    }
    BlendCopy(t, run, shaded.data(), run.w, 255, 255, 255, 255);
  }
}

}  // namespace engine
