#pragma once
// The app's persistent scene with the identity parts and the authentication manager, the
// local social network and backend set per test, and a loopback probe page.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "app/tests/app_fixture.h"
#include "engine/net/network_state.h"
#include "engine/net/tests/loopback_server.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/preferences.h"
#include "engine/sdk/local_backend.h"
#include "engine/sdk/local_social.h"
#include "engine/sdk/services.h"
#include "engine/ui/selectable.h"
#include "identity/authentication_manager.h"
#include "identity/identity_scene.h"
#include "identity/login_panel.h"
#include "identity/new_fb_login.h"
#include "identity/new_playfab_login.h"
#include "identity/player_profile.h"

namespace identity_test {

using namespace IdentityAndSocial;
using engine::Services;

inline const char* kLoginButton = "LoginCanvas/LoginPanel/Window/Login";
inline const char* kGuestButton = "LoginCanvas/LoginPanel/Window/Guest";

class IdentityApp {
 public:
  IdentityApp()
      : probe_([this](httplib::Server& s) {
          s.Get("/", [this](const httplib::Request&, httplib::Response& res) {
            ++probes;
            res.set_content("<html>up</html>", "text/html");
          });
        }) {
    engine::NetworkState::SetOverride(true);
    // Boot adds the manager last in the persistent scene; the fixture adds it after the hub.
    manager_ = &AddAuthenticationManager();
    manager_->probeUrl = probe_.Url("/");
    PlayerProfile::instance->OnProfileUpdated.Add([this](PlayerProfile*, const PlayerProfileUpdateArgs* args) {
      events.push_back(args ? args->UpdateType : PlayerProfileUpdateType::NONE);
    });
    app_.Settle();
  }

  app_test::App& app() { return app_; }
  engine::testing::Harness& h() { return app_.h(); }
  AuthenticationManager& am() { return *manager_; }
  PlayerProfile& profile() { return *PlayerProfile::instance; }
  // The live services' settings: changes hold from the next call on.
  engine::SocialSettings& social() { return static_cast<engine::LocalSocialNetwork&>(Services::Social()).settings(); }
  engine::BackendSettings& backend() { return static_cast<engine::LocalBackend&>(Services::Backend()).settings(); }

  // Opens the login panel and presses its login button.
  void PressLogin() {
    am().ShowLoginPanel();
    h().RunFrames(1);
    ASSERT_TRUE(h().Tap(kLoginButton));
  }
  // Runs until the chain has ended and the loading overlay is down, noting what it showed.
  void FinishChain() {
    Pump(
        [this] {
          Note();
          return !am().engaged && !app_.loading().isUp();
        },
        20, "the login chain's end");
    h().RunFor(0.1f);
  }
  void Login() {
    PressLogin();
    FinishChain();
  }
  // Runs frames until the condition holds, giving real time to replies from other threads.
  bool Pump(const std::function<bool()>& condition, float realSeconds, const std::string& what) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(realSeconds);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) {
        ADD_FAILURE() << "timed out waiting for " << what;
        return false;
      }
      h().RunFrames(1);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  }
  std::string ToastText() { return app_.Text("ToastCanvas/Toast/Text"); }
  std::optional<std::string> StoredToken() { return engine::CredentialStore::Read(NewPlayFabLogin::kTokenKey); }

  std::vector<PlayerProfileUpdateType> events;
  std::atomic<int> probes{0};
  std::vector<std::string> loadingTexts;
  // The bar's value each frame, with the text shown beside it.
  std::vector<std::pair<std::string, float>> progress;
  bool loadingWasUp = false;

  float MaxProgressWhile(const std::string& text) const {
    float most = -1;
    for (const auto& [t, v] : progress)
      if (t == text) most = std::max(most, v);
    return most;
  }

 private:
  // Keeps each new loading text and progress value shown while the overlay is up.
  void Note() {
    auto& loading = app_.loading();
    if (!loading.isUp()) return;
    loadingWasUp = true;
    const std::string text = loading.m_LoadingText ? loading.m_LoadingText->text() : "";
    if (loadingTexts.empty() || loadingTexts.back() != text) loadingTexts.push_back(text);
    if (loading.m_Slider && loading.m_Slider->gameObject().activeSelf()) progress.push_back({text, loading.m_Slider->value()});
  }

  app_test::App app_;
  engine::testing::LoopbackServer probe_;
  AuthenticationManager* manager_ = nullptr;
};

}  // namespace identity_test
