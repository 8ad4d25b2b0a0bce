#pragma once
// Pictures of the lobby drawn from shapes: game icons without a picture of their own, avatars'
// stand-ins, stars and add slots.

#include <string>

#include "lobby/game_menu.h"

namespace QuorLobbyV2 {

// The game's icon picture from the built-in resources, or none when it has none or it does not
// decode.
Picture IconPictureOf(const QuorKit::GameManagementSystem::Game& game);
// Up to two capitals of the name's words: "Snakes and Ladders" -> "SL".
std::string InitialsOf(const std::string& name);
engine::Color StyleColour(ButtonStyle style, bool top);
// The tile's icon: the game's picture, or its initials on the style's colour.
void PaintIcon(GameButton& tile, const QuorKit::GameManagementSystem::Game& game);

}  // namespace QuorLobbyV2
