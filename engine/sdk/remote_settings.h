#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// String values the app can change without a new build. Main thread.
class RemoteSettings {
 public:
  virtual ~RemoteSettings() = default;
  // Brings in the newest values; `done` runs on the main thread in a later frame.
  virtual void Fetch(std::function<void(bool ok)> done) = 0;
  virtual std::optional<std::string> GetString(std::string_view key) const = 0;
  std::string GetString(std::string_view key, std::string_view fallback) const {
    auto v = GetString(key);
    return v ? *v : std::string(fallback);
  }
};

}  // namespace engine
