#include "SubGames/ludo/rush/rush_ring_data.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/resources.h"

namespace Ludo {

std::optional<RushRingData> ParseRushRing(std::string_view json, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<RushRingData> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  const auto doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  const auto starts = doc.find("startPoint");
  const auto points = doc.find("points");
  if (starts == doc.end() || !starts->is_array() || starts->size() != kRushSeats) return fail("four start points are needed");
  if (points == doc.end() || !points->is_array() || points->size() != kRushPoints)
    return fail("the ring needs " + std::to_string(kRushPoints) + " points");
  RushRingData data;
  for (int seat = 0; seat < kRushSeats; ++seat) {
    if (!(*starts)[seat].is_number_integer()) return fail("a start point is not a whole number");
    data.ring.startPoint[seat] = (*starts)[seat].get<int>();
  }
  for (int p = 0; p < kRushPoints; ++p) {
    const auto& point = (*points)[p];
    const auto has = [&](const char* key, auto test) { return point.is_object() && point.contains(key) && test(point[key]); };
    const auto number = [](const nlohmann::json& j) { return j.is_number(); };
    if (!has("x", number) || !has("y", number)) return fail("point " + std::to_string(p) + " has no place");
    data.positions[p] = {point["x"].get<float>(), point["y"].get<float>()};
    data.ring.isSave[p] = has("isSave", [](const nlohmann::json& j) { return j.is_boolean(); }) && point["isSave"].get<bool>();
    data.ring.layerNo[p] = has("layerNo", [](const nlohmann::json& j) { return j.is_number_integer(); }) ? point["layerNo"].get<int>() : 0;
  }
  if (std::string why = data.ring.Check(); !why.empty()) return fail(why);
  return data;
}

std::optional<RushRingData> LoadRushRing(std::string_view resourcePath) {
  const auto text = engine::Resources::LoadText(resourcePath);
  if (!text) {
    engine::Log::Error("Rush ring missing: " + std::string(resourcePath));
    return std::nullopt;
  }
  std::string why;
  auto data = ParseRushRing(*text, &why);
  if (!data) engine::Log::Error("Rush ring " + std::string(resourcePath) + " refused: " + why);
  return data;
}

}  // namespace Ludo
