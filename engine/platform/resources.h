#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine's built-in resources: files under the source tree's assets/ folder (or
// $QUOR_ASSETS_DIR), read by relative path. A path that is empty, absolute, or holds ".." or a
// NUL is refused with a log line. A missing file reads as nullopt, unlogged: callers decide. A
// file above the size cap, far above any authored file, is refused unread with a log line.
class Resources {
 public:
  static constexpr const char* kVariable = "QUOR_ASSETS_DIR";
  static constexpr uintmax_t kMaxFileBytes = 4u << 20;

  static std::filesystem::path Root();
  // The path as given, else with ".json", else with ".txt" ("Lobby/lobby_data").
  static std::optional<std::string> LoadText(std::string_view path);
  // The path exactly as given.
  static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
};

}  // namespace engine
