/*
 * Turns the game's swipe, merge and game-over events into sounds and vibration. Start subscribes
 * to the input and the grid view, and the handlers pass a sound type to PlayClip, which looks up
 * matching packs and plays each on an idle source from a pool that grows on demand. Global
 * settings are read at each event, so a changed switch applies from the next one.
 */
#include "SubGames/puzzles/2048/g2048_audio_manager.h"

#include "engine/core/game_object.h"
#include "hub/settings/global_settings.h"
#include "ui_kit/vibration/vibration_system.h"

namespace Two048 {

using engine::AudioClip;

void G2048AudioManager::Start() {
  // Both references have to be set before Start runs, as a missing one is skipped and not tried
  // again. The returned ids are kept for OnDestroy.
  if (m_InputRecog) mSwipe = m_InputRecog->OnSwipe.Subscribe([this](Direction d) { OnSwipeRecog(d); });
  if (m_GridView) {
    mMerge = m_GridView->OnMerge.Subscribe([this](int r, int c) { OnMergeRecog(r, c); });
    mOver = m_GridView->OnGameOver.Subscribe([this] { OnGameOverRecog(); });
  }
}

// The handlers capture this, so they must be removed before the component goes, or a later event
// would call into a destroyed object.
void G2048AudioManager::OnDestroy() {
  if (m_InputRecog) m_InputRecog->OnSwipe.Unsubscribe(mSwipe);
  if (m_GridView) {
    m_GridView->OnMerge.Unsubscribe(mMerge);
    m_GridView->OnGameOver.Unsubscribe(mOver);
  }
}

void G2048AudioManager::PlayClip(AudioType type) {
  const auto& switches = GlobalSettings::instance().globalSettingsData;
  // Both switches have to be on; turning off either the effects or the music silences these
  // sounds.
  if (!switches.SFXOn || !switches.MusicOn) return;
  // The loop does not stop at the first match, so several packs of one type sound together.
  for (const auto& pack : m_AllAudioPack) {
    if (pack.type != type || !pack.clip) continue;
    if (auto* source = GetFreeAudioSource()) {
      source->clip = pack.clip;
      source->Play();
    }
  }
}

engine::AudioSource* G2048AudioManager::GetFreeAudioSource() {
  for (const auto& source : m_AllAudioSourceList)
    if (source && !source->isPlaying()) return source.get();
  return CreateNewSource();
}

engine::AudioSource* G2048AudioManager::CreateNewSource() {
  // The pool's size before the addition numbers the object, so the first is AudioSource0.
  auto& go = engine::GameObject::Create("AudioSource" + std::to_string(m_AllAudioSourceList.size()), &transform());
  auto& source = go.AddComponent<engine::AudioSource>();
  m_AllAudioSourceList.push_back(&source);
  return &source;
}

void G2048AudioManager::Vibrate() {
  // Vibration has its own switch, so merges still vibrate when the sound is off.
  if (!GlobalSettings::instance().globalSettingsData.VibrationOn) return;
  if (auto* vibration = VibrationSystem::instance) vibration->Vibrate(VibrationSystem::DurationType::MINIMAL);
}

void G2048AudioManager::OnMergeRecog(int, int) {
  PlayClip(AudioType::MERGE);
  Vibrate();
}

void G2048AudioManager::OnGameOverRecog() {
  PlayClip(AudioType::GAME_OVER);
  Vibrate();
}

namespace {
std::shared_ptr<const AudioClip> Note(AudioClip::Wave wave, float from, float to, float seconds, float volume) {
  AudioClip::Tone t;
  t.wave = wave;
  t.frequency = from;
  t.endFrequency = to;
  t.seconds = seconds;
  t.volume = volume;
  // The second envelope value follows the note's length: 0.09 s gives 0.054.
  t.envelope = {0.004f, seconds * 0.6f};
  return AudioClip::Synthesize(t);
}
}  // namespace

std::vector<AudioPack> Synthesized2048Packs() {
  using W = AudioClip::Wave;
  // Three sines step down from 523 to 262, the last held longer than the others.
  const std::vector<std::shared_ptr<const AudioClip>> falling = {
      Note(W::Sine, 523, 0, 0.16f, 0.5f), Note(W::Sine, 392, 0, 0.16f, 0.5f), Note(W::Sine, 262, 0, 0.36f, 0.5f)};
  return {
      {AudioType::SWIPE, AudioClip::NoiseBurst(0.07f, 0.25f)},
      {AudioType::MERGE, Note(W::Triangle, 660, 990, 0.09f, 0.5f)},
      {AudioType::GAME_OVER, AudioClip::Sequence(falling, "game_over")},
  };
}

}  // namespace Two048
