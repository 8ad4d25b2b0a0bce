#pragma once

#include <memory>
#include <mutex>

#include "engine/sdk/analytics.h"
#include "engine/sdk/service_settings.h"

namespace engine {

class WorkerPool;

// Analytics on this machine: each event becomes one JSON line appended to a file in the data
// folder ({"time":..,"event":..,"userId":..,"params":{..}}). Names are letters, digits and
// underscores, up to 40 of them; an event with a bad name is logged and dropped.
class LocalAnalytics : public AnalyticsService {
 public:
  explicit LocalAnalytics(AnalyticsSettings settings);
  ~LocalAnalytics() override;

  void CheckReady(std::function<void(bool ready)> done) override;
  void SetUserId(std::string userId) override;
  void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {}) override;

  static bool IsValidName(std::string_view name);

 private:
  AnalyticsSettings settings_;
  std::mutex mutex_;
  std::string userId_;
  std::unique_ptr<WorkerPool> worker_;
  std::shared_ptr<int> alive_;
};

}  // namespace engine
