#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace engine {

// The engine's one picture loader, for the pictures authored under assets/:
//
//   image.SetSprite(engine::LoadPicture("Chess/knight_white.svg"));
//   image.preserveAspect = true;  // keep the drawing's proportions in a box of another shape
//
// An SVG gives a scalable sprite: it is rasterised at the pixel size it is drawn at, the first
// time it is drawn at that size, and kept per size, so it stays crisp at any window size. A PNG
// or JPEG is decoded once. The same path gives the same sprite for the whole run. A missing or
// unreadable file gives null and one error in the log. Safe to call on any thread.
std::shared_ptr<Sprite> LoadPicture(std::string_view assetPath);

// Reads the picture anew, outside the run's cache, with nothing rasterised yet; for benchmarks
// and tools that measure or make pictures from cold. Same errors as LoadPicture.
std::shared_ptr<Sprite> ReadPicture(std::string_view assetPath);

// How many drawings have been rasterised in this run and the seconds that took, over all
// threads; for benchmarks that measure what a screen costs to draw the first time.
struct RasterTally {
  int64_t pictures = 0;
  double seconds = 0;
};
RasterTally RasterisedSoFar();

// PNG or JPEG bytes to RGBA pixels, for pictures from outside (downloads) and the loader alike.
// Anything else, a damaged file or one over the bounds gives null and the reason in `error`;
// the dimensions are checked before any pixel is decoded. Safe on any thread.
inline constexpr int kMaxImageSide = 8192;
std::shared_ptr<Image> DecodeImage(std::span<const uint8_t> bytes, std::string* error = nullptr,
                                   int maxWidth = kMaxImageSide, int maxHeight = kMaxImageSide);

}  // namespace engine
