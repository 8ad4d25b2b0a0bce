/*
 * Answers questions about the app and this installation, and carries out phone-like actions on a
 * Linux desktop through xdg-open, the SDL clipboard and a shake hook. App facts and the device
 * identifier are loaded on first use and then cached under one mutex. Vibration and haptics both
 * end in Shake, which does nothing but call the installed hook. Actions log what they did or why
 * they could not.
 */
#include "engine/device/device.h"

#include <SDL2/SDL.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <random>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/device/spawn.h"
#include "engine/net/resource_url.h"
#include "engine/platform/data_folder.h"

namespace engine {

namespace {

constexpr const char* kDefaultVersion = "1.0.0";
constexpr const char* kDefaultPackageId = "com.quor.games";
constexpr const char* kDeviceIdFile = "device_id";

struct AppFacts {
  std::string version;
  std::string packageId;
};

// Guards the facts, the override flag, the cached identifier with its folder, and the shake hook.
// The sleep flag is atomic and needs no lock.
std::mutex g_mutex;
std::optional<AppFacts> g_facts;
// Set once the shutdown handler is registered, so repeated overrides in one runtime add just one
// handler.
bool g_factsOverridden = false;
std::string g_deviceId;
std::string g_deviceIdRoot;
Device::ShakeHook g_shake;
std::atomic<bool> g_neverSleep{false};

// Starts from the defaults and replaces each fact separately, so a file with a version but no
// package id still yields both. A missing file is accepted silently.
AppFacts LoadFacts() {
  AppFacts facts{kDefaultVersion, kDefaultPackageId};
  std::string error;
  auto text = ReadResourceUrl("res://services.json", error);
  if (!text) return facts;
  // The false argument turns parse exceptions off; bad input comes back as a discarded value
  // instead.
  const auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    Log::Warning("services.json is not a JSON object; using the built-in app facts");
    return facts;
  }
  const auto app = json.find("app");
  if (app == json.end() || !app->is_object()) return facts;
  if (auto v = app->find("version"); v != app->end() && v->is_string()) facts.version = v->get<std::string>();
  if (auto v = app->find("packageId"); v != app->end() && v->is_string()) facts.packageId = v->get<std::string>();
  return facts;
}

// The caller must hold g_mutex, which is not recursive, and must copy what it needs before
// releasing it, because SetAppFacts can replace the object.
const AppFacts& Facts() {
  if (!g_facts) g_facts = LoadFacts();
  return *g_facts;
}

// Upper-case digits are refused, so an identifier has a single spelling. The casts matter because
// the character tests are undefined for negative values.
bool IsDeviceId(std::string_view id) {
  return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(static_cast<unsigned char>(c)); });
}

// The result has to pass IsDeviceId, or the next start would discard the stored identifier as
// damaged.
std::string MakeDeviceId() { return Random::EntropyHex(16); }

std::string SchemeOf(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme(url.substr(0, colon));
  for (char& c : scheme) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme;
}

// Lengths are in milliseconds. PlayHaptic divides by the longest of them, so a longer entry needs
// that divisor changed too.
int HapticLength(HapticPattern p) {
  switch (p) {
    case HapticPattern::Selection: return 10;
    case HapticPattern::Light: return 20;
    case HapticPattern::Medium: return 40;
    case HapticPattern::Heavy: return 80;
    case HapticPattern::Success: return 60;
    case HapticPattern::Warning: return 90;
    case HapticPattern::Failure: return 120;
  }
  return 40;
}

void Shake(int milliseconds, float strength) {
  Device::ShakeHook hook;
  {
    // The hook is copied under the lock and called outside it, so it may itself call functions
    // that take the same mutex.
    std::lock_guard lock(g_mutex);
    hook = g_shake;
  }
  if (hook) hook(milliseconds, strength);
}

}  // namespace

const char* ToString(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::Selection: return "selection";
    case HapticPattern::Light: return "light";
    case HapticPattern::Medium: return "medium";
    case HapticPattern::Heavy: return "heavy";
    case HapticPattern::Success: return "success";
    case HapticPattern::Warning: return "warning";
    case HapticPattern::Failure: return "failure";
  }
  return "unknown";
}

std::string Device::Version() {
  std::lock_guard lock(g_mutex);
  return Facts().version;
}

std::string Device::PackageId() {
  std::lock_guard lock(g_mutex);
  return Facts().packageId;
}

void Device::SetAppFacts(std::string version, std::string packageId) {
  std::lock_guard lock(g_mutex);
  g_facts = AppFacts{std::move(version), std::move(packageId)};
  // Dropping the facts at shutdown makes the next query read the settings file again. Without a
  // runtime the override simply stays in place.
  if (!g_factsOverridden && Runtime::Exists()) {
    g_factsOverridden = true;
    Runtime::Get().AtShutdown([] {
      std::lock_guard lock(g_mutex);
      g_facts.reset();
      g_factsOverridden = false;
    });
  }
}

std::string Device::DeviceId() {
  // Held through reading and writing, so two callers cannot each make a different identifier.
  std::lock_guard lock(g_mutex);
  // The folder moves between tests, so the cached id belongs to one folder.
  const std::string root = DataFolder::RootPath().string();
  if (!g_deviceId.empty() && g_deviceIdRoot == root) return g_deviceId;
  std::string id;
  if (auto stored = DataFolder::ReadText(kDeviceIdFile)) {
    // Trailing whitespace, such as a final newline, is removed first and does not count as damage.
    std::string text = *stored;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    if (IsDeviceId(text)) {
      id = text;
    } else {
      Log::Warning("The stored device identifier is damaged; making a new one");
    }
  }
  if (id.empty()) {
    id = MakeDeviceId();
    // If the write fails, the new identifier still serves this process, but a later start will not
    // find it.
    if (!DataFolder::WriteText(kDeviceIdFile, id)) Log::Warning("Could not keep the device identifier");
  }
  g_deviceId = id;
  g_deviceIdRoot = root;
  return id;
}

bool Device::IsDevelopmentBuild() { return Build::IsDevelopment(); }

bool Device::IsOpenableUrl(std::string_view url) {
  const std::string scheme = SchemeOf(url);
  if (scheme != "http" && scheme != "https" && scheme != "mailto" && scheme != "market") return false;
  // Something must follow the colon: "http:" has five characters, exactly the scheme plus one, and
  // is refused.
  if (url.size() <= scheme.size() + 1) return false;
  // Control characters anywhere in the address also rule it out.
  return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

bool Device::OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning(Format("Refused to open an address that is not http, https, mailto or market: {0}", url));
    return false;
  }
  const auto opener = FindProgram("xdg-open");
  if (!opener) {
    Log::Info(Format("No program to open {0} (xdg-open not found)", url));
    return false;
  }
  // Success means that the opener was started, not that it managed to show the address.
  if (!SpawnDetached({*opener, std::string(url)})) {
    Log::Warning(Format("Could not start xdg-open for {0}", url));
    return false;
  }
  Log::Info(Format("Opened {0}", url));
  return true;
}

void Device::ShareText(std::string_view text) {
  Log::Info(Format("Share: {0}", text));
  // The clipboard needs SDL's video part; without it the log line is the whole effect.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  // A string_view need not end in a null character, which SDL's C interface requires.
  const std::string copy(text);
  if (SDL_SetClipboardText(copy.c_str()) != 0) Log::Warning(Format("Could not copy the shared text: {0}", SDL_GetError()));
}

void Device::Vibrate(int milliseconds) {
  if (milliseconds <= 0) return;
  Log::Info(Format("Vibrate {0} ms", milliseconds));
  Shake(milliseconds, 1.0f);
}

void Device::PlayHaptic(HapticPattern pattern) {
  Log::Info(Format("Haptic {0}", ToString(pattern)));
  const int length = HapticLength(pattern);
  // Strength grows with length: Failure at 120 ms gives 1.0, Light at 20 ms about 0.17.
  Shake(length, static_cast<float>(length) / 120.0f);
}

void Device::SetShakeHook(ShakeHook hook) {
  std::lock_guard lock(g_mutex);
  g_shake = std::move(hook);
}

void Device::SetScreenNeverSleeps(bool on) { g_neverSleep = on; }
bool Device::ScreenNeverSleeps() { return g_neverSleep; }

void Device::Quit() {
  if (Runtime::Exists()) Runtime::Get().Quit();
}

}  // namespace engine
