#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/backend/pixel_blend.h"

namespace engine {
namespace {

struct Tint {
  uint8_t r, g, b, a;
};

// Blends `src` (RGBA bytes) over `dst` (ARGB words), one row each, the way SDL blits a tinted,
// blended surface.
std::vector<uint32_t> SdlBlend(const std::vector<uint32_t>& src, const std::vector<uint32_t>& dst, Tint tint) {
  const int w = static_cast<int>(src.size());
  std::vector<uint32_t> s = src, d = dst;
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(s.data(), w, 1, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(d.data(), w, 1, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceColorMod(from, tint.r, tint.g, tint.b);
  SDL_SetSurfaceAlphaMod(from, tint.a);
  SDL_BlitSurface(from, nullptr, to, nullptr);
  SDL_FreeSurface(from);
  SDL_FreeSurface(to);
  return d;
}

int Channel(uint32_t p, int k) { return static_cast<int>((p >> (8 * k)) & 0xFF); }

// Rows of odd lengths run the four-at-a-time path and the one-at-a-time tail, with runs of clear
// and of opaque pixels that the four-at-a-time path passes over or copies; the tinted blend is
// SDL's own arithmetic, so it must agree to the bit; untinted, SDL takes another blitter that
// rounds its own way.
TEST(PixelBlend, CopyAgreesWithSdlsBlendOnEveryChannel) {
  std::mt19937 random(7);
  std::uniform_int_distribution<uint32_t> any;
  const Tint tints[] = {{200, 120, 40, 180}, {255, 0, 255, 255}, {10, 250, 90, 33}, {255, 255, 255, 255}};
  for (const Tint tint : tints) {
    for (int width : {1, 3, 4, 7, 13, 21}) {
      std::vector<uint32_t> src(width), dst(width);
      for (int i = 0; i < width; ++i) {
        src[i] = any(random);
        dst[i] = any(random);
      }
      // An opaque and a clear pixel among the random ones, then four of each.
      src[0] |= 0xFF000000u;
      if (width > 1) src[1] &= 0x00FFFFFFu;
      for (int i = 4; i < 8 && i < width; ++i) src[i] |= 0xFF000000u;
      for (int i = 8; i < 12 && i < width; ++i) src[i] &= 0x00FFFFFFu;
      std::vector<uint32_t> ours = dst;
      BlendCopy({ours.data(), width, width, 1}, {0, 0, width, 1}, reinterpret_cast<const uint8_t*>(src.data()), width,
                tint.r, tint.g, tint.b, tint.a);
      const std::vector<uint32_t> sdl = SdlBlend(src, dst, tint);
      const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
      for (int i = 0; i < width; ++i)
        for (int k = 0; k < 3; ++k)
          EXPECT_LE(std::abs(Channel(ours[i], k) - Channel(sdl[i], k)), white ? 2 : 0)
              << "tint " << int(tint.r) << "," << int(tint.a) << " width " << width << " pixel " << i << " channel " << k;
    }
  }
}

// A fill is a copy of an opaque white picture tinted by the fill's colour, whatever the width.
TEST(PixelBlend, FillAgreesWithACopyOfWhiteTintedByItsColour) {
  std::mt19937 random(11);
  std::uniform_int_distribution<uint32_t> any;
  for (const Tint tint : {Tint{200, 120, 40, 180}, Tint{10, 250, 90, 33}, Tint{255, 255, 255, 1}}) {
    for (int width : {1, 4, 6, 9, 17}) {
      std::vector<uint32_t> dst(width);
      for (auto& p : dst) p = any(random);
      std::vector<uint32_t> filled = dst, copied = dst;
      const std::vector<uint32_t> white(width, 0xFFFFFFFFu);
      BlendFill({filled.data(), width, width, 1}, {0, 0, width, 1}, tint.r, tint.g, tint.b, tint.a);
      BlendCopy({copied.data(), width, width, 1}, {0, 0, width, 1}, reinterpret_cast<const uint8_t*>(white.data()), width,
                tint.r, tint.g, tint.b, tint.a);
      EXPECT_EQ(filled, copied) << "tint " << int(tint.r) << "," << int(tint.a) << " width " << width;
    }
  }
}

TEST(PixelBlend, FillBlendsOnlyInsideItsRectangle) {
  std::vector<uint32_t> pixels(6 * 4, 0xFF102030u);
  BlendFill({pixels.data(), 6, 6, 4}, {1, 1, 3, 2}, 255, 0, 0, 128);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      const uint32_t p = pixels[y * 6 + x];
      const bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
      if (!inside) {
        EXPECT_EQ(p, 0xFF102030u) << x << "," << y;
        continue;
      }
      // Half red over the dark blue: 255 * 128 / 255 + 0x10 * 127 / 255, and so on.
      EXPECT_EQ(Channel(p, 2), 128 + 0x10 * 127 / 255) << x << "," << y;
      EXPECT_EQ(Channel(p, 1), 0x20 * 127 / 255);
      EXPECT_EQ(Channel(p, 0), 0x30 * 127 / 255);
      EXPECT_EQ(Channel(p, 3), 255);
    }
}

// Stretched copies: at one to one a copy, a flat picture flat at any scale, never a pixel from
// outside the region shown, and only the pixels asked for touched.
TEST(PixelBlend, ScaledCopiesSampleOnlyTheRegionShown) {
  std::mt19937 random(3);
  std::uniform_int_distribution<uint32_t> any;
  std::vector<uint32_t> picture(6 * 3);
  for (auto& p : picture) p = any(random);
  const auto* bytes = reinterpret_cast<const uint8_t*>(picture.data());
  std::vector<uint32_t> scaled(6 * 3, 0xFF000000u), copied(6 * 3, 0xFF000000u);
  BlendScaled({scaled.data(), 6, 6, 3}, {0, 0, 6, 3}, {0, 0, 6, 3}, {bytes, 6, {0, 0, 6, 3}}, 200, 100, 50, 220);
  BlendCopy({copied.data(), 6, 6, 3}, {0, 0, 6, 3}, bytes, 6, 200, 100, 50, 220);
  EXPECT_EQ(scaled, copied) << "one to one";

  // A flat orange picture stretched and shrunk stays orange up to its edges.
  const std::vector<uint32_t> orange(5 * 4, 0xFF0080FFu);  // RGBA bytes FF 80 00 FF
  for (const PixelBox to : {PixelBox{0, 0, 13, 9}, PixelBox{0, 0, 2, 3}}) {
    std::vector<uint32_t> out(13 * 9, 0xFF000000u);
    BlendScaled({out.data(), 13, 13, 9}, to, to, {reinterpret_cast<const uint8_t*>(orange.data()), 5, {0, 0, 5, 4}}, 255,
                255, 255, 255);
    for (int y = 0; y < to.h; ++y)
      for (int x = 0; x < to.w; ++x) EXPECT_EQ(out[y * 13 + x], 0xFFFF8000u) << x << "," << y;
  }

  // Red, green, blue and white in a row; green and blue shown, stretched over eight pixels and
  // drawn over the middle four only.
  const std::vector<uint32_t> row = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu};
  std::vector<uint32_t> out(10, 0x12345678u);
  BlendScaled({out.data(), 10, 10, 1}, {1, 0, 8, 1}, {3, 0, 4, 1}, {reinterpret_cast<const uint8_t*>(row.data()), 4, {1, 0, 2, 1}},
              255, 255, 255, 255);
  for (int x = 0; x < 10; ++x) {
    if (x < 3 || x >= 7) {
      EXPECT_EQ(out[x], 0x12345678u) << x;
      continue;
    }
    EXPECT_EQ(Channel(out[x], 2), 0) << "no red at " << x;
    EXPECT_NEAR(Channel(out[x], 1) + Channel(out[x], 0), 255, 1) << "green and blue only at " << x;
  }
  EXPECT_GT(Channel(out[3], 1), Channel(out[6], 1)) << "green to the left, blue to the right";

  // Red growing to the right and green downwards, blue flat, stretched: each channel follows
  // its own axis only, from end to end.
  std::vector<uint32_t> ramp(7 * 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) ramp[y * 7 + x] = 0xFF000000u | (77u << 16) | (uint32_t(60 * y) << 8) | uint32_t(40 * x);
  std::vector<uint32_t> big(23 * 13, 0xFF000000u);
  BlendScaled({big.data(), 23, 23, 13}, {0, 0, 23, 13}, {0, 0, 23, 13}, {reinterpret_cast<const uint8_t*>(ramp.data()), 7, {0, 0, 7, 5}},
              255, 255, 255, 255);
  const auto at = [&](int x, int y, int k) { return Channel(big[y * 23 + x], k); };  // ARGB: 2 red, 1 green, 0 blue
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 23; ++x) {
      EXPECT_EQ(at(x, y, 0), 77) << x << "," << y;
      EXPECT_EQ(at(x, y, 2), at(x, 0, 2)) << "red the same down a column at " << x << "," << y;
      EXPECT_EQ(at(x, y, 1), at(0, y, 1)) << "green the same across a row at " << x << "," << y;
      if (x > 0) {
        EXPECT_GE(at(x, y, 2), at(x - 1, y, 2)) << x << "," << y;
      }
      if (y > 0) {
        EXPECT_GE(at(x, y, 1), at(x, y - 1, 1)) << x << "," << y;
      }
    }
  EXPECT_EQ(at(0, 0, 2), 0);
  EXPECT_EQ(at(22, 0, 2), 240);
  EXPECT_EQ(at(0, 0, 1), 0);
  EXPECT_EQ(at(0, 12, 1), 240);
}

// The bilinear sample written out pixel by pixel: each destination centre mapped into the
// region and clamped to it, its two neighbours each way, weights in 128ths, mixed across and
// rounded, then down and rounded. The sampler's rows shared between neighbours and its several
// pixels at a time must come to exactly this.
std::vector<uint32_t> PlainSample(PixelBox to, PixelBox drawn, const std::vector<uint32_t>& picture, int width,
                                  PixelBox region) {
  struct Tap {
    int first, second, weight;
  };
  const auto tap = [](int i, int offset, int begin, int length, int destination) {
    const float step = static_cast<float>(length) / static_cast<float>(destination);
    const int last = begin + length - 1;
    const float at = std::clamp(static_cast<float>(begin) + (static_cast<float>(offset + i) + 0.5f) * step - 0.5f,
                                static_cast<float>(begin), static_cast<float>(last));
    const int first = std::min(static_cast<int>(at), last);
    return Tap{first, std::min(first + 1, last), static_cast<int>(std::lround((at - static_cast<float>(first)) * 128))};
  };
  const auto mix = [](uint32_t p, uint32_t q, int w) {
    uint32_t out = 0;
    for (int k = 0; k < 4; ++k)
      out |= static_cast<uint32_t>((Channel(p, k) * (128 - w) + Channel(q, k) * w + 64) >> 7) << (8 * k);
    return out;
  };
  std::vector<uint32_t> out;
  for (int y = 0; y < drawn.h; ++y) {
    const Tap v = tap(y, drawn.y - to.y, region.y, region.h, to.h);
    for (int x = 0; x < drawn.w; ++x) {
      const Tap u = tap(x, drawn.x - to.x, region.x, region.w, to.w);
      const auto at = [&](int cx, int cy) { return picture[static_cast<size_t>(cy * width + cx)]; };
      out.push_back(mix(mix(at(u.first, v.first), at(u.second, v.first), u.weight),
                        mix(at(u.first, v.second), at(u.second, v.second), u.weight), v.weight));
    }
  }
  return out;
}

TEST(PixelBlend, ScaledSamplesAreThePlainBilinearMixToTheBit) {
  struct Case {
    const char* what;
    int width, height;  // the picture
    PixelBox region, to, drawn;
  };
  const Case cases[] = {
      {"stretched to three times", 5, 4, {0, 0, 5, 4}, {0, 0, 15, 12}, {0, 0, 15, 12}},
      {"shrunk to less than half", 41, 29, {0, 0, 41, 29}, {0, 0, 17, 11}, {0, 0, 17, 11}},
      {"a little smaller, as a card shrinking", 100, 61, {0, 0, 100, 61}, {0, 0, 97, 59}, {0, 0, 97, 59}},
      {"a little larger", 60, 40, {0, 0, 60, 40}, {0, 0, 63, 43}, {0, 0, 63, 43}},
      {"a region inside the picture", 30, 20, {7, 3, 11, 9}, {0, 0, 26, 19}, {0, 0, 26, 19}},
      {"only a part in view", 40, 30, {0, 0, 40, 30}, {-9, -4, 53, 37}, {0, 0, 31, 22}},
      {"a sliver at the right edge", 40, 30, {0, 0, 40, 30}, {300, 10, 45, 33}, {341, 10, 4, 33}},
      {"one column wide", 9, 9, {4, 0, 1, 9}, {0, 0, 1, 23}, {0, 0, 1, 23}},
      {"one row high", 9, 9, {0, 4, 9, 1}, {0, 0, 22, 3}, {0, 0, 22, 3}},
      {"odd widths", 13, 7, {0, 0, 13, 7}, {0, 0, 7, 5}, {0, 0, 7, 5}},
  };
  std::mt19937 random(11);
  std::uniform_int_distribution<uint32_t> any;
  for (const Case& c : cases) {
    std::vector<uint32_t> picture(static_cast<size_t>(c.width * c.height));
    for (auto& p : picture) p = any(random);
    std::vector<uint32_t> sampled(static_cast<size_t>(c.drawn.w * c.drawn.h));
    SampleScaled(c.to, c.drawn, {reinterpret_cast<const uint8_t*>(picture.data()), c.width, c.region}, sampled.data());
    const std::vector<uint32_t> plain = PlainSample(c.to, c.drawn, picture, c.width, c.region);
    for (size_t i = 0; i < plain.size(); ++i) {
      ASSERT_EQ(sampled[i], plain[i]) << c.what << " at " << i % static_cast<size_t>(c.drawn.w) << ","
                                      << i / static_cast<size_t>(c.drawn.w);
    }
  }
}

struct Corner {
  float x, y;
  SDL_Color color;
};

struct TriangleCase {
  const char* name;
  std::vector<Corner> corners;  // three to a triangle, drawn in turn
  SDL_Rect clip{0, 0, 0, 0};    // none when empty
};

constexpr int kW = 64, kH = 48;

// A background of stripes and steps, so a pixel blended twice or left out shows.
std::vector<uint32_t> Backdrop() {
  std::vector<uint32_t> pixels(kW * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      pixels[y * kW + x] = 0xFF000000u | (uint32_t(x * 4) << 16) | (uint32_t(y * 5) << 8) | uint32_t((x + y) % 2 * 90);
  return pixels;
}

// The case drawn by SDL's software renderer, as the window would draw it.
std::vector<uint32_t> SdlTriangles(const TriangleCase& c) {
  std::vector<uint32_t> pixels = Backdrop();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  if (c.clip.w > 0) SDL_RenderSetClipRect(renderer, &c.clip);
  std::vector<SDL_Vertex> vertices;
  for (const Corner& k : c.corners) vertices.push_back({{k.x, k.y}, k.color, {0, 0}});
  SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
  SDL_RenderFlush(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return pixels;
}

std::vector<uint32_t> OurTriangles(const TriangleCase& c) {
  std::vector<uint32_t> pixels = Backdrop();
  const PixelBox clip = c.clip.w > 0 ? PixelBox{c.clip.x, c.clip.y, c.clip.w, c.clip.h} : PixelBox{0, 0, kW, kH};
  for (size_t i = 0; i + 2 < c.corners.size(); i += 3) {
    TriangleCorner corners[3];
    for (int k = 0; k < 3; ++k) {
      const Corner& from = c.corners[i + k];
      corners[k] = {static_cast<int>(from.x), static_cast<int>(from.y), &from.color.r};
    }
    BlendTriangle({pixels.data(), kW, kW, kH}, clip, corners);
  }
  return pixels;
}

// Every pixel SDL's filler touches is touched here and no other; colours agree within 2 a
// channel (SDL blends through a scratch surface with its own rounding; opaque ones exactly).
TEST(PixelBlend, TrianglesCoverWhatSdlsFillerCoversInItsColours) {
  const SDL_Color red{230, 30, 20, 255}, glass{40, 200, 255, 140}, faint{255, 255, 0, 20};
  const SDL_Color green{0, 255, 0, 255}, blue{0, 0, 255, 200}, clearWhite{255, 255, 255, 0};
  const std::vector<TriangleCase> cases = {
      {"solid, clockwise", {{5, 5, red}, {40, 12, red}, {12, 40, red}}},
      {"solid, the other way round", {{5, 5, red}, {12, 40, red}, {40, 12, red}}},
      {"translucent at fractional corners", {{3.7f, 2.2f, glass}, {50.9f, 20.5f, glass}, {8.1f, 44.99f, glass}}},
      {"faint", {{0, 0, faint}, {63, 0, faint}, {0, 47, faint}}},
      {"a needle a pixel wide", {{2, 10, red}, {60, 11, red}, {60, 12, red}}},
      {"a sliver along a diagonal", {{0, 0, glass}, {40, 30, glass}, {41, 30, glass}}},
      {"flat: no area", {{1, 1, red}, {20, 20, red}, {40, 40, red}}},
      {"larger than the target", {{-50, -40, glass}, {300, 10, glass}, {10, 200, glass}}},
      {"wholly off the target", {{-30, 5, red}, {-2, 9, red}, {-10, 40, red}}},
      {"below and right of it", {{70, 50, red}, {90, 60, red}, {75, 80, red}}},
      {"corners just left of zero truncate to it", {{-0.6f, -0.4f, red}, {30, -0.9f, red}, {-0.2f, 30, red}}},
      {"clipped", {{-10, -10, glass}, {70, 4, glass}, {20, 60, glass}}, {10, 8, 30, 20}},
      {"clipped away", {{0, 0, red}, {20, 0, red}, {0, 20, red}}, {30, 30, 10, 10}},
      {"shaded by its corners", {{2, 3, red}, {60, 10, green}, {20, 45, blue}}},
      {"shaded, fading out", {{1, 40, glass}, {30, 1, clearWhite}, {62, 44, green}}},
      {"clear at every corner", {{1, 1, clearWhite}, {50, 5, clearWhite}, {5, 40, clearWhite}}},
      // Shared edges, translucent: a pixel left out or blended twice differs from SDL's.
      {"a turned square in two halves",
       {{32, 2, glass}, {58, 24, glass}, {32, 46, glass}, {32, 2, glass}, {32, 46, glass}, {6, 24, glass}}},
      {"a fan about one centre",
       {{31, 23, blue}, {31, 3, blue}, {50, 9, blue},  {31, 23, blue}, {50, 9, blue},  {55, 30, blue},
        {31, 23, blue}, {55, 30, blue}, {35, 45, blue}, {31, 23, blue}, {35, 45, blue}, {9, 38, blue},
        {31, 23, blue}, {9, 38, blue},  {7, 12, blue},  {31, 23, blue}, {7, 12, blue},  {31, 3, blue}}},
      {"a strip of thin triangles",
       {{0, 10, faint}, {63, 13, faint}, {0, 11, faint}, {0, 11, faint}, {63, 13, faint}, {63, 14, faint},
        {0, 11, faint}, {63, 14, faint}, {0, 12, faint}}},
  };
  const auto changed = [](const std::vector<uint32_t>& pixels, int i) { return pixels[i] != Backdrop()[i]; };
  for (const TriangleCase& c : cases) {
    const std::vector<uint32_t> sdl = SdlTriangles(c), ours = OurTriangles(c);
    int mismatched = 0;
    for (int i = 0; i < kW * kH && mismatched < 5; ++i) {
      bool same = changed(sdl, i) == changed(ours, i);
      for (int k = 0; k < 3; ++k) same = same && std::abs(Channel(sdl[i], k) - Channel(ours[i], k)) <= 2;
      if (!same) {
        ++mismatched;
        ADD_FAILURE() << c.name << ": pixel " << i % kW << "," << i / kW << " SDL " << std::hex << sdl[i] << " ours "
                      << ours[i];
      }
    }
  }
}

// Two halves of a square, cut either way along a diagonal that runs through pixel centres, blend
// each pixel once: the same as filling the square.
TEST(PixelBlend, TrianglesSharingAnEdgeBlendEachPixelOnce) {
  const uint8_t glass[4] = {40, 200, 255, 140};
  for (const bool otherDiagonal : {false, true}) {
    std::vector<uint32_t> halves = Backdrop(), whole = Backdrop();
    const PixelTarget target{halves.data(), kW, kW, kH};
    const PixelBox all{0, 0, kW, kH};
    const TriangleCorner a{5, 4, glass}, b{45, 4, glass}, c{45, 44, glass}, d{5, 44, glass};
    if (otherDiagonal) {
      BlendTriangle(target, all, {a, b, d});
      BlendTriangle(target, all, {b, c, d});
    } else {
      BlendTriangle(target, all, {a, b, c});
      BlendTriangle(target, all, {c, d, a});
    }
    BlendFill({whole.data(), kW, kW, kH}, {5, 4, 40, 40}, glass[0], glass[1], glass[2], glass[3]);
    EXPECT_EQ(halves, whole) << (otherDiagonal ? "cut from top right" : "cut from top left");
  }
}

}  // namespace
}  // namespace engine
