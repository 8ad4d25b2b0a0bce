#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct AnalyticsParameter {
  std::string name;
  std::variant<int64_t, double, std::string> value;

  static AnalyticsParameter Int(std::string name, int64_t v) { return {std::move(name), v}; }
  static AnalyticsParameter Float(std::string name, double v) { return {std::move(name), v}; }
  static AnalyticsParameter Text(std::string name, std::string v) { return {std::move(name), std::move(v)}; }
};

// Usage analytics. Safe to call from any thread.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // `done` runs on an analytics thread, never on the main thread, with whether events are taken.
  virtual void CheckReady(std::function<void(bool ready)> done) = 0;
  virtual void SetUserId(std::string userId) = 0;
  virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {}) = 0;
};

}  // namespace engine
