#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "identity/authentication_types.h"

namespace IdentityAndSocial {

// The social network's side of the login: initialising it, bringing back a kept login, the
// interactive login and the profile query. Every step answers its callback exactly once, on a
// later frame, with the run's social profile or with nothing.
class NewFBLogin : public engine::Component {
 public:
  using ProfileCallback = std::function<void(const std::optional<LoginProfileInfo>&)>;

  static inline NewFBLogin* Instannce = nullptr;
  static constexpr size_t kMaxNameLength = 24;
  static constexpr const char* kProfileQuery = "me?fields=id,name,picture.width(256).height(256)";

  static bool IsLoggedIn() { return _IsLogIn; }
  static const std::optional<::IdentityAndSocial::LoginProfileInfo>& LoginProfileInfo() { return _loginProfileInfo; }

  void Awake() override;
  void OnDestroy() override;

  // A kept login, else the interactive one.
  void TryLogin(ProfileCallback OnComplete);
  // A kept login, without asking the player.
  void LoginExpress(ProfileCallback OnSuccess);
  void Login(ProfileCallback OnSuccess);
  void GetProfileInnfo(ProfileCallback OnComplete);
  void ResetProfileInfo();

  static void InilializeFacebook(std::function<void(bool)> _OnInisializeDone);
  // Nothing in the app calls these two.
  static void Share(const std::string& uri, std::function<void(const std::optional<std::string>&)> OnSuccess);
  static void LogEvent(const std::string& CotentID = "tutorial_step_1",
                       const std::string& Description = "First step in the tutorial, clicking the first button!",
                       const std::string& Success = "1");

  // The first `count` characters of UTF-8 text, never cutting one in half.
  static std::string FirstCharacters(const std::string& text, size_t count);

  // Forgets the run's social state, as a new run of the app would.
  static void ResetForNewRun();

 private:
  // Answers the profile once the query has answered, with the logout marker removed.
  void QueryAndAnswer(ProfileCallback done);

  static void OnAppShown(bool appShown);

  static inline bool _IsLogIn = false;
  static inline bool paused_ = false;
  static inline float resumeTimeScale_ = 1;
  static inline std::optional<::IdentityAndSocial::LoginProfileInfo> _loginProfileInfo;
};

}  // namespace IdentityAndSocial
