#pragma once

#include "engine/core/component.h"

struct GlobalSettingsData;

struct IntervalMonitor {
  float timePassed = 0;
  float timeInterval = 0;
  IntervalMonitor() = default;
  explicit IntervalMonitor(float interval) : timeInterval(interval) {}
  float GetInterval() const { return timeInterval; }
  void SetInterval(float _newInterval) { timeInterval = _newInterval; }
};

// One haptic pulse at a time, 50 to 600 ms, while the vibration switch is on.
class VibrationSystem : public engine::Component {
 public:
  enum class DurationType { MINIMAL = 50, MEDIUM_SHORT = 100, MEDIUM = 200, MEDIUM_HIGH = 400, MAX = 600 };

  static inline VibrationSystem* instance = nullptr;
  // The shared switches record itself, so a change elsewhere applies at once.
  GlobalSettingsData* globalSettings = nullptr;
  IntervalMonitor vibrationMonitor;
  bool isBusy = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Vibrate(DurationType _dt);
  void Vibrate(int _milliseconds);
  bool IsOn() const;
};
