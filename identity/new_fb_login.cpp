/*
 * Signs the player in to the social network and keeps the resulting profile for the run. TryLogin
 * first tries LoginExpress, which restores a stored login, and falls back to Login, which asks the
 * network for a new one. Both initialise the network first, reuse the kept profile if there is
 * one, and otherwise fetch it through QueryAndAnswer. The login flag, the profile and the pause
 * state are static, so they outlive the component. Callers get a profile on success and an empty
 * optional on failure.
 */
#include "identity/new_fb_login.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/net/delay.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/preferences.h"
#include "engine/sdk/services.h"
#include "identity/new_playfab_login.h"
#include "identity/player_profile.h"

namespace IdentityAndSocial {

namespace {

engine::SocialNetwork& Social() { return engine::Services::Social(); }

void Answer(const NewFBLogin::ProfileCallback& callback, const std::optional<LoginProfileInfo>& profile) {
  if (callback) callback(profile);
}

bool HasStoredToken() {
  // Uses the key of the live backend login if there is one, else the default. Only the presence of
  // the token is tested; its value is not read here.
  const std::string key = NewPlayFabLogin::Instance ? NewPlayFabLogin::Instance->token_key : NewPlayFabLogin::kTokenKey;
  return engine::CredentialStore::Exists(key);
}

// The reply's "picture" → "data" → "url", or none when the reply is not shaped so.
std::optional<std::string> PictureUrlOf(const nlohmann::json& reply) {
  // Each level is checked before going deeper, since looking up a key in something that is not an
  // object would fail.
  const auto picture = reply.find("picture");
  if (picture == reply.end() || !picture->is_object()) return std::nullopt;
  const auto data = picture->find("data");
  if (data == picture->end() || !data->is_object()) return std::nullopt;
  const auto url = data->find("url");
  if (url == data->end() || !url->is_string()) return std::nullopt;
  return url->get<std::string>();
}

}  // namespace

void NewFBLogin::Awake() { Instannce = this; }

void NewFBLogin::OnDestroy() {
  // Clears the pointer only if it is still this component's, so destroying an old one cannot unset
  // its successor.
  if (Instannce == this) Instannce = nullptr;
}

void NewFBLogin::ResetForNewRun() {
  _IsLogIn = false;
  _loginProfileInfo.reset();
  paused_ = false;
  resumeTimeScale_ = 1;
}

// Counts UTF-8 characters, not bytes, so a cut never splits one. Bytes of the form 10xxxxxx
// continue a character and are not counted. For "aéb" with count 2, 'a' and 'é' are counted, 'b'
// would be the third, and the first 3 bytes are returned.
std::string NewFBLogin::FirstCharacters(const std::string& text, size_t count) {
  size_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (starts && seen++ == count) return text.substr(0, i);
  }
  return text;
}

// The game stands still while the social network's screens cover it.
void NewFBLogin::OnAppShown(bool appShown) {
  if (!appShown) {
    // Remembered only on the first of several hide calls: a second one would store the 0 set
    // below, and the game would stay frozen on return.
    if (!paused_) resumeTimeScale_ = engine::Time::timeScale;
    paused_ = true;
    engine::Time::timeScale = 0;
  } else if (paused_) {
    paused_ = false;
    engine::Time::timeScale = resumeTimeScale_;
  }
}

void NewFBLogin::InilializeFacebook(std::function<void(bool)> _OnInisializeDone) {
  auto answer = [done = std::move(_OnInisializeDone)](bool ok) {
    if (done) done(ok);
  };
  if (Social().IsInitialized()) {
    Social().ActivateApp();
    // Every step answers on a later frame, as the network's own calls do.
    engine::PostAfter(0, [answer] { answer(true); });
    return;
  }
  // The network's callback carries no result, so success is read from IsInitialized once it
  // arrives.
  Social().Initialize(
      [answer] {
        if (Social().IsInitialized()) {
          Social().ActivateApp();
          answer(true);
        } else {
          engine::Log::Error("Failed to Initialize the Facebook SDK");
          answer(false);
        }
      },
      OnAppShown);
}

// An empty answer from LoginExpress, whatever the reason, leads on to Login. If the component is
// gone by then, the empty answer is passed on instead.
void NewFBLogin::TryLogin(ProfileCallback OnComplete) {
  engine::Ref<NewFBLogin> self(*this);
  LoginExpress([self, OnComplete](const std::optional<::IdentityAndSocial::LoginProfileInfo>& profile) {
    if (profile || !self) return Answer(OnComplete, profile);
    self->Login(OnComplete);
  });
}

void NewFBLogin::LoginExpress(ProfileCallback OnSuccess) {
  engine::Ref<NewFBLogin> self(*this);
  InilializeFacebook([self, OnSuccess](bool ready) {
    if (!ready || !self) return Answer(OnSuccess, std::nullopt);
    // Both conditions matter: a profile without a live login is not reused, and a login without a
    // profile goes on to fetch one.
    if (Social().IsLoggedIn() && _loginProfileInfo) return Answer(OnSuccess, _loginProfileInfo);
    // No stored token means there is nothing to restore, so the network is not asked.
    if (!HasStoredToken()) return Answer(OnSuccess, std::nullopt);
    const engine::SocialRestoreResult restored = Social().RestoreLogin();
    if (!restored.error.empty()) {
      _IsLogIn = false;
      engine::Log::Info("Error: " + restored.error);
      return Answer(OnSuccess, std::nullopt);
    }
    // The token is tested as well as the restored flag because the next lines read the user id
    // from it.
    if (!restored.restored || !Social().AccessToken()) {
      _IsLogIn = false;
      engine::Log::Info("Failure: Access Token could not be retrieved");
      return Answer(OnSuccess, std::nullopt);
    }
    engine::Log::Info("Success: " + Social().AccessToken()->userId);
    _IsLogIn = true;
    self->QueryAndAnswer(OnSuccess);
  });
}

void NewFBLogin::Login(ProfileCallback OnSuccess) {
  engine::Ref<NewFBLogin> self(*this);
  InilializeFacebook([self, OnSuccess](bool ready) {
    if (!ready || !self) return Answer(OnSuccess, std::nullopt);
    if (Social().IsLoggedIn() && _loginProfileInfo) return Answer(OnSuccess, _loginProfileInfo);
    Social().LogIn({"public_profile"}, [self, OnSuccess](const engine::SocialLoginResult& result) {
      const auto token = Social().AccessToken();
      // A success status alone is not enough: the network must also report a login and hand out a
      // token, which is read below. Every other case gets the same empty answer.
      if (result.status != engine::SocialLoginStatus::Success || !Social().IsLoggedIn() || !token || !self) {
        _IsLogIn = false;
        engine::Log::Info("User cancelled login");
        return Answer(OnSuccess, std::nullopt);
      }
      engine::Log::Info(token->userId);
      for (const auto& permission : token->permissions) engine::Log::Info(permission);
      _IsLogIn = true;
      self->QueryAndAnswer(OnSuccess);
    });
  });
}

void NewFBLogin::QueryAndAnswer(ProfileCallback done) {
  GetProfileInnfo([done](const std::optional<::IdentityAndSocial::LoginProfileInfo>& profile) {
    // Removed whether or not the profile arrived, since the login itself went through, and before
    // the answer, so the callback already finds the marker gone.
    engine::Preferences::DeleteKey(PlayerProfile::LOGOUT_KEY_PRESSED);
    Answer(done, profile);
  });
}

void NewFBLogin::GetProfileInnfo(ProfileCallback OnComplete) {
  // Shared by a failed query and an unusable reply. Dropping the kept profile makes the next login
  // fetch again instead of answering with an old one.
  auto fail = [OnComplete](const std::string& error) {
    engine::Log::Info("Graph Api Error: " + error);
    _loginProfileInfo.reset();
    Answer(OnComplete, std::nullopt);
  };
  Social().Query(
      kProfileQuery,
      [OnComplete, fail](const nlohmann::json& reply) {
        // The reply comes from outside: a profile without an id or a name is no profile.
        const auto id = reply.is_object() ? reply.find("id") : reply.end();
        const auto name = reply.is_object() ? reply.find("name") : reply.end();
        const auto token = Social().AccessToken();
        if (id == reply.end() || !id->is_string() || name == reply.end() || !name->is_string() || !token) {
          return fail("the profile reply has no id or name");
        }
        ::IdentityAndSocial::LoginProfileInfo info;
        info.Name = FirstCharacters(name->get<std::string>(), kMaxNameLength);
        info.ID = id->get<std::string>();
        // A missing picture does not fail the login; the address is just left empty.
        info.PictureUrl = PictureUrlOf(reply).value_or("");
        info.Token = token->token;
        // Stored before answering, so code run by the callback already sees the new profile.
        _loginProfileInfo = info;
        Answer(OnComplete, _loginProfileInfo);
      },
      fail);
}

// With the profile gone, Login and LoginExpress can no longer answer at once, even if the network
// still counts the player as logged in.
void NewFBLogin::ResetProfileInfo() { _loginProfileInfo.reset(); }

// An empty optional means the network could not be initialised. An empty string means the share
// sheet was requested, not that anything was posted.
void NewFBLogin::Share(const std::string& uri, std::function<void(const std::optional<std::string>&)> OnSuccess) {
  InilializeFacebook([uri, OnSuccess](bool ready) {
    if (!ready) {
      engine::Log::Info("ShareLink Error: the social network is not initialised");
      if (OnSuccess) OnSuccess(std::nullopt);
      return;
    }
    engine::Device::ShareText(uri);
    // The share sheet gives no post id back.
    if (OnSuccess) OnSuccess(std::string());
  });
}

void NewFBLogin::LogEvent(const std::string&, const std::string&, const std::string&) {
  InilializeFacebook([](bool ready) {
    if (!ready) {
      engine::Log::Info("Could not log the app event: the social network is not initialised");
      return;
    }
    Social().LogAppEvent("fb_mobile_tutorial_completion",
                         {{"fb_content_id", "tutorial_step_1"},
                          {"fb_description", "First step in the tutorial, clicking the first button!"},
                          {"fb_success", "1"}});
  });
}

}  // namespace IdentityAndSocial
