#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

// One app-wide answer to "is the internet reachable right now", kept fresh by probing the
// probe page back to back, one request at a time. When the page cannot be fetched, the
// device's network state is the answer, so a captive portal or a blocked site still counts as
// online. Keeps the screen awake while it runs.
class InternetChecker : public engine::Component {
 public:
  static inline InternetChecker* instance = nullptr;
  static constexpr float kProbeTimeoutSeconds = 5;

  bool IsInternetAvailable = false;
  bool IsChecking = false;
  // The page probed; the service settings' probe address unless set before the checker awakes.
  std::string ProbeUrl;

  bool InternetAvailable() const { return IsInternetAvailable; }
  // The device's own view: some network interface is up.
  static bool IsNetworkAvailable();

  // One probe; hands its answer to `callback`. Run it with StartRoutine.
  engine::Routine CheckInternetConnection(std::function<void(bool)> callback);

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
};

// The app-wide checker, on an object of its own in the active (persistent) scene.
InternetChecker& BuildInternetChecker();
