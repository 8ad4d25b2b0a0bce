/*
 * Chains the backend login: a stored social token is tried first, and if there is none or it
 * fails, the social login supplies a new one, which is stored and used instead. Both routes run
 * SignIn, which also gets the account set up, and then GetPlayerStartupData, which turns the
 * startup script's reply into the authentication result. Failure travels down the chain as an
 * empty optional. Answers may come after the component is gone, so continuations hold a Ref and
 * test it before touching members.
 */
#include "identity/new_playfab_login.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/preferences.h"
#include "engine/sdk/services.h"
#include "identity/new_fb_login.h"
#include "identity/player_profile.h"

namespace IdentityAndSocial {

namespace {

engine::GameBackend& Backend() { return engine::Services::Backend(); }

// Holds a callback that must run exactly once, whichever answer comes first.
template <typename Callback>
auto Once(Callback callback) {
  // The state is shared because the returned lambda is copied into both the success and the
  // failure handler, and all copies must see the callback as spent.
  auto shared = std::make_shared<Callback>(std::move(callback));
  return [shared](const auto& value) {
    if (!*shared) return;
    // Taken out and cleared before it runs, so an answer arriving from inside the callback finds
    // null and is dropped.
    auto run = std::move(*shared);
    *shared = nullptr;
    run(value);
  };
}

}  // namespace

void NewPlayFabLogin::Awake() { Instance = this; }

void NewPlayFabLogin::OnDestroy() {
  // A newer component may already have registered itself, and its registration must survive this
  // one's end.
  if (Instance == this) Instance = nullptr;
}

bool NewPlayFabLogin::HasToken() const { return engine::CredentialStore::Exists(token_key); }

void NewPlayFabLogin::ResetToken() {
  if (NewFBLogin::Instannce) NewFBLogin::Instannce->ResetProfileInfo();
  if (HasToken()) engine::CredentialStore::Delete(token_key);
}

void NewPlayFabLogin::AuthenticateUser(AuthenticationCallback OnAuthenticationFinish) {
  auto done = Once(std::move(OnAuthenticationFinish));
  const auto stored = engine::CredentialStore::Read(token_key);
  // An empty stored token counts as no token.
  if (!stored || stored->empty()) return SocialThenBackend(done);
  engine::Ref<NewPlayFabLogin> self(*this);
  SignIn(*stored, [self, done](const std::optional<LoginResult>& login) {
    if (!self) return done(std::nullopt);
    // Any failure inside SignIn lands here, including a failed user data read or account set-up,
    // so the player can be sent to the social login for those too.
    if (!login) return self->SocialThenBackend(done);  // the stored token no longer works
    self->GetPlayerStartupData(*login, [done](const std::optional<AuthenticationEventArgs>& result) {
      // This route skips the social login, so the marker that PlayerProfile sets in Awake and
      // SignOut is removed here, whether or not the startup record arrived.
      engine::Preferences::DeleteKey(PlayerProfile::LOGOUT_KEY_PRESSED);
      done(result);
    });
  });
}

void NewPlayFabLogin::SocialThenBackend(AuthenticationCallback done) {
  if (!NewFBLogin::Instannce) {
    engine::Log::Error("NewPlayFabLogin: there is no social login component");
    return done(std::nullopt);
  }
  engine::Ref<NewPlayFabLogin> self(*this);
  NewFBLogin::Instannce->TryLogin([self, done](const std::optional<LoginProfileInfo>& profile) {
    if (!profile || !self) return done(std::nullopt);
    // Keeping the token is best effort: this login goes on with the token in hand, and a failed
    // write only matters to later runs.
    if (!engine::CredentialStore::Write(self->token_key, profile->Token)) {
      engine::Log::Warning("NewPlayFabLogin: could not keep the social access token");
    }
    self->SignIn(profile->Token, [self, done](const std::optional<LoginResult>& login) {
      if (!login || !self) return done(std::nullopt);
      self->GetPlayerStartupData(*login, done);
    });
  });
}

void NewPlayFabLogin::SignIn(const std::string& accessToken, LoginCallback OnDone) {
  auto done = Once(std::move(OnDone));
  engine::Ref<NewPlayFabLogin> self(*this);
  Backend().LoginWithSocialToken(
      accessToken, true,
      [self, done](const engine::BackendLogin& backendLogin) {
        if (!self) return done(std::nullopt);
        LoginResult login;
        login.PlayFabId = backendLogin.playerId;
        login.SessionTicket = backendLogin.sessionTicket;
        login.NewlyCreated = backendLogin.newlyCreated;
        login.AuthenticationContext =
            std::make_shared<const AuthenticationContext>(AuthenticationContext{backendLogin.playerId, backendLogin.sessionTicket});
        // A new account cannot be configured yet, so the user data query is spared.
        if (login.NewlyCreated) return self->SetUpWithProfileOfThisRun(login, done);
        Backend().GetUserData(
            {kConfiguredKey},
            [self, login, done](const engine::GameBackend::StringMap& data) {
              const auto it = data.find(kConfiguredKey);
              // Only the exact text "true" counts as configured. PlayerLoginScript writes it, not
              // the set-up below.
              if (it != data.end() && it->second == "true") return done(login);
              if (!self) return done(std::nullopt);
              self->SetUpWithProfileOfThisRun(login, done);
            },
            [done](const engine::BackendError& error) {
              engine::Log::Error(error.call + ": " + error.message);
              done(std::nullopt);
            });
      },
      [done](const engine::BackendError& error) {
        engine::Log::Error(error.call + ": " + error.message);
        done(std::nullopt);
      });
}

void NewPlayFabLogin::SetUpWithProfileOfThisRun(const LoginResult& login, LoginCallback done) {
  // The profile fetched in this run is preferred, as it needs no further request.
  if (const auto& profile = NewFBLogin::LoginProfileInfo()) return SetUpAccount(*profile, login, done);
  // A login with a stored token has fetched no social profile in this run: the kept social
  // login gives it without asking the player; without one the set-up waits for a later login.
  if (!NewFBLogin::Instannce) return done(login);
  engine::Ref<NewPlayFabLogin> self(*this);
  NewFBLogin::Instannce->LoginExpress([self, login, done](const std::optional<LoginProfileInfo>& profile) {
    // A missing profile does not fail the login, whereas an error from the backend during
    // SetUpAccount does.
    if (!profile) {
      engine::Log::Warning("No social profile to set the account up with; the set-up is skipped");
      return done(login);
    }
    if (!self) return done(std::nullopt);
    self->SetUpAccount(*profile, login, done);
  });
}

void NewPlayFabLogin::SetUpAccount(const LoginProfileInfo& profile, const LoginResult& login, LoginCallback done) {
  auto failed = [done](const engine::BackendError& error) {
    engine::Log::Error(error.call + ": " + error.message);
    done(std::nullopt);
  };
  // Copied because the reference to the profile need not last until the backend answers.
  const std::string pictureUrl = profile.PictureUrl;
  // The picture address is sent only after the name was accepted, and an error in either step ends
  // the login with nothing.
  Backend().UpdateDisplayName(
      profile.Name,
      [pictureUrl, login, done, failed](const std::string&) {
        Backend().UpdateAvatarUrl(pictureUrl, [login, done] { done(login); }, failed);
      },
      failed);
}

void NewPlayFabLogin::GetPlayerStartupData(const LoginResult& _results, AuthenticationCallback OnAuthenticationFinish) {
  auto done = Once(std::move(OnAuthenticationFinish));
  Backend().ExecuteScript(
      kStartupScript, nlohmann::json::object(),
      [_results, done](const nlohmann::json& reply) {
        AuthenticationEventArgs result;
        // The record is the script's answer, read by field name; anything else reads as defaults.
        if (!engine::FromJson(reply.dump(), result.StartupData)) {
          engine::Log::Warning("playerLogin answered no record; the startup record keeps its defaults");
        }
        result.Succeeded = true;
        result.Error = AuthenticationErrorType::NONE;
        result.AuthenticationContext = _results.AuthenticationContext;
        result.PlayfabId = _results.PlayFabId;
        result.SessionTicket = _results.SessionTicket;
        done(result);
      },
      [done](const engine::BackendError& error) {
        // A script that ran and failed reports its own error; a call that failed, its call.
        engine::Log::Error((error.scriptError.empty() ? error.call : error.scriptError) + "\n" + error.message);
        done(std::nullopt);
      });
}

}  // namespace IdentityAndSocial
