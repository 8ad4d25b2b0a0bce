/*
 * Turns ring text into the places, safe flags, drawing orders and start points of a match, or
 * makes the same structure in code. The loader hands its text to the parser, which tests values as
 * it stores them and then lets the ring's own Check judge the whole. A failure at either stage
 * drops the partly filled data, so the caller gets one complete ring, from the text or built in,
 * and not a mixture.
 */
#include "SubGames/ludo/rush/rush_ring_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/resources.h"

namespace Ludo {

std::optional<RushRingData> ParseRushRing(std::string_view json, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<RushRingData> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // With exceptions switched off, malformed text comes back as a discarded value, which the next
  // line refuses along with valid JSON that is not an object.
  const auto doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  const auto starts = doc.find("startPoint");
  const auto points = doc.find("points");
  if (starts == doc.end() || !starts->is_array() || starts->size() != kRushSeats) return fail("four start points are needed");
  if (points == doc.end() || !points->is_array() || points->size() != kRushPoints)
    return fail("the ring needs " + std::to_string(kRushPoints) + " points");
  // Places on the 660-unit board and drawing orders, with room to spare; beyond these lies no
  // board a player could see.
  constexpr float kFarthest = 1000;
  constexpr int kTopLayer = 1000;
  RushRingData data;
  for (int seat = 0; seat < kRushSeats; ++seat) {
    const auto& start = (*starts)[seat];
    if (!start.is_number_integer()) return fail("a start point is not a whole number");
    // Held to the ring's own numbers (and one past), so that the check below sees it off the ring.
    data.ring.startPoint[seat] = static_cast<int>(std::clamp<int64_t>(start.get<int64_t>(), -1, kRushPoints));
  }
  for (int p = 0; p < kRushPoints; ++p) {
    const auto& point = (*points)[p];
    const auto has = [&](const char* key, auto test) { return point.is_object() && point.contains(key) && test(point[key]); };
    const auto number = [](const nlohmann::json& j) { return j.is_number(); };
    if (!has("x", number) || !has("y", number)) return fail("point " + std::to_string(p) + " has no place");
    const double x = point["x"].get<double>(), y = point["y"].get<double>();
    if (std::abs(x) > kFarthest || std::abs(y) > kFarthest) return fail("point " + std::to_string(p) + " lies off the board");
    data.positions[p] = {static_cast<float>(x), static_cast<float>(y)};
    // A missing or non-boolean isSave counts as not safe and does not refuse the ring, unlike a
    // missing place.
    data.ring.isSave[p] = has("isSave", [](const nlohmann::json& j) { return j.is_boolean(); }) && point["isSave"].get<bool>();
    const auto layer = [](const nlohmann::json& j) {
      return j.is_number_integer() && j.get<int64_t>() >= 0 && j.get<int64_t>() <= kTopLayer;
    };
    // Absent and wrong are kept apart: a point without layerNo takes 0 below, while one with 1001
    // or 2.5 refuses the ring.
    if (point.contains("layerNo") && !has("layerNo", layer))
      return fail("point " + std::to_string(p) + " has no drawing order from 0 to " + std::to_string(kTopLayer));
    data.ring.layerNo[p] = has("layerNo", layer) ? point["layerNo"].get<int>() : 0;
  }
  if (std::string why = data.ring.Check(); !why.empty()) return fail(why);
  return data;
}

RushRingData BuiltInRushRing() {
  // From the bottom side's right end round through the left, top and right sides; each side's
  // second, fifth and eighth points are safe, the fifth being a seat's start.
  constexpr float kSide = 300, kStep = 64, kFirst = 256;
  RushRingData data;
  for (int side = 0; side < 4; ++side)
    for (int k = 0; k < 9; ++k) {
      const int p = side * 9 + k;
      // Runs from 256 down to -256, so k = 4 is the middle of a side. On side 1 that puts point
      // 13, the start of seat 1, at (-300, 0).
      const float along = kFirst - kStep * k;
      const engine::Vector2 places[] = {{along, -kSide}, {-kSide, -along}, {-along, kSide}, {kSide, along}};
      // The order grows towards the bottom of the board: 10 along the top, 10 to 18 down the right
      // side, 19 along the bottom.
      const int layers[] = {19, 18 - k, 10, 10 + k};
      data.positions[p] = places[side];
      data.ring.isSave[p] = k % 3 == 1;
      data.ring.layerNo[p] = layers[side];
    }
  for (int seat = 0; seat < kRushSeats; ++seat) data.ring.startPoint[seat] = 4 + 9 * seat;
  return data;
}

RushRingData LoadRushRing(std::string_view resourcePath) {
  const auto text = engine::Resources::LoadText(resourcePath);
  // This reason stands only when no text was loaded; a refused parse replaces it with its own.
  std::string why = "it is missing";
  if (text)
    if (auto data = ParseRushRing(*text, &why)) return *data;
  engine::Log::Error("Rush ring " + std::string(resourcePath) + " refused (" + why + "); the built-in ring is used");
  return BuiltInRushRing();
}

}  // namespace Ludo
