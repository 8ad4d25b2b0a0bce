/*
 * Checks that pictures load and draw, starting once from the asset folder and once from the names
 * found in text. The first test walks the resource root; the second collects quoted picture paths
 * from the JSON data and the C++ sources into a set, so a path named many times is drawn once.
 * Both hand resource-relative paths to ExpectDrawable, which loads, scales and rasterises each
 * one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/platform/resources.h"
#include "engine/render/picture.h"

namespace {

namespace fs = std::filesystem;

bool IsPicture(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".svg" || ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Drawn at a size it may be shown at, a picture has something visible in it.
void ExpectDrawable(const std::string& path, const std::string& why) {
  auto sprite = engine::LoadPicture(path);
  // An ASSERT returns from this helper only, so the caller's loop goes on to the next picture.
  ASSERT_NE(sprite, nullptr) << path << " (" << why << ")";
  const engine::Vector2 own = sprite->size();
  ASSERT_GT(own.x, 0) << path;
  ASSERT_GT(own.y, 0) << path;
  // Scales the longer side to 96 and keeps the proportions: 200 by 50 becomes 96 by 24.
  auto image = sprite->ImageFor(own * (96 / std::max(own.x, own.y)));
  ASSERT_NE(image, nullptr) << path;
  bool visible = false;
  // Alpha is every fourth byte, from index 3; the scan stops at the first pixel not fully
  // transparent.
  for (size_t i = 3; i < image->rgba.size() && !visible; i += 4) visible = image->rgba[i] > 0;
  EXPECT_TRUE(visible) << path << " draws nothing";
}

TEST(AppPictures, EveryPictureInTheAssetsIsDrawable) {
  int seen = 0;
  for (const auto& entry : fs::recursive_directory_iterator(engine::Resources::Root())) {
    if (!entry.is_regular_file() || !IsPicture(entry.path())) continue;
    ExpectDrawable(fs::relative(entry.path(), engine::Resources::Root()).generic_string(), "in the assets");
    ++seen;
  }
  EXPECT_GT(seen, 0);
}

// Every picture path named in the authored data or the app's code (tests aside) is there.
TEST(AppPictures, EveryPictureTheAppNamesExists) {
  // Group 1 is the path without its quotes. A name with a space, or one joined together at run
  // time, does not match.
  static const std::regex kPath(R"re("([A-Za-z0-9_][A-Za-z0-9_./-]*\.(svg|png|jpe?g))")re");
  std::set<std::string> named;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(engine::Resources::Root()))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  const fs::path source(QUOR_SOURCE_DIR);
  for (const char* dir : {"app", "hub", "ui_kit", "identity", "lobby", "SubGames", "card_table"}) {
    // The directory iterator throws on a missing folder, so absent ones are skipped.
    if (!fs::exists(source / dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(source / dir)) {
      const std::string p = entry.path().generic_string();
      if (!entry.is_regular_file() || p.find("/tests/") != std::string::npos) continue;
      const std::string ext = entry.path().extension().string();
      if (ext == ".cpp" || ext == ".h") files.push_back(entry.path());
    }
  }
  for (const fs::path& file : files) {
    const std::string text = Read(file);
    for (std::sregex_iterator it(text.begin(), text.end(), kPath), end; it != end; ++it) named.insert((*it)[1].str());
  }
  EXPECT_FALSE(named.empty());
  for (const std::string& path : named) ExpectDrawable(path, "named in the app");
}

}  // namespace
