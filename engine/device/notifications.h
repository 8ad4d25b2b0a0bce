#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NotificationImportance { Low, Default, High };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  NotificationImportance importance = NotificationImportance::Default;
};

struct ScheduledNotification {
  int id = 0;
  std::string channel;
  std::string title;
  std::string text;
  int64_t fireAtUnixMs = 0;
  std::string largeIcon;   // a picture name, or empty for the app's icon
  std::string intentData;  // handed back to the app when the player opens the notification
};

// What a notification carries beside its texts.
struct NotificationExtras {
  std::string largeIcon;
  std::string intentData;
};

// Local notifications. Scheduled ones are kept in the data folder ("notifications.json") and
// shown at their time while the app runs, as a desktop notification through notify-send when
// it exists (logged either way). Ones that fell due while the app was closed are dropped when it
// starts, as the player is back by then. Callers cancel what is pending when the app resumes.
// Main thread.
class Notifications {
 public:
  static constexpr const char* kFileName = "notifications.json";

  // Loads what is kept and starts checking every frame; the other calls do this themselves.
  static void Start();

  static void RegisterChannel(const NotificationChannel& channel);
  // The id of the scheduled notification; 0 (logged) for a channel nobody registered.
  static int Schedule(std::string_view channel, std::string_view title, std::string_view text, float delaySeconds,
                      const NotificationExtras& extras = {});
  static void Cancel(int id);
  static void CancelAll();
  static std::vector<ScheduledNotification> Pending();

  // Replaces how a due notification is shown (tests); empty restores notify-send.
  using Presenter = std::function<void(const ScheduledNotification&, const NotificationChannel&)>;
  static void SetPresenter(Presenter presenter);
};

}  // namespace engine
