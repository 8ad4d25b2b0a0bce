#pragma once
// The sixteen-beads sounds, each with its vibration where it has one.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace SixteenBeads {

enum class SoundType : int32_t {
  EnemyKill = 0,
  EnemyDoubleKill = 1,
  Lost = 2,
  MultiKill = 3,
  PlayerDoubleKill = 4,
  PlayerKill = 5,
  Select = 6,
  Win = 7,
  DoubleKill = 8,
  Triplekill = 9,
  MegaKill = 10,
};

class sixtnbds_AudioManager : public engine::Component {
 public:
  static inline sixtnbds_AudioManager* instance = nullptr;
  using Clip = std::shared_ptr<const engine::AudioClip>;
  Clip enemykill, enemydkill, lost, multikill, playerdkill, playerkill, select, win, triplekill;

  void Awake() override { instance = this; }
  void OnDestroy() override;
  void PlaySound(SoundType type);

  // The clip a sound plays, or none.
  Clip ClipOf(SoundType type) const;
  // The synthesised set of clips.
  void UseSynthesizedClips();
};

}  // namespace SixteenBeads
