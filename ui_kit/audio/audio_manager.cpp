/*
 * Plays one-shot sounds on child audio sources: each request takes the first idle source in the
 * pool, or adds another when none is free, so overlapping sounds need no fixed number of sources.
 */
#include "ui_kit/audio/audio_manager.h"

#include "engine/core/game_object.h"
#include "hub/settings/global_settings.h"

void AudioManager::Start() {
  if (audioSources.empty()) AddNewAudioSource();
}

engine::AudioSource* AudioManager::PlayAudioClip(std::shared_ptr<const engine::AudioClip> _clip, float _volume) {
  // The one sound switch governs effects too.
  if (!GlobalSettings::instance().globalSettingsData.MusicOn) return nullptr;
  engine::AudioSource* source = GetAvailableAudioSource();
  // Without a clip nothing is played, yet the caller still receives the idle source.
  if (_clip) source->PlayOneShot(std::move(_clip), _volume);
  return source;
}

engine::AudioSource* AudioManager::GetAvailableAudioSource() {
  for (auto& source : audioSources)
    if (source && !source->isPlaying()) return source.get();
  return AddNewAudioSource();
}

engine::AudioSource* AudioManager::AddNewAudioSource() {
  auto& child = engine::GameObject::Create("AudioSource", &transform());
  auto& source = child.AddComponent<engine::AudioSource>();
  audioSources.emplace_back(&source);
  return &source;
}
