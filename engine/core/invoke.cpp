/*
 * Keeps delayed calls in one list shared by their owners and runs those whose due time has been
 * reached on Time::time. While Tick runs, entries are marked cancelled and not erased, because it
 * holds indexes into the list; it sweeps them out at the end. An owner's invokeCount_ follows its
 * uncancelled entries, so a zero count answers a query without a search.
 */
#include "engine/core/invoke.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/time.h"

namespace engine {

void InvokeScheduler::Schedule(Component* owner, std::string_view method, float delay, float repeatRate) {
  // A repeat rate of zero or less means a single call.
  entries_.push_back({owner, std::string(method), Time::time + static_cast<double>(delay),
                      repeatRate > 0 ? repeatRate : -1.0f, ++serial_, false});
  ++owner->invokeCount_;
}

void InvokeScheduler::Cancel(Component* owner, std::string_view method) {
  for (auto& e : entries_) {
    if (e.cancelled || e.owner != owner || e.method != method) continue;
    e.cancelled = true;
    --owner->invokeCount_;
  }
  if (!ticking_) std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

void InvokeScheduler::CancelAll(Component* owner) {
  if (owner->invokeCount_ == 0) return;
  for (auto& e : entries_) {
    if (e.cancelled || e.owner != owner) continue;
    e.cancelled = true;
  }
  owner->invokeCount_ = 0;
  if (!ticking_) std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

bool InvokeScheduler::IsPending(const Component* owner, std::string_view method) const {
  if (owner->invokeCount_ == 0) return false;
  for (const auto& e : entries_)
    if (!e.cancelled && e.owner == owner && e.method == method) return true;
  return false;
}

double InvokeScheduler::SecondsToNextCall() const {
  double soonest = 1e30;
  if (Time::timeScale <= 0) return soonest;
  // Scaled time is turned into real seconds: a call due in 3 at a time scale of 2 gives 1.5.
  // Overdue calls give 0, and 1e30 means none is pending.
  for (const Entry& e : entries_)
    if (!e.cancelled) soonest = std::min(soonest, (e.due - Time::time) / Time::timeScale);
  return std::max(soonest, 0.0);
}

void InvokeScheduler::Tick() {
  if (entries_.empty()) return;
  const double now = Time::time;
  due_.clear();
  // Indexes are gathered before any call runs, so a call scheduled by one of these methods waits
  // for the next Tick, even with no delay.
  for (size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i].cancelled && entries_[i].due <= now) due_.push_back(i);
  if (due_.empty()) return;
  std::sort(due_.begin(), due_.end(), [this](size_t a, size_t b) {
    const Entry& x = entries_[a];
    const Entry& y = entries_[b];
    return x.due != y.due ? x.due < y.due : x.serial < y.serial;
  });
  ticking_ = true;
  for (size_t index : due_) {
    Entry& e = entries_[index];
    // A method run earlier in this loop may have cancelled this entry.
    if (e.cancelled) continue;
    Component* owner = e.owner;
    const std::function<void()>* method = owner->FindInvokable(e.method);
    if (e.repeatRate > 0) {
      // Counting from the old due time avoids drift. Due at 1.0 with a rate of 0.5 and now at 2.2,
      // it runs once and is next due at 1.5, so the following Tick runs it again.
      e.due += e.repeatRate;
    } else {
      // A single call is retired before its method runs, so the method can schedule itself afresh.
      e.cancelled = true;
      --owner->invokeCount_;
    }
    // entries_ may grow during the call: nothing above is used after it.
    if (method && *method) (*method)();
  }
  ticking_ = false;
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace engine
