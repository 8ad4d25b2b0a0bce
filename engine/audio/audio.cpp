/*
 * Mixes playing clips into stereo float output and keeps their clocks running even without a sound
 * device. Start adds a voice to one shared list; the SDL callback, or a direct call to Mix, then
 * adds its samples to the output and drops it once it has ended. With no device open, a system in
 * the input phase calls Advance instead, so voices still finish on time. The list is shared with
 * SDL's audio thread and guarded by one mutex that is not recursive, so a function holding it must
 * not call another that locks. Music is an ordinary voice whose id and clip are remembered.
 */
#include "engine/audio/audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace engine {

namespace {

struct Voice {
  Audio::VoiceId id;
  // Shared ownership keeps the samples alive while the voice plays; MixLocked sets this to null to
  // mark a finished voice for removal.
  std::shared_ptr<const AudioClip> clip;
  // Fractional, because a pitch other than 1 lands between frames.
  double position = 0;  // frames
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool paused = false;
};

struct Mixer {
  std::mutex mutex;  // the device callback runs on its own thread
  std::vector<Voice> voices;
  Audio::VoiceId nextId = 1;
  // 0 means no music, as voice ids start at 1.
  Audio::VoiceId music = 0;
  std::shared_ptr<const AudioClip> musicClip;
  float master = 1;
  SDL_AudioDeviceID device = 0;
  // Has to be joined before the mixer is destroyed, since destroying a joinable std::thread
  // terminates the program.
  std::thread opener;  // main thread only
  bool installed = false;
  bool failureLogged = false;
};

Mixer& M() {
  static Mixer mixer;
  return mixer;
}

// The caller must hold the mutex, and the pointer is good only until the voice list changes.
Voice* Find(Audio::VoiceId id) {
  for (auto& v : M().voices)
    if (v.id == id) return &v;
  return nullptr;
}

float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
// Negative pitch becomes 0, so a voice can stand still but not run backwards; a value that is not
// finite plays at normal pitch.
float SafePitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.0f, 8.0f) : 1.0f; }

// Moves a voice on by `frames` of output; false once a one-time voice has run past its end.
bool Step(Voice& v, double frames) {
  const double length = v.clip->frames();
  v.position += frames * v.pitch;
  if (v.position < length) return true;
  if (!v.loop || length <= 0) return false;
  // Keeps the overshoot so the loop stays in time: with 100 frames, position 250 becomes 50.
  v.position = std::fmod(v.position, length);
  return true;
}

// Adds to what the buffer already holds, so voices pile up on each other. A mono clip goes to both
// channels at full gain.
void MixVoice(Voice& v, float* out, int frames, float master, bool& alive) {
  const AudioClip& clip = *v.clip;
  const int length = clip.frames();
  const float gain = v.volume * master;
  for (int i = 0; i < frames; ++i) {
    // Checked before each read, so the index below stays inside the clip even after a large pitch
    // step.
    if (v.position >= length) {
      if (!v.loop || length <= 0) {
        alive = false;
        return;
      }
      v.position = std::fmod(v.position, static_cast<double>(length));
    }
    const int index = static_cast<int>(v.position);
    const float frac = static_cast<float>(v.position - index);
    // The last frame blends toward the first one in a loop, avoiding a jump at the seam, and
    // otherwise toward itself.
    const int next = index + 1 < length ? index + 1 : (v.loop ? 0 : index);
    if (clip.channels == 2) {
      const float* a = &clip.samples[static_cast<size_t>(index) * 2];
      const float* b = &clip.samples[static_cast<size_t>(next) * 2];
      // Linear blend: at position 2.25, samples of 0.4 and 0.8 give 0.5 before gain.
      out[2 * i] += (a[0] + (b[0] - a[0]) * frac) * gain;
      out[2 * i + 1] += (a[1] + (b[1] - a[1]) * frac) * gain;
    } else {
      const float a = clip.samples[static_cast<size_t>(index)];
      const float b = clip.samples[static_cast<size_t>(next)];
      const float s = (a + (b - a) * frac) * gain;
      out[2 * i] += s;
      out[2 * i + 1] += s;
    }
    v.position += v.pitch;
  }
}

void MixLocked(float* out, int frames) {
  Mixer& m = M();
  for (auto& v : m.voices) {
    if (v.paused) continue;
    bool alive = true;
    MixVoice(v, out, frames, m.master, alive);
    if (!alive) v.clip = nullptr;
  }
  std::erase_if(m.voices, [](const Voice& v) { return !v.clip; });
  // Limited after all voices are summed: two voices at 0.8 make 1.6, which becomes 1.
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Callback(void*, Uint8* stream, int bytes) {
  auto* out = reinterpret_cast<float*>(stream);
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  // SDL does not clear the buffer and mixing only adds, so it must start silent.
  std::fill(out, out + frames * 2, 0.0f);
  std::lock_guard lock(M().mutex);
  MixLocked(out, frames);
}

}  // namespace

void Audio::Install() {
  Mixer& m = M();
  // Without a runtime nothing is marked as installed, so a later Start tries again.
  if (m.installed || !Runtime::Exists()) return;
  m.installed = true;
  Runtime& runtime = Runtime::Get();
  runtime.AddSystem(Phase::Input, [] {
    if (!deviceOpen()) Advance(Time::unscaledDeltaTime);
  });
  runtime.AtShutdown([] {
    StopAll();
    // Lets the next runtime get its own system.
    M().installed = false;
  });
}

bool Audio::OpenDevice() {
  Mixer& m = M();
  if (m.device) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (!m.failureLogged) Log::Warning(Format("Audio: no sound device ({0}); playing silently", SDL_GetError()));
    m.failureLogged = true;
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = AudioClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = Callback;
  SDL_AudioSpec have{};
  // The final 0 allows no changes to the requested format; SDL converts where needed, so the
  // callback can count on stereo floats at the clip rate.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device) {
    if (!m.failureLogged) Log::Warning(Format("Audio: cannot open the sound device ({0}); playing silently", SDL_GetError()));
    m.failureLogged = true;
    // Balances the successful init above.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  {
    std::lock_guard lock(m.mutex);
    m.device = device;
  }
  // SDL opens devices paused, so the callback does not run until this call.
  SDL_PauseAudioDevice(device, 0);
  Log::Info(Format("Audio: sound device open ({0})", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
  return true;
}

void Audio::OpenDeviceInBackground() {
  Mixer& m = M();
  // A finished thread stays joinable until joined, so a failed background attempt is not repeated
  // before CloseDevice.
  if (m.opener.joinable() || deviceOpen()) return;
  m.opener = std::thread([] {
    OpenDevice();
    // SDL keeps per-thread data (its error text) for threads it did not start until told.
    SDL_TLSCleanup();
  });
}

void Audio::CloseDevice() {
  Mixer& m = M();
  // Waiting first settles whether the thread opened a device that has to be closed.
  if (m.opener.joinable()) m.opener.join();
  if (!m.device) return;
  // Called without the mutex: SDL waits here for a running callback, and that callback may be
  // waiting for the mutex.
  SDL_CloseAudioDevice(m.device);
  {
    std::lock_guard lock(m.mutex);
    m.device = 0;
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::deviceOpen() {
  std::lock_guard lock(M().mutex);
  return M().device != 0;
}

void Audio::SetVolume(float volume) {
  std::lock_guard lock(M().mutex);
  M().master = Clamp01(volume);
}

float Audio::volume() {
  std::lock_guard lock(M().mutex);
  return M().master;
}

void Audio::PlayMusic(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  // Asking for the clip already playing just updates its settings and lets it run on. Paused music
  // does not count as playing, so it starts over.
  if (clip && clip == M().musicClip && Playing(M().music)) {
    Set(M().music, volume, 1, loop);
    return;
  }
  StopMusic();
  if (!clip) return;
  M().music = Start(clip, volume, 1, loop);
  M().musicClip = std::move(clip);
}

void Audio::StopMusic() {
  Stop(M().music);
  M().music = 0;
  M().musicClip = nullptr;
}

bool Audio::musicPlaying() { return Playing(M().music); }

void Audio::SetMusicVolume(float volume) {
  std::lock_guard lock(M().mutex);
  if (Voice* v = Find(M().music)) v->volume = Clamp01(volume);
}

Audio::VoiceId Audio::Start(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
  // 0 stands for no voice; the other calls accept it and do nothing or report nothing playing.
  if (!clip || clip->frames() <= 0 || (clip->channels != 1 && clip->channels != 2)) return 0;
  Install();
  std::lock_guard lock(M().mutex);
  // Ids count up instead of being reused, so an id kept after its voice has ended finds nothing.
  const VoiceId id = M().nextId++;
  M().voices.push_back({id, std::move(clip), 0, Clamp01(volume), SafePitch(pitch), loop, false});
  return id;
}

void Audio::Stop(VoiceId id) {
  if (!id) return;
  std::lock_guard lock(M().mutex);
  std::erase_if(M().voices, [id](const Voice& v) { return v.id == id; });
}

void Audio::Set(VoiceId id, float volume, float pitch, bool loop) {
  std::lock_guard lock(M().mutex);
  if (Voice* v = Find(id)) {
    v->volume = Clamp01(volume);
    v->pitch = SafePitch(pitch);
    v->loop = loop;
  }
}

void Audio::SetPaused(VoiceId id, bool paused) {
  std::lock_guard lock(M().mutex);
  // A paused voice stays in the list with its position, since mixing and Advance both skip it.
  if (Voice* v = Find(id)) v->paused = paused;
}

bool Audio::Playing(VoiceId id) {
  if (!id) return false;
  std::lock_guard lock(M().mutex);
  const Voice* v = Find(id);
  return v && !v->paused;
}

float Audio::Position(VoiceId id) {
  std::lock_guard lock(M().mutex);
  const Voice* v = Find(id);
  // This is the place in the clip, not the time played: one second at pitch 2 gives 2, and a loop
  // starts again from 0.
  return v ? static_cast<float>(v->position / AudioClip::kSampleRate) : 0.0f;
}

void Audio::StopAll() {
  std::lock_guard lock(M().mutex);
  M().voices.clear();
  M().music = 0;
  M().musicClip = nullptr;
}

int Audio::voiceCount() {
  std::lock_guard lock(M().mutex);
  return static_cast<int>(M().voices.size());
}

// The buffer needs room for two floats per frame and is not cleared here. Voices move on just as
// they do in the device callback.
void Audio::Mix(float* out, int frames) {
  if (frames <= 0) return;
  std::lock_guard lock(M().mutex);
  MixLocked(out, frames);
}

void Audio::Advance(float seconds) {
  // Written this way round so that NaN is refused too.
  if (!(seconds > 0)) return;
  const double frames = static_cast<double>(seconds) * AudioClip::kSampleRate;
  std::lock_guard lock(M().mutex);
  std::erase_if(M().voices, [frames](Voice& v) { return !v.paused && !Step(v, frames); });
}

}  // namespace engine
