// The update check's version rule and the re-engagement notification's schedule.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/device/notifications.h"
#include "engine/testing/harness.h"
#include "ui_kit/app_services/app_services.h"

namespace {

TEST(UpdateCheck, ComparesVersionsPartByPartUpToTheRemotesLength) {
  struct Case {
    const char* build;
    const char* remote;
    bool newer;
  };
  const Case cases[] = {{"1.2.3", "1.2.10", true}, {"1.2", "1.2.1", true},  {"1.2.1", "1.2", false},
                        {"1.10", "1.9", false},    {"1.0.0", "1.0.0", false}, {"1.0", "1.a", false},
                        {"1.0", "", false},        {"x", "2.0", false},       {"2.0", "1.9.9", false}};
  engine::LogCapture log;
  for (const auto& c : cases) EXPECT_EQ(UpdateChecker::IsNewVersionAvailable(c.build, c.remote), c.newer) << c.build << " vs " << c.remote;
  EXPECT_TRUE(log.Contains("Version code parsing error!"));
}

TEST(EngageNotification, ScheduledOnPauseCancelledOnResumeAndRenewedOnQuit) {
  engine::testing::Harness h;
  auto& go = engine::GameObject::Create("Services");
  auto& notify = go.AddComponent<PullNotifyManager>();
  notify.m_NotificationInfos = {{"Come back", "A match is waiting"}};
  h.RunFrames(2);

  h.runtime().SetPaused(true);
  auto pending = engine::Notifications::Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].channel, "notify_engage");
  EXPECT_EQ(pending[0].title, "Come back");
  EXPECT_EQ(notify.m_LastPendingNotificationNum, pending[0].id);
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(engine::Time::UtcNow().time_since_epoch()).count();
  EXPECT_NEAR(static_cast<double>(pending[0].fireAtUnixMs - now), 60000.0, 2000.0) << "one minute in a development build";

  h.runtime().SetPaused(false);
  EXPECT_TRUE(engine::Notifications::Pending().empty());
  EXPECT_EQ(notify.m_LastPendingNotificationNum, -1);

  engine::Build::SetDevelopment(false);
  h.runtime().SetPaused(true);
  const int first = notify.m_LastPendingNotificationNum;
  notify.OnApplicationQuit();
  pending = engine::Notifications::Pending();
  ASSERT_EQ(pending.size(), 1u) << "the pending one is withdrawn before the new one";
  EXPECT_NE(pending[0].id, first);
  EXPECT_NEAR(static_cast<double>(pending[0].fireAtUnixMs - now), 12 * 3600 * 1000.0, 5000.0);
  engine::Build::SetDevelopment(true);
}

TEST(EngageNotification, AFreshStartCancelsWhatAnEarlierRunLeft) {
  engine::testing::Harness h;
  engine::Notifications::RegisterChannel({"notify_engage", "reminder", "", engine::NotificationImportance::High});
  engine::Notifications::Schedule("notify_engage", "old", "old", 3600);
  engine::GameObject::Create("Services").AddComponent<PullNotifyManager>();
  h.RunFrames(2);
  EXPECT_TRUE(engine::Notifications::Pending().empty());
}

}  // namespace
