#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/service_settings.h"
#include "engine/sdk/social.h"

namespace engine {

// The social network on this machine: it signs in the configured local identity after a short
// delay (or cancels or fails, as set), keeps the login in the data folder readable only by the
// user, and answers "me" queries from the identity. Its login screen covers the app while a
// login runs.
class LocalSocialNetwork : public SocialNetwork {
 public:
  static constexpr const char* kLoginFile = "social_login.json";

  explicit LocalSocialNetwork(SocialSettings settings);
  ~LocalSocialNetwork() override;

  void Initialize(std::function<void()> done, std::function<void(bool appShown)> appShown = nullptr) override;
  bool IsInitialized() const override;
  SocialRestoreResult RestoreLogin() override;
  void LogIn(std::vector<std::string> readPermissions, std::function<void(const SocialLoginResult&)> done) override;
  bool IsLoggedIn() const override;
  std::optional<SocialAccessToken> AccessToken() const override;
  void Query(std::string path, std::function<void(const nlohmann::json&)> done,
             std::function<void(const std::string&)> failed) override;
  void LogOut() override;
  void ActivateApp() override;
  // Kept in memory and logged.
  void LogAppEvent(std::string name, std::map<std::string, std::string> parameters) override;

  struct AppEvent {
    std::string name;
    std::map<std::string, std::string> parameters;
  };
  const std::vector<AppEvent>& appEvents() const;

  SocialSettings& settings();

  // The local token names its user, so the local backend can tell whose account it opens.
  static std::string MakeToken(std::string_view userId);
  static std::optional<std::string> UserOfToken(std::string_view token);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine
