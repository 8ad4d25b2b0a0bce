#pragma once
// The authored ring of rush ludo: "Ludo/Rush/ring.json" holds the 36 points in ring order with
// their places on the board (canvas units from its centre), safe flags and drawing orders, and
// each seat's start point. Checked before use.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "SubGames/ludo/rush/core/rush_match.h"
#include "engine/math/vector.h"

namespace Ludo {

struct RushRingData {
  RushRing ring;
  std::array<engine::Vector2, kRushPoints> positions{};
};

// Null (with the reason in `error`) when the text is not a ring a match can be played on.
std::optional<RushRingData> ParseRushRing(std::string_view json, std::string* error = nullptr);
// The ring the board is drawn for, made in code: nine points on each side of a square.
RushRingData BuiltInRushRing();
// The authored ring; when it is missing or refused, logged and the built-in ring instead.
RushRingData LoadRushRing(std::string_view resourcePath = "Ludo/Rush/ring.json");

}  // namespace Ludo
