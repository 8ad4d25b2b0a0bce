#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct BackendError {
  std::string call;     // the call that failed, "GetUserData"
  std::string message;
  // Set when a server script ran and failed: the script's own error ("ScriptError" when it
  // gave up, "ScriptException" when it broke); message then holds the script's text.
  std::string scriptError;
};

struct BackendLogin {
  std::string playerId;
  std::string sessionTicket;  // a secret: never logged
  bool newlyCreated = false;
};

struct PlayerProfile {
  std::string playerId;
  std::string displayName;
  std::string avatarUrl;
};

struct LeaderboardEntry {
  int position = 0;  // 0 is the top
  std::string playerId;
  std::string displayName;
  std::string avatarUrl;
  int value = 0;
};

// The game's backend service. Every call answers on the main thread in a later frame with
// exactly one of its two callbacks; every call but the login needs a logged-in player.
class GameBackend {
 public:
  template <typename... T>
  using Done = std::function<void(const T&...)>;
  using Failed = std::function<void(const BackendError&)>;
  using StringMap = std::map<std::string, std::string>;
  using IntMap = std::map<std::string, int>;
  using Entries = std::vector<LeaderboardEntry>;

  virtual ~GameBackend() = default;

  // Logs in with the social network's access token; with createAccount the first login makes
  // the account.
  virtual void LoginWithSocialToken(const std::string& accessToken, bool createAccount, Done<BackendLogin> done, Failed failed) = 0;
  virtual bool IsLoggedIn() const = 0;

  // Empty keys read every value.
  virtual void GetUserData(std::vector<std::string> keys, Done<StringMap> done, Failed failed) = 0;
  virtual void UpdateUserData(StringMap values, Done<> done, Failed failed) = 0;

  virtual void GetPlayerProfile(Done<PlayerProfile> done, Failed failed) = 0;
  virtual void UpdateDisplayName(std::string name, Done<std::string> done, Failed failed) = 0;
  virtual void UpdateAvatarUrl(std::string url, Done<> done, Failed failed) = 0;

  virtual void GetVirtualCurrencies(Done<IntMap> done, Failed failed) = 0;
  // Both answer the new balance; subtracting more than the balance fails.
  virtual void AddVirtualCurrency(std::string code, int amount, Done<int> done, Failed failed) = 0;
  virtual void SubtractVirtualCurrency(std::string code, int amount, Done<int> done, Failed failed) = 0;

  // Empty names read every statistic.
  virtual void GetStatistics(std::vector<std::string> names, Done<IntMap> done, Failed failed) = 0;
  virtual void UpdateStatistics(IntMap values, Done<> done, Failed failed) = 0;

  virtual void GetLeaderboard(std::string statistic, int startPosition, int maxResults, Done<Entries> done, Failed failed) = 0;
  virtual void GetLeaderboardAroundPlayer(std::string statistic, int maxResults, Done<Entries> done, Failed failed) = 0;
  // The player and their friends.
  virtual void GetFriendLeaderboard(std::string statistic, int maxResults, Done<Entries> done, Failed failed) = 0;

  // Runs a server-side script by name with JSON arguments; answers the script's JSON result.
  virtual void ExecuteScript(std::string name, nlohmann::json args, Done<nlohmann::json> done, Failed failed) = 0;
};

}  // namespace engine
