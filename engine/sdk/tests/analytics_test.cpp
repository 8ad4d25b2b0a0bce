/*
 * Checks the analytics log by writing events and reading the file back as JSON lines, then checks
 * when and where the readiness answer comes. ReadLines does the parsing and also fails the test on
 * a broken or unfinished line, so each test that reads the file checks its form too.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <thread>

#include "engine/platform/data_folder.h"
#include "engine/sdk/local_analytics.h"
#include "engine/sdk/tests/wait.h"

namespace engine {
namespace {

using testing::Eventually;
using testing::Harness;

// A file that cannot be read counts as empty, which lets a test expect that nothing was written.
// Each line must end in a newline, the last one included.
std::vector<nlohmann::json> ReadLines(const std::string& file) {
  std::vector<nlohmann::json> out;
  const auto text = DataFolder::ReadText(file).value_or("");
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    EXPECT_NE(end, std::string::npos) << "last line not finished";
    if (end == std::string::npos) break;
    // Parsing without exceptions gives a discarded value for bad JSON, so the test reports the
    // line instead of throwing.
    out.push_back(nlohmann::json::parse(text.substr(start, end - start), nullptr, false));
    EXPECT_FALSE(out.back().is_discarded()) << text.substr(start, end - start);
    start = end + 1;
  }
  return out;
}

class AnalyticsTest : public ::testing::Test {
 protected:
  Harness harness_;
  AnalyticsSettings settings_;
};

TEST_F(AnalyticsTest, AppendsEachEventAsOneJsonLine) {
  LocalAnalytics analytics(settings_);
  analytics.LogEvent("app_open");
  analytics.SetUserId("P123");
  analytics.LogEvent("game_end", {AnalyticsParameter::Int("score", 42), AnalyticsParameter::Float("seconds", 12.5),
                                  AnalyticsParameter::Text("game", "ludo \"classic\"\n")});
  const auto lines = ReadLines(settings_.fileName);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "app_open");
  // The first event was logged before SetUserId, so it carries no user.
  EXPECT_FALSE(lines[0].contains("userId"));
  EXPECT_TRUE(lines[0]["time"].is_string());
  EXPECT_EQ(lines[1]["event"], "game_end");
  EXPECT_EQ(lines[1]["userId"], "P123");
  EXPECT_EQ(lines[1]["params"]["score"], 42);
  EXPECT_TRUE(lines[1]["params"]["score"].is_number_integer());
  EXPECT_DOUBLE_EQ(lines[1]["params"]["seconds"].get<double>(), 12.5);
  // Quotes and a line break in a value must be escaped in the file: a raw line break would split
  // the event in two.
  EXPECT_EQ(lines[1]["params"]["game"], "ludo \"classic\"\n");
}

TEST_F(AnalyticsTest, KeepsLinesWholeUnderConcurrentEvents) {
  LocalAnalytics analytics(settings_);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 100; ++i) {
        // The padding makes lines over 300 bytes long, so writes that mix between threads are
        // likely to show as broken JSON or a wrong count.
        analytics.LogEvent("tick", {AnalyticsParameter::Int("thread", t), AnalyticsParameter::Text("pad", std::string(300, 'p'))});
      }
    });
  }
  for (auto& t : threads) t.join();
  const auto lines = ReadLines(settings_.fileName);
  ASSERT_EQ(lines.size(), 800u);
  std::vector<int> perThread(8);
  for (const auto& l : lines) ++perThread[l["params"]["thread"].get<int>()];
  for (int n : perThread) EXPECT_EQ(n, 100);
}

TEST_F(AnalyticsTest, DropsEventsWithBadNames) {
  LocalAnalytics analytics(settings_);
  LogCapture log;
  for (const char* name : {"", "1st", "trailing ", "a-b", "x\n{\"event\":\"forged\"}"}) analytics.LogEvent(name);
  // One bad parameter name drops the whole event, not just the parameter.
  analytics.LogEvent("ok", {AnalyticsParameter::Int("bad-name", 1)});
  analytics.LogEvent(std::string(41, 'a'));
  EXPECT_TRUE(ReadLines(settings_.fileName).empty());
  // Five bad names, one bad parameter name and one name of 41 characters give seven log lines.
  EXPECT_EQ(log.Count("Analytics event"), 7);
}

TEST_F(AnalyticsTest, KeepsEventsNamedInWords) {
  LocalAnalytics analytics(settings_);
  // Spaces between words are accepted, while the test above has a name refused for ending in one.
  analytics.LogEvent("WatchRewardAds at Spin Wheel System");
  auto lines = ReadLines(settings_.fileName);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].dump().find("WatchRewardAds at Spin Wheel System"), std::string::npos);
}

TEST_F(AnalyticsTest, ReadinessAnswersOnAnAnalyticsThreadAfterTheDelay) {
  settings_.readyDelaySeconds = 0.5f;
  for (const bool available : {true, false}) {
    settings_.available = available;
    LocalAnalytics analytics(settings_);
    // -1 stands for no answer yet, so a `false` answer (0) still counts as one.
    std::atomic<int> answer{-1};
    std::atomic<bool> onMain{false};
    const auto main = std::this_thread::get_id();
    analytics.CheckReady([&](bool ready) {
      onMain = std::this_thread::get_id() == main;
      answer = ready ? 1 : 0;
    });
    harness_.RunFor(0.4f);
    EXPECT_EQ(answer, -1);
    harness_.RunFor(0.2f);
    ASSERT_TRUE(Eventually(harness_, [&] { return answer >= 0; }));
    EXPECT_EQ(answer, available ? 1 : 0);
    EXPECT_FALSE(onMain);
  }
}

}  // namespace
}  // namespace engine
