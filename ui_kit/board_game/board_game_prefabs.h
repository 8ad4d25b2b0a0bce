#pragma once
// The board-game HUD authored in code, for the two-player games to build into their scenes.
// Each builder makes its object tree under `parent` (a canvas or a rectangle filling one) and
// sets the components' fields; the components awake once it is done. Laid out in canvas units,
// anchored to the screen's edges, so they fit portrait and landscape alike.

#include <string>

#include "engine/core/transform.h"
#include "ui_kit/board_game/avatar_manager.h"
#include "ui_kit/board_game/board_game_background.h"
#include "ui_kit/board_game/board_game_game_over.h"
#include "ui_kit/board_game/board_game_header.h"
#include "ui_kit/board_game/board_game_profile.h"

namespace QuorUI {

// The drawn figure on a slate disc: the badges' picture when none is given.
Picture DefaultProfilePicture();

// One badge, its picture centred at `position` from `anchor` of the parent.
BoardGameProfile& BuildBoardGameProfile(engine::Transform& parent, const std::string& name, bool isLeftSide,
                                        engine::Vector2 anchor, engine::Vector2 position);
// The header bar along the top edge: "BoardGameHeader" with "Background", "BackButton",
// "SettingButton", "VS", "PlayerProfile" and "OpponentProfile".
BoardGameHeader& BuildBoardGameHeader(engine::Transform& parent);
// The three result screens, "WinMenu", "LoseMenu" and "DrawMenu" under "BoardGameGameOver",
// each with "Background" and "Panel" holding "Band/Title", "Emoji", "Message", "PlayAgain" and
// "Menu".
BoardGameGameOver& BuildBoardGameGameOver(engine::Transform& parent);
// A full-screen gradient behind the board.
BoardGameBackground& BuildBoardGameBackground(engine::Transform& parent);
// The same, in one of the hub's deep blues picked per game, so light text and the board stand out.
BoardGameBackground& BuildDeepBlueBoardGameBackground(engine::Transform& parent);

}  // namespace QuorUI
