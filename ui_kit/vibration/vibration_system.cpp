/*
 * Turns vibration requests into single device pulses: a request that finds the switch off or a
 * pulse running is dropped, not queued. Update adds up frame time and accepts requests again once
 * the pulse length has passed.
 */
#include "ui_kit/vibration/vibration_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/single_instance.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "hub/settings/global_settings.h"

void VibrationSystem::Awake() { engine::KeepFirstInstance(instance, *this); }

void VibrationSystem::OnDestroy() {
  engine::ReleaseInstance(instance, *this);
}

void VibrationSystem::Start() {
  globalSettings = &GlobalSettings::instance().globalSettingsData;
  isBusy = false;
}

bool VibrationSystem::IsOn() const {
  // Until Start has stored the record, the switch is read from the settings singleton, so an early
  // request still obeys it.
  return globalSettings ? globalSettings->VibrationOn : GlobalSettings::instance().globalSettingsData.VibrationOn;
}

void VibrationSystem::Vibrate(DurationType _dt) {
  if (IsOn()) Vibrate(static_cast<int>(_dt));
}

void VibrationSystem::Vibrate(int _milliseconds) {
  if (isBusy || !IsOn()) return;
  int length = std::clamp(_milliseconds, 50, 600);
  vibrationMonitor.timePassed = 0;
  isBusy = true;
  // Stored in seconds to compare with deltaTime: a request for 20 becomes 50 ms, or 0.05.
  vibrationMonitor.timeInterval = length / 1000.0f;
  engine::Device::Vibrate(length);
}

void VibrationSystem::Update() {
  if (!isBusy) return;
  vibrationMonitor.timePassed += engine::Time::deltaTime;
  if (vibrationMonitor.timePassed > vibrationMonitor.timeInterval) {
    isBusy = false;
    vibrationMonitor.timePassed = 0;
  }
}
