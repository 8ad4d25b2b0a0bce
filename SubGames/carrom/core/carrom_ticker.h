#pragma once
// A polled one-shot timer: its owner advances it by the frame time while it runs and calls
// Execute(false) once HasEnoughTimePassed().

#include <functional>

namespace CARROM {

class Ticker {
 public:
  virtual ~Ticker() = default;
  virtual void Reset() {
    isRunning = false;
    currentPassedTime = 0;
  }
  void Start() { isRunning = true; }
  void SetFrequency(float seconds) { frequencyTime = seconds; }
  float GetFrequency() const { return frequencyTime; }
  void QueAction(std::function<void()> action) { actionToRun = std::move(action); }
  void UpdateTick(float dt) { currentPassedTime += dt; }
  bool HasEnoughTimePassed() const { return frequencyTime < currentPassedTime; }
  bool IsRunning() const { return isRunning; }
  // Runs the stored callback (kept when willPersist) and resets; without one, nothing changes.
  void Execute(bool willPersist) {
    if (!actionToRun) return;
    auto action = actionToRun;
    if (!willPersist) actionToRun = nullptr;
    Reset();
    action();
  }

 private:
  float frequencyTime = 0;
  float currentPassedTime = 0;
  bool isRunning = false;
  std::function<void()> actionToRun;
};

}  // namespace CARROM
