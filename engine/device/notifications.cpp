/*
 * Keeps a list of scheduled notifications in a JSON file and shows each one once it falls due
 * while the app runs. The first call that needs the state creates it, loads the file and hooks
 * Check into the runtime's loop. Changes to the list are written back at once, so pending entries
 * outlast a restart. Channels and the presenter live in memory and have to be set again in each
 * run.
 */
#include "engine/device/notifications.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/device/spawn.h"
#include "engine/platform/data_folder.h"

namespace engine {

namespace {

struct State {
  // The transparent comparator lets Schedule look up a string_view without building a string.
  std::map<std::string, NotificationChannel, std::less<>> channels;
  std::vector<ScheduledNotification> pending;
  int nextId = 1;
  Notifications::Presenter presenter;
  HandlerId system = 0;
};

std::optional<State> g_state;

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Time::UtcNow().time_since_epoch()).count();
}

// Rewrites the whole file and needs g_state to exist. The next id is stored too, so numbers are
// not handed out again after a restart.
void Save() {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& n : g_state->pending) {
    list.push_back({{"id", n.id}, {"channel", n.channel}, {"title", n.title}, {"text", n.text}, {"fireAtUnixMs", n.fireAtUnixMs},
                    {"largeIcon", n.largeIcon}, {"intentData", n.intentData}});
  }
  const nlohmann::json doc = {{"nextId", g_state->nextId}, {"pending", list}};
  if (!DataFolder::WriteText(Notifications::kFileName, doc.dump())) Log::Warning("Could not keep the scheduled notifications");
}

// Returns false and leaves the output alone when the key is missing or has the wrong type, which
// also keeps get from throwing. A fraction such as 1.5 does not pass as an integer.
template <typename T>
bool Read(const nlohmann::json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it == j.end()) return false;
  if constexpr (std::is_same_v<T, std::string>) {
    if (!it->is_string()) return false;
  } else {
    if (!it->is_number_integer()) return false;
  }
  out = it->get<T>();
  return true;
}

// Fills the existing g_state. A damaged document yields an empty list, while a damaged entry costs
// just that entry.
void Load() {
  auto text = DataFolder::ReadText(Notifications::kFileName);
  if (!text) return;
  const auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Warning("The scheduled notifications file is damaged; starting with none");
    return;
  }
  int nextId = 1;
  Read(doc, "nextId", nextId);
  // Ids start at 1 because Schedule returns 0 for failure.
  g_state->nextId = std::max(1, nextId);
  const auto list = doc.find("pending");
  if (list == doc.end() || !list->is_array()) return;
  const int64_t now = NowMs();
  int dropped = 0;
  for (const auto& item : *list) {
    if (!item.is_object()) continue;
    ScheduledNotification n;
    if (!Read(item, "id", n.id) || !Read(item, "channel", n.channel) || !Read(item, "title", n.title) ||
        !Read(item, "text", n.text) || !Read(item, "fireAtUnixMs", n.fireAtUnixMs)) {
      continue;
    }
    // Kept by earlier versions without them.
    Read(item, "largeIcon", n.largeIcon);
    Read(item, "intentData", n.intentData);
    if (n.fireAtUnixMs <= now) {
      ++dropped;
      continue;
    }
    // Guards against a stored counter that lags behind: with nextId 3 and a kept id of 7, the next
    // one becomes 8.
    g_state->nextId = std::max(g_state->nextId, n.id + 1);
    g_state->pending.push_back(std::move(n));
  }
  if (dropped > 0) {
    Log::Info(Format("Dropped {0} notification(s) that fell due while the app was closed", dropped));
    // Without this the same overdue entries would be dropped and reported again at the next start.
    Save();
  }
}

void ShowWithNotifySend(const ScheduledNotification& n, const NotificationChannel& channel) {
  const auto program = FindProgram("notify-send");
  if (!program) {
    Log::Info(Format("Notification ({0}): {1} - {2} (notify-send not found)", n.channel, n.title, n.text));
    return;
  }
  const char* urgency = channel.importance == NotificationImportance::High  ? "critical"
                        : channel.importance == NotificationImportance::Low ? "low"
                                                                            : "normal";
  // The "--" ends option parsing, so a title that begins with a dash is still taken as text.
  const bool ok = SpawnDetached({*program, "--app-name=Quor Games", "--urgency", urgency, "--", n.title, n.text});
  Log::Info(Format("Notification ({0}): {1} - {2}{3}", n.channel, n.title, n.text, ok ? "" : " (notify-send failed)"));
}

// Runs in the AfterQueue phase and returns early when nothing is waiting.
void Check() {
  if (!g_state || g_state->pending.empty()) return;
  const int64_t now = NowMs();
  // Due entries are moved out before any is shown, so a presenter that schedules or cancels does
  // not disturb this loop.
  std::vector<ScheduledNotification> due;
  auto& pending = g_state->pending;
  for (auto it = pending.begin(); it != pending.end();) {
    if (it->fireAtUnixMs <= now) {
      due.push_back(std::move(*it));
      it = pending.erase(it);
    } else {
      ++it;
    }
  }
  if (due.empty()) return;
  // Saved before showing, so an entry is not kept for another run if presenting it ends the
  // process.
  Save();
  for (const auto& n : due) {
    auto channel = g_state->channels.find(n.channel);
    const NotificationChannel fallback{n.channel, n.channel, "", NotificationImportance::Default};
    const NotificationChannel& c = channel != g_state->channels.end() ? channel->second : fallback;
    if (g_state->presenter) {
      g_state->presenter(n, c);
    } else {
      ShowWithNotifySend(n, c);
    }
  }
}

State& Started() {
  if (!g_state) {
    // The state must exist before Load, which writes into it.
    g_state.emplace();
    Load();
    // Without a runtime nothing calls Check, so entries are stored but not shown. The shutdown
    // handler clears the state, and the next use loads the file afresh.
    if (Runtime::Exists()) {
      g_state->system = Runtime::Get().AddSystem(Phase::AfterQueue, Check);
      Runtime::Get().AtShutdown([] { g_state.reset(); });
    }
  }
  return *g_state;
}

}  // namespace

void Notifications::Start() { Started(); }

void Notifications::RegisterChannel(const NotificationChannel& channel) {
  if (channel.id.empty()) {
    Log::Warning("A notification channel needs an id");
    return;
  }
  // Registering an id a second time replaces the earlier channel.
  Started().channels[channel.id] = channel;
}

int Notifications::Schedule(std::string_view channel, std::string_view title, std::string_view text, float delaySeconds,
                            const NotificationExtras& extras) {
  State& s = Started();
  if (s.channels.find(channel) == s.channels.end()) {
    Log::Warning(Format("Notification not scheduled: no channel named {0}", channel));
    return 0;
  }
  ScheduledNotification n;
  n.id = s.nextId++;
  n.channel = std::string(channel);
  n.title = std::string(title);
  n.text = std::string(text);
  // Due times use the wall clock so that they keep their meaning across restarts. A delay of 2.5
  // seconds adds 2500 ms; a negative one counts as zero and is due at the next check.
  n.fireAtUnixMs = NowMs() + static_cast<int64_t>(std::max(0.0f, delaySeconds) * 1000.0f);
  n.largeIcon = extras.largeIcon;
  n.intentData = extras.intentData;
  s.pending.push_back(n);
  Save();
  return n.id;
}

void Notifications::Cancel(int id) {
  State& s = Started();
  const auto before = s.pending.size();
  std::erase_if(s.pending, [id](const ScheduledNotification& n) { return n.id == id; });
  // An unknown id removes nothing, and the file is left untouched.
  if (s.pending.size() != before) Save();
}

void Notifications::CancelAll() {
  State& s = Started();
  // The id counter is kept, so an id from before the clearing cannot come to mean a new
  // notification.
  s.pending.clear();
  Save();
}

// Returns a copy, which later scheduling or cancelling does not change.
std::vector<ScheduledNotification> Notifications::Pending() { return Started().pending; }

void Notifications::SetPresenter(Presenter presenter) { Started().presenter = std::move(presenter); }

}  // namespace engine
