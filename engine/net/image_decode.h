#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// RGBA8 pixels, rows top to bottom.
struct DecodedPixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// Decodes a PNG or JPEG no larger than the bounds. Any other bytes, a damaged file or one over
// the bounds give false and a reason; the dimensions are checked before any pixel is decoded.
// Safe on any thread.
bool DecodeImage(std::string_view bytes, int maxWidth, int maxHeight, DecodedPixels& out, std::string& error);

}  // namespace engine
