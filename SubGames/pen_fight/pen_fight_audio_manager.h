#pragma once
// The pen fight's own sounds: a pen striking, two pens meeting and a pen falling off the table,
// each picked at random from its clips, on a pool of sources that grows when all are busy.

#include <memory>
#include <vector>

#include "SubGames/pen_fight/pen_fight_types.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "ui_kit/audio/audio_manager.h"

namespace PenFight {

using Clip = std::shared_ptr<const engine::AudioClip>;

class AudioManager : public engine::Component {
 public:
  static inline AudioManager* instance = nullptr;

  std::vector<Clip> PenToPenClips, PenHitClips, PenFallClips;
  Clip ButtonClickSfx;
  std::vector<engine::Ref<engine::AudioSource>> audioSources;

  // A random clip of the type at that volume; nothing for a type without clips.
  void TriggerClip(SoundType type, float volume);
  // The source that plays the clip once, or none while sound is off.
  engine::AudioSource* PlayAudioClip(Clip clip, float volume);
  engine::AudioSource* PlayAudioClip(const CustomAudioClip& clip) { return PlayAudioClip(clip.Clip, clip.Volume); }
  void OnButtonClick();
  // The pen fight's effects follow the app's music switch, as the shared sound player does.
  static bool isSfxOn();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::AudioSource& AddSource();
};

// The clips made for the pen fight: knocks of plastic on wood and on plastic, and a fall.
void MakePenFightClips(AudioManager& audio);

}  // namespace PenFight
