#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "identity/authentication_types.h"

namespace IdentityAndSocial {

// The backend's side of the login: the login with the social token (stored in the protected
// credential storage between runs), the account's name and picture, and the startup script.
// Each operation calls back exactly once, with its result or with nothing.
class NewPlayFabLogin : public engine::Component {
 public:
  using AuthenticationCallback = std::function<void(const std::optional<AuthenticationEventArgs>&)>;
  using LoginCallback = std::function<void(const std::optional<LoginResult>&)>;

  static inline NewPlayFabLogin* Instance = nullptr;
  static constexpr const char* kTokenKey = "rn_kyadbz_egdau_767954g1gz";
  static constexpr const char* kStartupScript = "playerLogin";
  static constexpr const char* kConfiguredKey = "Configured";

  std::string token_key = kTokenKey;

  void Awake() override;
  void OnDestroy() override;

  void AuthenticateUser(AuthenticationCallback OnAuthenticationFinish);
  void SignIn(const std::string& accessToken, LoginCallback OnDone);
  void GetPlayerStartupData(const LoginResult& _results, AuthenticationCallback OnAuthenticationFinish);
  void ResetToken();
  bool HasToken() const;

 private:
  // The social login, then the backend login with its new token.
  void SocialThenBackend(AuthenticationCallback done);
  // The account's display name and picture address from the social profile.
  void SetUpAccount(const LoginProfileInfo& profile, const LoginResult& login, LoginCallback done);
  // The set-up for a login made with a stored token: this run has no social profile yet.
  void SetUpWithProfileOfThisRun(const LoginResult& login, LoginCallback done);
};

}  // namespace IdentityAndSocial
