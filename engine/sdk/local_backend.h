#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/sdk/backend.h"
#include "engine/sdk/service_settings.h"

namespace engine {

// What a server-side script can reach: the calling player's own records.
class ScriptContext {
 public:
  virtual ~ScriptContext() = default;
  virtual const std::string& playerId() const = 0;
  virtual std::optional<std::string> UserData(const std::string& key) = 0;
  virtual void SetUserData(const std::string& key, const std::string& value) = 0;
  virtual PlayerProfile Profile() = 0;
  virtual int Currency(const std::string& code) = 0;
  virtual void AddCurrency(const std::string& code, int amount) = 0;
  virtual std::optional<int> Statistic(const std::string& name) = 0;
  virtual void SetStatistic(const std::string& name, int value) = 0;
  // Makes the call answer with this error instead of the script's result.
  virtual void Fail(std::string message) = 0;
};

using BackendScript = std::function<nlohmann::json(ScriptContext& context, const nlohmann::json& args)>;

// The backend on this machine, kept in its own SQLite database in the data folder. Calls answer
// after settings.delaySeconds; settings.failures makes any call (by name) answer an error.
// Main thread.
class LocalBackend : public GameBackend {
 public:
  explicit LocalBackend(BackendSettings settings);
  ~LocalBackend() override;

  // Scripts are the app's: it registers them once at start, before any call runs them.
  static void RegisterScript(const std::string& name, BackendScript script);
  static void UnregisterScript(const std::string& name);

  BackendSettings& settings();
  // Makes two players friends (both ways); for seeding the local world.
  bool AddFriend(const std::string& playerId, const std::string& friendId);

  void LoginWithSocialToken(const std::string& accessToken, bool createAccount, Done<BackendLogin> done, Failed failed) override;
  bool IsLoggedIn() const override;
  void GetUserData(std::vector<std::string> keys, Done<StringMap> done, Failed failed) override;
  void UpdateUserData(StringMap values, Done<> done, Failed failed) override;
  void GetPlayerProfile(Done<PlayerProfile> done, Failed failed) override;
  void UpdateDisplayName(std::string name, Done<std::string> done, Failed failed) override;
  void UpdateAvatarUrl(std::string url, Done<> done, Failed failed) override;
  void GetVirtualCurrencies(Done<IntMap> done, Failed failed) override;
  void AddVirtualCurrency(std::string code, int amount, Done<int> done, Failed failed) override;
  void SubtractVirtualCurrency(std::string code, int amount, Done<int> done, Failed failed) override;
  void GetStatistics(std::vector<std::string> names, Done<IntMap> done, Failed failed) override;
  void UpdateStatistics(IntMap values, Done<> done, Failed failed) override;
  void GetLeaderboard(std::string statistic, int startPosition, int maxResults, Done<Entries> done, Failed failed) override;
  void GetLeaderboardAroundPlayer(std::string statistic, int maxResults, Done<Entries> done, Failed failed) override;
  void GetFriendLeaderboard(std::string statistic, int maxResults, Done<Entries> done, Failed failed) override;
  void ExecuteScript(std::string name, nlohmann::json args, Done<nlohmann::json> done, Failed failed) override;

  struct Store;

 private:
  // Runs `work` when the delay is over and answers with its result or its error.
  void Answer(const char* call, bool needsLogin, std::function<std::optional<std::string>(Store&)> work,
              std::function<void()> succeed, Failed failed);

  BackendSettings settings_;
  std::shared_ptr<Store> store_;
};

}  // namespace engine
