#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class HapticPattern { Selection, Light, Medium, Heavy, Success, Warning, Failure };

// Facts about the app and the machine, and the small things a phone would do for the app.
// Main thread unless noted.
class Device {
 public:
  // From the "app" section of the services settings file, with defaults in code.
  static std::string Version();
  static std::string PackageId();
  // Replaces both facts until the runtime ends (tests).
  static void SetAppFacts(std::string version, std::string packageId);

  // Made once and kept in the data folder ("device_id"); a damaged file is replaced.
  static std::string DeviceId();
  static std::string PlatformName() { return "Linux"; }
  static bool IsDevelopmentBuild();

  // Opens an http, https, mailto or market address with xdg-open, passed as one argument and
  // never through a shell. False (logged) for any other address or when no opener exists.
  static bool OpenUrl(std::string_view url);
  static bool IsOpenableUrl(std::string_view url);

  // Logs the text and puts it on the clipboard when a window is up.
  static void ShareText(std::string_view text);

  // Logged; the shake hook (set by the window backend) shakes the window for that long.
  static void Vibrate(int milliseconds);
  static void PlayHaptic(HapticPattern pattern);
  using ShakeHook = std::function<void(int milliseconds, float strength)>;
  static void SetShakeHook(ShakeHook hook);

  // The window backend reads this and keeps the screen saver off while it is set. Any thread.
  static void SetScreenNeverSleeps(bool on);
  static bool ScreenNeverSleeps();

  static void Quit();
};

const char* ToString(HapticPattern pattern);

}  // namespace engine
