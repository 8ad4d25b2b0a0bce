#pragma once

namespace QuorLobbyV2 {

// Which list a lobby menu or tile belongs to.
enum class MenuType {
  NONE = 0,
  RECENTLY_PLAYED = 1,
  YOUR_CHOICE = 2,
  SELECT_CHOICE = 3,
  FEATURED_GAMES = 4,
  CARD_GAMES = 5,
  BOARD_GAMES = 6,
  CASUAL_GAMES = 7,
  ALL_GAMES = 8,
};

// What a click on a lobby tile does.
enum class GameButtonType { GAME_OPEN = 0, ADD_CHOICE = 1, SELECT_CHOICE = 2, OPEN_VELMORA_DOWNLOAD_LINK = 3 };

// The kind of a lobby button.
enum class MenuButtonType {
  NONE = 0,
  GAME = 1,
  RATE_US = 2,
  SHARE = 3,
  CHAT = 4,
  PROFILE = 5,
  QUOR_TV = 6,
  MULTIPLAYER = 7,
  SETTING = 8,
  SEARCH = 9,
};
const char* ToString(MenuButtonType type);

// Which footer tab is current.
enum class LobbyState { GAME = 0, PROFILE = 1, CHAT = 2 };

}  // namespace QuorLobbyV2
