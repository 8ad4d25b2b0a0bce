#include "hub/settings/global_settings.h"

#include <memory>

#include "engine/core/runtime.h"
#include "hub/persistence/player_settings.h"

namespace {
std::unique_ptr<GlobalSettings> g_instance;
}

GlobalSettings& GlobalSettings::instance() {
  if (!g_instance) {
    g_instance.reset(new GlobalSettings());
    // The record belongs to the data folder of this run; a new runtime reads its own.
    if (engine::Runtime::Exists()) engine::Runtime::Get().AtShutdown(&GlobalSettings::Reset);
  }
  return *g_instance;
}

void GlobalSettings::Reset() { g_instance.reset(); }

GlobalSettings::GlobalSettings() {
  // Missing and undecodable files alike give a record with every switch on, written at once.
  auto stored = MORVIK_KIT::PlayerSettings::Load<GlobalSettingsData>(GLOBAL_SETTINGS_DANA_NAME);
  if (stored) {
    globalSettingsData = *stored;
  } else {
    globalSettingsData = GlobalSettingsData{true, true, true};
    saveGlobalSettings();
  }
}

void GlobalSettings::ToggleMusic() {
  globalSettingsData.MusicOn = !globalSettingsData.MusicOn;
  saveGlobalSettings();
}

void GlobalSettings::ToggleSFX() {
  globalSettingsData.SFXOn = !globalSettingsData.SFXOn;
  saveGlobalSettings();
}

void GlobalSettings::ToggleVibration() {
  globalSettingsData.VibrationOn = !globalSettingsData.VibrationOn;
  saveGlobalSettings();
}

void GlobalSettings::saveGlobalSettings() {
  MORVIK_KIT::PlayerSettings::Save(GLOBAL_SETTINGS_DANA_NAME, globalSettingsData);
}
