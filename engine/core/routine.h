#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

// Names a started routine, for stopping it or waiting on it.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until, Routine };

// A resumable timed routine, written as a C++20 coroutine:
//   Routine Blink() { while (true) { Toggle(); co_await Seconds(0.5f); } }
// Start it with Component::StartRoutine. Write routines as member functions or capture-free
// lambdas: a capturing lambda is gone before its routine resumes.
class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    bool running = false;
    bool stopRequested = false;
    bool done = false;
    int64_t suspendFrame = 0;
    uint64_t suspendTick = 0;
    double until = 0;
    uint64_t awaited = 0;  // the routine waited on
    std::function<bool()> condition;
    uint64_t id = 0;
    Component* owner = nullptr;
    std::coroutine_handle<promise_type> parent;  // the routine this one runs inside of
    uint64_t nested = 0;                         // the routine running inside this one

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  explicit operator bool() const { return static_cast<bool>(h_); }
  Handle Release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }

  // Awaiting a routine runs it inside the awaiting one; stopping the outer stops the inner.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() && { return Awaiter{Release()}; }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

namespace detail {
void Suspend(Routine::Handle h, WaitKind kind);
double Now(WaitKind kind);
}  // namespace detail

// Waits scaled seconds (follows Time::timeScale); resumes on a later frame even for 0.
struct Seconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    detail::Suspend(h, WaitKind::Seconds);
    h.promise().until = detail::Now(WaitKind::Seconds) + seconds;
  }
  void await_resume() const noexcept {}
};

// Waits real (unscaled) seconds.
struct RealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    detail::Suspend(h, WaitKind::RealSeconds);
    h.promise().until = detail::Now(WaitKind::RealSeconds) + seconds;
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { detail::Suspend(h, WaitKind::NextFrame); }
  void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after every update and before destruction and drawing.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { detail::Suspend(h, WaitKind::EndOfFrame); }
  void await_resume() const noexcept {}
};

namespace detail {
class UntilFactory;
}

// Checked once a frame from the next frame on; resumes when the condition holds:
//   co_await Until{[this] { return ready; }};
// g++ 12 destroys the temporaries of a co_await expression twice, which is harmless only for
// trivially destructible ones. So the awaitable holds nothing but a pointer, and a condition
// may capture only such values (this, pointers, numbers); keep anything else in members.
class Until {
 public:
  template <typename F>
    requires std::is_invocable_r_v<bool, F&>
  explicit Until(F condition) : condition_(new std::function<bool()>(std::move(condition))) {
    static_assert(std::is_trivially_destructible_v<F>,
                  "a wait condition may capture only trivially destructible values; keep the rest in members");
  }
  bool await_ready() const noexcept { return false; }
  // Hands the condition to the routine, which owns it from here on.
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}

 private:
  friend class detail::UntilFactory;
  explicit Until(std::function<bool()>* condition) : condition_(condition) {}
  std::function<bool()>* condition_;
};

namespace detail {
// Makes waits from conditions of any kind, for functions that return the awaitable (their own
// temporaries are not part of the routine's co_await expression).
class UntilFactory {
 public:
  static Until Make(std::function<bool()> condition) {
    return Until(new std::function<bool()>(std::move(condition)));
  }
};
}  // namespace detail

// Resumes when the condition no longer holds; the same rule for captures as Until.
template <typename F>
  requires std::is_invocable_r_v<bool, F&>
Until While(F condition) {
  static_assert(std::is_trivially_destructible_v<F>,
                "a wait condition may capture only trivially destructible values; keep the rest in members");
  return detail::UntilFactory::Make([condition]() mutable { return !condition(); });
}

// Waits for a routine started elsewhere to end (at once if it has already).
struct WaitRoutine {
  RoutineHandle handle;
  bool await_ready() const noexcept;
  void await_suspend(Routine::Handle h) const noexcept {
    detail::Suspend(h, WaitKind::Routine);
    h.promise().awaited = handle.id;
  }
  void await_resume() const noexcept {}
};
inline WaitRoutine operator co_await(RoutineHandle handle) { return WaitRoutine{handle}; }

// Anything with isDone(), held by shared pointer (scene loads, requests), can be awaited.
template <typename Op>
  requires requires(const Op& op) { { op.isDone() } -> std::convertible_to<bool>; }
Until operator co_await(const std::shared_ptr<Op>& op) {
  return detail::UntilFactory::Make([op] { return op->isDone(); });
}

// Runs every started routine. One per runtime.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(uint64_t id);
  void StopAllOf(Component* owner);
  void StopAll();
  bool IsRunning(uint64_t id) const;
  size_t count() const { return live_; }

  // Resumes what is due: in the routine phase every wait but the end of frame; at the end of
  // the frame only those.
  void Tick(bool endOfFrame);

  // Real seconds until a routine may resume: 0 when one waits for the next frame or its end,
  // the time to the nearest timed wait, kNever when none waits on the clock. A condition
  // (Until) is checked whenever a frame runs, so it asks for none of its own.
  double SecondsToNextResume() const;
  static constexpr double kNever = 1e30;

  // Used by the awaiters.
  bool StartNested(Routine::Handle parent, Routine::Handle child);
  uint64_t tickSerial() const { return tickSerial_; }

 private:
  RoutineHandle Adopt(Component* owner, Routine::Handle h, Routine::Handle parent);
  bool Ready(Routine::promise_type& p, bool endOfFrame) const;
  void Resume(Routine::Handle h);
  void Finish(Routine::Handle h);
  void Destroy(Routine::Handle h);
  int IndexOf(uint64_t id) const;
  void Compact();

  std::vector<Routine::Handle> routines_;
  std::vector<uint64_t> ids_;  // ascending, parallel to routines_
  uint64_t nextId_ = 0;
  uint64_t tickSerial_ = 0;
  size_t live_ = 0;
  int ticking_ = 0;
  bool holes_ = false;
};

}  // namespace engine
