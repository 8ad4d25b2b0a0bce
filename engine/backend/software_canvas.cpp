/*
 * Keeps one SDL surface with a software renderer and a painter over it, and moves whole frames in
 * and out as RGBA images. Resize must succeed before the other calls can work: it makes surface,
 * renderer and painter together, and a failure leaves none of them. Draw changes the kept pixels,
 * Read copies them out and Write replaces them. RenderToImage runs that sequence on a shared
 * canvas, and WritePng saves such an image.
 */
#include "engine/backend/software_canvas.h"

#include <SDL2/SDL.h>
#include <stb/stb_image_write.h>

#include "engine/backend/draw_list_painter.h"
#include "engine/core/format.h"
#include "engine/core/log.h"

namespace engine {

SoftwareCanvas::SoftwareCanvas() = default;

SoftwareCanvas::~SoftwareCanvas() { Release(); }

// Goes in reverse order of making: the painter holds the renderer, and the renderer draws into the
// surface. Clearing the pointers and the size lets this run twice and makes the next Resize build
// anew.
void SoftwareCanvas::Release() {
  painter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  surface_ = nullptr;
  width_ = height_ = 0;
}

bool SoftwareCanvas::Resize(int width, int height) {
  // The same size again keeps the pixels and the painter with its cached textures.
  if (width == width_ && height == height_ && renderer_) return true;
  Release();
  if (width <= 0 || height <= 0 || width > kMaximumSide || height > kMaximumSide) {
    Log::Warning(Format("Drawing: no canvas of {0} x {1}", width, height));
    return false;
  }
  // The software renderer's fast fills and copies are written for this layout.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::Error(Format("Drawing: cannot make a software canvas: {0}", SDL_GetError()));
    Release();
    return false;
  }
  // A new surface is all zero, which is transparent; this makes it opaque black.
  SDL_FillRect(surface_, nullptr, SDL_MapRGBA(surface_->format, 0, 0, 0, 255));
  painter_ = std::make_unique<DrawListPainter>(renderer_);
  painter_->SetPixels(surface_);
  width_ = width;
  height_ = height;
  return true;
}

bool SoftwareCanvas::Draw(const DrawList& list, const Rect* area) {
  const DrawList* layers[] = {&list};
  return Draw(layers, list.clear, list.clearColor, area);
}

bool SoftwareCanvas::Draw(std::span<const DrawList* const> layers, bool clear, Color clearColor, const Rect* area) {
  if (!renderer_) return false;
  const bool ok = painter_->Paint(layers, clear, clearColor, area);
  // SDL may queue drawing commands; the flush carries them out, so that code reading the surface's
  // memory directly finds the finished frame.
  SDL_RenderFlush(renderer_);
  return ok;
}

bool SoftwareCanvas::Read(Image& out) const {
  if (!surface_) return false;
  out.width = width_;
  out.height = height_;
  out.rgba.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  // Rows of the surface are `pitch` bytes apart, while those of the image are packed at width * 4,
  // so a 20 pixel wide row takes 80 bytes there.
  if (SDL_ConvertPixels(width_, height_, surface_->format->format, surface_->pixels, surface_->pitch,
                        SDL_PIXELFORMAT_RGBA32, out.rgba.data(), width_ * 4) != 0)
    return false;
  // A raised version marks the pixels as changed for code that remembers an image by its version.
  ++out.version;
  return true;
}

bool SoftwareCanvas::Write(const Image& image) {
  if (!surface_ || image.width != width_ || image.height != height_ ||
      image.rgba.size() < static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4)
    return false;
  return SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), width_ * 4,
                           surface_->format->format, surface_->pixels, surface_->pitch) == 0;
}

int SoftwareCanvas::cachedTextures() const { return painter_ ? painter_->cachedTextures() : 0; }

bool RenderToImage(const DrawList& list, int width, int height, Image& out) {
  // One canvas kept between calls, so repeated screenshots reuse uploaded images.
  static SoftwareCanvas canvas;
  if (!canvas.Resize(width, height)) return false;
  // The shared canvas still holds the previous call's picture. When `out` does not fit the size,
  // drawing an empty list clears that away first.
  if (!list.clear && !canvas.Write(out)) {
    DrawList black;
    canvas.Draw(black);
  }
  return canvas.Draw(list) && canvas.Read(out);
}

bool WritePng(const Image& image, const std::filesystem::path& path) {
  // stb is given no buffer length and reads width * height * 4 bytes, so a short buffer must be
  // refused here.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    Log::Warning(Format("Screenshot: no picture to write to {0}", path.string()));
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    Log::Warning(Format("Screenshot: cannot write {0}", path.string()));
    return false;
  }
  return true;
}

}  // namespace engine
