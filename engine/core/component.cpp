/*
 * Forwards a component's requests to the runtime, which does the scheduling: enabling goes to
 * Refresh, coroutines to the routine scheduler, delayed calls to the invoke scheduler. What is
 * kept here is the table of named methods, which RegisterInvokable must fill before Invoke can use
 * a name. The transform, the name and StartRoutine are reached through gameObject_, so they need a
 * component that has already joined its object.
 */
#include "engine/core/component.h"

#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before the component has joined an object only the flag changes; AttachComponent hands it to
  // the runtime later.
  if (gameObject_ && Runtime::Exists()) Runtime::Get().Refresh(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // enabled_ is not consulted, so a disabled component on an active object can still start a
  // routine.
  if (destroying_ || !gameObject_->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
    return {};
  }
  return Runtime::Get().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (handle) Runtime::Get().routines().Stop(handle.id);
}

void Component::StopAllRoutines() { Runtime::Get().routines().StopAllOf(this); }

void Component::RegisterInvokable(std::string name, std::function<void()> method) {
  // A known name is replaced in place, so each name has at most one entry.
  for (auto& entry : invokables_) {
    if (entry.first == name) {
      entry.second = std::move(method);
      return;
    }
  }
  invokables_.emplace_back(std::move(name), std::move(method));
}

const std::function<void()>* Component::FindInvokable(std::string_view method) const {
  for (const auto& entry : invokables_)
    if (entry.first == method) return &entry.second;
  return nullptr;
}

// The rate of -1 asks for a single call, since Schedule repeats only for rates above zero.
void Component::Invoke(std::string_view method, float seconds) { InvokeRepeating(method, seconds, -1); }

void Component::InvokeRepeating(std::string_view method, float seconds, float repeatRate) {
  // This is only an early check: Tick looks the name up again when the call is due, so registering
  // the name anew changes what a pending call runs.
  if (!FindInvokable(method)) {
    Log::Error("Trying to Invoke method: " + name() + "." + std::string(method) + " couldn't be called.");
    return;
  }
  if (destroying_) return;
  Runtime::Get().invokes().Schedule(this, method, seconds, repeatRate);
}

void Component::CancelInvoke(std::string_view method) { Runtime::Get().invokes().Cancel(this, method); }

void Component::CancelInvoke() { Runtime::Get().invokes().CancelAll(this); }

bool Component::IsInvoking(std::string_view method) const { return Runtime::Get().invokes().IsPending(this, method); }

bool Component::IsInvoking() const { return invokeCount_ > 0; }

}  // namespace engine
