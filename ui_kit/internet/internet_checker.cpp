#include "ui_kit/internet/internet_checker.h"

#include <memory>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/net/http.h"
#include "engine/net/network_state.h"
#include "engine/render/screen.h"
#include "engine/sdk/services.h"

InternetChecker& BuildInternetChecker() {
  return engine::GameObject::Create("InternetChecker").AddComponent<InternetChecker>();
}

bool InternetChecker::IsNetworkAvailable() { return engine::NetworkState::IsOnNetwork(); }

void InternetChecker::Awake() {
  if (ProbeUrl.empty()) ProbeUrl = engine::Services::Settings().internet.probeUrl;
}

void InternetChecker::Start() {
  engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
  // A later checker leaves the first one published and probes on its own.
  if (!instance) instance = this;
}

void InternetChecker::FixedUpdate() {
  if (IsChecking) return;
  IsChecking = true;
  StartRoutine(CheckInternetConnection([this](bool available) {
    IsInternetAvailable = available;
    IsChecking = false;
  }));
}

// Deactivating the object stops the probe's routine; the next activation starts a new one.
void InternetChecker::OnDisable() { IsChecking = false; }

void InternetChecker::OnDestroy() {
  if (instance == this) instance = nullptr;
}

engine::Routine InternetChecker::CheckInternetConnection(std::function<void(bool)> callback) {
  // The reply outlives this routine if the checker goes first; it only holds the answer.
  auto reply = std::make_shared<std::optional<engine::HttpResponse>>();
  engine::Http::Get(ProbeUrl, kProbeTimeoutSeconds, [reply](const engine::HttpResponse& r) { *reply = r; });
  co_await engine::Until([r = reply.get()] { return r->has_value(); });
  // A page over the size bound still answered; every other failure, a refused address
  // included, leaves the answer to the device's network state.
  const engine::HttpError error = (*reply)->error;
  const bool reached = error == engine::HttpError::None || error == engine::HttpError::TooLarge;
  const bool available = reached || IsNetworkAvailable();
  if (callback) callback(available);
}
