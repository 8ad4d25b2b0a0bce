#pragma once
// The game's seven sounds, each with the vibration it carries, played through the shared sound
// player (silent while the sound switch is off).

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace Ludo {

class LudoAudioManager : public engine::Component {
 public:
  enum class Clips { pawn_move = 0, pawn_kill = 1, dice_roll = 2, pawn_return = 3, pawn_safe = 4, your_turn = 5, game_end = 6 };
  static inline LudoAudioManager* instance = nullptr;

  std::vector<std::shared_ptr<const engine::AudioClip>> audioClipList;  // in Clips order

  void AudioPlay(Clips clip);
  // Plays the clip on this scene's manager, when there is one.
  static void Play(Clips clip) {
    if (instance) instance->AudioPlay(clip);
  }

  void Awake() override;
  void OnDestroy() override;
};

// The seven clips, synthesised, in Clips order.
std::vector<std::shared_ptr<const engine::AudioClip>> SynthesizedLudoClips();

}  // namespace Ludo
