#include "card_table/card_sounds.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace CardTable {

void CommonCardGameAudioClipDB::Play(CustomAudioClip CommonCardGameAudioClipDB::*clip) {
  if (!GlobalSettings::instance().globalSettingsData.MusicOn || !instance || !AudioManager::instance) return;
  AudioManager::instance->PlayAudioClip(instance->*clip);
}

void BasicAudioManager::Awake() {
  if (instance && instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  for (int t = 0; t < 4; ++t) channels_.push_back(&gameObject().AddComponent<engine::AudioSource>());
  for (auto& s : allSounds) {
    engine::AudioSource* channel = Channel(s.audioType);
    s.source = channel;
    channel->volume = s.volume;
    channel->loop = s.loop;
  }
}

void BasicAudioManager::Start() {
  if (instance == this) gSettingData = &GlobalSettings::instance().globalSettingsData;
}

void BasicAudioManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

engine::AudioSource* BasicAudioManager::Channel(AudioType type) const {
  const auto i = static_cast<size_t>(type);
  return i < channels_.size() ? channels_[i].get() : nullptr;
}

void BasicAudioManager::Play(const std::string& name) {
  if (gSettingData && !gSettingData->MusicOn) return;
  for (auto& s : allSounds) {
    if (s.name != name) continue;
    engine::AudioSource* channel = s.source.get();
    if (!channel) return;
    if (channel->isPlaying() && channel->clip == s.audioClip) return;
    channel->clip = s.audioClip;
    channel->Play();
    return;
  }
  engine::Log::Info("The Sound with the name " + name + " was not found !");
}

}  // namespace CardTable
