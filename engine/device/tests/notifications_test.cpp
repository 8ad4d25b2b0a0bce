/*
 * Exercises Notifications from scheduling to showing, and its file across runs. The fixture tests
 * swap in a presenter that records what is shown; the store tests write the file themselves and
 * look at what loading keeps; the desktop test leaves the default presenter in place and catches
 * the notify-send call. Nothing is shown until the harness runs frames, so each test decides when
 * due notifications are handled.
 */
#include <gtest/gtest.h>

#include "engine/device/notifications.h"
#include "engine/device/tests/fake_program.h"
#include "engine/platform/data_folder.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

using testing::Harness;

// Copies of both presenter arguments, so a test can still inspect them after the frames have run.
struct Shown {
  ScheduledNotification notification;
  NotificationChannel channel;
};

// The harness is a member, so it already exists when SetUp registers the channel and the
// presenter.
class NotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Notifications::RegisterChannel({"daily", "Daily bonus", "Your daily reward", NotificationImportance::High});
    Notifications::SetPresenter([this](const ScheduledNotification& n, const NotificationChannel& c) { shown_.push_back({n, c}); });
  }
  Harness harness_;
  std::vector<Shown> shown_;
};

TEST_F(NotificationsTest, ShowsDueNotificationOnceAndForgetsIt) {
  const int id = Notifications::Schedule("daily", "Bonus", "Come back", 0.0f);
  ASSERT_GT(id, 0);
  EXPECT_TRUE(shown_.empty()) << "shown inside the call";
  // A delay of 0 makes the notification due at once, yet it is shown by the frame check and not by
  // Schedule.
  harness_.RunFrames(2);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].notification.id, id);
  EXPECT_EQ(shown_[0].notification.title, "Bonus");
  EXPECT_EQ(shown_[0].channel.name, "Daily bonus");
  EXPECT_TRUE(Notifications::Pending().empty());
  // Further frames would show it a second time if it had stayed in the pending list.
  harness_.RunFrames(2);
  EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(NotificationsTest, CancelsOneOrAll) {
  // An hour's delay keeps these three pending for the whole test, so only cancelling can remove
  // them.
  const int a = Notifications::Schedule("daily", "A", "a", 3600);
  const int b = Notifications::Schedule("daily", "B", "b", 3600);
  Notifications::Schedule("daily", "C", "c", 3600);
  EXPECT_NE(a, b);
  Notifications::Cancel(a);
  auto pending = Notifications::Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].id, b);
  Notifications::CancelAll();
  EXPECT_TRUE(Notifications::Pending().empty());
  // This one is already due, so the frames below would show it if CancelAll left it behind.
  Notifications::Schedule("daily", "Now", "n", 0);
  Notifications::CancelAll();
  harness_.RunFrames(2);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(NotificationsTest, RefusesUnknownChannel) {
  LogCapture log;
  // 0 doubles as the failure result, which is why real ids must be above 0.
  EXPECT_EQ(Notifications::Schedule("nope", "T", "t", 0), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no channel named nope"));
  EXPECT_TRUE(Notifications::Pending().empty());
}

TEST(NotificationsStore, KeepsScheduledNotificationsAcrossRuns) {
  std::string kept;
  int id = 0;
  {
    Harness first;
    Notifications::RegisterChannel({"daily", "Daily", "", NotificationImportance::Default});
    id = Notifications::Schedule("daily", "Later", "text", 3600);
    // Read before the first harness ends, because the second one starts with its own data folder.
    kept = DataFolder::ReadText(Notifications::kFileName).value_or("");
  }
  Harness second;
  // The file has to be in place before the first Notifications call of this run, as that call
  // loads it.
  ASSERT_TRUE(DataFolder::WriteText(Notifications::kFileName, kept));
  // No channel is registered yet in this run, so a kept entry must survive loading without one.
  auto pending = Notifications::Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].id, id);
  EXPECT_EQ(pending[0].title, "Later");
  // Ids keep counting from the kept ones.
  Notifications::RegisterChannel({"daily", "Daily", "", NotificationImportance::Default});
  EXPECT_GT(Notifications::Schedule("daily", "Next", "t", 3600), id);
}

TEST(NotificationsStore, DropsOverdueAndDamagedEntriesOnStart) {
  Harness harness;
  // Entry 3 fell due one second after the Unix epoch, entry 4 has a number for a title and "junk"
  // is not an object. Only entry 5 is both well formed and in the future, and the bad entries must
  // not take it down with them.
  const std::string file = R"({"nextId": 9, "pending": [
      {"id": 3, "channel": "daily", "title": "Old", "text": "t", "fireAtUnixMs": 1000},
      {"id": 4, "channel": "daily", "title": 5, "text": "t", "fireAtUnixMs": 99999999999999},
      "junk",
      {"id": 5, "channel": "daily", "title": "Future", "text": "t", "fireAtUnixMs": 99999999999999}]})";
  ASSERT_TRUE(DataFolder::WriteText(Notifications::kFileName, file));
  auto pending = Notifications::Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].title, "Future");
}

TEST(NotificationsStore, StartsEmptyFromTextThatIsNotJson) {
  Harness harness;
  // The text breaks off inside a key, so parsing fails as a whole and not for a single entry.
  ASSERT_TRUE(DataFolder::WriteText(Notifications::kFileName, "{\"nextId\": 3, \"pend"));
  // Capturing starts before Pending() because that call does the loading and logs the warning.
  LogCapture log;
  EXPECT_TRUE(Notifications::Pending().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "damaged"));
}

TEST(NotificationsDesktop, ShowsThroughNotifySendWithTextAsArguments) {
  Harness harness;
  // Must be on $PATH before the frames run, since that is when the program is started.
  testing::FakeProgram notifySend(harness.dataDir(), "notify-send");
  Notifications::RegisterChannel({"daily", "Daily", "", NotificationImportance::High});
  Notifications::Schedule("daily", "-t $(id)", "Your bonus; is ready", 0);
  harness.RunFrames(2);
  // High importance becomes "critical". The "--" ends the options, so a title beginning with "-t"
  // is taken as text.
  const std::vector<std::string> expected = {"--app-name=Quor Games", "--urgency", "critical", "--", "-t $(id)", "Your bonus; is ready"};
  EXPECT_EQ(notifySend.Arguments(), expected);
}

}  // namespace
}  // namespace engine
