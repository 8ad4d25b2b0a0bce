#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

// Delayed calls by method name, due in scaled time. One per runtime.
class InvokeScheduler {
 public:
  void Schedule(Component* owner, std::string_view method, float delay, float repeatRate);
  void Cancel(Component* owner, std::string_view method);
  void CancelAll(Component* owner);
  bool IsPending(const Component* owner, std::string_view method) const;
  // Runs every call due by now, earliest first.
  void Tick();
  size_t count() const { return entries_.size(); }
  // Real seconds until the next call is due; a huge number when none is.
  double SecondsToNextCall() const;

 private:
  struct Entry {
    Component* owner;
    std::string method;
    double due;
    float repeatRate;  // < 0: once
    uint64_t serial;
    bool cancelled;
  };
  std::vector<Entry> entries_;
  std::vector<size_t> due_;
  uint64_t serial_ = 0;
  bool ticking_ = false;
};

}  // namespace engine
