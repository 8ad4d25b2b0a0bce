/*
 * Turns PNG or JPEG bytes into RGBA pixels with stb_image, in stages that can each stop with a
 * reason: signature, length, header dimensions, then the full decode. The output is written only
 * after the decode succeeds, so a failure leaves it untouched.
 */
#include "engine/net/image_decode.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstring>

#include "engine/core/format.h"

namespace engine {

namespace {
bool StartsWith(std::string_view bytes, std::string_view magic) {
  return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}
}  // namespace

bool DecodeImage(std::string_view bytes, int maxWidth, int maxHeight, DecodedPixels& out, std::string& error) {
  static constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
  static constexpr std::string_view kJpeg("\xFF\xD8\xFF", 3);
  // The signature test keeps out the other formats stb_image could recognise.
  if (!StartsWith(bytes, kPng) && !StartsWith(bytes, kJpeg)) {
    error = "not a PNG or JPEG picture";
    return false;
  }
  // stb_image takes the length as an int.
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    error = "picture too large";
    return false;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
    error = Format("unreadable picture ({0})", stbi_failure_reason() ? stbi_failure_reason() : "unknown");
    return false;
  }
  if (w <= 0 || h <= 0 || w > maxWidth || h > maxHeight) {
    error = Format("picture of {0}x{1} is outside the bound of {2}x{3}", w, h, maxWidth, maxHeight);
    return false;
  }
  // The final 4 forces four channels whatever the file holds, so a 3x2 picture gives 24 bytes.
  stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
  if (!pixels) {
    error = Format("damaged picture ({0})", stbi_failure_reason() ? stbi_failure_reason() : "unknown");
    return false;
  }
  out.width = w;
  out.height = h;
  out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(pixels);
  return true;
}

}  // namespace engine
