#include "engine/backend/draw_list_painter.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Rounded to whole pixels the way the rasteriser fills them (pixel centres inside).
SDL_Rect PixelRect(const Rect& r) {
  const int x0 = static_cast<int>(std::lround(r.xMin()));
  const int y0 = static_cast<int>(std::lround(r.yMin()));
  const int x1 = static_cast<int>(std::lround(r.xMax()));
  const int y1 = static_cast<int>(std::lround(r.yMax()));
  return {x0, y0, x1 - x0, y1 - y0};
}

bool UsableImage(const Image& image) {
  return image.width > 0 && image.height > 0 && image.width <= DrawListPainter::kMaximumImageSide &&
         image.height <= DrawListPainter::kMaximumImageSide &&
         image.rgba.size() >= static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
}

}  // namespace

DrawListPainter::DrawListPainter(SDL_Renderer* renderer) : renderer_(renderer) {}

DrawListPainter::~DrawListPainter() { DropTextures(); }

void DrawListPainter::DropTextures() {
  for (auto& [id, entry] : cache_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  cache_.clear();
}

bool DrawListPainter::Upload(Cached& entry, const Image& image) {
  if (!entry.texture || entry.width != image.width || entry.height != image.height) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    // ARGB8888 is what both SDL renderers blend fastest from; pixels are converted once here.
    entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width,
                                      image.height);
    if (!entry.texture) return false;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    entry.width = image.width;
    entry.height = image.height;
  }
  converted_.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  if (SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4,
                        SDL_PIXELFORMAT_ARGB8888, converted_.data(), image.width * 4) != 0)
    return false;
  return SDL_UpdateTexture(entry.texture, nullptr, converted_.data(), image.width * 4) == 0;
}

SDL_Texture* DrawListPainter::TextureFor(const std::shared_ptr<const Image>& image) {
  Cached& entry = cache_[image->id];
  const bool same = entry.image == image.get() && !entry.owner.expired() && entry.version == image->version;
  if (!UsableImage(*image)) {
    if (!(same && entry.unusable))
      Log::Warning(Format("Drawing: skipped an image of {0} x {1} with {2} bytes", image->width, image->height,
                          image->rgba.size()));
    entry.owner = image;
    entry.image = image.get();
    entry.version = image->version;
    entry.unusable = true;
    return nullptr;
  }
  // A copied Image keeps its id, so the owner is checked as well as the id and version.
  const bool fresh = same && entry.texture && entry.width == image->width && entry.height == image->height;
  if (fresh) return entry.texture;
  if (!Upload(entry, *image)) {
    Log::Warning(Format("Drawing: cannot upload an image: {0}", SDL_GetError()));
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    cache_.erase(image->id);
    return nullptr;
  }
  entry.owner = image;
  entry.image = image.get();
  entry.version = image->version;
  entry.unusable = false;
  return entry.texture;
}

void DrawListPainter::Sweep() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.owner.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

bool DrawListPainter::Paint(const DrawList& list) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (list.clear) {
    const Color& c = list.clearColor;
    SDL_SetRenderDrawColor(renderer_, c.R8(), c.G8(), c.B8(), c.A8());
    SDL_RenderClear(renderer_);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  const auto& vertices = list.vertices();
  const auto& indices = list.indices();
  colors_.resize(vertices.size() * 4);
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Color& c = vertices[i].color;
    uint8_t* out = &colors_[i * 4];
    out[0] = c.R8();
    out[1] = c.G8();
    out[2] = c.B8();
    out[3] = c.A8();
  }

  bool ok = true;
  bool clipped = false;
  if (vertices.empty()) return true;
  for (const DrawCommand& cmd : list.commands()) {
    if (cmd.indexCount == 0) continue;
    if (static_cast<size_t>(cmd.firstIndex) + cmd.indexCount > indices.size()) {
      ok = false;
      continue;
    }
    if (cmd.clipped) {
      const SDL_Rect r = PixelRect(cmd.clip);
      // SDL treats an empty clip rectangle as no clipping at all; here it hides everything.
      if (r.w <= 0 || r.h <= 0) continue;
      SDL_RenderSetClipRect(renderer_, &r);
      clipped = true;
    } else if (clipped) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      clipped = false;
    }
    SDL_Texture* texture = nullptr;
    if (cmd.image) {
      texture = TextureFor(cmd.image);
      if (!texture) continue;
    }
    const int stride = static_cast<int>(sizeof(DrawVertex));
    const int result = SDL_RenderGeometryRaw(
        renderer_, texture, &vertices[0].position.x, stride, reinterpret_cast<const SDL_Color*>(colors_.data()),
        4, texture ? &vertices[0].uv.x : nullptr, stride, static_cast<int>(vertices.size()),
        indices.data() + cmd.firstIndex, static_cast<int>(cmd.indexCount), 4);
    if (result != 0) ok = false;
  }
  if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
  if (!ok && !refusalLogged_) {
    Log::Warning(Format("Drawing: a command was refused: {0}", SDL_GetError()));
    refusalLogged_ = true;
  }
  if (++paints_ % 60 == 0) Sweep();
  return ok;
}

}  // namespace engine
