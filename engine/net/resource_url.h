#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The bytes of a "res://<path>" address: a built-in resource (Resources). A path that is
// empty, absolute, or holds "..", "." parts, backslashes or NULs is refused, so such an address
// can never reach another local file. On failure the reason is in `error`.
std::optional<std::string> ReadResourceUrl(std::string_view url, std::string& error);

// The path part of a valid "res://" address, or nullopt.
std::optional<std::string> ResourcePathOf(std::string_view url);

}  // namespace engine
