/*
 * Plays a game sound by its Clips value, adding a vibration for some of them, and builds the set
 * of synthesised sounds that such a list can hold. The enum value is used directly as the index
 * into audioClipList, so the order of SynthesizedLudoClips and of the enum must stay the same.
 */
#include "SubGames/ludo/ludo_audio_manager.h"

#include "engine/core/single_instance.h"
#include "ui_kit/audio/audio_manager.h"
#include "ui_kit/vibration/vibration_system.h"

namespace Ludo {

using engine::AudioClip;

void LudoAudioManager::Awake() { instance = this; }

void LudoAudioManager::OnDestroy() { engine::ReleaseInstance(instance, *this); }

// Vibration comes first and does not depend on the sound, so a kill is still felt when its clip or
// the audio player is absent.
void LudoAudioManager::AudioPlay(Clips clip) {
  if (auto* vibration = VibrationSystem::instance) {
    if (clip == Clips::pawn_kill)
      vibration->Vibrate(VibrationSystem::DurationType::MEDIUM);
    else if (clip == Clips::pawn_safe || clip == Clips::your_turn)
      vibration->Vibrate(VibrationSystem::DurationType::MEDIUM_SHORT);
  }
  // As an unsigned index, a negative value turns into a huge one and fails the size check below,
  // as does a clip beyond a short or empty list.
  const auto index = static_cast<size_t>(clip);
  if (auto* player = AudioManager::instance; player && index < audioClipList.size() && audioClipList[index])
    player->PlayAudioClip(audioClipList[index], 0.5f);
}

namespace {
std::shared_ptr<const AudioClip> Note(AudioClip::Wave wave, float from, float to, float seconds, float volume = 0.7f) {
  AudioClip::Tone t;
  t.wave = wave;
  t.frequency = from;
  t.endFrequency = to;
  t.seconds = seconds;
  t.volume = volume;
  // The second envelope time follows the note's length: a 0.25 s note gets 0.15 s.
  t.envelope = {0.004f, seconds * 0.6f};
  return AudioClip::Synthesize(t);
}
std::shared_ptr<const AudioClip> Jingle(std::vector<std::shared_ptr<const AudioClip>> notes, const char* name) {
  return AudioClip::Sequence(notes, name);
}
}  // namespace

std::vector<std::shared_ptr<const AudioClip>> SynthesizedLudoClips() {
  using W = AudioClip::Wave;
  // Sized up front because the entries are assigned by index; a new Clips value needs a larger
  // size here as well as its own entry.
  std::vector<std::shared_ptr<const AudioClip>> clips(7);
  clips[0] = Note(W::Triangle, 900, 700, 0.05f, 0.5f);                               // pawn_move: a tap
  clips[1] = Jingle({Note(W::Saw, 420, 120, 0.18f), AudioClip::NoiseBurst(0.12f, 0.5f)}, "pawn_kill");
  clips[2] = Jingle({AudioClip::NoiseBurst(0.06f, 0.4f), AudioClip::NoiseBurst(0.05f, 0.35f),
                     AudioClip::NoiseBurst(0.08f, 0.4f)}, "dice_roll");
  clips[3] = Note(W::Sine, 300, 600, 0.25f);                                          // pawn_return
  clips[4] = Jingle({Note(W::Sine, 660, 0, 0.08f), Note(W::Sine, 990, 0, 0.12f)}, "pawn_safe");
  clips[5] = Jingle({Note(W::Square, 523, 0, 0.08f, 0.4f), Note(W::Square, 784, 0, 0.12f, 0.4f)}, "your_turn");
  clips[6] = Jingle({Note(W::Triangle, 523, 0, 0.14f), Note(W::Triangle, 659, 0, 0.14f),
                     Note(W::Triangle, 784, 0, 0.14f), Note(W::Triangle, 1047, 0, 0.3f)}, "game_end");
  return clips;
}

}  // namespace Ludo
