#include "engine/net/resource_url.h"

#include "engine/platform/resources.h"

namespace engine {

namespace {
constexpr std::string_view kScheme = "res://";
}  // namespace

std::optional<std::string> ResourcePathOf(std::string_view url) {
  // The bare scheme is refused here too, so the path below has a first character to look at.
  if (url.size() <= kScheme.size() || url.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  std::string_view path = url.substr(kScheme.size());
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return std::nullopt;
  if (path.find('?') != std::string_view::npos || path.find('#') != std::string_view::npos) return std::nullopt;
  if (path.front() == '/') return std::nullopt;
  size_t start = 0;
  // Running up to and including the size catches a trailing slash: for "a/" the second round
  // starts at 2 and finds an empty part.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return std::nullopt;
    start = end + 1;
  }
  return std::string(path);
}

std::optional<std::string> ReadResourceUrl(std::string_view url, std::string& error) {
  const auto path = ResourcePathOf(url);
  if (!path) {
    error = "not a built-in resource address";
    return std::nullopt;
  }
  auto bytes = Resources::LoadBytes(*path);
  if (!bytes) {
    error = "no such built-in resource: " + *path;
    return std::nullopt;
  }
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
