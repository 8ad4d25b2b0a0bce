/*
 * Builds a temporary mirror of the asset folder in which one file is replaced or left out, and
 * points the resources' environment variable at it until the object is destroyed. Everything off
 * the path to that file is a symbolic link, so no real asset is copied or changed.
 */
#include "engine/testing/damaged_asset.h"

#include <cstdlib>
#include <fstream>

#include "engine/platform/resources.h"

namespace engine::testing {

namespace fs = std::filesystem;

namespace {

// Links every entry of `real` into `shadow` but the one on the way to the replaced file.
void Shadow(const fs::path& real, const fs::path& shadow, fs::path::iterator part, fs::path::iterator end,
            const std::optional<std::string>& content) {
  // Folders on the way are real ones. For a/b/c.png, a and a/b are created and their other entries
  // linked.
  fs::create_directories(shadow);
  const bool last = std::next(part) == end;
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != *part) fs::create_symlink(entry.path(), shadow / entry.path().filename());
  if (!last) {
    Shadow(real / *part, shadow / *part, std::next(part), end, content);
  } else if (content) {
    std::ofstream(shadow / *part, std::ios::binary) << *content;
  }
}

}  // namespace

DamagedAsset::DamagedAsset(std::string_view path, std::optional<std::string> content) {
  // Remembered before it is overwritten, so that the destructor can put it back or unset it.
  if (const char* now = std::getenv(Resources::kVariable)) previous_ = now;
  const fs::path real = Resources::Root();
  std::string pattern = (fs::temp_directory_path() / "quor-assets-XXXXXX").string();
  root_ = ::mkdtemp(pattern.data());
  const fs::path relative{std::string(path)};
  Shadow(real, root_, relative.begin(), relative.end(), content);
  ::setenv(Resources::kVariable, root_.c_str(), 1);
}

DamagedAsset::~DamagedAsset() {
  if (previous_) {
    ::setenv(Resources::kVariable, previous_->c_str(), 1);
  } else {
    ::unsetenv(Resources::kVariable);
  }
  std::error_code ec;
  // Removes the links themselves and does not follow them, so the real assets stay.
  fs::remove_all(root_, ec);
}

}  // namespace engine::testing
