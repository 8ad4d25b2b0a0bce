#pragma once

#include <string>

#include "engine/platform/json_record.h"

// Members missing from a file read as off; a record made anew has every switch on.
struct GlobalSettingsData {
  bool MusicOn = false;
  bool SFXOn = false;
  bool VibrationOn = false;
  QUOR_FIELDS(MusicOn, SFXOn, VibrationOn)
};

// The app-wide music, effects and vibration switches, kept in the settings file
// "GlobalSettingsData". Made on first use; every toggle saves at once.
class GlobalSettings {
 public:
  static inline const std::string GLOBAL_SETTINGS_DANA_NAME = "GlobalSettingsData";

  static GlobalSettings& instance();
  // Drops the live record; the next use reads the file again (a new run, or a new test).
  static void Reset();

  GlobalSettingsData globalSettingsData;
  const GlobalSettingsData& globalSettingsDataObject() const { return globalSettingsData; }

  void ToggleMusic();
  void ToggleSFX();
  void ToggleVibration();
  void saveGlobalSettings();

 private:
  GlobalSettings();
};
