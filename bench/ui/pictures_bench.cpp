// The lobby's pictures as the whole lobby shows them: every game icon of the catalogue at its
// tile's size in the category and all-games grids, the featured games' icons (from the lobby
// description) at the featured card's size, the header's avatar, coin and gear, the footer's tabs
// and the empty choice slots, each read and rasterised from cold. That is more than the start
// draws (only what is on screen); the start itself is measured in bench_app. Drawn again at a
// size already made, a picture costs a lookup.
#include <benchmark/benchmark.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "engine/render/picture.h"

namespace {

using Shown = std::vector<std::pair<std::string, float>>;  // path, longer side in pixels

Shown LobbyPictures() {
  Shown shown;
  std::map<std::string, std::string> icons;  // game id, icon
  const auto text = engine::Resources::LoadText("Catalogue/app_template.json");
  if (text) {
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_object() && doc.contains("m_AllGames"))
      for (const auto& game : doc["m_AllGames"]) {
        const std::string icon = game.value("m_Icon", std::string("Lobby/icons/default.svg"));
        icons[game.value("m_Id", std::string())] = icon;
        shown.emplace_back(icon, 120.0f);  // its tile in the category and all-games grids
      }
  }
  const auto lobby = engine::Resources::LoadText("Lobby/lobby_data.json");
  if (lobby) {
    const auto doc = nlohmann::json::parse(*lobby, nullptr, false);
    if (doc.is_object() && doc.contains("feature") && doc["feature"].is_array())
      for (const auto& id : doc["feature"])
        if (id.is_string() && icons.count(id.get<std::string>())) shown.emplace_back(icons[id.get<std::string>()], 150.0f);
  }
  for (const char* tab : {"games", "rate", "profile", "share", "chat"})
    shown.emplace_back(std::string("UI/nav_") + tab + ".svg", 52.0f);
  for (const char* slot : {"blue", "green", "purple", "orange"})
    shown.emplace_back(std::string("Lobby/icons/add_slot_") + slot + ".svg", 110.0f);
  shown.emplace_back("avatars/1.svg", 82.0f);
  shown.emplace_back("UI/coin.svg", 50.0f);
  shown.emplace_back("UI/gear.svg", 56.0f);
  shown.emplace_back("Lobby/icons/carrom.svg", 120.0f);
  shown.emplace_back("UI/wheel_icon.svg", 76.0f);  // the ribbon's spin button
  return shown;
}

engine::Vector2 Box(const engine::Sprite& sprite, float longer) {
  const engine::Vector2 own = sprite.size();
  const float k = longer / std::max(own.x, own.y);
  return own * k;
}

void BM_LobbyPicturesFromCold(benchmark::State& state) {
  engine::Log::SetFilter(engine::LogLevel::Error);
  const Shown shown = LobbyPictures();
  for (auto _ : state) {
    // As the app does: each file read once, then drawn at every size it is shown at.
    std::map<std::string, std::shared_ptr<engine::Sprite>> read;
    for (const auto& [path, longer] : shown) {
      auto& sprite = read[path];
      if (!sprite) sprite = engine::ReadPicture(path);
      if (!sprite) {
        state.SkipWithError(("missing picture " + path).c_str());
        return;
      }
      benchmark::DoNotOptimize(sprite->ImageFor(Box(*sprite, longer)));
    }
  }
  state.counters["pictures"] = static_cast<double>(shown.size());
}
BENCHMARK(BM_LobbyPicturesFromCold)->Unit(benchmark::kMillisecond);

void BM_LobbyPicturesCached(benchmark::State& state) {
  engine::Log::SetFilter(engine::LogLevel::Error);
  const Shown shown = LobbyPictures();
  for (const auto& [path, longer] : shown)
    if (auto sprite = engine::LoadPicture(path)) sprite->ImageFor(Box(*sprite, longer));
  for (auto _ : state)
    for (const auto& [path, longer] : shown) {
      auto sprite = engine::LoadPicture(path);
      benchmark::DoNotOptimize(sprite ? sprite->ImageFor(Box(*sprite, longer)) : nullptr);
    }
}
BENCHMARK(BM_LobbyPicturesCached)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
