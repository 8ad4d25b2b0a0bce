/*
 * Keeps the first manager to awake as the shared Instance, destroys the object of a later one, and
 * plays each sound through its own audio source.
 */
#include "SubGames/puzzles/tile_matching/stackora_sound_manager.h"

#include "engine/core/game_object.h"
#include "hub/settings/global_settings.h"

namespace Stackora {

void SoundManager::Awake() {
  if (Instance && Instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
}

void SoundManager::OnDestroy() {
  // A destroyed duplicate must not clear the pointer to the manager that stays.
  if (Instance == this) Instance = nullptr;
}

void SoundManager::PlayMusic(AudioType type) {
  if (!GlobalSettings::instance().globalSettingsData.MusicOn) return;
  auto& source = type == AudioType::MATCHED ? m_AudioSourceMatchedTile : m_AudioSourceTap;
  if (source) source->Play();
}

}  // namespace Stackora
