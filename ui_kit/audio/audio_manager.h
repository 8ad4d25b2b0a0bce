#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

// A clip with the volume it plays at.
struct CustomAudioClip {
  std::shared_ptr<const engine::AudioClip> Clip;
  float Volume = 1;
};

// The app's shared sounds; the click every button with a ButtonSound makes.
class CommonUIAudioClips : public engine::Component {
 public:
  static inline CommonUIAudioClips* instance = nullptr;
  CustomAudioClip BUTTON_CLICK;
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

// One-shot sounds on a pool of sources that grows when every source is busy. Silent while the
// sound switch is off.
class AudioManager : public engine::Component {
 public:
  static inline AudioManager* instance = nullptr;
  std::vector<engine::Ref<engine::AudioSource>> audioSources;

  void Awake() override { instance = this; }
  void Start() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

  // The source playing the clip, or none while the sound switch is off.
  engine::AudioSource* PlayAudioClip(std::shared_ptr<const engine::AudioClip> _clip, float _volume);
  engine::AudioSource* PlayAudioClip(const CustomAudioClip& _clip) { return PlayAudioClip(_clip.Clip, _clip.Volume); }
  engine::AudioSource* GetAvailableAudioSource();
  engine::AudioSource* AddNewAudioSource();
};
