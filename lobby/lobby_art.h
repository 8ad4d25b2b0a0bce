#pragma once
// The lobby's game icons and tile colours.

#include <string>

#include "lobby/game_menu.h"

namespace QuorLobbyV2 {

// The game's icon picture from the built-in resources, or none when it has none or it does not
// decode.
Picture IconPictureOf(const QuorKit::GameManagementSystem::Game& game);
inline constexpr const char* kDefaultIcon = "Lobby/icons/default.svg";
engine::Color StyleColour(ButtonStyle style, bool top);
// The tile's icon: the game's picture, or the generic one.
void PaintIcon(GameButton& tile, const QuorKit::GameManagementSystem::Game& game);

}  // namespace QuorLobbyV2
