#pragma once
// What both line games show of the hub's line-up in the two-player header.

#include <memory>

#include "engine/render/sprite.h"

namespace LineGames {

// The player's own picture: the social profile picture for a logged-in player without a chosen
// avatar, the first avatar for such a guest, else the chosen avatar.
std::shared_ptr<engine::Sprite> PlayerPicture();
// The header's badges take the line-up's first two names, the player's picture on the left and
// the first opponent's on the right.
void ShowLineUpInHeader();

}  // namespace LineGames
