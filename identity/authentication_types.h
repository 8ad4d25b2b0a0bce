#pragma once
// What the login chain hands from step to step and, at its end, to the player profile.

#include <memory>
#include <string>

#include "identity/startup_data.h"

namespace IdentityAndSocial {

// The social profile of this run.
struct LoginProfileInfo {
  std::string Name;  // cut to its first 24 characters
  std::string ID;
  std::string PictureUrl;
  std::string Token;  // a secret: never logged or shown
};

enum class AuthenticationErrorType {
  NONE = 0,
  FB_LOGIN_FAILED = 1,
  PLAYFAB_LOGIN_FAILED = 2,
  GRAPH_API_ERROR = 3,
  PLAYFAB_CONFIGURATION_ERROR = 4,
};

// The backend login a later backend call belongs to.
struct AuthenticationContext {
  std::string PlayFabId;
  std::string SessionTicket;  // a secret: never logged or shown
};

// The backend's answer to a login with the social token.
struct LoginResult {
  std::string PlayFabId;
  std::string SessionTicket;  // a secret
  bool NewlyCreated = false;
  std::shared_ptr<const ::IdentityAndSocial::AuthenticationContext> AuthenticationContext;
};

struct AuthenticationEventArgs {
  bool Succeeded = false;
  AuthenticationErrorType Error = AuthenticationErrorType::NONE;
  std::string PlayfabId;
  std::shared_ptr<const ::IdentityAndSocial::AuthenticationContext> AuthenticationContext;
  std::string SessionTicket;  // a secret
  ::IdentityAndSocial::StartupData StartupData;
};

}  // namespace IdentityAndSocial
