#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

// Plays clips for its object. Field changes reach the sound within the frame (Update). Turning
// the component or its object off stops it, as does destroying it.
class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  // Plays `clip` each time the component is switched on.
  bool playOnAwake = false;

  // Starts `clip` from its beginning, replacing what Play started before.
  void Play();
  void Stop();  // also ends the one-shots
  void Pause();
  void UnPause();
  // Plays a clip over whatever else this source plays, scaled by the source's volume.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);

  // True while the clip or any one-shot is sounding.
  bool isPlaying() const;
  // Seconds into the clip started by Play.
  float time() const;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Shot {
    Audio::VoiceId id;
    float scale;
  };
  float Level(float scale) const { return mute ? 0 : volume * scale; }
  void Prune();

  Audio::VoiceId main_ = 0;
  bool paused_ = false;
  std::vector<Shot> shots_;
};

}  // namespace engine
