#pragma once

#include <map>
#include <mutex>
#include <string>

namespace engine {

// The crash-report service: text keys sent along with a report of a crash. Any thread.
class CrashReporter {
 public:
  virtual ~CrashReporter() = default;
  virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
};

// Crash reports on this machine: the keys a report would carry, kept for the run.
class LocalCrashReporter : public CrashReporter {
 public:
  void SetCustomKey(const std::string& key, const std::string& value) override {
    std::lock_guard lock(mutex_);
    keys_[key] = value;
  }
  std::map<std::string, std::string> Keys() const {
    std::lock_guard lock(mutex_);
    return keys_;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> keys_;
};

}  // namespace engine
