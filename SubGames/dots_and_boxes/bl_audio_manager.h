#pragma once

#include <memory>

#include "SubGames/dots_and_boxes/core/bl_types.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace BoxLine {

// The board's clips; every line sounds PlayerLineSpawn.
class BLAudioManager : public engine::Component {
 public:
  static inline BLAudioManager* instance = nullptr;
  std::shared_ptr<const engine::AudioClip> PlayerLineSpawn, EnemyLineSpawn, PlayerBoxFillUp, EnemyBoxFillUp;
  void Play(BLSoundType type);
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace BoxLine
