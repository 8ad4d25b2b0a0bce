// The update check's version rule and the re-engagement notification's schedule.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/engine.h"
#include "engine/device/notifications.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/testing/harness.h"
#include "ui_kit/app_services/app_services.h"

namespace {

TEST(UpdateCheck, ComparesVersionsPartByPartUpToTheRemotesLength) {
  struct Case {
    const char* build;
    const char* remote;
    bool newer;
  };
  // 1.2.10 and 1.10 would come out wrong if compared as text. 2.0 against 1.9.9 checks that a
  // bigger second part cannot outweigh a smaller first one. A version that cannot be parsed, on
  // either side, counts as not newer.
  const Case cases[] = {{"1.2.3", "1.2.10", true}, {"1.2", "1.2.1", true},  {"1.2.1", "1.2", false},
                        {"1.10", "1.9", false},    {"1.0.0", "1.0.0", false}, {"1.0", "1.a", false},
                        {"1.0", "", false},        {"x", "2.0", false},       {"2.0", "1.9.9", false}};
  // Created before the comparisons so that it catches the errors they log.
  engine::LogCapture log;
  for (const auto& c : cases) EXPECT_EQ(UpdateChecker::IsNewVersionAvailable(c.build, c.remote), c.newer) << c.build << " vs " << c.remote;
  EXPECT_TRUE(log.Contains("Version code parsing error!"));
}

TEST(EngageNotification, ScheduledOnPauseCancelledOnResumeAndRenewedOnQuit) {
  engine::testing::Harness h;
  auto& go = engine::GameObject::Create("Services");
  auto& notify = go.AddComponent<PullNotifyManager>();
  // A single text makes the random choice predictable.
  notify.m_NotificationInfos = {{"Come back", "A match is waiting"}};
  // Start has to run before the pause: it registers the channel, and its CancelAll would otherwise
  // remove the reminder being tested.
  h.RunFrames(2);

  h.runtime().SetPaused(true);
  auto pending = engine::Notifications::Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].channel, "notify_engage");
  EXPECT_EQ(pending[0].title, "Come back");
  EXPECT_EQ(notify.m_LastPendingNotificationNum, pending[0].id);
  EXPECT_EQ(pending[0].intentData, R"({"title": "Engagement 1", "data": "200"})");
  // The icon number is random from 0 to 5, so the name is "char_" plus one digit, six characters
  // in all.
  EXPECT_TRUE(pending[0].largeIcon.size() == 6 && pending[0].largeIcon.rfind("char_", 0) == 0 &&
              pending[0].largeIcon[5] >= '0' && pending[0].largeIcon[5] <= '5')
      << pending[0].largeIcon;
  // The fire time is absolute, so it is compared with the clock read just after scheduling, with
  // two seconds of leeway.
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(engine::Time::UtcNow().time_since_epoch()).count();
  EXPECT_NEAR(static_cast<double>(pending[0].fireAtUnixMs - now), 60000.0, 2000.0) << "one minute in a development build";

  h.runtime().SetPaused(false);
  EXPECT_TRUE(engine::Notifications::Pending().empty());
  EXPECT_EQ(notify.m_LastPendingNotificationNum, -1);

  // Outside a development build the delay is the full 12 hours. The flag is global, so it is set
  // back at the end for the tests that follow.
  engine::Build::SetDevelopment(false);
  h.runtime().SetPaused(true);
  const int first = notify.m_LastPendingNotificationNum;
  // Quitting while still paused means one reminder is already pending. A single entry with a
  // different id shows that it was replaced, not kept or doubled.
  notify.OnApplicationQuit();
  pending = engine::Notifications::Pending();
  ASSERT_EQ(pending.size(), 1u) << "the pending one is withdrawn before the new one";
  EXPECT_NE(pending[0].id, first);
  // The clock reading is the one taken before the resume, hence the wider leeway of five seconds
  // around 43,200,000 ms.
  EXPECT_NEAR(static_cast<double>(pending[0].fireAtUnixMs - now), 12 * 3600 * 1000.0, 5000.0);
  engine::Build::SetDevelopment(true);
}

TEST(EngageNotification, AFreshStartCancelsWhatAnEarlierRunLeft) {
  engine::testing::Harness h;
  // No manager has started yet, so the test registers the channel itself before scheduling on it.
  engine::Notifications::RegisterChannel({"notify_engage", "reminder", "", engine::NotificationImportance::High});
  engine::Notifications::Schedule("notify_engage", "old", "old", 3600);
  // This manager never learns the old reminder's id, so only the CancelAll in its Start can remove
  // it.
  engine::GameObject::Create("Services").AddComponent<PullNotifyManager>();
  h.RunFrames(2);
  EXPECT_TRUE(engine::Notifications::Pending().empty());
}

// The gradient shader's two named colours reach what is drawn: a white sprite shows the top
// colour at its top edge and the bottom colour at its bottom edge.
TEST(BackgroundGradient, ASpriteShowsBothColoursTopToBottom) {
  engine::testing::Harness h;
  auto& cameraObject = engine::GameObject::Create("Camera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.orthographic = true;
  // The size is half the view's height, so the view is two units high and the square scaled to 2
  // reaches from its top edge to its bottom edge.
  camera.orthographicSize = 1;
  camera.backgroundColor = engine::Color::black();
  cameraObject.transform().SetPosition({0, 0, -10});
  auto& background = engine::GameObject::Create("Background");
  auto& sprite = background.AddComponent<engine::SpriteRenderer>();
  sprite.SetSprite(engine::Sprite::Rectangle(engine::Color::white()));  // one unit square
  background.transform().SetLocalScale({20, 2, 1});  // exactly the camera's height
  auto& gradient = background.AddComponent<BGGradientController>();
  gradient.topColor = engine::Color::red();
  gradient.bottomColor = engine::Color::blue();
  // The colours were set after the component was added. Switching the object off and on runs
  // OnDisable and OnEnable, which pass the new values on.
  background.SetActive(false);
  background.SetActive(true);
  h.RunFrames(2);

  engine::MaterialPropertyBlock block;
  sprite.GetPropertyBlock(block);
  EXPECT_EQ(block.GetColor("_ColorTop"), engine::Color::red());
  EXPECT_EQ(block.GetColor("_ColorBottom"), engine::Color::blue());
  engine::Image frame;
  ASSERT_TRUE(h.Capture(frame));
  // Reads the middle column of the given row, at four bytes per pixel, and leaves out alpha. Row 0
  // is the top of the picture.
  auto pixel = [&](int y) {
    const size_t i = (static_cast<size_t>(y) * frame.width + frame.width / 2) * 4;
    return std::array<int, 3>{frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2]};
  };
  // Both samples lie two rows inside their edge: in a frame 100 rows high, these are rows 2 and
  // 97.
  const auto top = pixel(2), bottom = pixel(frame.height - 3);
  // Slightly inside the edge the blend is no longer a pure colour, so the channels are checked
  // against loose limits.
  EXPECT_GT(top[0], 200);
  EXPECT_LT(top[2], 50);
  EXPECT_GT(bottom[2], 200);
  EXPECT_LT(bottom[0], 50);
}

// A UI image's gradient lives on its material, shared by every image drawn with it.
TEST(BackgroundGradient, AnImageSetsItsSharedMaterialsColours) {
  engine::testing::Harness h;
  auto material = std::make_shared<engine::Material>();
  auto& first = engine::GameObject::Create("First");
  first.AddComponent<engine::UIImage>();
  // Assigned before the controller is added, so the controller finds this material and does not
  // create one of its own.
  first.AddComponent<GradientShader>().material = material;
  auto& second = engine::GameObject::Create("Second");
  second.AddComponent<engine::UIImage>();
  second.AddComponent<GradientShader>().material = material;
  auto& gradient = first.AddComponent<BGGradientController>();
  gradient.topColor = engine::Color::green();
  gradient.bottomColor = engine::Color::yellow();
  first.SetActive(false);
  first.SetActive(true);
  EXPECT_EQ(material->GetColor("_ColorTop"), engine::Color::green());
  EXPECT_EQ(material->GetColor("_ColorBottom"), engine::Color::yellow());
  // Compares the pointers: the second image still holds the same material object, and with it the
  // colours set through the first.
  EXPECT_EQ(second.GetComponent<GradientShader>()->material, material);
}

}  // namespace
