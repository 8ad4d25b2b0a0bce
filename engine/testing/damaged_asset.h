#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::testing {

// While it lives, the app's built-in resources are the real ones with one file replaced by
// `content`, or missing when there is none: a folder of links to the real assets with that one
// file in its place, named by the resources' variable.
class DamagedAsset {
 public:
  DamagedAsset(std::string_view path, std::optional<std::string> content);
  ~DamagedAsset();
  DamagedAsset(const DamagedAsset&) = delete;
  DamagedAsset& operator=(const DamagedAsset&) = delete;

 private:
  std::filesystem::path root_;
  std::optional<std::string> previous_;
};

}  // namespace engine::testing
