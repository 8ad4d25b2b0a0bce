/*
 * Checks clip building, WAV loading, the source component, music and device opening without
 * needing a sound card. Most playback tests run with no device open, so voices advance by the
 * harness's frame time of 1/60 s and their ends can be predicted to the frame. Clip tests look at
 * the samples directly, and one mixer test calls Mix itself to see the summed output. The device
 * tests choose an SDL audio driver through the environment before opening and clear it afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

// Largest distance from zero, so negative swings count too; an empty clip gives 0.
float Peak(const AudioClip& clip) {
  float peak = 0;
  for (float s : clip.samples) peak = std::max(peak, std::abs(s));
  return peak;
}

TEST(AudioClipSynthesis, EveryWaveHasTheAskedLengthAndSoundsWithinRange) {
  for (auto wave : {AudioClip::Wave::Sine, AudioClip::Wave::Square, AudioClip::Wave::Triangle, AudioClip::Wave::Saw,
                    AudioClip::Wave::Noise}) {
    SCOPED_TRACE(static_cast<int>(wave));
    auto clip = AudioClip::Synthesize({.wave = wave, .frequency = 440, .seconds = 0.25f, .volume = 0.8f});
    ASSERT_TRUE(clip);
    // 0.25 s at 44100 Hz is 11025 frames.
    EXPECT_EQ(clip->frames(), AudioClip::kSampleRate / 4);
    EXPECT_NEAR(clip->length(), 0.25f, 1e-4f);
    EXPECT_GT(Peak(*clip), 0.5f);
    // The small allowance above the asked volume is for float rounding.
    EXPECT_LE(Peak(*clip), 0.8f + 1e-5f);
  }
}

TEST(AudioClipSynthesis, EnvelopeRisesFromAndFallsToSilence) {
  // A square wave is always 1 or -1 before scaling, so the absolute value of a sample is the
  // envelope itself.
  auto clip = AudioClip::Synthesize({.wave = AudioClip::Wave::Square, .seconds = 0.2f, .volume = 1,
                                     .envelope = {0.01f, 0.05f}});
  const auto& s = clip->samples;
  EXPECT_LT(std::abs(s.front()), 0.01f);
  // The last sample lies one step before the end, so it is not quite zero: (1/44100) / 0.05 is
  // about 0.0005.
  EXPECT_LT(std::abs(s.back()), 0.01f);
  EXPECT_NEAR(std::abs(s[s.size() / 2]), 1.0f, 1e-5f);  // full level between attack and decay
  // Attack and decay longer than the clip are scaled into it rather than silencing it.
  auto blip = AudioClip::Synthesize({.wave = AudioClip::Wave::Square, .seconds = 0.02f, .volume = 1,
                                     .envelope = {0.5f, 0.5f}});
  // Both ramps shrink to 0.01 s, so the level still peaks near 1 in the middle.
  EXPECT_GT(Peak(*blip), 0.9f);
}

TEST(AudioClipSynthesis, ClickNoiseAndSequenceAreRealSounds) {
  auto click = AudioClip::Click();
  auto noise = AudioClip::NoiseBurst(0.1f);
  EXPECT_GT(Peak(*click), 0.1f);
  EXPECT_GT(Peak(*noise), 0.1f);
  EXPECT_NEAR(noise->length(), 0.1f, 1e-4f);
  // The null entry must be skipped without adding frames or failing.
  std::vector<std::shared_ptr<const AudioClip>> parts = {click, noise, nullptr};
  auto jingle = AudioClip::Sequence(parts);
  EXPECT_EQ(jingle->frames(), click->frames() + noise->frames());
}

TEST(AudioClipSynthesis, NegativeOrHugeLengthsAreBounded) {
  EXPECT_EQ(AudioClip::Synthesize({.seconds = -1})->frames(), 0);
  // Cut to 600 s, which still allocates 26,460,000 mono samples.
  EXPECT_LE(AudioClip::Synthesize({.seconds = 1e9f, .volume = 0})->length(), 600.0f);
}

// A 16-bit mono PCM WAV file at 22050 Hz.
std::vector<uint8_t> MakeWav(const std::vector<int16_t>& pcm) {
  std::vector<uint8_t> b;
  // WAV numbers are little-endian, so the low byte goes first: 22050 (0x5622) is written as 22 56
  // 00 00.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i))); };
  auto u16 = [&](uint16_t v) { b.push_back(static_cast<uint8_t>(v)); b.push_back(static_cast<uint8_t>(v >> 8)); };
  auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the data
  // chunk's header make 36, plus the samples.
  tag("RIFF"); u32(36 + dataBytes); tag("WAVE");
  // The fmt fields in order: chunk size, PCM, one channel, sample rate, bytes per second, bytes
  // per frame, bits per sample.
  tag("fmt "); u32(16); u16(1); u16(1); u32(22050); u32(22050 * 2); u16(2); u16(16);
  tag("data"); u32(dataBytes);
  for (int16_t s : pcm) u16(static_cast<uint16_t>(s));
  return b;
}

TEST(AudioClipWav, LoadsAndConvertsToTheMixerRate) {
  std::vector<int16_t> pcm(2205, 16384);  // 0.1 s at half level
  auto clip = AudioClip::FromWav(MakeWav(pcm), "half.wav");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels, 1);
  EXPECT_NEAR(clip->length(), 0.1f, 0.002f);
  // 16384 / 32768 is 0.5. The middle sample is used because it is far from the ends, where
  // resampling can disturb the level.
  EXPECT_NEAR(clip->samples[clip->samples.size() / 2], 0.5f, 0.01f);
}

TEST(AudioClipWav, RefusesBrokenFilesWithALogLine) {
  LogCapture log;
  auto wav = MakeWav(std::vector<int16_t>(100, 1));
  // 30 bytes end inside the fmt chunk, 10 bytes into its 16.
  std::vector<uint8_t> truncated(wav.begin(), wav.begin() + 30);
  std::vector<uint8_t> garbage(64, 0x5A);
  EXPECT_FALSE(AudioClip::FromWav(truncated, "cut.wav"));
  EXPECT_FALSE(AudioClip::FromWav(garbage, "junk.wav"));
  EXPECT_FALSE(AudioClip::FromWav({}, "empty.wav"));
  EXPECT_FALSE(AudioClip::LoadWav("/nonexistent/sound.wav"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "junk.wav"));
}

// Gives each test a running harness, one object with a source, and a clip lasting six frames.
// Members are constructed before the constructor's body runs, so the harness is in place when the
// object is created.
class SilentMixerTest : public ::testing::Test {
 protected:
  SilentMixerTest() {
    go = &GameObject::Create("Speaker");
    source = &go->AddComponent<AudioSource>();
  }
  testing::Harness harness;  // 60 frames a second
  GameObject* go;
  AudioSource* source;
  std::shared_ptr<AudioClip> tenth = AudioClip::Synthesize({.seconds = 0.1f});
};

TEST_F(SilentMixerTest, PlayingLastsTheClipLengthInFrameTime) {
  // With a device open, its callback would advance the voices and the frame counts below would not
  // hold.
  ASSERT_FALSE(Audio::deviceOpen());
  source->clip = tenth;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  harness.RunFrames(3);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.05f, 0.002f);
  // Three frames were 0.05 s; six reach the clip's full 0.1 s.
  harness.RunFrames(3);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentMixerTest, OneShotEndsAfterItsLengthAndPitchShortensIt) {
  source->PlayOneShot(tenth, 0.5f);
  harness.RunFrames(5);
  EXPECT_TRUE(source->isPlaying());
  harness.RunFrames(1);
  EXPECT_FALSE(source->isPlaying());

  // At double pitch the 0.1 s clip lasts 0.05 s, which is three frames instead of six.
  source->pitch = 2;
  source->PlayOneShot(tenth);
  harness.RunFrames(2);
  EXPECT_TRUE(source->isPlaying());
  harness.RunFrames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentMixerTest, LoopKeepsPlayingUntilStopped) {
  source->clip = tenth;
  source->loop = true;
  source->Play();
  harness.RunFor(0.35f);
  EXPECT_TRUE(source->isPlaying());
  // 0.35 s is three full passes of 0.1 s and 0.05 s into the fourth, so the position wraps.
  EXPECT_NEAR(source->time(), 0.05f, 0.002f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentMixerTest, PausedSourceHoldsItsPlace) {
  source->clip = tenth;
  source->Play();
  harness.RunFrames(2);
  source->Pause();
  // Ten times the clip's length: a voice that kept advancing while paused would be over by now.
  harness.RunFor(1);
  EXPECT_FALSE(source->isPlaying());
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 2 / 60.0f, 0.002f);
}

TEST_F(SilentMixerTest, SwitchingOffOrDestroyingTheObjectSilencesIt) {
  source->clip = tenth;
  source->loop = true;
  source->Play();
  source->PlayOneShot(tenth);
  go->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  // Counting voices shows that the looping clip and the one-shot both ended, without a frame
  // having to run.
  EXPECT_EQ(Audio::voiceCount(), 0);

  go->SetActive(true);
  source->Play();
  ASSERT_EQ(Audio::voiceCount(), 1);
  Destroy(go);
  harness.RunFrames(1);
  EXPECT_EQ(Audio::voiceCount(), 0);
}

TEST_F(SilentMixerTest, PlayOnAwakeStartsWhenSwitchedOn) {
  GameObject* other = &GameObject::Create("Music");
  // Switched off before the source is added, so the clip and flag are set by the time OnEnable
  // looks at them.
  other->SetActive(false);
  auto* s = &other->AddComponent<AudioSource>();
  s->clip = tenth;
  s->playOnAwake = true;
  EXPECT_FALSE(s->isPlaying());
  other->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(SilentMixerTest, VolumeChangesReachTheSoundAndMixStaysInRange) {
  // With no envelope each sample is at full level, so the two voices sum to 2 or -2 and must be
  // held to 1 and -1. The 512 frames cover about five cycles, enough to meet both signs.
  source->clip = AudioClip::Synthesize({.wave = AudioClip::Wave::Square, .seconds = 1, .volume = 1, .envelope = {0, 0}});
  source->Play();
  source->PlayOneShot(source->clip);  // two full-level voices would overflow without the clamp
  std::vector<float> out(512 * 2, 0.0f);
  Audio::Mix(out.data(), 512);
  EXPECT_FLOAT_EQ(*std::max_element(out.begin(), out.end()), 1.0f);
  EXPECT_FLOAT_EQ(*std::min_element(out.begin(), out.end()), -1.0f);

  source->volume = 0.25f;
  source->mute = false;
  harness.RunFrames(1);  // Update pushes the new level
  // Mix adds to what the buffer holds, so the first result has to be cleared.
  std::fill(out.begin(), out.end(), 0.0f);
  Audio::Mix(out.data(), 512);
  // Two voices at 0.25 each; the one-shot follows the source's volume as well.
  EXPECT_NEAR(*std::max_element(out.begin(), out.end()), 0.5f, 1e-4f);
}

TEST_F(SilentMixerTest, MusicLoopsAndOneTrackPlaysAtATime) {
  Audio::PlayMusic(tenth, 0.5f);
  harness.RunFor(1);
  // The clip is only 0.1 s long, so after a second it can still be playing only by looping.
  EXPECT_TRUE(Audio::musicPlaying());
  Audio::PlayMusic(tenth, 0.5f);  // the same track again does not stack
  Audio::PlayMusic(AudioClip::Synthesize({.seconds = 0.3f}), 0.5f);
  // The second clip replaced the first rather than joining it.
  EXPECT_EQ(Audio::voiceCount(), 1);
  Audio::StopMusic();
  EXPECT_FALSE(Audio::musicPlaying());
  EXPECT_EQ(Audio::voiceCount(), 0);
}

TEST(AudioDevice, MissingSoundDeviceFallsBackToSilenceWithALogLine) {
  // Set before opening, so SDL fails on the unknown driver even on a machine that has a sound
  // card.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  testing::Harness harness;
  EXPECT_FALSE(Audio::OpenDevice());
  EXPECT_FALSE(Audio::deviceOpen());
  EXPECT_TRUE(log.Contains("playing silently"));
  auto* s = &GameObject::Create("S").AddComponent<AudioSource>();
  s->PlayOneShot(AudioClip::Synthesize({.seconds = 0.05f}));
  // 0.05 s is three frames, so the shot still sounds after two and is over after four.
  harness.RunFrames(2);
  EXPECT_TRUE(s->isPlaying());
  harness.RunFrames(2);
  EXPECT_FALSE(s->isPlaying());
  unsetenv("SDL_AUDIODRIVER");
}

// The dummy driver opens a real device without a sound card; until it is open, voices run silently.
TEST(AudioDevice, OpenedInTheBackgroundWhileVoicesKeepTheirTime) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    testing::Harness harness;
    Audio::OpenDeviceInBackground();
    Audio::OpenDeviceInBackground();  // a second call while opening starts nothing more
    auto* s = &GameObject::Create("S").AddComponent<AudioSource>();
    // Far longer than the single frame run below, so the voice cannot end before it is checked.
    s->PlayOneShot(AudioClip::Synthesize({.seconds = 5.0f}));
    harness.RunFrames(1);
    EXPECT_TRUE(s->isPlaying());
    // The opening runs in real time on its own thread, so this waits by the wall clock; the
    // deadline turns an opening that never completes into a failure instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Audio::deviceOpen() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_TRUE(Audio::deviceOpen());
    Audio::CloseDevice();
    EXPECT_FALSE(Audio::deviceOpen());
  }
  {
    // Closing at once (a quick quit) waits for the opening and leaves nothing open.
    testing::Harness harness;
    Audio::OpenDeviceInBackground();
    // The opening may still be under way here, so a close that did not wait could be followed by
    // the device coming open.
    Audio::CloseDevice();
    EXPECT_FALSE(Audio::deviceOpen());
  }
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine
