#pragma once

#include "SubGames/pen_fight/core/pen_progress.h"
#include "engine/device/device.h"
#include "hub/persistence/player_settings.h"
#include "hub/settings/global_settings.h"

namespace PenFight {

enum class PlayerType { Player1 = 0, Player2 = 1, Ai = 2 };
enum class SoundType { PenToPen = 0, PenHit = 1, PenFall = 2 };

// The hub's one-record-per-key settings store, under the pen fight's own name; the game keeps
// nothing in it.
using PlayerSettings = MORVIK_KIT::PlayerSettings;

// The three kinds of touch feedback, silent while vibration is switched off.
namespace Haptics {
inline void Play(engine::HapticPattern pattern) {
  if (GlobalSettings::instance().globalSettingsData.VibrationOn) engine::Device::PlayHaptic(pattern);
}
inline void Selection() { Play(engine::HapticPattern::Selection); }
inline void MediumImpact() { Play(engine::HapticPattern::Medium); }
inline void Success() { Play(engine::HapticPattern::Success); }
}  // namespace Haptics

}  // namespace PenFight
