#pragma once

#include <filesystem>
#include <memory>
#include <span>

#include "engine/render/draw_list.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class DrawListPainter;

// A frame in memory drawn by SDL's software renderer: no display needed. The pixels stay
// between draws, so a list that does not clear draws over the previous frame.
class SoftwareCanvas {
 public:
  SoftwareCanvas();
  ~SoftwareCanvas();
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  // A new size starts from black and uploads images again.
  bool Resize(int width, int height);
  // With an `area`, only the pixels inside it are drawn anew (see DrawListPainter::Paint).
  bool Draw(const DrawList& list, const Rect* area = nullptr);
  // Layers one over the other, cleared to `clearColor` first when `clear`.
  bool Draw(std::span<const DrawList* const> layers, bool clear, Color clearColor, const Rect* area = nullptr);
  // The current pixels, RGBA.
  bool Read(Image& out) const;
  // Replaces the current pixels (the starting point for a list that does not clear).
  bool Write(const Image& image);

  int width() const { return width_; }
  int height() const { return height_; }
  int cachedTextures() const;
  // The pixels themselves (ARGB), null before the first Resize.
  SDL_Surface* surface() const { return surface_; }

  static constexpr int kMaximumSide = 8192;

 private:
  void Release();

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<DrawListPainter> painter_;
  int width_ = 0;
  int height_ = 0;
};

// Draws `list` into `out` at the given size. A list that does not clear starts from the pixels
// already in `out` when it has that size, else from black. Main thread.
bool RenderToImage(const DrawList& list, int width, int height, Image& out);

// PNG through stb; false (logged) when the image is malformed or the file cannot be written.
bool WritePng(const Image& image, const std::filesystem::path& path);

}  // namespace engine
