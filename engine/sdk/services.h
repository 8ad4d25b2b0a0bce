#pragma once

#include <memory>

#include "engine/sdk/adverts.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/backend.h"
#include "engine/sdk/crash_reports.h"
#include "engine/sdk/messaging.h"
#include "engine/sdk/remote_settings.h"
#include "engine/sdk/service_settings.h"
#include "engine/sdk/social.h"

namespace engine {

// The outside services the app talks to. Each is the local stand-in made from Settings() on
// first use, unless a test or the app put another in its place first. All of them, and the
// settings, are dropped when the runtime shuts down. Main thread.
class Services {
 public:
  // Loaded from assets/services.json on first use; change values before the service is made.
  static ServiceSettings& Settings();

  static AdNetwork& Adverts();
  static GameBackend& Backend();
  static SocialNetwork& Social();
  static AnalyticsService& Analytics();
  static RemoteSettings& Remote();
  static MessagingService& Messaging();
  static CrashReporter& CrashReports();

  static void SetAdverts(std::unique_ptr<AdNetwork> service);
  static void SetBackend(std::unique_ptr<GameBackend> service);
  static void SetSocial(std::unique_ptr<SocialNetwork> service);
  static void SetAnalytics(std::unique_ptr<AnalyticsService> service);
  static void SetRemote(std::unique_ptr<RemoteSettings> service);
  static void SetMessaging(std::unique_ptr<MessagingService> service);
  static void SetCrashReports(std::unique_ptr<CrashReporter> service);

  static void Reset();
};

}  // namespace engine
