#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Runtime;

// Behaviour attached to a game object. The frame loop calls the hooks a class overrides, and
// only while the component is enabled and its object active in the hierarchy.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  // False only while the component is being made, before it joins its object.
  bool hasGameObject() const { return gameObject_ != nullptr; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const { return live_; }

  template <typename T>
  T* GetComponent() const;

  // Hooks. Awake runs once when the object is first active; Start once before the first
  // per-frame call; OnDestroy only for components that were awoken.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Routines run until they finish, are stopped, or the component is destroyed; deactivating
  // the object stops them too. The routine runs at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Delayed calls by method name, in scaled time. A method must be registered to be invoked.
  void RegisterInvokable(std::string name, std::function<void()> method);
  void Invoke(std::string_view method, float seconds);
  void InvokeRepeating(std::string_view method, float seconds, float repeatRate);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;
  bool IsInvoking() const;

 private:
  friend class GameObject;
  friend class Runtime;
  friend class RoutineScheduler;
  friend class InvokeScheduler;

  const std::function<void()>* FindInvokable(std::string_view method) const;

  GameObject* gameObject_ = nullptr;
  std::vector<std::pair<std::string, std::function<void()>>> invokables_;
  int routineCount_ = 0;
  int invokeCount_ = 0;
  // Which per-frame hooks the class overrides, and its slot in each of their lists.
  uint8_t hooks_ = 0;
  int32_t slots_[3] = {-1, -1, -1};
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not since
  bool started_ = false;
  bool ticking_ = false;  // live and started: the per-frame hooks run
  bool destroying_ = false;
  bool pendingBatch_ = false;
  bool startQueued_ = false;
};

}  // namespace engine
