/*
 * Checks the three kinds of press feedback: sounds from a growing pool of sources, single
 * vibration pulses, and the button that shrinks and clicks. Each test creates the components it
 * needs as scene objects and runs a frame or more so they can start, then uses simulated time to
 * let clips and pulses run out. The sound and vibration switches are flipped through the shared
 * settings.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/testing/harness.h"
#include "hub/settings/global_settings.h"
#include "ui_kit/audio/audio_manager.h"
#include "ui_kit/vibration/vibration_system.h"
#include "engine/input/input.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/widgets/ui_builder.h"

namespace {

// Gives each test a new harness and a log capture, which lets a test count what was logged.
class Feedback : public ::testing::Test {
 protected:
  engine::testing::Harness h;
  engine::LogCapture log;
};

TEST_F(Feedback, OverlappingSoundsTakeIdleSourcesAndThePoolOnlyGrows) {
  auto& audio = engine::GameObject::Create("Audio").AddComponent<AudioManager>();
  h.RunFrames(1);
  ASSERT_EQ(audio.audioSources.size(), 1u) << "one source from the start";
  auto longClip = engine::AudioClip::Synthesize({.seconds = 1.0f});
  auto shortClip = engine::AudioClip::Synthesize({.seconds = 0.1f});
  engine::AudioSource* first = audio.PlayAudioClip(shortClip, 1);
  engine::AudioSource* second = audio.PlayAudioClip(longClip, 1);
  engine::AudioSource* third = audio.PlayAudioClip(longClip, 1);
  EXPECT_NE(first, second);
  EXPECT_NE(second, third);
  EXPECT_NE(first, third);
  EXPECT_EQ(audio.audioSources.size(), 3u);
  // After 0.3 s the 0.1 s clip has ended while both 1 s clips still play, so the first source is
  // the idle one.
  h.RunFor(0.3f);
  EXPECT_EQ(audio.PlayAudioClip(shortClip, 1), first) << "the finished source is used again";
  EXPECT_EQ(audio.audioSources.size(), 3u);
}

TEST_F(Feedback, SoundSwitchOffPlaysNothingAndMakesNoSource) {
  auto& audio = engine::GameObject::Create("Audio").AddComponent<AudioManager>();
  h.RunFrames(1);
  // This flips the switch and does not set it, so the test relies on sound being on beforehand.
  GlobalSettings::instance().ToggleMusic();
  EXPECT_EQ(audio.PlayAudioClip(engine::AudioClip::Click(), 1), nullptr);
  EXPECT_EQ(audio.audioSources.size(), 1u);
}

TEST_F(Feedback, OnePulseAtATimeClampedTo50To600Milliseconds) {
  auto& v = engine::GameObject::Create("Vibration").AddComponent<VibrationSystem>();
  h.RunFrames(1);
  v.Vibrate(VibrationSystem::DurationType::MAX);
  v.Vibrate(VibrationSystem::DurationType::MINIMAL);
  EXPECT_FLOAT_EQ(v.vibrationMonitor.timeInterval, 0.6f) << "the second request is dropped";
  EXPECT_EQ(log.Count("600"), 1);
  // 0.55 s is short of the 0.6 s pulse, so the system is still busy; the next 0.1 s brings it to
  // 0.65 s and frees it.
  h.RunFor(0.55f);
  EXPECT_TRUE(v.isBusy);
  h.RunFor(0.1f);
  EXPECT_FALSE(v.isBusy);
  // 20 is raised to the 50 ms floor, and 5000 below is cut to the 600 ms ceiling. The 0.1 s
  // between them lets the short pulse end, or the second request would be dropped.
  v.Vibrate(20);
  EXPECT_FLOAT_EQ(v.vibrationMonitor.timeInterval, 0.05f);
  h.RunFor(0.1f);
  v.Vibrate(5000);
  EXPECT_FLOAT_EQ(v.vibrationMonitor.timeInterval, 0.6f);
}

TEST_F(Feedback, VibrationSwitchOffDropsEveryRequest) {
  auto& v = engine::GameObject::Create("Vibration").AddComponent<VibrationSystem>();
  h.RunFrames(1);
  GlobalSettings::instance().ToggleVibration();
  v.Vibrate(VibrationSystem::DurationType::MEDIUM);
  v.Vibrate(300);
  EXPECT_FALSE(v.isBusy);
  GlobalSettings::instance().ToggleVibration();
  v.Vibrate(300);
  EXPECT_TRUE(v.isBusy) << "the shared record is read at each request";
}

TEST_F(Feedback, ASecondVibrationSystemRemovesItself) {
  auto& first = engine::GameObject::Create("V1").AddComponent<VibrationSystem>();
  // Held through a Ref because the object is expected to be destroyed during the frame; the Ref
  // then tests false, where a plain reference would dangle.
  engine::Ref<engine::GameObject> second(engine::GameObject::Create("V2"));
  second->AddComponent<VibrationSystem>();
  h.RunFrames(1);
  EXPECT_EQ(VibrationSystem::instance, &first);
  EXPECT_FALSE(second);
}

}  // namespace

namespace {

TEST_F(Feedback, ButtonSoundPressesDownClicksAndNeverCompoundsItsScale) {
  auto& audio = engine::GameObject::Create("Audio").AddComponent<AudioManager>();
  engine::GameObject::Create("Clips").AddComponent<CommonUIAudioClips>().BUTTON_CLICK = {engine::AudioClip::Click(), 1};
  auto& canvas = Ui::RootCanvas("Canvas", 0);
  auto& rect = Ui::Rect("Button", canvas.transform(), {0.5f, 0.5f}, {0, 0}, {200, 80});
  int clicks = 0;
  Ui::TextButton(rect, "Go", Ui::Palette::Neutral()).onClick.AddListener([&] { ++clicks; });
  auto& sound = rect.gameObject().AddComponent<ButtonSound>();
  h.RunFrames(2);
  const engine::Vector2 at = rect.screenCenter();
  engine::Input::InjectPointer(at, true);
  h.RunFrames(2);
  EXPECT_NEAR(rect.localScale().x, 0.96f, 1e-5f);
  engine::PointerEventData again;
  // Sent straight to the component, as the injected pointer is already down. Scaling from the
  // current size would give 0.96 * 0.96 = 0.9216, so the press has to work from the resting scale.
  sound.OnPointerDown(again);  // a second press without a release
  EXPECT_NEAR(rect.localScale().x, 0.96f, 1e-5f) << "the pressed scale does not compound";
  engine::Input::InjectPointer(at, false);
  h.RunFrames(2);
  EXPECT_FLOAT_EQ(rect.localScale().x, 1);
  EXPECT_EQ(clicks, 1) << "the button still takes the click";
  ASSERT_FALSE(audio.audioSources.empty());
  EXPECT_TRUE(audio.audioSources[0]->isPlaying()) << "the click sound plays";
}

}  // namespace
