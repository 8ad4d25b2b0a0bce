#pragma once
// The puzzle's two sounds: a tap and a matched triple, silent while music is switched off.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace Stackora {

enum class AudioType { TAP = 0, MATCHED = 1 };

class SoundManager : public engine::Component {
 public:
  static inline SoundManager* Instance = nullptr;
  engine::Ref<engine::AudioSource> m_AudioSourceTap;
  engine::Ref<engine::AudioSource> m_AudioSourceMatchedTile;

  void Awake() override;
  void OnDestroy() override;
  void PlayMusic(AudioType type);
};

}  // namespace Stackora
