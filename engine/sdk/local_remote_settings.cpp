/*
 * Builds a map of string settings from the configured values, then lays the override file over it,
 * once at construction and again for each fetch. Lookups read only that map, so an edited file
 * takes effect when the next fetch has run.
 */
#include "engine/sdk/local_remote_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/net/delay.h"
#include "engine/platform/data_folder.h"

namespace engine {

LocalRemoteSettings::LocalRemoteSettings(RemoteSettingsSettings settings) : settings_(std::move(settings)) { Reload(); }

bool LocalRemoteSettings::Reload() {
  // Starting again from the configured values drops overrides that have since left the file.
  values_ = settings_.values;
  const auto text = DataFolder::ReadText(settings_.overrideFileName);
  if (!text) return true;
  const auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Warning(Format("{0} is not a JSON object; using the built-in remote settings", settings_.overrideFileName));
    return false;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it->is_string()) {
      values_[it.key()] = it->get<std::string>();
    } else if (it->is_number() || it->is_boolean()) {
      values_[it.key()] = it->dump();
    } else {
      Log::Warning(Format("{0}: {1} is not a simple value; skipped", settings_.overrideFileName, it.key()));
    }
  }
  return true;
}

void LocalRemoteSettings::Fetch(std::function<void(bool ok)> done) {
  // This expires with the object, so a fetch still waiting at that moment neither touches `this`
  // nor calls `done`.
  std::weak_ptr<int> alive = alive_;
  PostAfter(settings_.fetchDelaySeconds, [this, alive, done = std::move(done)] {
    if (alive.expired()) return;
    const bool ok = Reload();
    if (done) done(ok);
  });
}

std::optional<std::string> LocalRemoteSettings::GetString(std::string_view key) const {
  if (auto it = values_.find(key); it != values_.end()) return it->second;
  return std::nullopt;
}

}  // namespace engine
