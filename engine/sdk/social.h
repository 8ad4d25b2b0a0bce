#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SocialAccessToken {
  std::string token;  // a secret: never logged
  std::string userId;
  std::vector<std::string> permissions;
  int64_t expiresUnixSeconds = 0;
};

enum class SocialLoginStatus { Success, Cancelled, Failed };

struct SocialLoginResult {
  SocialLoginStatus status = SocialLoginStatus::Failed;
  std::string error;  // set when Failed
  SocialAccessToken accessToken;  // set on Success
};

// What restoring the kept login gives: restored, a plain failure, or an error text.
struct SocialRestoreResult {
  bool restored = false;
  std::string error;
};

// The social network the player signs in with. Main thread; every callback runs on the main
// thread in a later frame.
class SocialNetwork {
 public:
  virtual ~SocialNetwork() = default;
  // appShown runs with false while the network's own screens cover the app, and with true when
  // the app shows again.
  virtual void Initialize(std::function<void()> done, std::function<void(bool appShown)> appShown = nullptr) = 0;
  virtual bool IsInitialized() const = 0;
  // Brings back the login kept from an earlier run.
  virtual SocialRestoreResult RestoreLogin() = 0;
  virtual void LogIn(std::vector<std::string> readPermissions, std::function<void(const SocialLoginResult&)> done) = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual std::optional<SocialAccessToken> AccessToken() const = 0;
  // A graph query such as "me?fields=id,name,picture.width(256).height(256)"; answers the reply
  // as JSON ({"id":..,"name":..,"picture":{"data":{"url":..}}}) or an error text.
  virtual void Query(std::string path, std::function<void(const nlohmann::json&)> done,
                     std::function<void(const std::string&)> failed) = 0;
  virtual void LogOut() = 0;
  // Tells the network the app came to the front.
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(std::string name, std::map<std::string, std::string> parameters) = 0;
};

}  // namespace engine
