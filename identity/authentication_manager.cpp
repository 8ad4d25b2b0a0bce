/*
 * Sends the player to the lobby at start and runs logins from there: a connectivity probe, the
 * backend login behind the loading screen, then a wait for the profile update. Success, failure
 * and offline play all end in GoToLobby. The engaged flag keeps a second login out, and between
 * logins Update probes the connection and marks the player logged out when too few probes succeed.
 * AuthManager separately passes name and avatar changes to the backend and tells its listeners how
 * a login ended.
 */
#include "identity/authentication_manager.h"

#include <memory>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/net/http.h"
#include "engine/net/network_state.h"
#include "engine/platform/preferences.h"
#include "engine/sdk/services.h"
#include "hub/game_management/game_manager.h"
#include "hub/scene_management/loading_screen.h"
#include "hub/toast/toast_notification.h"
#include "identity/login_panel.h"
#include "identity/new_playfab_login.h"
#include "identity/player_profile.h"
#include "ui_kit/internet/internet_checker.h"

namespace IdentityAndSocial {

namespace {

using QuorKit::SceneManagementSystem::LoadingScreen;
using QuorKit::Utility::ToastNotification;

}  // namespace

// The key's presence alone means logged out and its value is not read, so a fresh install counts
// as logged in.
bool AuthenticationManager::IsLoggedIn() { return !engine::Preferences::HasKey(PlayerProfile::LOGOUT_KEY_PRESSED); }

bool AuthenticationManager::IsNetworkAvailable() { return InternetChecker::IsNetworkAvailable(); }

void AuthenticationManager::Awake() {
  Instance = this;
  if (probeUrl.empty()) probeUrl = engine::Services::Settings().internet.probeUrl;
  // The profile may have started before this manager existed.
  if (PlayerProfile::instance) PlayerProfile::instance->ListenTo(*this);
}

void AuthenticationManager::Start() { GoToLobby(); }

void AuthenticationManager::OnDestroy() {
  if (PlayerProfile::instance && profileHandler_) PlayerProfile::instance->OnProfileUpdated.Remove(profileHandler_);
  if (Instance == this) Instance = nullptr;
}

void AuthenticationManager::GoToLobby() {
  // Cleared before the early return: Start has already asked for the lobby, so a finished login
  // usually gets no further than this. With the flag left set, every later attempt would only be
  // told to wait.
  engaged = false;
  if (HasLobbyLoaded) return;
  HasLobbyLoaded = true;
  if (QuorKit::GameManagementSystem::GameManager::Instance) {
    QuorKit::GameManagementSystem::GameManager::Instance->GoToLobby(nullptr);
  }
}

void AuthenticationManager::ShowLoginPanel() {
  if (!m_InitialLoginPanel) {
    engine::Log::Error("AuthenticationManager: there is no login panel");
    return;
  }
  engine::Ref<AuthenticationManager> self(*this);
  m_InitialLoginPanel->Show(
      [self] {
        if (self) self->StartAuthentication();
      },
      [self] {
        if (!self) return;
        if (self->m_InitialLoginPanel) self->m_InitialLoginPanel->Hide();
        self->GoToLobby();
      });
}

void AuthenticationManager::StartAuthentication() {
  if (engaged) {
    ToastNotification::Post("Authentication engaged, please wait!", true, -1);
    return;
  }
  engaged = true;
  // Keeps Update from probing during the login; it is set again once the login is answered or
  // found to be offline.
  checkForConnectivity = false;
  engine::Ref<AuthenticationManager> self(*this);
  StartRoutine(CheckInternetConnection([self](bool online) {
    if (self) self->OnProbedForLogin(online);
  }));
}

void AuthenticationManager::OnProbedForLogin(bool online) {
  if (m_InitialLoginPanel) m_InitialLoginPanel->Hide();
  if (!online) {
    ToastNotification::Post("No Internet Guest mode Enabled!", true, 2);
    GoToLobby();
    checkForConnectivity = true;
    return;
  }
  auto* loading = LoadingScreen::Instance;
  auto* login = NewPlayFabLogin::Instance;
  if (!login) {
    engine::Log::Error("AuthenticationManager: there is no backend login component");
    // Joins the failure path: the logout key is set and the player goes on to the lobby.
    return OnChainAnswered(std::nullopt);
  }
  engine::Ref<AuthenticationManager> self(*this);
  auto authenticate = [self] {
    if (!self) return;
    if (LoadingScreen::Instance) LoadingScreen::Instance->SetLoadingText("Authenticating User...");
    // Looked up again, since the component may have gone during the transition.
    if (!NewPlayFabLogin::Instance) return self->OnChainAnswered(std::nullopt);
    NewPlayFabLogin::Instance->AuthenticateUser([self](const std::optional<AuthenticationEventArgs>& result) {
      if (self) self->OnChainAnswered(result);
    });
  };
  if (!loading) return authenticate();
  loading->ToggleProgressBar(true);
  loading->SetProgress(0.2f);
  loading->TransitIn(0.05f, authenticate);
}

void AuthenticationManager::OnChainAnswered(const std::optional<AuthenticationEventArgs>& result) {
  checkForConnectivity = true;
  auto* loading = LoadingScreen::Instance;
  engine::Ref<AuthenticationManager> self(*this);
  if (result && result->Succeeded) {
    if (loading) {
      loading->SetLoadingText("Loading Game...");
      loading->ToggleProgressBar(true);
    }
    OnAuthenticationFinish.Raise(this, *result);
    if (auto* profile = PlayerProfile::instance) {
      // Handled once: OnFinishLoadPrifile removes this subscription when it is called. Until then
      // engaged stays set and the loading screen is not dismissed.
      profileHandler_ = profile->OnProfileUpdated.Add([self](PlayerProfile* sender, const PlayerProfileUpdateArgs* args) {
        if (self) self->OnFinishLoadPrifile(sender, args);
      });
    } else {
      OnFinishLoadPrifile(nullptr, nullptr);  // no profile will ever report its picture
    }
    return;
  }
  engine::Preferences::SetInt(PlayerProfile::LOGOUT_KEY_PRESSED, 1);
  ToastNotification::Post("Could not log in to facebook!", true, 2);
  auto done = [self] {
    if (self) self->GoToLobby();
  };
  if (loading) {
    loading->TransitOut(0, done);
  } else {
    done();
  }
}

void AuthenticationManager::OnFinishLoadPrifile(PlayerProfile*, const PlayerProfileUpdateArgs*) {
  if (PlayerProfile::instance && profileHandler_) PlayerProfile::instance->OnProfileUpdated.Remove(profileHandler_);
  // Zero means nothing is subscribed, which OnDestroy tests.
  profileHandler_ = 0;
  engine::Ref<AuthenticationManager> self(*this);
  auto done = [self] {
    if (!self) return;
    self->HideLoginScreens();
    self->GoToLobby();
  };
  auto* loading = LoadingScreen::Instance;
  if (!loading) return done();
  loading->SetProgress(1);
  loading->TransitOut(-1, done);
}

void AuthenticationManager::HideLoginScreens() {
  if (m_InitialLoginMenu) m_InitialLoginMenu->Hide();
  if (m_InitialLoginPanel) m_InitialLoginPanel->Hide();
}

void AuthenticationManager::Update() {
  // Allows one probe at a time: Update runs every frame, and checkPennding stays set until
  // OnWatchdogProbe has counted the answer.
  if (engaged || !checkForConnectivity || checkPennding) return;
  checkPennding = true;
  engine::Ref<AuthenticationManager> self(*this);
  StartRoutine(CheckInternetConnection([self](bool online) {
    if (self) self->OnWatchdogProbe(online);
  }));
}

// Adds up probes and judges them in windows. With tryout at 5, counts 0 to 5 only accumulate and
// the seventh probe, counted as 6, closes the window: 2 successes give 2 / 5 = 0.4 and log the
// player out, while 3 give 0.6 and do not.
void AuthenticationManager::OnWatchdogProbe(bool online) {
  const int counted = tryCounter;
  tryStatus += online ? 1.0f : 0.0f;
  ++tryCounter;
  if (counted > tryout) {
    tryCounter = 0;
    // The successes are divided by the divisor, not by the window: at most 2 of 7 is a loss.
    if (tryStatus / static_cast<float>(tryout) < 0.5f && IsLoggedIn()) {
      engine::Log::Info("Internet connection lost: logged out");
      engine::Preferences::SetInt(PlayerProfile::LOGOUT_KEY_PRESSED, 1);
    }
    tryStatus = 0;
  }
  checkPennding = false;
}

// Reports online when the GET succeeds on a connected device, and otherwise falls back on
// IsNetworkAvailable, so a failed GET alone does not mean offline.
engine::Routine AuthenticationManager::CheckInternetConnection(std::function<void(bool)> callback) {
  // Shared with the HTTP callback, so a reply arriving after the routine is dropped still has
  // somewhere to land.
  auto reply = std::make_shared<std::optional<engine::HttpResponse>>();
  engine::Http::Get(probeUrl, kProbeTimeoutSeconds, [reply](const engine::HttpResponse& r) { *reply = r; });
  co_await engine::Until([r = reply.get()] { return r->has_value(); });
  const bool reached = (*reply)->ok() && engine::NetworkState::IsOnNetwork();
  const bool online = reached || IsNetworkAvailable();
  if (callback) callback(online);
}

void AuthManager::Awake() {
  auto& t = transform();
  // The first child is taken as the panel; without children HideAuthPanel does nothing.
  if (t.childCount() > 0) panel_ = &t.GetChild(0)->gameObject();
}

void AuthManager::HideAuthPanel() {
  if (panel_) panel_->SetActive(false);
}

// The callback runs after success and failure alike, so it tells the caller that the request is
// over, not that the name changed. SetAvatarUrl works the same way.
void AuthManager::SetDisplayName(const std::string& name, std::function<void()> callback) {
  engine::Services::Backend().UpdateDisplayName(
      name,
      [callback](const std::string& set) {
        engine::Log::Info("name changed : " + set);
        if (callback) callback();
      },
      [callback](const engine::BackendError& error) {
        PlayerProfile::LogPlayFabError(error);
        if (callback) callback();
      });
}

void AuthManager::SetAvatarUrl(const std::string& url, std::function<void()> callback) {
  engine::Services::Backend().UpdateAvatarUrl(
      url,
      [callback] {
        engine::Log::Info("Avatar URL set to ");
        if (callback) callback();
      },
      [callback](const engine::BackendError& error) {
        PlayerProfile::LogPlayFabError(error);
        if (callback) callback();
      });
}

// Authenticated is set before the event so that listeners see the new state. They receive a
// pointer to the caller's args, valid only while those live.
void AuthManager::AuthenticationComplete(const AuthEventArgs& args) {
  Authenticated = true;
  OnAuthenticationComplete.Raise(&args);
}

// Guests are announced through the same event with a null argument, so listeners must check it
// before reading.
void AuthManager::ContinueAsGuest() {
  HideAuthPanel();
  Authenticated = false;
  OnAuthenticationComplete.Raise(nullptr);
}

}  // namespace IdentityAndSocial
