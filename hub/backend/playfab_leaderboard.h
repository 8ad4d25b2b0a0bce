/*
 * Declares static calls that read three views of a leaderboard and send one score, with the
 * answers coming through callbacks.
 */
#pragma once

#include <functional>
#include <string>

#include "hub/backend/playfab_types.h"

namespace PlayFabKit {

// Leaderboards of a backend statistic. Logged in only. Entries carry id, name, avatar address
// and value; no one's contact address is asked for.
class PlayfabLeaderboard {
 public:
  static constexpr const char* LEADERBOARD_NAME = "MonthlyWinCoinLeaderboard";
  // The three reads fall back to this board when the caller names none. SendLeaderboard takes no
  // board name, so changing this value moves the reads but not what is sent.
  static constexpr const char* kDefaultStatistic = "TotalCurrencyBased_Global";

  // The board name comes last, so a caller that picks another board must also pass a failure
  // callback, which may be nullptr.
  static void GetGlobalLeaderboard(int count, std::function<void(const LeaderboardResult&)> leaderboardResult,
                                   std::function<void()> OnFailedToLoad = nullptr,
                                   const std::string& leaderboardName = kDefaultStatistic);
  static void GetFriendsLeaderboard(int count, std::function<void(const LeaderboardResult&)> leaderboardResult,
                                    std::function<void()> OnFailedToLoad = nullptr,
                                    const std::string& leaderboardName = kDefaultStatistic);
  static void GetLeaderboardAroundPlayer(int count, std::function<void(const LeaderboardResult&)> leaderboardResult,
                                         std::function<void()> OnFailedToLoad = nullptr,
                                         const std::string& leaderboardName = kDefaultStatistic);
  // Both callbacks may be left out; the request is sent all the same when the player is logged in.
  static void SendLeaderboard(int value, std::function<void()> onSucess = nullptr, std::function<void()> onFailed = nullptr);
};

}  // namespace PlayFabKit
