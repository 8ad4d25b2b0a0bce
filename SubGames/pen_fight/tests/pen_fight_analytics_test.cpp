// The pen fight's road to the analytics service: events asked for before the service is ready
// wait in order, a bounded number of them, and go once it says it is ready.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "SubGames/pen_fight/tests/pen_fight_fixture.h"
#include "engine/core/log.h"
#include "engine/platform/data_folder.h"

namespace pen_fight_test {
namespace {

// Reads the event log back, one JSON object a line, and keeps the matching names in the order they
// were written. A log that does not exist yet counts as nothing sent.
std::vector<std::string> SentNames(const std::string& prefix) {
  std::vector<std::string> out;
  const auto path = engine::DataFolder::PathOf("analytics.jsonl");
  if (!path) return out;
  std::ifstream in(*path);
  for (std::string line; std::getline(in, line);) {
    // With exceptions off, a broken line parses to a value that is no object, so its name stays
    // empty and fails the prefix.
    const auto j = nlohmann::json::parse(line, nullptr, false);
    const std::string name = j.is_object() ? j.value("event", "") : "";
    if (name.rfind(prefix, 0) == 0) out.push_back(name);
  }
  return out;
}

TEST(PenFightAnalytics, EventsBeforeTheServiceIsReadyWaitInOrderBoundedAndGoOnceItIs) {
  PenTable t;
  auto& analytics = *EventManager::instance->analyticsManager;
  ASSERT_FALSE(AnalyticsManager::IsAnalyticsReady) << "the set-up step waits 2 s";
  engine::LogCapture log;
  // The queue is overfilled by 44, so probes 0 to 43 are dropped and the first one sent is number
  // 44.
  const int asked = static_cast<int>(AnalyticsManager::kMaxPendingEvents) + 44;
  for (int i = 0; i < asked; ++i) analytics.LogEvent("penfight_probe_" + std::to_string(i), {{"n", std::to_string(i)}});
  EXPECT_EQ(AnalyticsManager::PendingEvents.size(), AnalyticsManager::kMaxPendingEvents);
  EXPECT_TRUE(log.Contains("the oldest queued event is dropped"));
  EXPECT_TRUE(SentNames("penfight_probe_").empty());

  ASSERT_TRUE(t.h().RunUntil([] { return AnalyticsManager::IsAnalyticsReady; }, 5, "the service ready"));
  EXPECT_TRUE(AnalyticsManager::PendingEvents.empty());
  const auto sent = SentNames("penfight_probe_");
  // Must stop the test on a mismatch, since the loop below only checks the entries that are there.
  ASSERT_EQ(sent.size(), AnalyticsManager::kMaxPendingEvents);
  for (size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i], "penfight_probe_" + std::to_string(i + 44)) << "oldest first";

  analytics.LogEvent("penfight_probe_after");
  // No frame runs between the call and the read, so an event left in the queue would be missed
  // here.
  EXPECT_EQ(SentNames("penfight_probe_after").size(), 1u) << "sent at once once ready";
}

}  // namespace
}  // namespace pen_fight_test
