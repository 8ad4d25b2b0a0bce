#include "engine/backend/draw_list_painter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/frame_diff.h"
#include "engine/core/format.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Clip rectangles are whole pixels; each edge goes to the nearest pixel boundary.
SDL_Rect PixelRect(const Rect& r) {
  const int x0 = static_cast<int>(std::lround(r.xMin()));
  const int y0 = static_cast<int>(std::lround(r.yMin()));
  const int x1 = static_cast<int>(std::lround(r.xMax()));
  const int y1 = static_cast<int>(std::lround(r.yMax()));
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect OuterRect(const Rect& r) {
  const PixelBox b = OuterPixels(r.xMin(), r.yMin(), r.xMax(), r.yMax());
  return {b.x, b.y, b.w, b.h};
}

// A quad whose corners a, b, c, d (c opposite a) and their image coordinates both form
// parallelograms: the map from target pixels to image pixels, the image's pixels it shows, and
// the target pixels it may touch. A corner up to half a pixel off (a picture seen in
// perspective) still counts: SDL's own filler moves corners that far, to whole pixels. False for
// anything else, or one too thin to invert.
bool TurnedQuad(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const DrawVertex& d, const Image& image,
                SourceMap& map, PixelBox& region, PixelBox& drawn) {
  const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
  const Vector2 pa = a.position, e1 = b.position - pa, e2 = d.position - pa;
  const Vector2 ua(a.uv.x * w, a.uv.y * h), f1 = Vector2(b.uv.x * w, b.uv.y * h) - ua, f2 = Vector2(d.uv.x * w, d.uv.y * h) - ua;
  const Vector2 pc = pa + e1 + e2, uc = ua + f1 + f2;
  if (std::fabs(pc.x - c.position.x) > 0.5f || std::fabs(pc.y - c.position.y) > 0.5f) return false;
  if (std::fabs(uc.x - c.uv.x * w) > 0.05f || std::fabs(uc.y - c.uv.y * h) > 0.05f) return false;
  const float det = e1.x * e2.y - e1.y * e2.x;
  if (std::fabs(det) < 1e-3f) return false;
  // Target point p: (s, t) = inverse[e1 e2] (p - pa); image point: ua + s f1 + t f2.
  const float i00 = e2.y / det, i01 = -e2.x / det, i10 = -e1.y / det, i11 = e1.x / det;
  map.a = f1.x * i00 + f2.x * i10;
  map.c = f1.x * i01 + f2.x * i11;
  map.b = f1.y * i00 + f2.y * i10;
  map.d = f1.y * i01 + f2.y * i11;
  map.tx = ua.x - (map.a * pa.x + map.c * pa.y);
  map.ty = ua.y - (map.b * pa.x + map.d * pa.y);
  const float ux0 = std::min({ua.x, ua.x + f1.x, ua.x + f2.x, uc.x}), ux1 = std::max({ua.x, ua.x + f1.x, ua.x + f2.x, uc.x});
  const float uy0 = std::min({ua.y, ua.y + f1.y, ua.y + f2.y, uc.y}), uy1 = std::max({ua.y, ua.y + f1.y, ua.y + f2.y, uc.y});
  const int rx0 = std::clamp(static_cast<int>(std::lround(ux0)), 0, image.width - 1);
  const int ry0 = std::clamp(static_cast<int>(std::lround(uy0)), 0, image.height - 1);
  const int rx1 = std::clamp(static_cast<int>(std::lround(ux1)), rx0 + 1, image.width);
  const int ry1 = std::clamp(static_cast<int>(std::lround(uy1)), ry0 + 1, image.height);
  region = {rx0, ry0, rx1 - rx0, ry1 - ry0};
  const float x0 = std::min({pa.x, b.position.x, c.position.x, d.position.x});
  const float x1 = std::max({pa.x, b.position.x, c.position.x, d.position.x});
  const float y0 = std::min({pa.y, b.position.y, c.position.y, d.position.y});
  const float y1 = std::max({pa.y, b.position.y, c.position.y, d.position.y});
  drawn = OuterPixels(x0, y0, x1, y1);
  return true;
}

bool UsableImage(const Image& image) {
  return image.width > 0 && image.height > 0 && image.width <= DrawListPainter::kMaximumImageSide &&
         image.height <= DrawListPainter::kMaximumImageSide &&
         image.rgba.size() >= static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
}

}  // namespace

DrawListPainter::DrawListPainter(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

DrawListPainter::~DrawListPainter() { DropTextures(); }

int DrawListPainter::cachedTextures() const {
  return static_cast<int>(std::count_if(cache_.begin(), cache_.end(), [](const auto& e) { return e.second.texture != nullptr; }));
}

void DrawListPainter::DropTexture(Cached& entry) {
  if (!entry.texture) return;
  SDL_DestroyTexture(entry.texture);
  entry.texture = nullptr;
  textureBytes_ -= static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height) * 4;
  entry.width = entry.height = 0;
}

void DrawListPainter::DropTextures() {
  for (auto& [id, entry] : cache_) DropTexture(entry);
  cache_.clear();
}

bool DrawListPainter::Upload(Cached& entry, const Image& image) {
  if (!entry.texture || entry.width != image.width || entry.height != image.height) {
    DropTexture(entry);
    // ARGB8888 is what both SDL renderers blend fastest from; pixels are converted once here.
    entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width,
                                      image.height);
    if (!entry.texture) return false;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    entry.width = image.width;
    entry.height = image.height;
    textureBytes_ += static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
  }
  converted_.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  if (SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4,
                        SDL_PIXELFORMAT_ARGB8888, converted_.data(), image.width * 4) != 0)
    return false;
  const bool ok = SDL_UpdateTexture(entry.texture, nullptr, converted_.data(), image.width * 4) == 0;
  // A picture a screen of text or cards long would keep its size in the buffer for good.
  if (converted_.capacity() > (size_t{1} << 20)) std::vector<uint32_t>().swap(converted_);
  return ok;
}

DrawListPainter::Cached* DrawListPainter::Entry(const std::shared_ptr<const Image>& image) {
  Cached& entry = cache_[image->id];
  // A copied Image keeps its id, so the owner is checked as well as the id and version.
  const bool same = entry.image == image.get() && !entry.owner.expired() && entry.version == image->version;
  if (!same) {
    entry.owner = image;
    entry.image = image.get();
    entry.version = image->version;
    entry.unusable = !UsableImage(*image);
    // Pixels that changed make the texture stale; it is uploaded again when next needed.
    entry.stale = true;
    entry.opaque = -1;
    if (entry.unusable)
      Log::Warning(Format("Drawing: skipped an image of {0} x {1} with {2} bytes", image->width, image->height,
                          image->rgba.size()));
  }
  entry.lastPaint = paints_;
  return entry.unusable ? nullptr : &entry;
}

SDL_Texture* DrawListPainter::TextureFor(const std::shared_ptr<const Image>& image, Cached& entry) {
  const bool fresh = entry.texture && !entry.stale && entry.width == image->width && entry.height == image->height;
  if (fresh) return entry.texture;
  if (!Upload(entry, *image)) {
    Log::Warning(Format("Drawing: cannot upload an image: {0}", SDL_GetError()));
    DropTexture(entry);
    return nullptr;
  }
  entry.stale = false;
  if (!software_ && image->droppable) {
    // Only this painter draws it, from the texture: one copy of the picture, not two.
    std::vector<uint8_t>().swap(const_cast<Image&>(*image).rgba);
    entry.pinned = true;
  }
  return entry.texture;
}

void DrawListPainter::Sweep() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.owner.expired()) {
      DropTexture(it->second);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

void DrawListPainter::KeepToBudget() {
  if (textureBytes_ <= kTextureBudgetBytes) return;
  std::vector<Cached*> kept;
  for (auto& [id, entry] : cache_)
    if (entry.texture && !entry.pinned && entry.lastPaint != paints_) kept.push_back(&entry);
  std::sort(kept.begin(), kept.end(), [](const Cached* a, const Cached* b) { return a->lastPaint < b->lastPaint; });
  for (Cached* entry : kept) {
    if (textureBytes_ <= kTextureBudgetBytes) break;
    DropTexture(*entry);
  }
}

bool DrawListPainter::Geometry(const DrawList& list, SDL_Texture* texture, uint32_t first, uint32_t count) {
  if (count == 0) return true;
  const auto& vertices = list.vertices();
  const uint32_t* indices = list.indices().data() + first;
  // A triangle clear at all three corners draws nothing, and a large one (an invisible panel
  // that only takes touches) costs a software renderer as much as a visible one.
  const auto clear = [&](uint32_t i) {
    return colors_[size_t{indices[i]} * 4 + 3] == 0 && colors_[size_t{indices[i + 1]} * 4 + 3] == 0 &&
           colors_[size_t{indices[i + 2]} * 4 + 3] == 0;
  };
  uint32_t i = 0;
  while (i + 2 < count && !clear(i)) i += 3;
  if (i + 2 < count) {
    visible_.assign(indices, indices + i);
    for (; i + 2 < count; i += 3)
      if (!clear(i)) visible_.insert(visible_.end(), indices + i, indices + i + 3);
    if (visible_.empty()) return true;
    indices = visible_.data();
    count = static_cast<uint32_t>(visible_.size());
  }
  const int stride = static_cast<int>(sizeof(DrawVertex));
  pending_ = true;
  return SDL_RenderGeometryRaw(renderer_, texture, &vertices[0].position.x, stride,
                               reinterpret_cast<const SDL_Color*>(colors_.data()), 4,
                               texture ? &vertices[0].uv.x : nullptr, stride, static_cast<int>(vertices.size()),
                               indices, static_cast<int>(count), 4) == 0;
}

// Plain or vertex-coloured triangles (3D meshes, glows, outlines) are filled in
// memory: SDL's triangle filler stages each through a scratch surface the size of its bounds.
bool DrawListPainter::Triangles(const DrawList& list, uint32_t first, uint32_t count) {
  if (!target_.pixels) return Geometry(list, nullptr, first, count);
  PixelBox clip{0, 0, target_.width, target_.height};
  if (count < 3 || !ClipToTarget(clip)) return true;
  const auto& vertices = list.vertices();
  const uint32_t* idx = list.indices().data() + first;
  // Vertex positions go to whole pixels, truncated as SDL's software renderer does; one beyond
  // any screen (a broken projection) leaves its triangle out rather than overflow.
  constexpr float kFar = static_cast<float>(1 << 24);
  const auto corner = [&](uint32_t v, TriangleCorner& out) {
    const Vector2 p = vertices[v].position;
    if (!(std::fabs(p.x) < kFar && std::fabs(p.y) < kFar)) return false;
    out = {static_cast<int>(p.x), static_cast<int>(p.y), &colors_[size_t{v} * 4]};
    return true;
  };
  for (uint32_t i = 0; i + 2 < count; i += 3) {
    TriangleCorner corners[3];
    if (!corner(idx[i], corners[0]) || !corner(idx[i + 1], corners[1]) || !corner(idx[i + 2], corners[2])) continue;
    if (corners[0].rgba[3] == 0 && corners[1].rgba[3] == 0 && corners[2].rgba[3] == 0) continue;
    Flush();
    BlendTriangle(target_, clip, corners);
  }
  return true;
}

// Upright quads of a picture at one tint (text, icons, pictures) are copied as rectangles on the
// software renderer: its triangle path stages every triangle through a scratch surface the size
// of the triangle. Into pixels in memory they are blended from the image itself, stretched or
// at its own size.
bool DrawListPainter::CopyRun(const DrawList& list, const std::shared_ptr<const Image>& image, Cached& entry,
                              uint32_t first, uint32_t count) {
  const auto& vertices = list.vertices();
  const uint32_t* idx = list.indices().data();
  const uint32_t* rgba = reinterpret_cast<const uint32_t*>(colors_.data());
  const float tw = static_cast<float>(image->width), th = static_cast<float>(image->height);
  bool ok = true;
  uint32_t run = first;
  const uint32_t end = first + count;
  // The texture's colour and alpha modulation, white until a copy sets them.
  uint32_t tint = 0xFFFFFFFFu;
  SDL_Texture* texture = entry.texture;
  const auto untint = [&] {
    if (tint == 0xFFFFFFFFu) return;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    tint = 0xFFFFFFFFu;
  };
  // What the direct paths leave is drawn as SDL triangles, with the texture made when first needed.
  const auto triangles = [&](uint32_t from, uint32_t to) {
    if (to == from) return true;
    untint();
    texture = TextureFor(image, entry);
    return texture && Geometry(list, texture, from, to - from);
  };
  for (uint32_t i = first; i + 6 <= end; i += 6) {
    const uint32_t a = idx[i], b = idx[i + 1], c = idx[i + 2], d = idx[i + 5];
    if (idx[i + 3] != a || idx[i + 4] != c) continue;
    const DrawVertex &va = vertices[a], &vb = vertices[b], &vc = vertices[c], &vd = vertices[d];
    const bool upright = va.position.y == vb.position.y && vb.position.x == vc.position.x &&
                         vc.position.y == vd.position.y && vd.position.x == va.position.x &&
                         va.position.x < vc.position.x && va.position.y < vc.position.y;
    const bool uvUpright = va.uv.y == vb.uv.y && vb.uv.x == vc.uv.x && vc.uv.y == vd.uv.y && vd.uv.x == va.uv.x &&
                           va.uv.x < vc.uv.x && va.uv.y < vc.uv.y;
    if (!upright || !uvUpright) {
      // A picture at an angle (a turning icon, a tile laid across), into pixels in memory: an
      // affine copy from the image's own pixels rather than the renderer's triangle filler.
      SourceMap map;
      PixelBox region, drawn;
      const bool oneTint = rgba[a] == rgba[b] && rgba[a] == rgba[c] && rgba[a] == rgba[d];
      if (!target_.pixels || !oneTint || !TurnedQuad(va, vb, vc, vd, *image, map, region, drawn)) continue;
      if (!triangles(run, i)) ok = false;
      run = i + 6;
      const uint8_t* color = &colors_[static_cast<size_t>(a) * 4];
      if (color[3] == 0 || !ClipToTarget(drawn)) continue;
      Flush();
      BlendTurned(target_, drawn, {image->rgba.data(), image->width, region}, map, color[0], color[1], color[2], color[3]);
      continue;
    }
    const SDL_Rect src = PixelRect(Rect::MinMax(va.uv.x * tw, va.uv.y * th, vc.uv.x * tw, vc.uv.y * th));
    if (src.w <= 0 || src.h <= 0) continue;
    // Where the renderer puts a copy: each of x, y, width and height cut to whole pixels.
    PixelBox at{static_cast<int>(va.position.x), static_cast<int>(va.position.y),
                static_cast<int>(vc.position.x - va.position.x), static_cast<int>(vc.position.y - va.position.y)};
    // A picture made for the size it is drawn at may be a pixel off the copy's cut size; it is
    // copied at its own size then, rather than stretched by a pixel.
    const bool own = target_.pixels && std::abs(at.w - src.w) <= 1 && std::abs(at.h - src.h) <= 1 && src.x >= 0 &&
                     src.y >= 0 && src.x + src.w <= image->width && src.y + src.h <= image->height;
    const bool oneTint = rgba[a] == rgba[b] && rgba[a] == rgba[c] && rgba[a] == rgba[d];
    // A picture shaded by its corners (a gradient over a rounded panel) is blended here row by
    // row, since the renderer's triangle path misplaces large textured triangles; stretched, it
    // is sampled at its drawn size first (unless it reaches far past the target).
    const bool shadedStretch = !oneTint && !own && target_.pixels && at.w > 0 && at.h > 0 &&
                               int64_t{at.w} * at.h <= 2 * int64_t{target_.width} * target_.height;
    if (!oneTint && !own && !shadedStretch) continue;
    if (!triangles(run, i)) ok = false;
    run = i + 6;
    const uint8_t* color = &colors_[static_cast<size_t>(a) * 4];
    if (shadedStretch) {
      const int x0 = std::clamp(src.x, 0, image->width - 1), y0 = std::clamp(src.y, 0, image->height - 1);
      const PixelBox region{x0, y0, std::clamp(src.x + src.w, x0 + 1, image->width) - x0,
                            std::clamp(src.y + src.h, y0 + 1, image->height) - y0};
      // Only the part in view is sampled: a card peeking in at the edge shows a sliver of itself.
      PixelBox drawn = at;
      if (!ClipToTarget(drawn)) continue;
      thread_local std::vector<uint32_t> scaled;
      scaled.resize(static_cast<size_t>(drawn.w) * static_cast<size_t>(drawn.h));
      SampleScaled(at, drawn, {image->rgba.data(), image->width, region}, scaled.data());
      BlendShaded(at, drawn, reinterpret_cast<const uint8_t*>(scaled.data()), drawn.w, color,
                  &colors_[static_cast<size_t>(b) * 4], &colors_[static_cast<size_t>(d) * 4],
                  &colors_[static_cast<size_t>(c) * 4]);
      continue;
    }
    if (oneTint && color[3] == 0) continue;
    if (own) {
      at.w = std::min(at.w, src.w);
      at.h = std::min(at.h, src.h);
      const uint8_t* from = image->rgba.data() + (static_cast<ptrdiff_t>(src.y) * image->width + src.x) * 4;
      PixelBox drawn = at;
      if (!ClipToTarget(drawn)) continue;
      from += (static_cast<ptrdiff_t>(drawn.y - at.y) * image->width + (drawn.x - at.x)) * 4;
      if (!oneTint) {
        BlendShaded(at, drawn, from, image->width, color, &colors_[static_cast<size_t>(b) * 4],
                    &colors_[static_cast<size_t>(d) * 4], &colors_[static_cast<size_t>(c) * 4]);
        continue;
      }
      Flush();
      BlendCopy(target_, drawn, from, image->width, color[0], color[1], color[2], color[3]);
      continue;
    }
    if (target_.pixels) {
      // Stretched: sampled from the image itself, within the part of it the quad shows.
      const int x0 = std::clamp(src.x, 0, image->width - 1), y0 = std::clamp(src.y, 0, image->height - 1);
      const PixelBox region{x0, y0, std::clamp(src.x + src.w, x0 + 1, image->width) - x0,
                            std::clamp(src.y + src.h, y0 + 1, image->height) - y0};
      PixelBox drawn = at;
      if (!ClipToTarget(drawn)) continue;
      Flush();
      BlendScaled(target_, at, drawn, {image->rgba.data(), image->width, region}, color[0], color[1], color[2], color[3]);
      continue;
    }
    texture = TextureFor(image, entry);
    if (!texture) {
      ok = false;
      continue;
    }
    if (rgba[a] != tint) {
      tint = rgba[a];
      SDL_SetTextureColorMod(texture, color[0], color[1], color[2]);
      SDL_SetTextureAlphaMod(texture, color[3]);
    }
    const SDL_FRect dst{va.position.x, va.position.y, vc.position.x - va.position.x, vc.position.y - va.position.y};
    pending_ = true;
    if (SDL_RenderCopyF(renderer_, texture, &src, &dst) != 0) ok = false;
  }
  if (!triangles(run, end)) ok = false;
  untint();
  return ok;
}

void DrawListPainter::FillGradient(Vector2 from, Vector2 to, const uint8_t* first, const uint8_t* last, bool down) {
  // The fill's pixels, cut to whole pixels as the rectangle fills are.
  const int x0 = static_cast<int>(std::min(from.x, to.x)), x1 = static_cast<int>(std::max(from.x, to.x));
  const int y0 = static_cast<int>(std::min(from.y, to.y)), y1 = static_cast<int>(std::max(from.y, to.y));
  PixelBox at{x0, y0, x1 - x0, y1 - y0};
  if (at.w <= 0 || at.h <= 0 || !ClipToTarget(at)) return;
  Flush();
  // The colour at each pixel centre along the gradient, `first` at `from` and `last` at `to`.
  const float start = down ? from.y : from.x, length = down ? to.y - from.y : to.x - from.x;
  const auto colourAt = [&](int p, uint8_t out[4]) {
    const float t = length != 0 ? std::clamp((static_cast<float>(p) + 0.5f - start) / length, 0.0f, 1.0f) : 0.0f;
    for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>(std::lround(first[k] + (last[k] - first[k]) * t));
  };
  if (down) {
    for (int y = at.y; y < at.y + at.h; ++y) {
      uint8_t c[4];
      colourAt(y, c);
      if (c[3] == 0) continue;
      const PixelBox row{at.x, y, at.w, 1};
      if (c[3] == 255)
        Fill(target_, row, 0xFF000000u | (uint32_t{c[0]} << 16) | (uint32_t{c[1]} << 8) | c[2]);
      else
        BlendFill(target_, row, c[0], c[1], c[2], c[3]);
    }
    return;
  }
  thread_local std::vector<uint8_t> row;
  row.resize(static_cast<size_t>(at.w) * 4);
  for (int x = 0; x < at.w; ++x) colourAt(at.x + x, &row[static_cast<size_t>(x) * 4]);
  for (int y = at.y; y < at.y + at.h; ++y) BlendCopy(target_, {at.x, y, at.w, 1}, row.data(), at.w, 255, 255, 255, 255);
}

void DrawListPainter::BlendShaded(PixelBox at, PixelBox drawn, const uint8_t* source, int sourcePitch,
                                  const uint8_t* topLeft, const uint8_t* topRight, const uint8_t* bottomLeft,
                                  const uint8_t* bottomRight) {
  const int x0 = at.x, y0 = at.y, w = at.w, h = at.h;
  Flush();
  // Rounded as std::lround would: the mix lies between two bytes, so x + 0.5 in double is exact.
  auto mix = [](const uint8_t* p, const uint8_t* q, float t, int k) {
    return static_cast<uint8_t>(static_cast<double>(static_cast<float>(p[k]) + static_cast<float>(q[k] - p[k]) * t) + 0.5);
  };
  for (int y = drawn.y; y < drawn.y + drawn.h; ++y) {
    const float t = h > 1 ? static_cast<float>(y - y0) / static_cast<float>(h - 1) : 0.0f;
    uint8_t left[4], right[4];
    for (int k = 0; k < 4; ++k) {
      left[k] = mix(topLeft, bottomLeft, t, k);
      right[k] = mix(topRight, bottomRight, t, k);
    }
    const uint8_t* row = source + static_cast<ptrdiff_t>(y - drawn.y) * sourcePitch * 4;
    if (std::equal(left, left + 4, right)) {
      BlendCopy(target_, {drawn.x, y, drawn.w, 1}, row, sourcePitch, left[0], left[1], left[2], left[3]);
      continue;
    }
    thread_local std::vector<uint8_t> tints;
    tints.resize(static_cast<size_t>(drawn.w) * 4);
    for (int x = drawn.x; x < drawn.x + drawn.w; ++x) {
      const float u = w > 1 ? static_cast<float>(x - x0) / static_cast<float>(w - 1) : 0.0f;
      for (int k = 0; k < 4; ++k) tints[static_cast<size_t>(x - drawn.x) * 4 + static_cast<size_t>(k)] = mix(left, right, u, k);
    }
    BlendCopyEachTinted(target_, drawn.x, y, drawn.w, row, tints.data());
  }
}

// Plain axis-aligned quads of one colour (most of a UI) are filled as rectangles on the software
// renderer, which fills those several times faster than it rasterises the same two triangles.
bool DrawListPainter::DrawRun(const DrawList& list, const std::shared_ptr<const Image>& image, Cached* entry,
                              uint32_t first, uint32_t count) {
  const auto& vertices = list.vertices();
  const uint32_t* idx = list.indices().data();
  const uint32_t n = static_cast<uint32_t>(vertices.size());
  for (uint32_t i = first; i < first + count; ++i)
    if (idx[i] >= n) return false;
  if (image && !software_) {
    SDL_Texture* texture = TextureFor(image, *entry);
    return texture && Geometry(list, texture, first, count);
  }
  if (image) return CopyRun(list, image, *entry, first, count);

  bool ok = true;
  uint32_t run = first;
  const uint32_t end = first + count;
  for (uint32_t i = first; i + 6 <= end; i += 6) {
    const uint32_t a = idx[i], b = idx[i + 1], c = idx[i + 2], d = idx[i + 5];
    if (idx[i + 3] != a || idx[i + 4] != c) continue;
    const Vector2 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position,
                  pd = vertices[d].position;
    const bool axisAligned = pa.y == pb.y && pb.x == pc.x && pc.y == pd.y && pd.x == pa.x;
    const uint32_t* rgba = reinterpret_cast<const uint32_t*>(colors_.data());
    if (!axisAligned) continue;
    if (rgba[a] != rgba[b] || rgba[a] != rgba[c] || rgba[a] != rgba[d]) {
      // A gradient along one side (a backdrop shading from top to bottom) into pixels in memory,
      // rather than the renderer's triangle filler, which stages a surface the size of the quad.
      const bool down = rgba[a] == rgba[b] && rgba[c] == rgba[d], across = rgba[a] == rgba[d] && rgba[b] == rgba[c];
      if (!target_.pixels || !(down || across)) continue;
      if (!Triangles(list, run, i - run)) ok = false;
      run = i + 6;
      FillGradient(pa, pc, &colors_[static_cast<size_t>(a) * 4], &colors_[static_cast<size_t>(c) * 4], down);
      continue;
    }
    if (!Triangles(list, run, i - run)) ok = false;
    run = i + 6;
    // The software rasteriser truncates vertex positions to whole pixels; the fill does the same.
    const int x0 = static_cast<int>(std::min(pa.x, pc.x)), x1 = static_cast<int>(std::max(pa.x, pc.x));
    const int y0 = static_cast<int>(std::min(pa.y, pc.y)), y1 = static_cast<int>(std::max(pa.y, pc.y));
    const SDL_Rect pixels{x0, y0, x1 - x0, y1 - y0};
    if (pixels.w <= 0 || pixels.h <= 0) continue;
    const uint8_t* color = &colors_[static_cast<size_t>(a) * 4];
    if (color[3] == 0) continue;
    if (target_.pixels) {
      PixelBox at{pixels.x, pixels.y, pixels.w, pixels.h};
      if (!ClipToTarget(at)) continue;
      Flush();
      if (color[3] == 255)
        Fill(target_, at, 0xFF000000u | (uint32_t{color[0]} << 16) | (uint32_t{color[1]} << 8) | color[2]);
      else
        BlendFill(target_, at, color[0], color[1], color[2], color[3]);
      continue;
    }
    pending_ = true;
    SDL_SetRenderDrawBlendMode(renderer_, color[3] == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color[0], color[1], color[2], color[3]);
    if (SDL_RenderFillRect(renderer_, &pixels) != 0) ok = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  if (!Triangles(list, run, end - run)) ok = false;
  return ok;
}

void DrawListPainter::SetPixels(SDL_Surface* surface) {
  const bool usable = surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888 && surface->pitch % 4 == 0;
  target_ = usable ? PixelTarget{static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h}
                   : PixelTarget{};
  ForgetBackdrops();
}

void DrawListPainter::Flush() {
  if (!pending_) return;
  SDL_RenderFlush(renderer_);
  pending_ = false;
}

bool DrawListPainter::ClipToTarget(PixelBox& r) const {
  int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  int x1 = std::min(r.x + r.w, target_.width), y1 = std::min(r.y + r.h, target_.height);
  if (clipSet_) {
    x0 = std::max(x0, clip_[0]);
    y0 = std::max(y0, clip_[1]);
    x1 = std::min(x1, clip_[0] + clip_[2]);
    y1 = std::min(y1, clip_[1] + clip_[3]);
  }
  if (x1 <= x0 || y1 <= y0) return false;
  r = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

bool DrawListPainter::SetClip(const SDL_Rect* rect) {
  if (!rect) {
    if (!clipSet_) return true;
    clipSet_ = false;
    return SDL_RenderSetClipRect(renderer_, nullptr) == 0;
  }
  const int r[4] = {rect->x, rect->y, rect->w, rect->h};
  if (clipSet_ && std::equal(r, r + 4, clip_)) return true;
  std::copy(r, r + 4, clip_);
  clipSet_ = true;
  return SDL_RenderSetClipRect(renderer_, rect) == 0;
}

bool DrawListPainter::Paint(const DrawList& list, const Rect* area) {
  const DrawList* layers[] = {&list};
  return Paint(layers, list.clear, list.clearColor, area);
}

void DrawListPainter::ConvertColors(const DrawList& list, uint32_t first, uint32_t count) {
  const auto& vertices = list.vertices();
  const uint32_t* idx = list.indices().data() + first;
  uint32_t lo = UINT32_MAX, hi = 0;
  for (uint32_t i = 0; i < count; ++i) lo = std::min(lo, idx[i]), hi = std::max(hi, idx[i]);
  if (lo > hi || hi >= vertices.size()) return;
  if (colors_.size() < vertices.size() * 4) colors_.resize(vertices.size() * 4);
  for (uint32_t v = lo; v <= hi; ++v) {
    const Color& c = vertices[v].color;
    uint8_t* out = &colors_[static_cast<size_t>(v) * 4];
    out[0] = c.R8();
    out[1] = c.G8();
    out[2] = c.B8();
    out[3] = c.A8();
  }
}

namespace {

bool Inside(const SDL_Rect& in, const SDL_Rect& out) {
  return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
}

bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

template <typename T>
void Append(std::vector<uint8_t>& out, const T& value) {
  const auto* p = reinterpret_cast<const uint8_t*>(&value);
  out.insert(out.end(), p, p + sizeof value);
}

}  // namespace

bool DrawListPainter::ClipFor(const DrawCommand& cmd, const SDL_Rect* limit, SDL_Rect& clip, bool& hasClip) const {
  hasClip = false;
  if (cmd.clipped) {
    clip = PixelRect(cmd.clip);
    hasClip = true;
  }
  if (limit) {
    SDL_Rect bounds = OuterRect(cmd.bounds);
    if (!SDL_IntersectRect(&bounds, limit, &bounds)) return false;
    if (hasClip && !SDL_IntersectRect(&clip, limit, &clip)) return false;
    if (!hasClip) clip = *limit;
    hasClip = true;
  }
  // SDL treats an empty clip rectangle as no clipping at all; here it hides everything.
  return !hasClip || (clip.w > 0 && clip.h > 0);
}

bool DrawListPainter::CollectSteps(std::span<const DrawList* const> layers, const SDL_Rect* region, bool keyed, bool clear,
                                   Color clearColor) {
  steps_.clear();
  keys_.clear();
  ends_.clear();
  if (keyed) {
    Append(keys_, clear);
    Append(keys_, clearColor);
  }
  bool ok = true;
  for (const DrawList* layer : layers) {
    const DrawList& list = *layer;
    const auto& indices = list.indices();
    const auto& vertices = list.vertices();
    if (vertices.empty()) continue;
    for (const DrawCommand& cmd : list.commands()) {
      if (cmd.indexCount == 0) continue;
      if (static_cast<size_t>(cmd.firstIndex) + cmd.indexCount > indices.size()) {
        ok = false;
        continue;
      }
      SDL_Rect clip;
      bool hasClip;
      if (!ClipFor(cmd, region, clip, hasClip)) continue;
      steps_.push_back({&list, &cmd});
      if (!keyed) continue;
      // Everything the run draws with: its picture (held while a backdrop keeps it), clip and
      // vertices, which are written over in place while their count holds.
      Append(keys_, cmd.image.get());
      Append(keys_, cmd.image ? cmd.image->version : 0);
      Append(keys_, cmd.clipped);
      Append(keys_, cmd.clip);
      Append(keys_, cmd.indexCount);
      for (uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; ++i)
        if (indices[i] < vertices.size()) Append(keys_, vertices[indices[i]]);
      ends_.push_back(keys_.size());
    }
  }
  return ok;
}

size_t DrawListPainter::SameLead(const Backdrop& b) const {
  size_t same = 0, begin = 0;
  for (; same < ends_.size() && same < b.ends.size() && ends_[same] == b.ends[same]; ++same) {
    const size_t end = ends_[same];
    if (!std::equal(keys_.begin() + static_cast<ptrdiff_t>(begin), keys_.begin() + static_cast<ptrdiff_t>(end),
                    b.keys.begin() + static_cast<ptrdiff_t>(begin)))
      break;
    begin = end;
  }
  return same;
}

void DrawListPainter::KeepBackdrop(const SDL_Rect& box, size_t count) {
  Flush();
  under_.box = box;
  under_.ends.assign(ends_.begin(), ends_.begin() + static_cast<ptrdiff_t>(count));
  under_.keys.assign(keys_.begin(), keys_.begin() + static_cast<ptrdiff_t>(ends_[count - 1]));
  under_.images.clear();
  for (size_t i = 0; i < count; ++i)
    if (steps_[i].command->image) under_.images.push_back(steps_[i].command->image);
  under_.pixels.resize(static_cast<size_t>(box.w) * static_cast<size_t>(box.h));
  for (int y = 0; y < box.h; ++y)
    std::copy_n(target_.pixels + static_cast<ptrdiff_t>(box.y + y) * target_.pitch + box.x, box.w,
                under_.pixels.data() + static_cast<ptrdiff_t>(y) * box.w);
  under_.count = count;
}

void DrawListPainter::ForgetBackdrops() {
  under_.count = 0;
  under_.images.clear();
  seen_.count = 0;
}

// Whether the run's first quad is upright and opaque over all of `box` (one colour, a gradient
// or a picture without a clear pixel, at full alpha): what was there before then does not show.
bool DrawListPainter::Covers(const Step& step, const SDL_Rect& box) {
  const DrawCommand& cmd = *step.command;
  if (cmd.indexCount < 6) return false;
  if (cmd.clipped && !Inside(box, PixelRect(cmd.clip))) return false;
  const auto& vertices = step.list->vertices();
  const uint32_t* idx = step.list->indices().data() + cmd.firstIndex;
  for (int k = 0; k < 6; ++k)
    if (idx[k] >= vertices.size()) return false;
  if (idx[3] != idx[0] || idx[4] != idx[2]) return false;
  const DrawVertex &a = vertices[idx[0]], &b = vertices[idx[1]], &c = vertices[idx[2]], &d = vertices[idx[5]];
  if (!(a.position.y == b.position.y && b.position.x == c.position.x && c.position.y == d.position.y &&
        d.position.x == a.position.x))
    return false;
  if (a.color.A8() != 255 || b.color.A8() != 255 || c.color.A8() != 255 || d.color.A8() != 255) return false;
  if (cmd.image) {
    Cached* entry = Entry(cmd.image);
    if (!entry) return false;
    if (entry->opaque < 0) {
      const auto& rgba = cmd.image->rgba;
      bool opaque = !rgba.empty();
      for (size_t i = 3; i < rgba.size() && opaque; i += 4) opaque = rgba[i] == 255;
      entry->opaque = opaque ? 1 : 0;
    }
    if (entry->opaque == 0) return false;
  }
  // Only the whole pixels inside the quad.
  const int x0 = static_cast<int>(std::ceil(std::min(a.position.x, c.position.x)));
  const int x1 = static_cast<int>(std::floor(std::max(a.position.x, c.position.x)));
  const int y0 = static_cast<int>(std::ceil(std::min(a.position.y, c.position.y)));
  const int y1 = static_cast<int>(std::floor(std::max(a.position.y, c.position.y)));
  return Inside(box, SDL_Rect{x0, y0, x1 - x0, y1 - y0});
}

bool DrawListPainter::Paint(std::span<const DrawList* const> layers, bool clear, Color clearColor, const Rect* area) {
  clipSet_ = true;  // the target's clip is unknown until set here
  SetClip(nullptr);
  SDL_Rect limit{};
  if (area) {
    limit = OuterRect(*area);
    if (limit.w <= 0 || limit.h <= 0) return true;
  }
  // A small part repainted frame after frame (a turning icon, a bobbing arrow) mostly repaints
  // what lies under it unchanged. What the runs up to the first that changes drew there is kept,
  // over the part and a margin around it, and put back while those runs draw as they did.
  // Without a clear the part starts from what it showed, so only a run covering it all first
  // makes what lies under the rest the same from frame to frame.
  const bool small = area && target_.pixels &&
                     int64_t{limit.w + 2 * kBackdropMargin} * (limit.h + 2 * kBackdropMargin) <= kBackdropMostPixels;
  size_t from = 0, keepAt = SIZE_MAX;
  SDL_Rect region = limit;
  bool ok = true;
  if (!small) {
    ForgetBackdrops();
    ok = CollectSteps(layers, area ? &limit : nullptr, false, clear, clearColor);
  } else {
    if (under_.count > 0 && Inside(limit, under_.box)) {
      region = under_.box;
    } else if (seen_.count > 0 && Inside(limit, seen_.box)) {
      region = seen_.box;
    } else {
      region = {limit.x - kBackdropMargin, limit.y - kBackdropMargin, limit.w + 2 * kBackdropMargin,
                limit.h + 2 * kBackdropMargin};
      const SDL_Rect all{0, 0, target_.width, target_.height};
      SDL_IntersectRect(&region, &all, &region);
    }
    ok = CollectSteps(layers, &region, true, clear, clearColor);
    if (under_.count > 0 && Same(region, under_.box) && SameLead(under_) >= under_.count) {
      from = under_.count;
    } else {
      under_.count = 0;
      under_.images.clear();
      // The runs before the first that changed since the last frame are kept, the part and
      // its margin painted whole this once.
      const size_t same = seen_.count > 0 && Same(region, seen_.box) ? SameLead(seen_) : 0;
      if (same > 0 && same < steps_.size() && (clear || Covers(steps_.front(), region))) {
        keepAt = same;
        limit = region;
      }
      seen_.box = region;
      seen_.keys = keys_;
      seen_.ends = ends_;
      seen_.count = ends_.size();
    }
  }
  if (from > 0) {
    for (int y = limit.y; y < limit.y + limit.h; ++y)
      std::copy_n(under_.pixels.data() + static_cast<ptrdiff_t>(y - region.y) * region.w + (limit.x - region.x), limit.w,
                  target_.pixels + static_cast<ptrdiff_t>(y) * target_.pitch + limit.x);
  } else if (clear && target_.pixels) {
    const Color& c = clearColor;
    PixelBox all = area ? PixelBox{limit.x, limit.y, limit.w, limit.h} : PixelBox{0, 0, target_.width, target_.height};
    Flush();
    if (ClipToTarget(all))
      Fill(target_, all, (uint32_t{c.A8()} << 24) | (uint32_t{c.R8()} << 16) | (uint32_t{c.G8()} << 8) | c.B8());
  } else if (clear) {
    const Color& c = clearColor;
    pending_ = true;
    SDL_SetRenderDrawColor(renderer_, c.R8(), c.G8(), c.B8(), c.A8());
    if (area) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_RenderFillRect(renderer_, &limit);
    } else {
      SDL_RenderClear(renderer_);
    }
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  for (size_t i = from; i < steps_.size(); ++i) {
    if (i == keepAt) {
      SetClip(nullptr);
      KeepBackdrop(region, i);
    }
    const Step& step = steps_[i];
    const DrawCommand& cmd = *step.command;
    SDL_Rect clip{};
    bool hasClip = false;
    if (!ClipFor(cmd, area ? &limit : nullptr, clip, hasClip)) continue;
    SetClip(hasClip ? &clip : nullptr);
    Cached* entry = cmd.image ? Entry(cmd.image) : nullptr;
    if (cmd.image && !entry) continue;
    ConvertColors(*step.list, cmd.firstIndex, cmd.indexCount);
    if (!DrawRun(*step.list, cmd.image, entry, cmd.firstIndex, cmd.indexCount)) ok = false;
  }
  SetClip(nullptr);
  Flush();
  if (!ok && !refusalLogged_) {
    Log::Warning(Format("Drawing: a command was refused: {0}", SDL_GetError()));
    refusalLogged_ = true;
  }
  if (paints_ % 60 == 0) Sweep();
  KeepToBudget();
  ++paints_;
  return ok;
}

}  // namespace engine
