/*
 * Turns PNG or JPEG bytes into an Image of four bytes a pixel, with stb_image compiled privately
 * into this source. LoadImageFile reads a whole file into memory and hands it to DecodeImage,
 * which checks the length, then the header, and only then decodes. Each refusal goes through Fail,
 * so the caller gets null and, if it passed a string, the reason.
 */
#include "engine/render/image_io.h"

#include <fstream>
#include <iterator>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
std::shared_ptr<Image> Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return nullptr;
}
}  // namespace

std::shared_ptr<Image> DecodeImage(std::span<const uint8_t> bytes, std::string* error) {
  if (bytes.empty()) return Fail(error, "no bytes");
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) return Fail(error, "too many bytes");
  const int len = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // The header is read first so a huge declared size is refused before any allocation.
  if (!stbi_info_from_memory(bytes.data(), len, &w, &h, &channels)) return Fail(error, "not a PNG or JPEG picture");
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) return Fail(error, "picture too large");
  // The final 4 asks for RGBA whatever the picture holds, so a grey one also yields w * h * 4
  // bytes; `channels` still reports the picture's own count.
  unsigned char* px = stbi_load_from_memory(bytes.data(), len, &w, &h, &channels, 4);
  if (!px) return Fail(error, std::string("picture could not be decoded: ") + stbi_failure_reason());
  auto img = std::make_shared<Image>();
  img->width = w;
  img->height = h;
  // stb owns `px`, so the pixels are copied before it is freed.
  img->rgba.assign(px, px + static_cast<size_t>(w) * h * 4);
  stbi_image_free(px);
  return img;
}

std::shared_ptr<Image> LoadImageFile(const std::filesystem::path& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, "file could not be opened");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodeImage(bytes, error);
}

}  // namespace engine
