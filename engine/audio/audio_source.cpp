/*
 * Turns a component's fields into mixer voices: one main voice started by Play, and a list of
 * one-shots layered over it. Only voice ids are held here, with 0 meaning none. Update sends
 * volume, pitch and loop again each frame, so changed fields are heard without a restart.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

namespace engine {

void AudioSource::Play() {
  Audio::Stop(main_);
  paused_ = false;
  main_ = Audio::Start(clip, Level(1), pitch, loop);
}

void AudioSource::Stop() {
  Audio::Stop(main_);
  main_ = 0;
  paused_ = false;
  for (const Shot& s : shots_) Audio::Stop(s.id);
  shots_.clear();
}

// Holds the main voice alone; one-shots play on.
void AudioSource::Pause() {
  if (!main_) return;
  paused_ = true;
  Audio::SetPaused(main_, true);
}

void AudioSource::UnPause() {
  if (!main_ || !paused_) return;
  paused_ = false;
  Audio::SetPaused(main_, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  Prune();
  const Audio::VoiceId id = Audio::Start(std::move(oneShot), Level(volumeScale), pitch, false);
  if (id) shots_.push_back({id, volumeScale});
}

bool AudioSource::isPlaying() const {
  if (Audio::Playing(main_)) return true;
  return std::any_of(shots_.begin(), shots_.end(), [](const Shot& s) { return Audio::Playing(s.id); });
}

float AudioSource::time() const { return Audio::Position(main_); }

void AudioSource::Prune() {
  std::erase_if(shots_, [](const Shot& s) { return !Audio::Playing(s.id); });
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::Update() {
  if (main_) Audio::Set(main_, Level(1), pitch, loop);
  Prune();
  // Each shot keeps its own scale: volume 0.5 with scale 0.5 gives level 0.25, and mute gives 0.
  for (const Shot& s : shots_) Audio::Set(s.id, Level(s.scale), pitch, false);
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
