#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Sound samples ready to mix: 32-bit float, interleaved, at the mixer's rate. Loaded clips are
// converted once on load, so playback never resamples formats.
struct AudioClip {
  static constexpr int kSampleRate = 44100;

  std::string name;
  int channels = 1;  // 1 or 2
  std::vector<float> samples;

  int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  float length() const { return static_cast<float>(frames()) / kSampleRate; }

  // WAV files; null (logged) for anything unreadable.
  static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& path);
  static std::shared_ptr<AudioClip> FromWav(std::span<const uint8_t> bytes, std::string name);

  // Synthesised sounds, so every sound the app makes has a clip without shipped assets.
  enum class Wave { Sine, Square, Triangle, Saw, Noise };
  // Linear rise over `attack` seconds, full level, then a fall to silence over the last `decay`
  // seconds (a short clip with both larger than its length rises and falls proportionally).
  struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
  };
  struct Tone {
    Wave wave = Wave::Sine;
    float frequency = 440;
    float endFrequency = 0;  // a sweep toward this; 0 holds the frequency
    float seconds = 0.2f;
    float volume = 0.8f;
    Envelope envelope;
  };
  static std::shared_ptr<AudioClip> Synthesize(const Tone& tone, std::string name = "tone");
  // A short bright tick for buttons.
  static std::shared_ptr<AudioClip> Click(float volume = 0.6f);
  static std::shared_ptr<AudioClip> NoiseBurst(float seconds, float volume = 0.6f, Envelope envelope = {0.002f, 0.1f});
  // Clips one after another (a jingle of notes); mono unless one of them is stereo.
  static std::shared_ptr<AudioClip> Sequence(std::span<const std::shared_ptr<const AudioClip>> parts,
                                             std::string name = "sequence");
};

}  // namespace engine
