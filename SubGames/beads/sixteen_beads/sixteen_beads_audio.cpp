/*
 * Maps the board's sound events to clips and plays them, with a vibration for some captures.
 * PlaySound finds the clip through ClipOf, which reads the clip members; UseSynthesizedClips fills
 * those with generated sounds. An event whose member is still empty makes no sound.
 */
#include "SubGames/beads/sixteen_beads/sixteen_beads_audio.h"

#include "SubGames/beads/common/bead_art.h"
#include "engine/core/engine.h"
#include "ui_kit/audio/audio_manager.h"
#include "ui_kit/vibration/vibration_system.h"

namespace SixteenBeads {



void sixtnbds_AudioManager::OnDestroy() { engine::ReleaseInstance(instance, *this); }

// DoubleKill, Triplekill and MegaKill share the clip of PlayerDoubleKill.
sixtnbds_AudioManager::Clip sixtnbds_AudioManager::ClipOf(SoundType type) const {
  switch (type) {
    case SoundType::EnemyKill: return enemykill;
    case SoundType::EnemyDoubleKill: return enemydkill;
    case SoundType::Lost: return lost;
    case SoundType::MultiKill: return multikill;
    case SoundType::PlayerDoubleKill: return playerdkill;
    case SoundType::PlayerKill: return playerkill;
    case SoundType::Select: return select;
    case SoundType::Win: return win;
    case SoundType::DoubleKill:
    case SoundType::Triplekill:
    case SoundType::MegaKill: return playerdkill;
  }
  return nullptr;
}

// Vibration and sound are independent: a kill still vibrates when its clip is empty or there is no
// audio manager, and the sound still plays without a vibration system.
void sixtnbds_AudioManager::PlaySound(SoundType type) {
  auto* vibration = VibrationSystem::instance;
  if (vibration && (type == SoundType::EnemyKill || type == SoundType::PlayerKill))
    vibration->Vibrate(VibrationSystem::DurationType::MINIMAL);
  if (vibration && type == SoundType::MultiKill) vibration->Vibrate(VibrationSystem::DurationType::MEDIUM);
  const Clip clip = ClipOf(type);
  if (auto* player = AudioManager::instance; player && clip) player->PlayAudioClip(clip, 1);
}

// The player's kills use square waves and the enemy's use saws, so the two sides can be told apart
// by ear.
void sixtnbds_AudioManager::UseSynthesizedClips() {
  using W = engine::AudioClip::Wave;
  using Beads::Jingle;
  using Beads::Note;
  select = Note(W::Triangle, 880, 1100, 0.06f, 0.5f);
  playerkill = Jingle({Note(W::Square, 660, 990, 0.08f, 0.45f), engine::AudioClip::NoiseBurst(0.06f, 0.3f)}, "playerkill");
  enemykill = Jingle({Note(W::Saw, 420, 180, 0.12f, 0.45f), engine::AudioClip::NoiseBurst(0.06f, 0.3f)}, "enemykill");
  playerdkill = Jingle({Note(W::Square, 660, 0, 0.07f, 0.45f), Note(W::Square, 990, 0, 0.1f, 0.45f)}, "playerdkill");
  enemydkill = Jingle({Note(W::Saw, 440, 0, 0.08f, 0.45f), Note(W::Saw, 330, 0, 0.12f, 0.45f)}, "enemydkill");
  multikill = Jingle({Note(W::Square, 660, 0, 0.06f, 0.45f), Note(W::Square, 880, 0, 0.06f, 0.45f),
                      Note(W::Square, 1320, 0, 0.14f, 0.45f)}, "multikill");
  // Both members point to the same clip object.
  triplekill = multikill;
  win = Beads::WinJingle();
  lost = Beads::LoseJingle();
}

}  // namespace SixteenBeads
