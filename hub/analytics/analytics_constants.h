/*
 * Holds the texts that analytics callers and GameAnalytics must agree on, compared by content
 * rather than by address.
 */
#pragma once

namespace QuorKit::Analytics {

// The counters callers hand to GameAnalytics::LogEvents; the last four map to no event.
struct AnalyticsEventsCounter {
  static constexpr const char* GAME_START = "game_start";
  static constexpr const char* GAME_END = "game_end";
  static constexpr const char* USER_LOAD = "user_load";
  static constexpr const char* SESSION_TIME = "session_time";
  static constexpr const char* ADS = "ads";
  static constexpr const char* BTN_PRESS = "button";
  static constexpr const char* FEATURED_GAME_INDEX = "fc_feature";
  static constexpr const char* PLAYER_CHOICE = "player_info";
  static constexpr const char* CARD_GAME_ROUND = "cards";
};

struct GameConstants {
  // The key's presence marks an install as already seen, and its value is the UTC text
  // LogDayEvents parses. Renaming it would make existing installs report as new users.
  static constexpr const char* INSTALL_TIME_KEY = "install_time_key";
  static constexpr const char* STORE_URL = "https://quor.games/app";
  static constexpr const char* PACKAGE_NAME = "games.quor.hub";
};

}  // namespace QuorKit::Analytics
