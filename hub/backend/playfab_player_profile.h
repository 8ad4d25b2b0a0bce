#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "hub/backend/playfab_types.h"

namespace PlayFabKit {

// The player's profile, data, friends and statistics on the backend. Each call builds one
// request and forwards the answer to the caller's callbacks; guarded calls make no request and
// call nothing when their guard fails.
class PlayfabPlayerProfile {
 public:
  static inline engine::Event<std::string> OnSetPlayerName;
  static inline engine::Event<> OnSetAvatarURL;
  static inline std::string Index;

  static constexpr size_t kMaxNameLength = 24;

  // Unguarded: a missing login reaches the caller as the backend's own error.
  static void GetPlayerData(std::vector<std::string> _dataKeys, std::function<void(const UserDataResult&)> _playerDataResult,
                            ErrorCallback _playerDataResultError = nullptr);
  static void SetPlayerData(std::map<std::string, std::string> _dataDic, std::function<void()> _playerDataSetSuccess = nullptr,
                            ErrorCallback _playerDataSetError = nullptr);
  // Games report every finished match here; nothing is kept or sent.
  static void SetPlayerGameCount(bool isWon);

  // Logged in and reachable.
  static void SetPlayerName(const std::string& name);
  static void SetAvatarURL(const std::string& url);
  static void SetPlayerProfilePicIndexAndLogInActivity(int index);

  // Logged in.
  static void SetPlayerLikeCount(const std::string& playfabID);
  static void SetPlayerHandCount(int counter);

  static void SetSpinTime();
  static void SetLogInActivity();
  static void GetPlayerReadOnlyData(std::vector<std::string> keys, std::function<void(const UserDataResult&)> result,
                                    ErrorCallback error = nullptr);
  // No id reads the logged-in player's own profile.
  static void GetPlayerProfile(std::function<void(const engine::PlayerProfile&)> result, ErrorCallback failure = nullptr,
                               std::string playfabId = "");
  static void GetFriend(std::function<void(const FriendsListResult&)> _action, ErrorCallback _errorAction = nullptr);
  static void AddFriend(const std::string& playfabID);
  static void UpdateStatistics(const std::string& statisticName, int value);

  static bool IsFriend(const std::string& playfabID);
  // The part before the first "@", split at every "|"; none for an empty input.
  static std::optional<std::vector<std::string>> StringSplitter(std::string_view _input);

  // The first `count` characters of UTF-8 text, never cutting one in half.
  static std::string FirstCharacters(std::string_view text, size_t count);
};

}  // namespace PlayFabKit
