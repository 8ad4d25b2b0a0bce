/*
 * Plays one named state at a time. Update moves the clock and Evaluate then runs the state's
 * action, tween, events, completion and transitions in that order. Since callbacks may switch the
 * state through Play, Evaluate compares the current index after them and drops the rest of the
 * step if it changed. Play and transitions both start a state through Enter, which resets the
 * clock and the tween.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

// A repeated name is still added, but Find returns the first match, so lookups by name keep
// reaching the earlier state. The returned reference holds only until the next state is added,
// which may move the list.
Animator::State& Animator::AddState(State state) {
  if (Find(state.name) >= 0) Log::Warning("Animator state added twice: " + state.name);
  states_.push_back(std::move(state));
  // The first state added is the default until SetDefaultState picks another.
  if (default_ < 0) default_ = 0;
  return states_.back();
}

Animator::State& Animator::AddState(std::string name, float length, std::function<void(float)> action, bool loop) {
  State s;
  s.name = std::move(name);
  s.length = length;
  s.action = std::move(action);
  s.loop = loop;
  return AddState(std::move(s));
}

void Animator::SetDefaultState(std::string_view name) {
  int i = Find(name);
  if (i < 0) {
    Log::Warning("Animator has no state " + std::string(name));
    return;
  }
  default_ = i;
}

void Animator::AddTransition(Transition transition) { transitions_.push_back(std::move(transition)); }

void Animator::AddEvent(std::string_view state, float seconds, std::function<void()> callback) {
  events_.push_back({std::string(state), seconds, std::move(callback)});
}

void Animator::AddEvent(std::string_view state, float seconds, Component& receiver, std::string method) {
  Ref<Component> ref(receiver);
  // The Ref is tested when the event fires, so an event whose receiver is gone does nothing.
  AddEvent(state, seconds, [ref, method = std::move(method)] {
    if (ref) ref->Invoke(method, 0);
  });
}

int Animator::Find(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  int i = Find(state);
  if (i < 0) {
    Log::Warning("Animator has no state " + std::string(state));
    return;
  }
  Enter(i, normalizedTime);
}

// Adds an unknown name as false. The reference points into the list, so use it at once, as the
// setters do; a later addition may move it.
bool& Animator::Flag(std::vector<std::pair<std::string, bool>>& list, std::string_view name) {
  for (auto& e : list)
    if (e.first == name) return e.second;
  list.emplace_back(std::string(name), false);
  return list.back().second;
}

// Unlike Flag it adds nothing: a name never set reads as false, so an IsFalse condition on it
// holds.
bool Animator::Read(const std::vector<std::pair<std::string, bool>>& list, std::string_view name) {
  for (const auto& e : list)
    if (e.first == name) return e.second;
  return false;
}

void Animator::SetTrigger(std::string_view name) { Flag(triggers_, name) = true; }
void Animator::ResetTrigger(std::string_view name) { Flag(triggers_, name) = false; }
bool Animator::GetTrigger(std::string_view name) const { return Read(triggers_, name); }
void Animator::SetBool(std::string_view name, bool value) { Flag(bools_, name) = value; }
bool Animator::GetBool(std::string_view name) const { return Read(bools_, name); }

Animator::StateInfo Animator::GetCurrentStateInfo() const {
  int i = current_ >= 0 ? current_ : default_;
  if (i < 0) return {};
  const State& s = states_[i];
  // Before the first Update this reports the default state at 0. The time is not wrapped: a
  // looping state of length 2 at time 5 gives 2.5. A state without length gives 1.
  return {s.name, s.length > 0 ? (current_ >= 0 ? time_ / s.length : 0) : 1, s.length, s.loop};
}

void Animator::Enter(int state, float normalizedTime) {
  tween_.Kill();
  current_ = state;
  const State& s = states_[state];
  time_ = std::max(normalizedTime, 0.0f) * s.length;
  // Makes the next Evaluate start from -1 instead of the entry time, so that an event at time 0
  // passes too.
  fresh_ = true;
  if (s.tween) {
    tween_ = s.tween();
    // Evaluate positions the tween by Goto, so it must neither run by itself nor be killed on
    // reaching its end.
    tween_.SetAutoKill(false).Pause();
  }
}

void Animator::Update() {
  if (states_.empty()) return;
  if (current_ < 0) Enter(default_, 0);
  const float previous = time_;
  time_ += (unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * speed;
  Evaluate(previous);
}

// Runs the state's action and the events, completion and transitions that the step from
// `previous` to the current time passes.
void Animator::Evaluate(float previous) {
  const int state = current_;
  // Copied: a callback below may add states and move the list.
  const State& s = states_[state];
  const std::string name = s.name;
  const bool loop = s.loop;
  const float length = s.length > 0 ? s.length : 0;
  auto onComplete = s.onComplete;
  const bool hasTween = static_cast<bool>(s.tween);
  const float start = fresh_ ? -1 : previous;
  fresh_ = false;
  float cycle = 1;
  // The position within the cycle, from 0 to 1: length 2 at time 5 gives (5 - 4) / 2 = 0.5. A
  // state that does not loop stays at 1 after its end.
  if (length > 0 && loop) cycle = (time_ - std::floor(time_ / length) * length) / length;
  else if (length > 0) cycle = time_ + 1e-4f >= length ? 1 : time_ / length;
  if (s.action) s.action(cycle);
  if (current_ != state) return;  // the action played another state
  if (hasTween && tween_) {
    float total = tween_.Duration(true);
    if (total < 0) total = tween_.Duration();
    // Stretches the tween over the state's length: at cycle 0.5 a tween of 3 seconds stands at
    // 1.5.
    tween_.Goto(cycle * total);
  }
  // An event or end at time t passes once for every cycle k with start < t + k * length <= now;
  // with a little slack, as frame times that add up to a time fall a hair short of it.
  constexpr float kSlack = 1e-4f;
  auto passes = [&](float t, auto&& fire) {
    if (!loop || length <= 0) {
      if (start + kSlack < t && t <= time_ + kSlack) fire();
      return;
    }
    // With length 1, t 0.25, start 0.9 and now 2.3, first is 1 and last is 2, so it fires for 1.25
    // and 2.25.
    int first = std::max(0, static_cast<int>(std::floor((start + kSlack - t) / length)) + 1);
    int last = static_cast<int>(std::floor((time_ + kSlack - t) / length));
    for (int k = first; k <= last && current_ == state; ++k) fire();
  };
  // Walks by index and copies the callback, since a callback may add events and move the list.
  // Events passed in the same step fire in the order they were added, not by time.
  for (size_t i = 0; i < events_.size() && current_ == state; ++i) {
    if (events_[i].state != name) continue;
    auto callback = events_[i].callback;
    passes(events_[i].seconds, [&] {
      if (callback) callback();
    });
  }
  if (current_ != state) return;
  // A looping state completes at the end of each cycle, another one once. A state without length
  // completes in its first step.
  passes(length, [&] {
    if (onComplete) onComplete();
    stateCompleted.Raise(name);
  });
  if (current_ != state) return;

  const float normalized = length > 0 ? time_ / length : 1;
  // Length 2 at time 5 gives normalized 2.5 and inCycle 0.5: an exit time of 0.8 waits until 5.6,
  // while one of 1.5 is already reached.
  const float inCycle = loop && length > 0 ? normalized - std::floor(normalized) : normalized;
  // The first transition in order of adding that qualifies wins, and one step takes at most one.
  // An empty `from` matches any state except the target itself.
  for (const Transition& t : transitions_) {
    if (!t.from.empty() && t.from != name) continue;
    if (t.from.empty() && t.to == name) continue;
    if (t.conditions.empty() && !t.hasExitTime) continue;
    // A looping state reaches an exit time below 1 in every cycle; one of 1 or more only once.
    const float reached = loop && t.exitTime < 1 ? inCycle : normalized;
    if (t.hasExitTime && reached + 1e-4f < t.exitTime) continue;
    if (!ConditionsHold(t)) continue;
    int to = Find(t.to);
    if (to < 0) {
      Log::Warning("Animator transition to a missing state " + t.to);
      continue;
    }
    // Triggers are used up only here, so one set early stays set while its transition waits for
    // the exit time. The new state is first evaluated in the next Update.
    Consume(t);
    Enter(to, 0);
    return;
  }
}

// All conditions must hold; an empty list passes, which lets a transition run on exit time alone.
bool Animator::ConditionsHold(const Transition& t) const {
  for (const Condition& c : t.conditions) {
    switch (c.kind) {
      case ConditionKind::Trigger:
        if (!GetTrigger(c.parameter)) return false;
        break;
      case ConditionKind::IsTrue:
        if (!GetBool(c.parameter)) return false;
        break;
      case ConditionKind::IsFalse:
        if (GetBool(c.parameter)) return false;
        break;
    }
  }
  return true;
}

// Bools keep their value; only the triggers this transition names are cleared.
void Animator::Consume(const Transition& t) {
  for (const Condition& c : t.conditions)
    if (c.kind == ConditionKind::Trigger) ResetTrigger(c.parameter);
}

void Animator::OnDestroy() { tween_.Kill(); }

}  // namespace engine
