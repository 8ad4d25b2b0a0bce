#pragma once
// Carrom's own sound player: a clip set per sound, a small pool of sources, and the looping
// rolling sound of the striker. It sounds only while both the effects and the music switch of
// the app are on.

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace CARROM {

enum class AudioType {
  BREAK = 0,
  STRIKER_PAWN_COLLISION = 1,
  SIDE_COLLISION = 2,
  POT = 3,
  PAWN_TO_PAWN = 4,
  STRIKER_SHOOT = 5,
  STRIKER_BACK_TO_RESET = 6,
  TURN_CHANGE = 7,
  WIN_SOUND = 8,
  STRIKER_MOVING = 9,
};
constexpr int kAudioTypeCount = 10;

struct AudioSet {
  AudioType audioType = AudioType::BREAK;
  std::vector<std::shared_ptr<const engine::AudioClip>> audioClipList;
};

class AudioManager : public engine::Component {
 public:
  static inline AudioManager* instance = nullptr;

  std::array<AudioSet, kAudioTypeCount> mAllSet;  // indexed by AudioType
  int m_PoolSizeMax = 6;
  engine::Ref<engine::AudioSource> mCurrentAudioSource;
  std::vector<engine::Ref<engine::AudioSource>> mAllSourcePool;
  bool mIsOn = false;
  engine::Ref<engine::AudioSource> StrikerMovingAudioSource;

  void PlayAudio(AudioType type, float volume, float strength = 0, float maxStrength = 1);
  void StrikerMovingSoundVolume(float volume);
  engine::AudioSource* GetAvailableSource();
  engine::AudioSource* AddNewSource();
  void SetCarromAudioSetting(bool on) { mIsOn = on; }

  void Awake() override;
  void OnDestroy() override;

 private:
  static bool SoundAllowed();
};

// Carrom's clips, synthesised: knocks, clicks and chimes per AudioType.
std::array<AudioSet, kAudioTypeCount> MakeCarromAudioSets();

}  // namespace CARROM
