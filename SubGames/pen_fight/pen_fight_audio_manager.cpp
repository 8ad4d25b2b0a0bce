/*
 * Synthesizes the pen fight's sounds and plays them on a pool of sources. MakePenFightClips fills
 * the clip lists, TriggerClip picks one clip by type, and PlayAudioClip puts it on the first idle
 * source. The lists have to be filled before a sound is triggered, as an empty one only logs an
 * error.
 */
#include "SubGames/pen_fight/pen_fight_audio_manager.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/single_instance.h"

namespace PenFight {

using engine::AudioClip;

namespace {

Clip Knock(AudioClip::Wave wave, float from, float to, float seconds, float volume) {
  return AudioClip::Synthesize(
      {.wave = wave, .frequency = from, .endFrequency = to, .seconds = seconds, .volume = volume, .envelope = {0.002f, seconds * 0.8f}},
      "pen_knock");
}

}  // namespace

void MakePenFightClips(AudioManager& audio) {
  using W = AudioClip::Wave;
  for (float f : {1500.0f, 1750.0f, 2000.0f}) {
    // A short burst of noise followed by a falling tone; for 1500 the tone drops to 1050 over 0.05
    // seconds.
    const Clip parts[] = {AudioClip::NoiseBurst(0.015f, 0.5f), Knock(W::Triangle, f, f * 0.7f, 0.05f, 0.55f)};
    audio.PenToPenClips.push_back(AudioClip::Sequence(parts, "pen_to_pen"));
  }
  for (float f : {620.0f, 720.0f}) {
    const Clip parts[] = {AudioClip::NoiseBurst(0.02f, 0.6f), Knock(W::Triangle, f, f * 0.45f, 0.07f, 0.6f)};
    audio.PenHitClips.push_back(AudioClip::Sequence(parts, "pen_hit"));
  }
  for (float f : {300.0f, 360.0f}) {
    // Three parts in order: for 300 a glide from 600 to 300, a noise burst, then a lower glide
    // from 180 to 120.
    const Clip parts[] = {Knock(W::Sine, f * 2, f, 0.18f, 0.5f), AudioClip::NoiseBurst(0.05f, 0.5f), Knock(W::Sine, f * 0.6f, f * 0.4f, 0.12f, 0.6f)};
    audio.PenFallClips.push_back(AudioClip::Sequence(parts, "pen_fall"));
  }
  audio.ButtonClickSfx = AudioClip::Click();
}

void AudioManager::Awake() {
  instance = this;
  audioSources.clear();
  AddSource();
}

void AudioManager::OnDestroy() { engine::ReleaseInstance(instance, *this); }

bool AudioManager::isSfxOn() { return GlobalSettings::instance().globalSettingsData.MusicOn; }

engine::AudioSource& AudioManager::AddSource() {
  // Numbered by the pool's size before the new source joins it, so the first one ends in 0.
  auto& go = engine::GameObject::Create("PenFightAudioSource" + std::to_string(audioSources.size()), &transform());
  auto& source = go.AddComponent<engine::AudioSource>();
  audioSources.emplace_back(&source);
  return source;
}

engine::AudioSource* AudioManager::PlayAudioClip(Clip clip, float volume) {
  // Checked before a source is chosen, so a muted or missing clip never makes the pool grow.
  if (!isSfxOn() || !clip) return nullptr;
  engine::AudioSource* free = nullptr;
  for (auto& s : audioSources)
    if (s && !s->isPlaying()) {
      free = s.get();
      break;
    }
  // Sources are not removed after use, so the pool settles at the largest number of sounds that
  // overlapped.
  if (!free) free = &AddSource();
  free->clip = std::move(clip);
  free->loop = false;
  free->volume = volume;
  free->Play();
  return free;
}

void AudioManager::TriggerClip(SoundType type, float volume) {
  // Any type other than PenToPen and PenHit takes the fall clips.
  const auto& clips = type == SoundType::PenToPen ? PenToPenClips : type == SoundType::PenHit ? PenHitClips : PenFallClips;
  if (clips.empty()) {
    engine::Log::Error("pen fight: no clips for the sound " + std::to_string(static_cast<int>(type)));
    return;
  }
  // The check above guarantees at least one clip to index.
  PlayAudioClip(clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))], volume);
}

void AudioManager::OnButtonClick() { PlayAudioClip(ButtonClickSfx, 1); }

}  // namespace PenFight
