#pragma once
// Where the game screen puts the seats: the slots of their profile views in the local and the
// other players' panels, and each profile's money badge. The scene is built from these, and the
// coins of a transfer fly to the badges they give.

#include <array>

#include "engine/math/vector.h"

namespace PropertyTrading::ScreenLayout {

inline constexpr engine::Vector2 kSlotSize = {300, 180};
// Slot centres: the local player's in its panel, the other two in theirs (left, right).
inline constexpr engine::Vector2 kLocalSlot = {-240, 0};
inline constexpr std::array<engine::Vector2, 2> kOtherSlots = {engine::Vector2{-240, 0}, engine::Vector2{160, 0}};
// In a slot: the picture and the money badge.
inline constexpr engine::Vector2 kPicture = {-85, 4};
inline constexpr engine::Vector2 kMoneyBadge = {62, -34};
// The name keeps clear of the picture's timer ring and the turn glow around it.
inline constexpr engine::Vector2 kName = {82, 30};
inline constexpr engine::Vector2 kNameSize = {136, 46};

// The money badges of the three slots in the money layer, whose origin lies 50 below the centre
// of a board `boardHeight` tall (the local panel's centre is 100 above the game panel's bottom,
// the others' 300 above the board's top).
inline std::array<engine::Vector3, 3> MoneyBadges(float boardHeight) {
  const float layerY = boardHeight / 2 + 180 - 50;
  const float localY = 100 + kLocalSlot.y + kMoneyBadge.y - layerY;
  const float otherY = boardHeight + 300 + kMoneyBadge.y - layerY;
  return {engine::Vector3{kLocalSlot.x + kMoneyBadge.x, localY, 0},
          engine::Vector3{kOtherSlots[0].x + kMoneyBadge.x, otherY, 0},
          engine::Vector3{kOtherSlots[1].x + kMoneyBadge.x, otherY, 0}};
}

}  // namespace PropertyTrading::ScreenLayout
