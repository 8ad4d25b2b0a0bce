#include "SubGames/dots_and_boxes/bl_audio_manager.h"

#include "engine/core/engine.h"
#include "ui_kit/audio/audio_manager.h"

namespace BoxLine {

void BLAudioManager::Awake() { instance = this; }
void BLAudioManager::OnDestroy() { engine::ReleaseInstance(instance, *this); }

void BLAudioManager::Play(BLSoundType type) {
  auto* player = AudioManager::instance;
  if (!player) return;
  const std::shared_ptr<const engine::AudioClip>* clips[] = {&PlayerLineSpawn, &EnemyLineSpawn, &PlayerBoxFillUp,
                                                             &EnemyBoxFillUp};
  const int i = static_cast<int>(type);
  if (i >= 0 && i < 4 && *clips[i]) player->PlayAudioClip(*clips[i], 1);
}

}  // namespace BoxLine
