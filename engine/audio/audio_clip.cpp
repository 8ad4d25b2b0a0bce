/*
 * Builds sound clips as float samples at 44100 Hz, either decoded from WAV bytes through SDL or
 * computed from a tone description. LoadWav reads a file into memory and hands it to FromWav,
 * which converts sample format, rate and channel count. Click and NoiseBurst fill in a Tone for
 * Synthesize, which multiplies wave, volume and envelope sample by sample. Sequence joins finished
 * clips by copying their samples. A WAV that fails gives null and a warning, while synthesis gives
 * a clip even when it holds no samples.
 */
#include "engine/audio/audio_clip.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;
// Longer than any sound the app makes; refuses absurd requests instead of allocating them.
constexpr float kMaximumSeconds = 600;
constexpr size_t kMaximumWavBytes = 256u << 20;

// Gain from 0 to 1 at time t. When attack and decay do not fit, both shrink by the same factor:
// 0.5 s each in a 0.02 s clip gives k = 0.02, so 0.01 s each.
float EnvelopeAt(float t, float length, const AudioClip::Envelope& e) {
  float attack = std::max(0.0f, e.attack);
  float decay = std::max(0.0f, e.decay);
  if (attack + decay > length && attack + decay > 0) {
    const float k = length / (attack + decay);
    attack *= k;
    decay *= k;
  }
  float level = 1;
  if (attack > 0 && t < attack) level = t / attack;
  const float toEnd = length - t;
  if (decay > 0 && toEnd < decay) level = std::min(level, std::max(0.0f, toEnd / decay));
  return level;
}

// A fixed generator so synthesised noise is the same on every run and leaves the game's random alone.
struct NoiseSource {
  // The shifts and xors below turn a zero state into zero again, so the seed must not be 0.
  uint32_t state = 0x9E3779B9u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Dividing by 2^31 maps the 32-bit state to 0..2, and the subtraction centres it on -1..1.
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// Expects phase in cycles, from 0 up to but not including 1. The triangle runs from -1 at 0
// through 1 at 0.5 and back. Noise ignores the phase, so a tone's frequency does not affect it.
float WaveAt(AudioClip::Wave wave, float phase, NoiseSource& noise) {
  switch (wave) {
    case AudioClip::Wave::Sine: return std::sin(kTwoPi * phase);
    case AudioClip::Wave::Square: return phase < 0.5f ? 1.0f : -1.0f;
    case AudioClip::Wave::Triangle: return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
    case AudioClip::Wave::Saw: return 2 * phase - 1;
    case AudioClip::Wave::Noise: return noise.Next();
  }
  return 0;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const uint8_t> bytes, std::string name) {
  if (bytes.empty() || bytes.size() > kMaximumWavBytes) {
    Log::Warning(Format("Audio: {0} is not a usable WAV file", name));
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 makes SDL close rw itself, on failure too, so no path here frees it.
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
    Log::Warning(Format("Audio: cannot read WAV {0}: {1}", name, SDL_GetError()));
    return nullptr;
  }
  // Mono stays mono; files with more than two channels are converted to stereo, since a clip holds
  // 1 or 2.
  const int channels = spec.channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, static_cast<Uint8>(channels),
                        kSampleRate) < 0) {
    Log::Warning(Format("Audio: cannot convert WAV {0}: {1}", name, SDL_GetError()));
    SDL_FreeWAV(buffer);
    return nullptr;
  }
  // SDL converts in place and the data may grow on the way, so the buffer has room for len_mult
  // times the input.
  std::vector<uint8_t> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::copy(buffer, buffer + length, work.begin());
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    Log::Warning(Format("Audio: cannot convert WAV {0}: {1}", name, SDL_GetError()));
    return nullptr;
  }
  // Without a conversion len_cvt is not the size to use; the data is still its original length.
  const size_t outBytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->channels = channels;
  // Dividing and multiplying by the channel count drops an incomplete last frame: 5 stereo floats
  // become 4.
  clip->samples.resize(outBytes / sizeof(float) / static_cast<size_t>(channels) * static_cast<size_t>(channels));
  std::memcpy(clip->samples.data(), work.data(), clip->samples.size() * sizeof(float));
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning(Format("Audio: cannot open {0}", path.string()));
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromWav(bytes, path.filename().string());
}

std::shared_ptr<AudioClip> AudioClip::Synthesize(const Tone& tone, std::string name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  const float seconds = std::clamp(tone.seconds, 0.0f, kMaximumSeconds);
  // A negative length was clamped to 0 above, so it gives an empty clip rather than a huge size.
  const int frames = static_cast<int>(std::lround(seconds * kSampleRate));
  clip->samples.resize(static_cast<size_t>(frames));
  const float start = std::max(0.0f, tone.frequency);
  const float end = tone.endFrequency > 0 ? tone.endFrequency : start;
  const float volume = std::clamp(tone.volume, 0.0f, 1.0f);
  NoiseSource noise;
  float phase = 0;
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float f = start + (end - start) * (seconds > 0 ? t / seconds : 0);
    clip->samples[static_cast<size_t>(i)] = WaveAt(tone.wave, phase, noise) * volume * EnvelopeAt(t, seconds, tone.envelope);
    // Phase is accumulated rather than computed from t, so a sweep changes pitch without jumps in
    // the wave. At 440 Hz each sample adds about 0.01 cycle; dropping whole cycles keeps the phase
    // in WaveAt's range and its precision steady.
    phase += f / kSampleRate;
    phase -= std::floor(phase);
  }
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Click(float volume) {
  return Synthesize({.wave = Wave::Triangle, .frequency = 1800, .endFrequency = 900, .seconds = 0.035f,
                     .volume = volume, .envelope = {0.001f, 0.03f}},
                    "click");
}

std::shared_ptr<AudioClip> AudioClip::NoiseBurst(float seconds, float volume, Envelope envelope) {
  return Synthesize({.wave = Wave::Noise, .seconds = seconds, .volume = volume, .envelope = envelope}, "noise");
}

std::shared_ptr<AudioClip> AudioClip::Sequence(std::span<const std::shared_ptr<const AudioClip>> parts,
                                               std::string name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  // The channel count must be settled before samples are appended, because a stereo part may come
  // after mono ones.
  for (const auto& p : parts)
    if (p && p->channels == 2) clip->channels = 2;
  for (const auto& p : parts) {
    if (!p || p->channels < 1) continue;
    if (p->channels == clip->channels) {
      clip->samples.insert(clip->samples.end(), p->samples.begin(), p->samples.end());
    } else {
      // A mono sample goes to both sides, so {0.5, -0.2} becomes {0.5, 0.5, -0.2, -0.2} and still
      // lasts two frames.
      for (float s : p->samples) clip->samples.insert(clip->samples.end(), {s, s});
    }
  }
  return clip;
}

}  // namespace engine
