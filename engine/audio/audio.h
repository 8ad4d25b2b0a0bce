#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

// The mixer. With a sound device open (the window backend opens one) it mixes in the device's
// callback; without one it mixes into nothing, advancing every voice by the frame time, so
// is-playing and positions stay truthful headless. Voices are ended by the runtime's shutdown.
class Audio {
 public:
  using VoiceId = uint64_t;

  // The per-frame step (advancing silent voices); installed into the current runtime on the
  // first Start and by the backends.
  static void Install();

  // Opens the default output. On failure (no sound card) logs once and stays silent; never throws.
  static bool OpenDevice();
  // Opens it on a thread of its own: finding a sound device can take a tenth of a second, and
  // voices play silently (timed as usual) until it is open. Main thread.
  static void OpenDeviceInBackground();
  // Waits for an opening still under way, then closes the device.
  static void CloseDevice();
  static bool deviceOpen();

  // Master level, 0..1, over everything.
  static void SetVolume(float volume);
  static float volume();

  // Music: one looping voice at a time. Asking for the clip already playing leaves it be.
  static void PlayMusic(std::shared_ptr<const AudioClip> clip, float volume = 1, bool loop = true);
  static void StopMusic();
  static bool musicPlaying();
  static void SetMusicVolume(float volume);

  // Voices, for AudioSource. Ids are never reused; an ended or unknown id is simply not playing.
  static VoiceId Start(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop);
  static void Stop(VoiceId id);
  static void Set(VoiceId id, float volume, float pitch, bool loop);
  static void SetPaused(VoiceId id, bool paused);
  static bool Playing(VoiceId id);
  // Seconds into the clip; 0 for an ended voice.
  static float Position(VoiceId id);
  static void StopAll();
  static int voiceCount();

  // Adds `frames` stereo frames of every voice into `out` (interleaved) and advances them.
  static void Mix(float* out, int frames);
  // Advances every voice by this much time without producing sound.
  static void Advance(float seconds);
};

}  // namespace engine
