#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Secrets (tokens, tickets) by key, in one file in the data folder that only the user can read
// (mode 0600 from the moment it exists). Values are never logged. A damaged file is logged and
// reads as empty. Safe to call from any thread.
class CredentialStore {
 public:
  static constexpr const char* kFileName = "credentials.json";

  static bool Write(std::string_view key, std::string_view value);
  static std::optional<std::string> Read(std::string_view key);
  static bool Exists(std::string_view key);
  // True when the key is gone afterwards.
  static bool Delete(std::string_view key);
};

}  // namespace engine
