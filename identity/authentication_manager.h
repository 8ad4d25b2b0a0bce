#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "identity/authentication_types.h"

namespace IdentityAndSocial {

class InitialLoginMenu;
class LoginPanel;
class PlayerProfile;
struct PlayerProfileUpdateArgs;

// Start-up (the run's first lobby), the app-wide logged-in test, the login chain and the
// watchdog that logs a player out when the internet goes away.
class AuthenticationManager : public engine::Component {
 public:
  engine::Ref<InitialLoginMenu> m_InitialLoginMenu;
  engine::Ref<LoginPanel> m_InitialLoginPanel;
  static inline AuthenticationManager* Instance = nullptr;
  // Raised once per successful chain.
  engine::Event<AuthenticationManager*, const AuthenticationEventArgs&> OnAuthenticationFinish;
  bool HasLobbyLoaded = false;
  bool engaged = false;
  bool checkForConnectivity = false;
  bool checkPennding = false;
  int tryCounter = 0;
  float tryStatus = 0;
  int tryout = 5;
  // The probe page; the internet probe's setting unless set before the manager awakes.
  std::string probeUrl;

  static constexpr float kProbeTimeoutSeconds = 2;

  // True exactly when the logout marker is absent.
  static bool IsLoggedIn();
  static bool IsNetworkAvailable();

  void ShowLoginPanel();
  void StartAuthentication();
  void GoToLobby();
  engine::Routine CheckInternetConnection(std::function<void(bool)> callback);
  void OnFinishLoadPrifile(PlayerProfile* sender, const PlayerProfileUpdateArgs* args);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnProbedForLogin(bool online);
  void OnChainAnswered(const std::optional<AuthenticationEventArgs>& result);
  void OnWatchdogProbe(bool online);
  void HideLoginScreens();

  uint64_t profileHandler_ = 0;
};

// An older manager nothing refers to: a panel of its first child and a flag.
struct AuthEventArgs {
  std::string PlayfabId;
  std::string DisplayId;
  std::shared_ptr<const ::IdentityAndSocial::AuthenticationContext> AuthenticationContext;
};

class AuthManager : public engine::Component {
 public:
  bool Authenticated = false;
  engine::Event<const AuthEventArgs*> OnAuthenticationComplete;

  void Awake() override;
  void ShowAuthPanel() {}
  void HideAuthPanel();
  void StartFbAuth() {}
  void PlayfabLoginSuccessful() {}
  void SetDisplayName(const std::string& name, std::function<void()> callback);
  void SetAvatarUrl(const std::string& url, std::function<void()> callback);
  void AuthenticationComplete(const AuthEventArgs& args);
  void ContinueAsGuest();
  void LogOut() { Authenticated = false; }
  void NetworkDisconnected() { Authenticated = false; }

 private:
  engine::Ref<engine::GameObject> panel_;
};

}  // namespace IdentityAndSocial
