/*
 * Reads whole asset files into memory by relative path. Both loaders pass the path through
 * Resolve, which checks it and joins it to Root, and then ReadFile checks the size before reading;
 * nullopt from either step ends that attempt.
 */
#include "engine/platform/resources.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool IsSafe(std::string_view path) {
  // A plain text test: ".." is refused anywhere, so a name like "a..b" is too.
  return !path.empty() && path[0] != '/' && path.find("..") == std::string_view::npos &&
         path.find('\0') == std::string_view::npos;
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  // Checked before opening, so an oversized file costs no memory; exactly 4194304 bytes still
  // passes.
  if (const uintmax_t size = fs::file_size(path, ec); !ec && size > Resources::kMaxFileBytes) {
    Log::Error(Format("Refused the resource {0}: {1} bytes, above the cap of {2}", path.string(), size,
                      Resources::kMaxFileBytes));
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) return std::nullopt;
  return text;
}

std::optional<fs::path> Resolve(std::string_view path) {
  if (!IsSafe(path)) {
    Log::Error(Format("Refused the resource path \"{0}\": it must stay inside the assets folder", path));
    return std::nullopt;
  }
  return Resources::Root() / fs::path(std::string(path));
}

}  // namespace

fs::path Resources::Root() {
  // A variable set to nothing counts as unset.
  if (const char* dir = std::getenv(kVariable); dir && *dir) return fs::path(dir);
  return fs::path(QUOR_ASSETS_DIR_DEFAULT);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto full = Resolve(path);
  if (!full) return std::nullopt;
  // Extensions are appended, not replaced: "a/v1.2" tries "a/v1.2", "a/v1.2.json", then
  // "a/v1.2.txt". A refused or unreadable candidate moves on to the next.
  for (const char* extension : {"", ".json", ".txt"})
    if (auto text = ReadFile(full->string() + extension)) return text;
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
  auto full = Resolve(path);
  if (!full) return std::nullopt;
  auto text = ReadFile(*full);
  if (!text) return std::nullopt;
  return std::vector<uint8_t>(text->begin(), text->end());
}

}  // namespace engine
