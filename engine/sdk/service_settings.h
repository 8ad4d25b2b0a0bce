#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded };

struct AdUnitIds {
  std::string banner;
  std::string interstitial;
  std::string rewarded;
  const std::string& For(AdFormat format) const;
};

struct AdvertSettings {
  std::string appId = "quor-local-ads";
  AdUnitIds units{"quor-banner-main", "quor-interstitial-main", "quor-rewarded-main"};
  // Development builds ask for these, so no real impression is ever counted.
  AdUnitIds testUnits{"test-banner", "test-interstitial", "test-rewarded"};
  // The units of the app's older advert manager.
  AdUnitIds legacyUnits{"quor-banner-legacy", "quor-interstitial-legacy", "quor-rewarded-legacy"};
  float initializeDelaySeconds = 0.1f;
  float fillDelaySeconds = 1.0f;
  float loadFailureRate = 0.0f;
  float showFailureRate = 0.0f;
  float interstitialCountdownSeconds = 5.0f;
  float rewardedCountdownSeconds = 10.0f;
  std::string rewardType = "coins";
  double rewardAmount = 1.0;
  uint32_t seed = 1;

  // The unit the app should ask for: the test unit in development builds.
  const std::string& UnitFor(AdFormat format) const;
};

struct BackendSettings {
  std::string databaseName = "backend.db";
  float delaySeconds = 0.2f;
  // Call name ("GetUserData", "ExecuteScript", ...) to the error that call answers with.
  std::map<std::string, std::string, std::less<>> failures;
};

struct SocialIdentity {
  std::string id = "100000000000001";
  std::string name = "Local Player";
  std::string pictureUrl = "res://avatars/1.svg";
};

enum class SocialLoginOutcome { Success, Cancel, Fail };

struct SocialSettings {
  std::string appId = "quor-local-social";
  float initializeDelaySeconds = 0.1f;
  float loginDelaySeconds = 0.5f;
  float graphDelaySeconds = 0.2f;
  SocialLoginOutcome loginOutcome = SocialLoginOutcome::Success;
  std::string failureText = "The social network could not sign you in";
  bool graphFails = false;
  // Days a login stays valid.
  int tokenLifetimeDays = 60;
  SocialIdentity identity;
};

struct AnalyticsSettings {
  std::string fileName = "analytics.jsonl";
  float readyDelaySeconds = 0.1f;
  bool available = true;
};

struct RemoteSettingsSettings {
  std::map<std::string, std::string, std::less<>> values;
  std::string overrideFileName = "remote_settings.json";
  float fetchDelaySeconds = 0.1f;
};

// Where the app asks whether the internet is reachable: a page that answers plain GET requests
// quickly.
struct InternetSettings {
  std::string probeUrl = "https://www.wikipedia.org/";
};

// The outside chess engine: a UCI program started without a shell. Debian installs it outside
// root's PATH, hence the full default path.
struct ChessEngineSettings {
  std::string path = "/usr/games/stockfish";
};

// Settings of every outside service's local stand-in: defaults in code, overlaid by
// assets/services.json. A value of the wrong type in the file is logged and keeps the default.
struct ServiceSettings {
  AdvertSettings adverts;
  BackendSettings backend;
  SocialSettings social;
  AnalyticsSettings analytics;
  RemoteSettingsSettings remote;
  InternetSettings internet;
  ChessEngineSettings chessEngine;

  static constexpr const char* kResource = "res://services.json";

  static ServiceSettings Load();
  // The defaults overlaid by `json`; false (logged) when the text is not a JSON object.
  static bool Overlay(std::string_view json, ServiceSettings& settings);
};

}  // namespace engine
