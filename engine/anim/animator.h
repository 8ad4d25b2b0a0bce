#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/tween/tween.h"

namespace engine {

// A small state machine authored in code. Each state has a length and an action: a function
// of the state's normalised time, or a tween the animator makes on entering the state and then
// drives itself (so speed and disabling apply to it). Transitions fire on named triggers and
// booleans, optionally only once the state reached an exit time. Disabling the component holds
// the animation where it is.
class Animator : public Component {
 public:
  struct State {
    std::string name;
    float length = 1;  // seconds at speed 1
    bool loop = false;
    // Called every frame with the normalised time of the current cycle (0 to 1).
    std::function<void(float)> action;
    // Made when the state is entered and killed when it is left; the animator drives its time,
    // spreading the tween's whole length over the state's.
    std::function<Tween()> tween;
    // When the state reaches its end (every cycle, for a looping state).
    std::function<void()> onComplete;
  };

  enum class ConditionKind { Trigger, IsTrue, IsFalse };
  struct Condition {
    std::string parameter;
    ConditionKind kind = ConditionKind::Trigger;
  };
  struct Transition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<Condition> conditions;
    // Also waits for the normalised time (within the cycle, for a looping state) to reach exitTime.
    // A transition with no conditions needs it.
    bool hasExitTime = false;
    float exitTime = 1;
  };

  struct StateInfo {
    std::string_view name;
    float normalizedTime = 0;  // whole cycles plus the fraction of the current one
    float length = 0;
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
  };

  float speed = 1;
  bool unscaledTime = false;

  // The first state added is where the animator starts.
  State& AddState(State state);
  State& AddState(std::string name, float length, std::function<void(float)> action = nullptr, bool loop = false);
  void SetDefaultState(std::string_view name);
  void AddTransition(Transition transition);
  // Runs `callback` when the state's time passes `seconds` (every cycle, for a looping state).
  void AddEvent(std::string_view state, float seconds, std::function<void()> callback);
  // Calls the method `receiver` registered with RegisterInvokable; it runs later in the same frame.
  void AddEvent(std::string_view state, float seconds, Component& receiver, std::string method);

  // Enters the state from its start (or at `normalizedTime`); an unknown name is logged and ignored.
  void Play(std::string_view state, float normalizedTime = 0);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  StateInfo GetCurrentStateInfo() const;
  // Raised with the state's name whenever a state reaches its end.
  Event<const std::string&> stateCompleted;

  void Update() override;
  void OnDestroy() override;

 private:
  struct AnimEvent {
    std::string state;
    float seconds;
    std::function<void()> callback;
  };

  int Find(std::string_view name) const;
  void Enter(int state, float normalizedTime);
  void Evaluate(float previous);
  bool ConditionsHold(const Transition& t) const;
  void Consume(const Transition& t);
  bool& Flag(std::vector<std::pair<std::string, bool>>& list, std::string_view name);
  static bool Read(const std::vector<std::pair<std::string, bool>>& list, std::string_view name);

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<AnimEvent> events_;
  std::vector<std::pair<std::string, bool>> triggers_;
  std::vector<std::pair<std::string, bool>> bools_;
  int default_ = -1;
  int current_ = -1;
  float time_ = 0;  // seconds in the current state
  bool fresh_ = true;  // the state was just entered: events at its very start are due
  Tween tween_;
};

}  // namespace engine
