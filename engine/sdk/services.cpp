/*
 * Keeps one process-wide registry holding a slot for each service and for the settings, all empty
 * at first. A getter fills its empty slot through GetOrMake, reading its part of Settings() where
 * the local service takes one, while a setter replaces whatever the slot holds. Both reach the
 * registry through Current(), which ties Reset() to the end of the running Runtime.
 */
#include "engine/sdk/services.h"

#include <optional>

#include "engine/core/runtime.h"
#include "engine/sdk/local_adverts.h"
#include "engine/sdk/local_analytics.h"
#include "engine/sdk/local_backend.h"
#include "engine/sdk/local_messaging.h"
#include "engine/sdk/local_remote_settings.h"
#include "engine/sdk/local_social.h"

namespace engine {

namespace {

struct Registry {
  std::optional<ServiceSettings> settings;
  std::unique_ptr<AdNetwork> adverts;
  std::unique_ptr<GameBackend> backend;
  std::unique_ptr<SocialNetwork> social;
  std::unique_ptr<AnalyticsService> analytics;
  std::unique_ptr<RemoteSettings> remote;
  std::unique_ptr<MessagingService> messaging;
  std::unique_ptr<CrashReporter> crashReports;
  bool cleanupRegistered = false;
};

Registry g_registry;

// Registers the cleanup once per runtime. With no runtime yet it just returns the registry, and
// the first access after one exists registers then, so services made earlier are still dropped.
Registry& Current() {
  if (!g_registry.cleanupRegistered && Runtime::Exists()) {
    g_registry.cleanupRegistered = true;
    Runtime::Get().AtShutdown([] { Services::Reset(); });
  }
  return g_registry;
}

// Calls `make` only for an empty slot, so setting a service to null brings the local one back on
// the next access. The returned reference ends with that service: a setter or Reset() leaves it
// dangling.
template <typename T, typename Make>
T& GetOrMake(std::unique_ptr<T>& slot, Make make) {
  if (!slot) slot = make();
  return *slot;
}

}  // namespace

ServiceSettings& Services::Settings() {
  Registry& r = Current();
  if (!r.settings) r.settings = ServiceSettings::Load();
  return *r.settings;
}

AdNetwork& Services::Adverts() {
  return GetOrMake(Current().adverts, [] { return std::make_unique<LocalAdNetwork>(Settings().adverts); });
}

GameBackend& Services::Backend() {
  return GetOrMake(Current().backend, [] { return std::make_unique<LocalBackend>(Settings().backend); });
}

SocialNetwork& Services::Social() {
  return GetOrMake(Current().social, [] { return std::make_unique<LocalSocialNetwork>(Settings().social); });
}

AnalyticsService& Services::Analytics() {
  return GetOrMake(Current().analytics, [] { return std::make_unique<LocalAnalytics>(Settings().analytics); });
}

RemoteSettings& Services::Remote() {
  return GetOrMake(Current().remote, [] { return std::make_unique<LocalRemoteSettings>(Settings().remote); });
}

MessagingService& Services::Messaging() {
  return GetOrMake(Current().messaging, [] { return std::make_unique<LocalMessaging>(); });
}

CrashReporter& Services::CrashReports() {
  return GetOrMake(Current().crashReports, [] { return std::make_unique<LocalCrashReporter>(); });
}

void Services::SetAdverts(std::unique_ptr<AdNetwork> service) { Current().adverts = std::move(service); }
void Services::SetBackend(std::unique_ptr<GameBackend> service) { Current().backend = std::move(service); }
void Services::SetSocial(std::unique_ptr<SocialNetwork> service) { Current().social = std::move(service); }
void Services::SetAnalytics(std::unique_ptr<AnalyticsService> service) { Current().analytics = std::move(service); }
void Services::SetRemote(std::unique_ptr<RemoteSettings> service) { Current().remote = std::move(service); }
void Services::SetCrashReports(std::unique_ptr<CrashReporter> service) { Current().crashReports = std::move(service); }
void Services::SetMessaging(std::unique_ptr<MessagingService> service) { Current().messaging = std::move(service); }

// Works on g_registry directly, since going through Current() could register the cleanup again in
// the middle of a shutdown.
void Services::Reset() {
  // Adverts first: its thread may still be delivering to listeners.
  g_registry.adverts.reset();
  g_registry.analytics.reset();
  // After analytics, whose readiness answer registers the messaging handlers.
  g_registry.messaging.reset();
  g_registry.backend.reset();
  g_registry.social.reset();
  g_registry.remote.reset();
  g_registry.crashReports.reset();
  g_registry.settings.reset();
  // Lets the next runtime get its own cleanup, as when several are made in turn in one process.
  g_registry.cleanupRegistered = false;
}

}  // namespace engine
