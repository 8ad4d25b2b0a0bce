/*
 * Loads pictures by asset path and makes sprites of them. LoadPicture looks in a cache and falls
 * back to ReadPicture, which sends names ending in .svg to LoadSvg and all others to DecodeImage.
 * PNG and JPEG pixels are decoded at once, while an SVG sprite keeps its source bytes and a
 * function that rasterises them at the size asked for. The cache and the rasterising tally each
 * have their own mutex.
 */
#include "engine/render/picture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <regex>
#include <unordered_map>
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

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"

namespace engine {

namespace {

std::shared_ptr<Image> Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return nullptr;
}

bool StartsWith(std::span<const uint8_t> bytes, std::string_view magic) {
  return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

// Only `text` is lowered before comparing, so the suffix must be given in lower case.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

// Guards `tally`, which is written as each rasterising ends and read by RasterisedSoFar.
std::mutex tallyMutex;
RasterTally tally;

// Counts every rasterising into the run's tally, whatever its outcome.
struct Tallied {
  // The clock starts when the object is made and the destructor adds the elapsed time, so early
  // returns are counted as well. It has to be declared before the work it measures.
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  ~Tallied() {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::lock_guard lock(tallyMutex);
    ++tally.pictures;
    tally.seconds += seconds;
  }
};

std::shared_ptr<Image> RasteriseSvg(const std::vector<uint8_t>& bytes, int width, int height, std::string& error) {
  const Tallied tallied;
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return Fail(&error, "file too large");
  // SDL reads these bytes in place without copying them, so they must outlive `in`, which is
  // closed as soon as the drawing is loaded.
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!in) return Fail(&error, SDL_GetError());
  // A width and height of 0 ask for the drawing's own size, which LoadSvg uses when the root
  // element gives none.
  SDL_Surface* drawn = IMG_LoadSizedSVG_RW(in, width, height);
  SDL_RWclose(in);
  if (!drawn) return Fail(&error, IMG_GetError());
  SDL_Surface* rgba = drawn;
  // RGBA32 means the bytes lie in memory as R, G, B, A on any platform, which is the order the row
  // copy below needs.
  if (drawn->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    // Released before the result is checked, so a failed conversion does not leak the first
    // surface.
    SDL_FreeSurface(drawn);
    if (!rgba) return Fail(&error, SDL_GetError());
  }
  auto image = std::make_shared<Image>();
  image->width = rgba->w;
  image->height = rgba->h;
  image->rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  const size_t row = static_cast<size_t>(rgba->w) * 4;
  // Rows are copied one at a time because a surface may pad them: 3 pixels take 12 bytes, but the
  // pitch could be 16. The Image holds its rows without gaps.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image->rgba.data() + row * y, src + static_cast<size_t>(rgba->pitch) * y, row);
  SDL_FreeSurface(rgba);
  if (image->width <= 0 || image->height <= 0) return Fail(&error, "empty drawing");
  return image;
}

// The drawing's own size from its root element: width and height in pixels, else the view box.
std::optional<Vector2> SvgSize(const std::vector<uint8_t>& bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const size_t open = text.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  const size_t close = text.find('>', open);
  if (close == std::string_view::npos) return std::nullopt;
  // Just the opening tag is searched, so the sizes of shapes inside the drawing cannot match.
  const std::string tag(text.substr(open, close - open));
  // The leading space keeps `stroke-width` from matching. Only plain numbers or px are taken, so
  // width="100%" fails and the view box decides.
  static const std::regex kWidth(R"re(\swidth\s*=\s*["']\s*([0-9.]+)\s*(px)?\s*["'])re");
  static const std::regex kHeight(R"re(\sheight\s*=\s*["']\s*([0-9.]+)\s*(px)?\s*["'])re");
  // Skips the view box's origin and captures its extent: "0 0 24 16" gives 24 by 16.
  static const std::regex kViewBox(R"re(\sviewBox\s*=\s*["']\s*[-0-9.eE]+[\s,]+[-0-9.eE]+[\s,]+([0-9.eE]+)[\s,]+([0-9.eE]+)\s*["'])re");
  std::smatch w, h, v;
  if (std::regex_search(tag, w, kWidth) && std::regex_search(tag, h, kHeight)) {
    const Vector2 size(std::strtof(w[1].str().c_str(), nullptr), std::strtof(h[1].str().c_str(), nullptr));
    // A zero width or height does not end the search; the view box is tried next.
    if (size.x > 0 && size.y > 0) return size;
  }
  if (std::regex_search(tag, v, kViewBox)) {
    const Vector2 size(std::strtof(v[1].str().c_str(), nullptr), std::strtof(v[2].str().c_str(), nullptr));
    if (size.x > 0 && size.y > 0) return size;
  }
  return std::nullopt;
}

std::shared_ptr<Sprite> LoadSvg(const std::string& path, Bytes bytes) {
  // A drawing that states its size is taken as it is (it is parsed when first drawn); one that
  // does not must draw at its own size to be a picture at all.
  std::optional<Vector2> size = SvgSize(*bytes);
  if (!size) {
    std::string error;
    // This first raster serves only to learn the size; its pixels are dropped, and the sprite
    // rasterises again when it needs them.
    auto natural = RasteriseSvg(*bytes, 0, 0, error);
    if (!natural) {
      Log::Error(Format("The picture {0} cannot be read ({1})", path, error));
      return nullptr;
    }
    size = Vector2(static_cast<float>(natural->width), static_cast<float>(natural->height));
  }
  // The function shares ownership of the bytes, so they last as long as it does. A failure while
  // drawing is logged here and gives a null image.
  return Sprite::FromRasteriser(*size, [path, bytes](int width, int height) -> std::shared_ptr<const Image> {
    std::string why;
    auto image = RasteriseSvg(*bytes, width, height, why);
    if (!image) Log::Error(Format("The picture {0} cannot be drawn at {1}x{2} ({3})", path, width, height, why));
    return image;
  });
}

}  // namespace

RasterTally RasterisedSoFar() {
  std::lock_guard lock(tallyMutex);
  return tally;
}

// Reads the asset anew on each call and does not touch the cache. Failures are logged with the
// path and return null.
std::shared_ptr<Sprite> ReadPicture(std::string_view assetPath) {
  const std::string path(assetPath);
  auto bytes = Resources::LoadBytes(path);
  if (!bytes) {
    Log::Error(Format("The picture {0} is missing", path));
    return nullptr;
  }
  if (EndsWithNoCase(path, ".svg")) return LoadSvg(path, std::make_shared<const std::vector<uint8_t>>(std::move(*bytes)));
  std::string error;
  auto image = DecodeImage(*bytes, &error);
  if (!image) {
    Log::Error(Format("The picture {0} cannot be read ({1})", path, error));
    return nullptr;
  }
  return Sprite::FromImage(std::move(image));
}

// The key is the path exactly as given, so two spellings of one path are two entries. A null
// result is cached as well: a missing picture is not looked for again by later calls. Entries stay
// for the whole run.
std::shared_ptr<Sprite> LoadPicture(std::string_view assetPath) {
  static std::mutex mutex;
  static std::unordered_map<std::string, std::shared_ptr<Sprite>> loaded;
  const std::string path(assetPath);
  {
    std::lock_guard lock(mutex);
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
  }
  // Read outside the lock; two threads asking at once keep whichever came first.
  auto sprite = ReadPicture(path);
  std::lock_guard lock(mutex);
  // try_emplace leaves an existing entry alone, so a thread that finishes second drops its own
  // sprite and returns the one already stored.
  return loaded.try_emplace(path, std::move(sprite)).first->second;
}

std::shared_ptr<Image> DecodeImage(std::span<const uint8_t> bytes, std::string* error, int maxWidth, int maxHeight) {
  static constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
  static constexpr std::string_view kJpeg("\xFF\xD8\xFF", 3);
  if (bytes.empty()) return Fail(error, "no bytes");
  // The signature is checked before stb sees the data, so other formats are turned away by their
  // first bytes.
  if (!StartsWith(bytes, kPng) && !StartsWith(bytes, kJpeg)) return Fail(error, "not a PNG or JPEG picture");
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return Fail(error, "picture too large");
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // The header is read first so a huge declared size is refused before any allocation.
  if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels))
    return Fail(error, Format("unreadable picture ({0})", stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
  // The caller's bounds can only tighten the general limit, not raise it.
  maxWidth = std::min(maxWidth, kMaxImageSide);
  maxHeight = std::min(maxHeight, kMaxImageSide);
  if (w <= 0 || h <= 0 || w > maxWidth || h > maxHeight)
    return Fail(error, Format("picture of {0}x{1} is outside the bound of {2}x{3}", w, h, maxWidth, maxHeight));
  // Four channels are requested whatever the picture has, so the copy below can count on w * h * 4
  // bytes.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
  if (!pixels)
    return Fail(error, Format("damaged picture ({0})", stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
  auto image = std::make_shared<Image>();
  image->width = w;
  image->height = h;
  image->rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(pixels);
  return image;
}

}  // namespace engine
