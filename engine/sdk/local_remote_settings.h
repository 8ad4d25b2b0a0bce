#pragma once

#include <map>
#include <memory>

#include "engine/sdk/remote_settings.h"
#include "engine/sdk/service_settings.h"

namespace engine {

// Values from the settings file, each overridable by a JSON object in the data folder
// (settings.overrideFileName). Strings are taken as they are, numbers and booleans as their JSON
// text; other values are logged and skipped.
class LocalRemoteSettings : public RemoteSettings {
 public:
  explicit LocalRemoteSettings(RemoteSettingsSettings settings);

  void Fetch(std::function<void(bool ok)> done) override;
  std::optional<std::string> GetString(std::string_view key) const override;
  using RemoteSettings::GetString;

 private:
  // False when the override file exists but cannot be used.
  bool Reload();

  RemoteSettingsSettings settings_;
  std::map<std::string, std::string, std::less<>> values_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
