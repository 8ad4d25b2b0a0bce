/*
 * Runs coroutines cooperatively on the caller's thread. An awaiter records in the promise what the
 * routine waits for; Tick finds those whose wait is over and resumes them until they suspend again
 * or end. A finished routine is destroyed at once, and a parent waiting on a nested one is resumed
 * from Finish rather than from Tick. The routine and id lists are parallel; slots are emptied
 * while a pass is under way and squeezed out afterwards, so loop indices hold.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine stopped by an exception");
  }
  done = true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

bool Routine::Awaiter::await_suspend(Handle parent) {
  return Runtime::Get().routines().StartNested(parent, child);
}

void Until::await_suspend(Routine::Handle h) const {
  detail::Suspend(h, WaitKind::Until);
  // Moved into the promise, which outlives the awaitable. The heap copy is freed here, as Until
  // has no destructor that would do it.
  h.promise().condition = std::move(*condition_);
  delete condition_;
}

bool WaitRoutine::await_ready() const noexcept { return !Runtime::Get().routines().IsRunning(handle.id); }

namespace detail {
void Suspend(Routine::Handle h, WaitKind kind) {
  auto& p = h.promise();
  p.wait = kind;
  p.suspendFrame = Time::frameCount;
  p.suspendTick = Runtime::Get().routines().tickSerial();
}

double Now(WaitKind kind) {
  return kind == WaitKind::RealSeconds ? static_cast<double>(Time::realtimeSinceStartup()) : Time::time;
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  RoutineHandle handle = Adopt(owner, h, nullptr);
  // Runs the body up to its first wait, so the returned handle may already name an ended routine.
  Resume(h);
  return handle;
}

RoutineHandle RoutineScheduler::Adopt(Component* owner, Routine::Handle h, Routine::Handle parent) {
  auto& p = h.promise();
  p.id = ++nextId_;
  p.owner = owner;
  p.parent = parent;
  routines_.push_back(h);
  ids_.push_back(p.id);
  ++live_;
  if (owner) ++owner->routineCount_;
  return RoutineHandle{p.id};
}

bool RoutineScheduler::StartNested(Routine::Handle parent, Routine::Handle child) {
  auto& pp = parent.promise();
  uint64_t childId = Adopt(pp.owner, child, parent).id;
  pp.nested = childId;
  // The parent is still marked running here, so a child that ends at once doesn't resume it from
  // Finish; the false returned below does that instead.
  Resume(child);
  if (!IsRunning(childId)) {
    pp.nested = 0;
    return false;  // finished at once: the parent goes on without suspending
  }
  // A wait of None is never ready in Tick: the parent goes on when Finish ends the child.
  detail::Suspend(parent, WaitKind::None);
  return true;
}

void RoutineScheduler::Resume(Routine::Handle h) {
  auto& p = h.promise();
  p.running = true;
  p.wait = WaitKind::None;
  p.condition = nullptr;
  h.resume();
  p.running = false;
  // A stop asked for while the body ran takes effect here, once it has suspended.
  if (p.done || p.stopRequested) Finish(h);
}

void RoutineScheduler::Finish(Routine::Handle h) {
  Routine::Handle parent = h.promise().parent;
  Destroy(h);
  if (!parent) return;
  auto& pp = parent.promise();
  pp.nested = 0;
  if (!pp.running && !pp.stopRequested) Resume(parent);
}

void RoutineScheduler::Destroy(Routine::Handle h) {
  auto& p = h.promise();
  if (p.nested) {
    int ci = IndexOf(p.nested);
    if (ci >= 0) {
      // Unlinked first, so that ending the child doesn't reach back into the parent; a child that
      // is running now ends after the parent is gone.
      routines_[ci].promise().parent = nullptr;
      Stop(p.nested);
    }
    p.nested = 0;
  }
  int i = IndexOf(p.id);
  if (i >= 0) {
    // Emptied, not erased: a Tick further up the stack may be walking this list by index.
    routines_[i] = nullptr;
    holes_ = true;
  }
  if (p.owner) --p.owner->routineCount_;
  --live_;
  h.destroy();
  if (ticking_ == 0 && holes_) Compact();
}

void RoutineScheduler::Stop(uint64_t id) {
  int i = IndexOf(id);
  if (i < 0) return;
  Routine::Handle h = routines_[i];
  auto& p = h.promise();
  // A coroutine can't be destroyed while it runs, so one that stops itself is left to Resume.
  if (p.running) {
    p.stopRequested = true;
    return;
  }
  p.stopRequested = true;
  Finish(h);
}

void RoutineScheduler::StopAllOf(Component* owner) {
  if (!owner || owner->routineCount_ == 0) return;
  ++ticking_;  // keep indices stable while stopping
  for (size_t i = 0; i < routines_.size() && owner->routineCount_ > 0; ++i) {
    Routine::Handle h = routines_[i];
    if (h && h.promise().owner == owner) Stop(h.promise().id);
  }
  --ticking_;
  if (ticking_ == 0 && holes_) Compact();
}

void RoutineScheduler::StopAll() {
  ++ticking_;
  for (size_t i = 0; i < routines_.size(); ++i) {
    Routine::Handle h = routines_[i];
    if (!h) continue;
    h.promise().parent = nullptr;
    h.promise().nested = 0;
    if (h.promise().owner) --h.promise().owner->routineCount_;
    h.promise().owner = nullptr;
    routines_[i] = nullptr;
    --live_;
    h.destroy();
  }
  --ticking_;
  routines_.clear();
  ids_.clear();
  holes_ = false;
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
  int i = IndexOf(id);
  return i >= 0;
}

int RoutineScheduler::IndexOf(uint64_t id) const {
  // Binary search works because ids are handed out in rising order and appended. An emptied slot
  // keeps its id, so the order holds.
  auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
  if (it == ids_.end() || *it != id) return -1;
  int i = static_cast<int>(it - ids_.begin());
  return routines_[i] ? i : -1;
}

bool RoutineScheduler::Ready(Routine::promise_type& p, bool endOfFrame) const {
  // With tickSerial_ at 8 in the end-of-frame pass, a routine suspended at 7 is due, while one
  // that suspends again in this pass records 8 and waits for the next frame.
  if (endOfFrame) return p.wait == WaitKind::EndOfFrame && p.suspendTick < tickSerial_;
  bool laterFrame = Time::frameCount > p.suspendFrame;
  switch (p.wait) {
    case WaitKind::NextFrame: return laterFrame;
    case WaitKind::Seconds: return laterFrame && Time::time >= p.until;
    case WaitKind::RealSeconds: return laterFrame && Time::realtimeSinceStartup() >= p.until;
    case WaitKind::Until: return laterFrame && (!p.condition || p.condition());
    case WaitKind::Routine: return !IsRunning(p.awaited);
    case WaitKind::None:
    case WaitKind::EndOfFrame: return false;
  }
  return false;
}

double RoutineScheduler::SecondsToNextResume() const {
  double soonest = kNever;
  for (Routine::Handle h : routines_) {
    if (!h) continue;
    const auto& p = h.promise();
    switch (p.wait) {
      case WaitKind::NextFrame:
      case WaitKind::EndOfFrame: return 0;
      case WaitKind::Seconds:
        // Converted to real time: 1 second left at time scale 0.5 is 2 real seconds. At scale 0
        // the wait can't run out, so it counts for nothing.
        if (Time::timeScale > 0) soonest = std::min(soonest, (p.until - Time::time) / Time::timeScale);
        break;
      case WaitKind::RealSeconds: soonest = std::min(soonest, p.until - Time::realtimeSinceStartup()); break;
      default: break;
    }
  }
  return std::max(soonest, 0.0);
}

void RoutineScheduler::Tick(bool endOfFrame) {
  ++tickSerial_;
  ++ticking_;
  // Routines started during the pass lie past this count and are first checked in a later one.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    Routine::Handle h = routines_[i];
    if (!h) continue;
    auto& p = h.promise();
    if (p.running || !Ready(p, endOfFrame)) continue;
    Resume(h);
  }
  --ticking_;
  if (ticking_ == 0 && holes_) Compact();
}

void RoutineScheduler::Compact() {
  size_t out = 0;
  for (size_t i = 0; i < routines_.size(); ++i) {
    if (!routines_[i]) continue;
    routines_[out] = routines_[i];
    ids_[out] = ids_[i];
    ++out;
  }
  routines_.resize(out);
  ids_.resize(out);
  holes_ = false;
}

}  // namespace engine
